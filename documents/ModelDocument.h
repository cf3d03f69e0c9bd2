#pragma once

#include "ModelFile.h"
#include "ModelState.h"

namespace korvane {

// The model's file image as it would be written now.
ModelFileData CaptureModel(const ModelState& state);

// Replaces the model with what a file held: tables, selection, view settings,
// external field, mesh size (grids reallocated), solution and title. The
// screen geometry is left for the caller to recompute (and rescale with the
// saved side).
void CommitModel(ModelState& state, ModelFileData&& data);

// Saves the model under M. On success the model is no longer changed. An
// unacceptable name writes nothing and reports nothing, as before.
ModelWriteResult WriteModel(const std::string& M, ModelState& state);

struct ReadModelResult {
    bool ok = false;
    std::string error;  // ReadError: one line, the model is untouched
    int savedSide = 0;  // drawing side of the saving screen, for RescaleObjects
};

// Opens the model M. Nothing changes unless every check passes.
ReadModelResult ReadModel(const std::string& M, ModelState& state);

} // namespace korvane
