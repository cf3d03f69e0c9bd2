#pragma once

#include "MeshGeometry.h"
#include "ObjectTables.h"

#include <cstddef>
#include <vector>

namespace korvane {

// W × W values row by row, then 2W spare values so that a neighbour one row
// past the end is still inside the array.
constexpr std::size_t GridLength(int W)
{
    return static_cast<std::size_t>(W) * W + 2 * static_cast<std::size_t>(W);
}

using Grid = std::vector<float>;

// The persistent grids of the field computation, with what is known about
// their contents: after a mesh-size change nothing in them is valid.
struct AnalysisGrids {
    int W = 0;
    Grid south;
    Grid east;
    Grid diagonal;
    Grid source;
    Grid solution;

    // The coefficient and source grids hold a set-up made at this W.
    bool setUpValid = false;
    // The solution grid holds a solved (or loaded) field at this W.
    bool solutionValid = false;
};

void AllocateGrids(AnalysisGrids& grids, int W);
void ReleaseGrids(AnalysisGrids& grids);

// Forgets every set-up and solution: the grids may no longer be used by a
// solver or a field display until set-up (or a file) fills them again.
void InvalidateField(AnalysisGrids& grids);

// Switches to one of the six mesh sizes: the grids are allocated afresh for
// the new W and marked invalid. Objects keep their pixel coordinates. The
// caller recomputes the screen geometry and redraws. False for any other N.
bool SetMeshSize(MeshGeometry& geometry, AnalysisGrids& grids, int N);

// Brings a model saved at drawing side `savedSide` to the current side.
void RescaleObjects(ObjectTables& tables, int savedSide, int currentSide);

} // namespace korvane
