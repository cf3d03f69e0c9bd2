#pragma once

#include <optional>
#include <string>

namespace korvane {

enum class ModelLayout {
    Current, // name.KVF, name.FL2, name.TLE
    Legacy,  // name.MAG, name.FLG, name.TLE (read only)
};

struct ModelFileNames {
    ModelLayout layout;
    std::string data;
    std::string settings;
    std::string title;
};

// Companion names for the data-file name M the user chose. The extension is
// found by a case-sensitive search for its first occurrence in the file's own
// name (the folders above it are kept as they are); upper case is looked for
// before lower case, and mixed case is not an extension at all. A lower-case ".kvf" is not removed from the title name
// (a.kvf → a.kvf.TLE), which files in circulation rely on. Nothing for names
// without an accepted extension or whose remaining stem is empty or "*".
std::optional<ModelFileNames> ModelFileNamesFor(const std::string& M);

} // namespace korvane
