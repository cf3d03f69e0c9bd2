#pragma once

#include <array>
#include <span>

namespace korvane {

struct PointF {
    float x = 0;
    float y = 0;
    friend bool operator==(const PointF&, const PointF&) = default;
};

using Quad = std::array<PointF, 4>;

struct BoundsF {
    float xmin = 0, xmax = 0, ymin = 0, ymax = 0;
};

// The four corners p0..p3 of a rectangle-kind record (slots 0..7).
Quad CornersOf(std::span<const float> record);

PointF ObjectCentre(const Quad& corners);
Quad CornerOffsets(const Quad& corners, PointF centre);
BoundsF BoundingBox(const Quad& points);

// Direction of (dx, dy) in screen pixels, anticlockwise as seen on the screen
// (y points down) from +x, in [0, 2π).
float EdgeAngle(float dx, float dy);

// Turns offsets anticlockwise on the screen by `angle` radians.
Quad RotateOffsets(const Quad& offsets, float angle);

// Orientation of a rectangle-kind object: the angle of its first edge p0→p1.
float OrientationAngle(const Quad& corners);

} // namespace korvane
