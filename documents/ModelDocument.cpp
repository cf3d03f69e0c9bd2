#include "ModelDocument.h"

#include "analysis/MeshSetup.h"
#include "model/MeshGeometry.h"

#include <algorithm>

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
    const std::size_t length = GridLength(s.geometry.W);
    s.grids.fluxDensity.assign(length, 0.0f);
    s.grids.fieldStrength.assign(length, 0.0f);
    s.grids.mapValues.assign(length, 0.0f);
}

void ClearAllObjects(ModelState& s)
{
    ClearAllTables(s.tables);
    s.selection.selected = false;
    s.grids.fieldShown = false;
}

void SetUpModel(ModelState& s)
{
    s.selection.selected = false;
    SetUpMesh(s.tables, s.geometry, s.externalField, s.grids);
}

SolveOutcome SolveModel(ModelState& s, const AnalysisSettings& settings, ProgressMonitor& progress)
{
    const SolveOutcome outcome = RunSolver(settings, s.grids, progress);
    ApplySolveOutcome(s, outcome);
    return outcome;
}

void ApplySolveOutcome(ModelState& s, const SolveOutcome& outcome)
{
    s.grids.fieldShown = outcome.fieldReady;
    s.grids.solutionValid = outcome.fieldReady;
}

ModelFileData CaptureModel(const ModelState& s)
{
    ModelFileData d;
    d.originX = s.geometry.x0;
    d.originY = s.geometry.y0;
    d.grid = s.grid;
    d.selection = s.selection;
    d.fieldShown = s.grids.fieldShown;
    d.showDataMode = s.document.showDataMode;
    d.externalField = s.externalField;
    d.lineDensity = s.lines.lineDensity;
    d.W = s.geometry.W;
    d.N = s.geometry.N;
    d.S = s.geometry.S;
    d.sx = s.geometry.sx;
    d.sy = s.geometry.sy;
    d.tables = s.tables;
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
    if (d.lineDensity)
        s.lines.lineDensity = *d.lineDensity;
    SetMeshSize(s.geometry, s.grids, d.N);
    ComputeGeometryForSide(s.geometry, s.geometry.S);
    std::copy(d.solution.begin(), d.solution.end(), s.grids.solution.begin());
    s.grids.fieldShown = d.fieldShown;
    s.grids.solutionValid = d.fieldShown;
    s.document.title = std::move(d.title);
}

} // namespace

ReadModelResult ReadModel(const std::string& M, ModelState& state)
{
    ModelReadResult read = ReadModelFile(M);
    if (!read.data)
        return ReadModelResult{false, read.error, 0};
    const int savedSide = read.data->S;
    CommitModel(state, std::move(*read.data));
    return ReadModelResult{true, {}, savedSide};
}

ReadModelResult OpenModel(const std::string& M, ModelState& state, int drawingSide)
{
    ReadModelResult read = ReadModel(M, state);
    if (!read.ok)
        return read;
    state.document.currentFileName = M;
    if (read.savedSide > 0 && read.savedSide != drawingSide)
        RescaleObjects(state.tables, read.savedSide, drawingSide);
    ComputeGeometryForSide(state.geometry, drawingSide);
    return read;
}

ModelWriteResult WriteModel(const std::string& M, const ModelState& state)
{
    return WriteModelFile(M, CaptureModel(state));
}

ModelWriteResult SaveModelAs(const std::string& M, ModelState& state)
{
    ModelWriteResult result = WriteModel(M, state);
    if (result.written)
        state.document.currentFileName = M;
    return result;
}

} // namespace korvane
