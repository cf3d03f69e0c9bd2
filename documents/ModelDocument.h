#pragma once

#include "ModelFile.h"
#include "ModelState.h"

#include "analysis/AnalysisSettings.h"
#include "analysis/Progress.h"
#include "analysis/Solvers.h"

#include <string>

namespace korvane {

// The operations on a model that the window and the batch tool share. Each
// changes the model only; drawing what changed is the caller's part.

// An empty, untitled model: no objects, title, file name, external field or
// selection, and nothing set up or solved. Mesh size, grid style and line
// density stay.
void NewModel(ModelState& state);

// Removes every object; the title, the file name, the external field and the
// settings stay. Nothing is selected and no field is shown any more.
void ClearAllObjects(ModelState& state);

// Tools > Mesh size: the grids made anew for N cells across, the geometry
// worked out again at the drawing's side, and no field shown, since the new
// grids hold none. False, with nothing changed, when the model already has
// that size or the program offers no such size.
bool ChangeMeshSize(ModelState& state, int N);

// Deselects, then turns the model into the system the solvers solve. The
// set-up always ends with nothing selected.
void SetUpModel(ModelState& state);

// What the analysis of the model's field depends on: the model's line
// density, and the smoothing and map choices of whoever shows it.
FieldAnalysisOptions AnalysisOptionsFor(const ModelState& state, SmoothingLevel smoothing,
                                        const MapOptions& map = MapOptions{});

// Runs the chosen solver on a set-up model and records how it ended: a field
// worked out from the solution is shown exactly when the run says so.
SolveOutcome SolveModel(ModelState& state, const AnalysisSettings& settings, ProgressMonitor& progress,
                        const MapOptions& map = MapOptions{});
void ApplySolveOutcome(ModelState& state, const SolveOutcome& outcome, const FieldAnalysisOptions& options);

// Why a run ended without a field, in the words the window says it with;
// empty for a run that gives one.
std::string SolveFailure(SolveEnd end);

// The solution grid becomes the field on display, worked out under the
// options; or no field is shown any more.
void ShowField(ModelState& state, const FieldAnalysisOptions& options);
void HideField(ModelState& state);
// The field on display worked out again under other options; nothing when
// none is shown.
void ReanalyseField(ModelState& state, const FieldAnalysisOptions& options);

// The model's file image as it would be written now.
ModelFileData CaptureModel(const ModelState& state);

struct ReadModelResult {
    bool ok = false;
    std::string error; // one line; the model is untouched
    int savedSide = 0; // drawing side of the saving screen
    std::string note;  // one line for the user about a model that was read, or empty
};

// Reads the model M into the state: tables, selection, view settings,
// external field, mesh size (grids reallocated), solution and title; a
// field the file shows is worked out with normal smoothing and the plain
// map, for the caller to work out again under its own choices.
// Nothing changes unless every check passes. The screen geometry keeps its
// drawing side; the caller rescales with the saved side.
ReadModelResult ReadModel(const std::string& M, ModelState& state);

// Opens M as File > Open does: reads it, brings its objects from the saving
// screen's side to `drawingSide` and recomputes the geometry there, and
// names the model after M. A model whose objects would not fit a drawing of
// that side is refused, as a save of it would be refused when opened again.
ReadModelResult OpenModel(const std::string& M, ModelState& state, int drawingSide);

// Opens M for a program without a screen, at the drawing side it was saved
// at, or at `sideWhenNone` when its file names none; refused as OpenModel
// refuses.
ReadModelResult OpenModelAtItsSide(const std::string& M, ModelState& state, int sideWhenNone);

// The side the programs without a screen (korvane_batch, the Python module)
// give a model whose file names none, so that they put its objects on the
// same cells.
inline constexpr int kSideWhenNoneSaved = 600;

// Writes the model under M without renaming the model.
ModelWriteResult WriteModel(const std::string& M, const ModelState& state);

// Writes the model under M; on success the model is named after M.
ModelWriteResult SaveModelAs(const std::string& M, ModelState& state);

} // namespace korvane
