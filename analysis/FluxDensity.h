#pragma once

#include "model/Grids.h"

namespace korvane {

// Filter level of a position 0..100 of the filter track bar.
float FilterLevelForPosition(int position);

// Flux density of every node: the largest difference to one of its eight
// neighbours (diagonals weighted 0.7071), sign kept, the first of equal
// magnitudes winning. Fills `flux` (what the meter and the plot read) and
// `map` (the map's working copy) with the same values.
void ComputeFluxDensity(const Grid& solution, int W, Grid& flux, Grid& map);

// Turns the visible nodes of the map grid into values 0..1 to paint:
// magnitude, normalised, log or linear spacing, the filter (values above
// `filterLevel` become 0), stretched again.
void NormaliseMap(Grid& map, int W, int m, bool log, float filterLevel);

} // namespace korvane
