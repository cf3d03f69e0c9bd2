#pragma once

#include "analysis/Progress.h"
#include "display/CoordinateMap.h"
#include "model/Grids.h"

#include <vector>

namespace korvane {

// Contours `smoothed` at the given levels as opaque black dots over the
// picture, row by row from the bottom of the mesh. Returns false when
// `progress` asked to stop before the last row.
bool DrawFieldLines(const DrawTarget& target, const Grid& smoothed, const std::vector<float>& levels,
                    ProgressMonitor* progress = nullptr);

} // namespace korvane
