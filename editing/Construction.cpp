#include "Construction.h"

#include <cmath>

namespace korvane {

std::pair<PointF, PointF> ThirdCorner(PointF p0, PointF p1, PointF m)
{
    const float ex = p1.x - p0.x;
    const float ey = p1.y - p0.y;
    float ux = 0;
    float uy = 0;
    if (p1.x == p0.x) {
        // A vertical edge: its direction is taken as the angle π/2, exactly
        // as a single-precision constant gives it.
        constexpr float kHalfPi = 1.5707963705062866f;
        ux = static_cast<float>(std::cos(static_cast<double>(kHalfPi)));
        uy = static_cast<float>(std::sin(static_cast<double>(kHalfPi)));
    } else {
        const float length = std::sqrt(ex * ex + ey * ey);
        ux = ex / length;
        uy = ey / length;
    }
    const float along = (m.x - p1.x) * ux + (m.y - p1.y) * uy;
    const PointF p2{m.x - along * ux, m.y - along * uy};
    const PointF p3{p2.x - ex, p2.y - ey};
    return {p2, p3};
}

float Distance(PointF a, PointF b)
{
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

} // namespace korvane
