/*
 * Manages the lifetime of the five field grids and their validity flags. A mesh-size change
 * validates N, releases the grids, sets the new dimensions and then reallocates them zero-filled,
 * all flagged invalid.
 */
#include "Grids.h"

namespace korvane {

namespace {
template <typename F>
void ForEachGrid(AnalysisGrids& g, F&& f)
{
    // Every operation here acts on all five grids alike, so a grid added to AnalysisGrids must
    // also be added to this list.
    for (Grid* grid : {&g.south, &g.east, &g.diagonal, &g.source, &g.solution})
        f(*grid);
}
} // namespace

void AllocateGrids(AnalysisGrids& grids, int W)
{
    grids.W = W;
    // For example, W = 60 gives 3600 + 120 = 3720 zeros per grid.
    ForEachGrid(grids, [W](Grid& grid) { grid.assign(GridLength(W), 0.0f); });
}

void ReleaseGrids(AnalysisGrids& grids)
{
    grids.W = 0;
    // Swapping with an empty vector gives the memory back, which clear() would keep.
    ForEachGrid(grids, [](Grid& grid) { Grid().swap(grid); });
    InvalidateField(grids);
}

void InvalidateField(AnalysisGrids& grids)
{
    grids.setUpValid = false;
    grids.solutionValid = false;
}

bool SetMeshSize(MeshGeometry& geometry, AnalysisGrids& grids, int N)
{
    // Checked first, so an unknown N leaves the grids and geometry untouched.
    if (!MeshSizeForN(N))
        return false;
    ReleaseGrids(grids);
    SetMeshDimensions(geometry, N);
    AllocateGrids(grids, geometry.W);
    return true;
}

void RescaleObjects(ObjectTables& tables, int savedSide, int currentSide)
{
    if (savedSide == currentSide || currentSide == 0 || savedSide == 0)
        return;
    // For example, saved side 600 and current side 400 give f = 1.5, so a coordinate of 600
    // becomes 400. The zero checks keep the division defined.
    const float f = static_cast<float>(savedSide) / static_cast<float>(currentSide);
    DivideCoordinates(tables, f);
}

} // namespace korvane
