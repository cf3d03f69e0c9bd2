#pragma once

#include "analysis/FieldAnalysis.h"
#include "display/CoordinateMap.h"
#include "model/ObjectGeometry.h"

#include <QString>

namespace korvane {

// Arrowheads along the field lines, a few on each line, spaced evenly, each
// pointing the way B points there: B runs along the lines, anticlockwise
// round a maximum of the solution (a current out of the mesh).
void DrawFieldArrows(const DrawTarget& target, const FieldAnalysis& field);

// An arrow from `centre` (drawing pixels) the way (dx, dy) points on the
// screen, with `text` beside its tip: the force on an object.
void DrawForceArrow(const DrawTarget& target, PointF centre, double dx, double dy, const QString& text);

} // namespace korvane
