#pragma once

#include "analysis/AnalysisSettings.h"
#include "analysis/Progress.h"
#include "display/DrawingSurface.h"
#include "display/ObjectFigures.h"
#include "display/ViewSettings.h"
#include "model/Grids.h"
#include "model/MeshGeometry.h"

#include <vector>

namespace korvane {

// Full scale of the field-line progress: each row of cells advances it by
// kFieldLineProgressRange div (W − 1).
inline constexpr int kFieldLineProgressRange = 1000;

// The contour levels of a smoothed grid over its visible nodes: `density`
// levels from the minimum upwards in equal steps, the maximum (never below 0)
// itself getting none.
std::vector<float> FieldLineLevels(const Grid& smoothed, int W, int m, int density);

// Contours `grids.smoothed` (filled by the caller from the current solution)
// as opaque black dots over the picture, then computes the flux-density grid
// from the solution and saves the picture. Marks the field as shown. Returns
// false when `progress` asked to stop before the last row; the flux density
// is computed either way.
bool DrawFieldLines(DrawingSurface& surface, const MeshGeometry& geometry, AnalysisGrids& grids, int density,
                    ProgressMonitor* progress = nullptr);

// The density commands (High 41, Normal 21, Low 9): the setting and its
// ticks change; when a field is shown the area is repainted with the new set
// of lines, smoothed afresh from the solution.
void ChooseLineDensity(DrawingSurface& surface, const MeshGeometry& geometry, const ModelScene& scene,
                       AnalysisGrids& grids, FieldLineSettings& settings, int density, SmoothingLevel smoothing,
                       ProgressMonitor* progress = nullptr);

} // namespace korvane
