#pragma once

#include <QString>

#include <vector>

namespace korvane {

// A model the program ships to learn from.
struct ExampleModel {
    QString path;  // its .KVF file
    QString title; // as its title file gives it, or the file's base name
};

// The models of an examples folder in the order of their file names (which
// is the order they are taught in). A model that does not read is left out,
// so the list offers nothing that Open would refuse.
std::vector<ExampleModel> ListExampleModels(const QString& folder);

// Whether `path` names a file directly inside `folder`, however either is
// spelled (relative parts, links).
bool LiesInFolder(const QString& path, const QString& folder);

// Why nothing is saved into the examples folder, in the words every program
// gives.
inline constexpr char kExamplesAreKept[] = "The examples are kept as they were shipped: save in another folder.";

} // namespace korvane
