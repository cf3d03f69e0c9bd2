#pragma once

#include "model/ObjectGeometry.h"

#include <span>

namespace korvane {

// A rectangle-kind object taken apart for a transform: its centre, its
// corners relative to the centre, and the bounds of those.
struct TransformFrame {
    PointF centre;
    Quad initial; // relative corners as the command found them
    BoundsF offsets;
};

TransformFrame PrepareTransform(std::span<const float> record);

// Which edge of a quadrilateral a point is nearest to, by the angle under
// which the point sees each edge against the edge's length (a close or short
// edge wins). A point on a corner ends the scoring at once.
struct EdgeScore {
    float score = 0;
    int nearestEdge = 0; // 0, 2, 4 or 6: the value index of the edge's first corner
    bool onCorner = false;
};
EdgeScore ScoreQuad(const Quad& corners, PointF point);

// The relative corners turned, sized along one axis of the object, or
// scaled; the geometry of Rotate, Size H, Size V and Size Both.
Quad RotatedCorners(const Quad& initial, float angle);
// Multiplies the extent across the first edge (`acrossFirstEdge`, Size H) or
// along it (Size V) by f; theta is the orientation of the first edge.
Quad SizedCorners(const Quad& initial, float theta, float f, bool acrossFirstEdge);
Quad ScaledCorners(const Quad& initial, float f);

// The corners mirrored about the centre, left to right or top to bottom; the
// order stays, so the North edge is mirrored with the rest.
Quad FlippedCorners(const Quad& corners, bool leftRight);

// The corners re-ordered so that `edge` (0, 2, 4 or 6) becomes the first,
// the North edge, keeping their cyclic order.
Quad SwitchedPoles(const Quad& corners, int edge);

// The corners of the frame placed at `at` (copy, move) or about its centre.
Quad Placed(const Quad& relative, PointF at);

} // namespace korvane
