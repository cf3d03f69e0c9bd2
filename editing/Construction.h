#pragma once

#include "model/ObjectGeometry.h"

#include <utility>

namespace korvane {

// The third and fourth corners of a rectangle whose first edge runs from p0
// to p1, for the pointer at m: p2 is reached from p1 at right angles to the
// first edge, at the pointer's distance from that edge's line and on its
// side; p3 = p2 − (p1 − p0). Single precision throughout.
std::pair<PointF, PointF> ThirdCorner(PointF p0, PointF p1, PointF m);

// Distance between two points in single precision.
float Distance(PointF a, PointF b);

} // namespace korvane
