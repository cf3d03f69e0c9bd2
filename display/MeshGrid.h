#pragma once

#include "display/CoordinateMap.h"
#include "display/ViewSettings.h"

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
void DrawDotGrid(const DrawTarget& target, const GridSettings& settings);
void DrawLineGrid(const DrawTarget& target, const GridSettings& settings);
void DrawCentreLines(const DrawTarget& target);
// The grid of the current style when the grid is shown.
void DrawCurrentGrid(const DrawTarget& target, const GridSettings& settings);

// The grid commands of the Tools menu, on a picture that shows the grid as
// `settings` say. Each returns true when it changed the picture and the
// settings; a style already current, or any style while the grid is hidden,
// changes nothing.
bool ChooseGridStyle(const DrawTarget& target, GridSettings& settings, GridStyle style);
void ToggleGridShown(const DrawTarget& target, GridSettings& settings);
void ToggleCentreLines(const DrawTarget& target, GridSettings& settings);

} // namespace korvane
