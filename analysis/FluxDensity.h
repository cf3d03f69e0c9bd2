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

// |B| of every node in units of the solution per cell: the magnitude of the
// gradient from centred differences, those of the node's own row and column
// weighted 4 and those of the rows and columns beside it 1 each. The
// largest difference to a neighbour that the map paints reads a field high
// by up to a half near a line source and differently in each direction;
// plain centred differences still read it 4 % high along the axes and 4 %
// low along the diagonals three cells from a wire, and the weights take
// that away. This is what the meter and the plot read. Nodes on the grid's
// edge, which lack a neighbour, read 0.
void ComputeFieldStrength(const Grid& smoothed, int W, Grid& strength);

// Turns the visible nodes of the map grid into values 0..1 to paint:
// magnitude, normalised, log or linear spacing, the filter (values above
// `filterLevel` become 0), stretched again.
void NormaliseMap(Grid& map, int W, int m, bool log, float filterLevel);

} // namespace korvane
