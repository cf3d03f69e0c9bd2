/*
 * Turns the four-corner form of rectangle records into a centre, offsets, a bounding box and an
 * orientation angle. Offsets can be turned about the centre and added back to it. Angles follow
 * screen coordinates, where y grows downward.
 */
#include "ObjectGeometry.h"

#include <algorithm>
#include <cmath>

namespace korvane {

namespace {
// π/2 and its multiples exactly as the single-precision constants the
// orientation angles are compared against elsewhere.
constexpr float kHalfPi = 1.5707963705062866f;
// Built by rounding the double value to float, matching the single-precision angles that are
// stored.
constexpr float kThreeHalfPi = static_cast<float>(4.712388753890991);
constexpr float kPi = 3.1415925f;
constexpr float kTwoPi = 6.283185f;
} // namespace

Quad CornersOf(std::span<const float> record)
{
    return {PointF{record[0], record[1]}, PointF{record[2], record[3]},
            PointF{record[4], record[5]}, PointF{record[6], record[7]}};
}

PointF ObjectCentre(const Quad& c)
{
    // The mean of the four corners, which is the centre of a rectangle or of any parallelogram.
    return {(c[0].x + c[1].x + c[2].x + c[3].x) / 4.0f, (c[0].y + c[1].y + c[2].y + c[3].y) / 4.0f};
}

Quad CornerOffsets(const Quad& corners, PointF centre)
{
    Quad offsets;
    for (int i = 0; i < 4; ++i)
        offsets[i] = {corners[i].x - centre.x, corners[i].y - centre.y};
    return offsets;
}

BoundsF BoundingBox(const Quad& p)
{
    // Starting from the first corner keeps the box valid without sentinel values.
    BoundsF b{p[0].x, p[0].x, p[0].y, p[0].y};
    for (const PointF& q : p) {
        b.xmin = std::min(b.xmin, q.x);
        b.xmax = std::max(b.xmax, q.x);
        b.ymin = std::min(b.ymin, q.y);
        b.ymax = std::max(b.ymax, q.y);
    }
    return b;
}

float EdgeAngle(float dx, float dy)
{
    if (dx == 0)
        return dy < 0 ? kHalfPi : kThreeHalfPi;
    if (dy == 0)
        return dx >= 0 ? 0.0f : kPi;
    // The reference angle is taken in long double. For example, dx = 1, dy = −1 (up and right)
    // gives π/4, dx = −1, dy = 1 gives π + π/4, and dx = 1, dy = 1 gives 2π − π/4.
    const float a = static_cast<float>(std::atan(std::fabs(static_cast<long double>(dy) / dx)));
    if (dy < 0)
        return dx >= 0 ? a : kPi - a;
    if (dx < 0)
        return kPi + a;
    return kTwoPi - a;
}

Quad RotateOffsets(const Quad& offsets, float angle)
{
    const long double c = std::cos(static_cast<long double>(angle));
    const long double s = std::sin(static_cast<long double>(angle));
    Quad turned;
    for (int i = 0; i < 4; ++i) {
        const long double x = offsets[i].x;
        const long double y = offsets[i].y;
        // With y pointing down, this turns anticlockwise on screen. For example, offset (1, 0) at
        // π/2 becomes (0, −1), straight up. The arithmetic is done in long double and each result
        // is rounded once to float.
        turned[i] = {static_cast<float>(c * x + s * y), static_cast<float>(c * y - s * x)};
    }
    return turned;
}

float OrientationAngle(const Quad& corners)
{
    return EdgeAngle(corners[1].x - corners[0].x, corners[1].y - corners[0].y);
}

} // namespace korvane
