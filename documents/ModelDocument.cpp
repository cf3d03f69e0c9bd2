/*
 * Carries out the model commands on a ModelState: starting afresh, clearing, setting up, solving,
 * resizing the mesh, and moving the model to and from its file image. The field on display lives
 * in s.field; NewModel, ClearAllObjects, SetUpModel and ChangeMeshSize drop it, while a solve or a
 * read either works it out through ShowField or drops it. Reading goes through ReadModelFile into
 * a ModelFileData that CommitModel copies into the state; writing goes through CaptureModel and
 * WriteModelFile.
 */
#include "ModelDocument.h"

#include "analysis/MeshSetup.h"
#include "model/MeshGeometry.h"

#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace korvane {

void InitialiseModelState(ModelState& state, int N, int drawingSide)
{
    SetMeshSize(state.geometry, state.grids, N);
    ComputeGeometryForSide(state.geometry, drawingSide);
}

void NewModel(ModelState& s)
{
    ClearAllTables(s.tables);
    s.selection = Selection{};
    s.externalField = ExternalField{};
    s.document.title.clear();
    s.document.currentFileName.clear();
    // A set-up or solution of the old model must not be run or shown for the
    // new, empty one; the meter reads fresh storage.
    InvalidateField(s.grids);
    s.field.reset();
}

void ClearAllObjects(ModelState& s)
{
    ClearAllTables(s.tables);
    // Only the selection flag drops; the title, file name and external field stay.
    s.selection.selected = false;
    s.field.reset();
}

void SetUpModel(ModelState& s)
{
    // Deselected and the field dropped before SetUpMesh, since a shown field would belong to the
    // system being replaced.
    s.selection.selected = false;
    s.field.reset();
    SetUpMesh(s.tables, s.geometry, s.externalField, s.grids);
}

FieldAnalysisOptions AnalysisOptionsFor(const ModelState& s, SmoothingLevel smoothing, const MapOptions& map)
{
    FieldAnalysisOptions options;
    options.smoothing = smoothing;
    options.lineDensity = s.lines.lineDensity;
    options.mapLog = map.log;
    options.mapFilter = map.filterLevel;
    return options;
}

SolveOutcome SolveModel(ModelState& s, const AnalysisSettings& settings, ProgressMonitor& progress,
                        const MapOptions& map)
{
    const SolveOutcome outcome = RunSolver(settings, s.grids, progress);
    // The options follow the model's line density, the settings' smoothing and the caller's map
    // choices.
    ApplySolveOutcome(s, outcome, AnalysisOptionsFor(s, settings.smoothing, map));
    return outcome;
}

void ApplySolveOutcome(ModelState& s, const SolveOutcome& outcome, const FieldAnalysisOptions& options)
{
    // solutionValid is set from the run before the field is shown or hidden, so a failed run
    // leaves nothing marked valid.
    s.grids.solutionValid = outcome.fieldReady;
    if (outcome.fieldReady)
        ShowField(s, options);
    else
        HideField(s);
}

bool ChangeMeshSize(ModelState& s, int N)
{
    // The same N, or a size MeshSizeForN rejects, returns before anything is touched.
    if (N == s.geometry.N || !MeshSizeForN(N))
        return false;
    SetMeshSize(s.geometry, s.grids, N);
    // The grids are new and empty: nothing may be run or shown from them
    // before the next set-up.
    HideField(s);
    // Worked out again at the side the geometry already had, so the drawing keeps its size.
    ComputeGeometryForSide(s.geometry, s.geometry.S);
    return true;
}

std::string SolveFailure(SolveEnd end)
{
    switch (end) {
    case SolveEnd::Converged:
    // Both endings count as runs with a result, so neither has a message.
    case SolveEnd::IterationCap: return {};
    case SolveEnd::Stopped: return "Stopped";
    case SolveEnd::ZeroSource: return "Nothing to solve: the model has no source";
    case SolveEnd::NotSetUp: return "Nothing to solve: set up the mesh first";
    case SolveEnd::Breakdown:
        return "The calculation broke down: the model's data give no finite solution. Check the objects' "
               "permeabilities and strengths.";
    case SolveEnd::OutOfMemory:
        return "There is not enough memory for this method at this mesh size. Choose a smaller mesh, or the "
               "conjugate-gradient method.";
    }
    return {};
}

void ShowField(ModelState& s, const FieldAnalysisOptions& options)
{
    s.field = AnalyseField(s.grids.solution, s.geometry.W, s.geometry.m, options);
}

void HideField(ModelState& s)
{
    s.field.reset();
}

void ReanalyseField(ModelState& s, const FieldAnalysisOptions& options)
{
    s.field = Reanalyse(s.field, options);
}

