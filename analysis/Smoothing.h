#pragma once

#include "AnalysisSettings.h"
#include "model/Grids.h"

namespace korvane {

// Fills the smoothed grid from the solution grid: a weighted average of each
// visible cell with its eight neighbours (weight 0.1 for Normal, 0.25 for
// High); margin cells, and every cell with None, are copied unchanged.
// m is the mesh margin.
void SmoothSolution(AnalysisGrids& grids, int m, SmoothingLevel level);

} // namespace korvane
