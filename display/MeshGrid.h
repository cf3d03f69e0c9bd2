#pragma once

#include "display/DrawingSurface.h"
#include "display/ViewSettings.h"
#include "model/MeshGeometry.h"

#include <vector>

namespace korvane {

// Pixel positions of the grid along one direction: every e-th mesh unit
// (e = 2 at N = 200 and 300) and every tenth one.
struct GridPositions {
    std::vector<int> minor;
    std::vector<int> major;
};
int MinorGridStep(int N);
GridPositions GridPositionsAlong(int N, int origin, float step);

// The grid and the centre lines are drawn in exclusive-or modes: each of
// these called twice in a row leaves the pixels as they were.
void DrawDotGrid(DrawingSurface& surface, const MeshGeometry& geometry, const GridSettings& settings);
void DrawLineGrid(DrawingSurface& surface, const MeshGeometry& geometry, const GridSettings& settings);
void DrawCentreLines(DrawingSurface& surface, const MeshGeometry& geometry);
// The grid of the current style when the grid is shown.
void DrawCurrentGrid(DrawingSurface& surface, const MeshGeometry& geometry, const GridSettings& settings);

// The grid commands of the Tools menu. Each returns true when it changed the
// picture and the settings (the model then counts as changed); a style
// already current, or any style while the grid is hidden, changes nothing.
bool ChooseDotGrid(DrawingSurface& surface, const MeshGeometry& geometry, GridSettings& settings);
bool ChooseLineGrid(DrawingSurface& surface, const MeshGeometry& geometry, GridSettings& settings);
void ToggleGridShown(DrawingSurface& surface, const MeshGeometry& geometry, GridSettings& settings);
void ToggleCentreLines(DrawingSurface& surface, const MeshGeometry& geometry, GridSettings& settings);

} // namespace korvane
