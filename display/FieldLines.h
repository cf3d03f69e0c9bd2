#pragma once

#include "analysis/Progress.h"
#include "display/CoordinateMap.h"
#include "model/Grids.h"

namespace korvane {

// Contours `smoothed` at `density` equally spaced levels as opaque black dots
// over the picture, row by row from the bottom of the mesh. Returns false
// when `progress` asked to stop before the last row.
bool DrawFieldLines(const DrawTarget& target, const Grid& smoothed, int density, ProgressMonitor* progress = nullptr);

} // namespace korvane
