#pragma once

// Between the reader and the writer of model files (not for use outside
// documents/): reading a trio from given files, and finishing what saves
// that stopped half-way left beside a model.

#include "ModelFile.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace korvane {

// The trio's files in the order the save handles them.
inline constexpr int kDataFile = 0;
inline constexpr int kSettingsFile = 1;
inline constexpr int kTitleFile = 2;
using TrioPaths = std::array<std::string, 3>;

// The names of the trio with every link followed to the file it names: what
// a save replaces, and where its own files go.
ModelFileNames ResolvedNames(const ModelFileNames& names);

// Reads and checks the files at `paths` (data, settings, title) as one
// model; messages name the files of `shown`.
ModelReadResult ReadTrioAt(const TrioPaths& paths, const ModelFileNames& shown);

struct RecoveryResult {
    std::vector<std::string> unfinished; // the tokens whose saves are still not finished ("" for one before tokens)
    bool clean = true;                   // nothing that any save left is beside the model
    // When something is left: the files that make one whole model, where
    // there are such files (all of them the model's own when it is whole).
    std::optional<TrioPaths> wholeAt;
    std::vector<std::string> left; // the names of what is left, for messages
    std::string reason;            // why a step that was tried failed
};

// Finishes or undoes every save whose files are beside the model. With
// `act` false (the folder cannot be changed) nothing is done, only found
// out. The caller holds the model's lock, so no save that is still running
// has files there.
RecoveryResult FinishUnfinishedSaves(const ModelFileNames& resolved, bool act, SaveSteps& steps);

} // namespace korvane
