#include "ModelDocument.h"

#include "model/MeshGeometry.h"

#include <algorithm>

namespace korvane {

void InitialiseModelState(ModelState& state, int N, int drawingSide)
{
    SetMeshSize(state.geometry, state.grids, N);
    ComputeGeometryForSide(state.geometry, drawingSide);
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
    d.verticalFieldIndex = s.externalField.verticalIndex;
    d.horizontalFieldIndex = s.externalField.horizontalIndex;
    d.fluxHigh = s.lines.high ? 1 : 0;
    d.fluxNormal = s.lines.normal ? 1 : 0;
    d.fluxLow = s.lines.low ? 1 : 0;
    const auto index = MeshSizeIndex(s.geometry.N);
    for (int i = 0; i < 6; ++i)
        d.meshChecks[i] = index && *index == i ? 1 : 0;
    d.W = s.geometry.W;
    d.N = s.geometry.N;
    d.S = s.geometry.S;
    d.sx = s.geometry.sx;
    d.sy = s.geometry.sy;
    d.externalFieldStrength = s.externalField.strength;
    d.tables = s.tables;
    const std::size_t cells = static_cast<std::size_t>(d.W) * d.W;
    d.solution.assign(cells, 0.0f);
    std::copy_n(s.grids.solution.begin(), std::min(cells, s.grids.solution.size()), d.solution.begin());
    d.title = s.document.title;
    return d;
}

void CommitModel(ModelState& s, ModelFileData&& d)
{
    s.tables = d.tables;
    s.selection = d.selection;
    s.grid = d.grid;
    s.document.showDataMode = d.showDataMode;
    s.externalField.verticalIndex = d.verticalFieldIndex;
    s.externalField.horizontalIndex = d.horizontalFieldIndex;
    s.externalField.strength = d.externalFieldStrength;
    // Each set flag selects its density; a file with none keeps the current one.
    s.lines.high = d.fluxHigh == 1;
    s.lines.normal = d.fluxNormal == 1;
    s.lines.low = d.fluxLow == 1;
    if (s.lines.high)
        s.lines.lineDensity = 41;
    if (s.lines.normal)
        s.lines.lineDensity = 21;
    if (s.lines.low)
        s.lines.lineDensity = 9;
    SetMeshSize(s.geometry, s.grids, d.N);
    ComputeGeometryForSide(s.geometry, s.geometry.S);
    std::copy(d.solution.begin(), d.solution.end(), s.grids.solution.begin());
    s.grids.fieldShown = d.fieldShown;
    s.grids.solutionValid = d.fieldShown != 0;
    s.document.title = std::move(d.title);
    s.document.modelChanged = false;
}

ModelWriteResult WriteModel(const std::string& M, ModelState& state)
{
    ModelWriteResult result = WriteModelFile(M, CaptureModel(state));
    if (result.written)
        state.document.modelChanged = false;
    return result;
}

ReadModelResult ReadModel(const std::string& M, ModelState& state)
{
    ModelReadResult read = ReadModelFile(M);
    if (!read.data)
        return ReadModelResult{false, read.error, 0};
    const int savedSide = read.data->S;
    CommitModel(state, std::move(*read.data));
    return ReadModelResult{true, {}, savedSide};
}

} // namespace korvane
