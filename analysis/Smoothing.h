#pragma once

#include "AnalysisSettings.h"
#include "model/Grids.h"

#include <vector>

namespace korvane {

// Fills the smoothed grid from the solution grid: a weighted average of each
// visible cell with its eight neighbours (weight 0.1 for Normal, 0.25 for
// High); margin cells, and every cell with None, are copied unchanged.
// m is the mesh margin.
void SmoothSolution(AnalysisGrids& grids, int m, SmoothingLevel level);

// The contour levels of a smoothed grid over its visible nodes: `density`
// levels from the minimum upwards in equal steps, the maximum (never below 0)
// itself getting none.
std::vector<float> FieldLineLevels(const Grid& smoothed, int W, int m, int density);

} // namespace korvane
