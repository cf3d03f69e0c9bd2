#pragma once

#include "AnalysisSettings.h"
#include "model/Grids.h"

#include <vector>

namespace korvane {

// Fills `smoothed` (to a grid's length) from a W × W solution: a weighted
// average of each visible cell with its eight neighbours (weight 0.1 for
// Normal, 0.25 for High); margin cells, and every cell with None, are copied
// unchanged. m is the mesh margin.
void SmoothGrid(const Grid& solution, int W, int m, SmoothingLevel level, Grid& smoothed);

// The contour levels of a smoothed grid over its visible nodes: `density`
// levels from the minimum upwards in equal steps, the maximum (never below 0)
// itself getting none.
std::vector<float> FieldLineLevels(const Grid& smoothed, int W, int m, int density);

} // namespace korvane
