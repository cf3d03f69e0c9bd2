#pragma once

#include "analysis/Progress.h"
#include "display/DrawingSurface.h"
#include "display/ObjectFigures.h"
#include "model/Grids.h"
#include "model/MeshGeometry.h"

#include <QtGui/qrgb.h>

#include <optional>

namespace korvane {

// The choices of the flux-density map.
struct MapOptions {
    bool mono = false;        // grey levels instead of the colour scale
    bool log = false;         // logarithmic instead of linear spacing
    float filterLevel = 1.0f; // values above it are painted as 0
};

// Filter level of a position 0..100 of the filter track bar.
float FilterLevelForPosition(int position);

// Flux density of every node: the largest difference to one of its eight
// neighbours (diagonals weighted 0.7071), sign kept, the first of equal
// magnitudes winning. Fills `flux` (the FluxGrid) and `map` (the MapGrid).
void ComputeFluxDensity(const Grid& solution, int W, Grid& flux, Grid& map);

// Turns the visible nodes of the map grid into values 0..1 to paint:
// magnitude, normalised, log or linear spacing, filter, stretched again.
void NormaliseMap(Grid& map, int W, int m, const MapOptions& options);

// Colour of a painted value v in 0..1.
QRgb MapColour(float v, bool mono);

// One opaque rectangle per visible cell, in the colour of its map value.
void PaintFluxMap(DrawingSurface& surface, const MeshGeometry& geometry, const Grid& map, bool mono);

// The map view: computes and paints the map, draws grid and objects over it
// and, with `plusLinesDensity`, the field lines from `grids.smoothed` (which
// the caller has filled); then saves the picture. Does nothing and returns
// false while no field is shown.
bool DrawFluxDensity(DrawingSurface& surface, const MeshGeometry& geometry, AnalysisGrids& grids,
                     const ModelScene& scene, const MapOptions& options,
                     std::optional<int> plusLinesDensity = std::nullopt, ProgressMonitor* progress = nullptr);

} // namespace korvane