ModelFileData CaptureModel(const ModelState& s)
{
    ModelFileData d;
    d.originX = s.geometry.x0;
    d.originY = s.geometry.y0;
    d.grid = s.grid;
    d.selection = s.selection;
    d.fieldShown = FieldShown(s);
    d.showDataMode = s.document.showDataMode;
    d.externalField = s.externalField;
    d.lineDensity = s.lines.lineDensity;
    d.W = s.geometry.W;
    d.N = s.geometry.N;
    d.S = s.geometry.S;
    d.sx = s.geometry.sx;
    d.sy = s.geometry.sy;
    d.tables = s.tables;
    // Sized W*W whatever the grid holds: W 5 gives 25 cells, and a grid of 16 fills the first 16
    // and leaves 9 zeros.
    const std::size_t cells = static_cast<std::size_t>(d.W) * d.W;
    d.solution.assign(cells, 0.0f);
    std::copy_n(s.grids.solution.begin(), std::min(cells, s.grids.solution.size()), d.solution.begin());
    d.title = s.document.title;
    return d;
}

namespace {

void CommitModel(ModelState& s, ModelFileData&& d)
{
    s.tables = d.tables;
    s.selection = d.selection;
    s.grid = d.grid;
    s.document.showDataMode = d.showDataMode;
    s.externalField = d.externalField;
    // A file without a line density keeps the one in use.
    if (d.lineDensity)
        s.lines.lineDensity = *d.lineDensity;
    SetMeshSize(s.geometry, s.grids, d.N);
    ComputeGeometryForSide(s.geometry, s.geometry.S);
    // Copied only after SetMeshSize has remade the grids for d.N, so it lands in grids of the
    // file's mesh size.
    std::copy(d.solution.begin(), d.solution.end(), s.grids.solution.begin());
    s.grids.solutionValid = d.fieldShown;
    if (d.fieldShown)
        ShowField(s, AnalysisOptionsFor(s, SmoothingLevel::Normal));
    else
        HideField(s);
    s.document.title = std::move(d.title);
}

} // namespace

ReadModelResult ReadModel(const std::string& M, ModelState& state)
{
    ModelReadResult read = ReadModelFile(M);
    if (!read.data)
        return ReadModelResult{false, read.error, 0, {}};
    // Read before the move, which hands the data over to CommitModel.
    const int savedSide = read.data->S;
    CommitModel(state, std::move(*read.data));
    return ReadModelResult{true, {}, savedSide, read.note};
}

namespace {

// Reads M and brings it to the drawing side `side` (the saved one when
// `side` is empty), committing only a model that can stand there: what Open
// accepts, Save must write so that Open accepts it again.
ReadModelResult OpenAt(const std::string& M, ModelState& state, std::optional<int> side, int sideWhenNone)
{
    ModelReadResult read = ReadModelFile(M);
    if (!read.data)
        return ReadModelResult{false, read.error, 0, {}};
    ModelFileData& d = *read.data;
    const int savedSide = d.S;
    // An explicit side wins, then a positive saved side, then the fallback: no side, a saved 0 and
    // a fallback of 600 give 600.
    const int drawingSide = side ? *side : savedSide > 0 ? savedSide : sideWhenNone;
    // Rescaled only when the file names a side that differs, e.g. saved at 500 and opened at 600.
    if (savedSide > 0 && savedSide != drawingSide)
        RescaleObjects(d.tables, savedSide, drawingSide);
    // Checked on the rescaled tables before committing, so a refused model leaves the state as it
    // was.
    if (const std::string problem = ObjectProblemAt(d.tables, static_cast<float>(drawingSide)); !problem.empty()) {
        return ReadModelResult{false,
                               OneLine(QFileInfo(QString::fromStdString(M)).fileName()) + ": " + problem +
                                   " on a drawing of side " + std::to_string(drawingSide),
                               savedSide, {}};
    }
    CommitModel(state, std::move(d));
    // CommitModel worked the geometry out at s.geometry.S; this works it out again at drawingSide.
    ComputeGeometryForSide(state.geometry, drawingSide);
    return ReadModelResult{true, {}, savedSide, read.note};
}

} // namespace

ReadModelResult OpenModel(const std::string& M, ModelState& state, int drawingSide)
{
    ReadModelResult read = OpenAt(M, state, drawingSide, drawingSide);
    // Named after M only once the open succeeded.
    if (read.ok)
        state.document.currentFileName = M;
    return read;
}

ReadModelResult OpenModelAtItsSide(const std::string& M, ModelState& state, int sideWhenNone)
{
    // Unlike OpenModel, this leaves the model's file name as it was.
    return OpenAt(M, state, std::nullopt, sideWhenNone);
}

ModelWriteResult WriteModel(const std::string& M, const ModelState& state)
{
    return WriteModelFile(M, CaptureModel(state));
}

ModelWriteResult SaveModelAs(const std::string& M, ModelState& state)
{
    ModelWriteResult result = WriteModel(M, state);
    // Named only after a successful write; a failed write keeps the old name.
    if (result.written)
        state.document.currentFileName = M;
    return result;
}

} // namespace korvane
