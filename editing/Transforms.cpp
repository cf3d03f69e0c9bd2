/*
 * Takes a rectangle-kind record apart into a centre and corners relative to it, then derives the
 * corners for each edit. PrepareTransform supplies the relative corners that the rotate, size and
 * scale functions take, and Placed adds a point back to them. Flip and pole switch work on
 * absolute corners, and ScoreQuad finds the edge a point lies closest to.
 */
#include "Transforms.h"

#include <algorithm>
#include <cmath>

namespace korvane {

TransformFrame PrepareTransform(std::span<const float> record)
{
    TransformFrame frame;
    const Quad corners = CornersOf(record);
    frame.centre = ObjectCentre(corners);
    frame.initial = CornerOffsets(corners, frame.centre);
    frame.offsets = BoundingBox(frame.initial);
    return frame;
}

EdgeScore ScoreQuad(const Quad& p, PointF c)
{
    EdgeScore best;
    bool first = true;
    for (int e = 0; e < 4; ++e) {
        const PointF a = p[e];
        const PointF b = p[(e + 1) % 4];
        // l and m are squared distances from the point to the edge's corners and v is the squared
        // edge length, so w below is the cosine of the angle the edge subtends at the point.
        const float l = (c.x - a.x) * (c.x - a.x) + (c.y - a.y) * (c.y - a.y);
        const float m = (c.x - b.x) * (c.x - b.x) + (c.y - b.y) * (c.y - b.y);
        const float v = (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
        // Within about 3e-4 of a corner; the returned score covers only earlier edges.
        if (l < 1e-7f || m < 1e-7f)
            return EdgeScore{best.score, 2 * e, true};
        float w = (l + m - v) / (2.0f * std::sqrt(l) * std::sqrt(m));
        float angle = 0;
        // A zero cosine is a right angle. At a unit square's centre, l = m = 0.5 and v = 1, so w =
        // 0 and every edge scores 1.5708; a tie keeps edge 0.
        if (w >= 0 && w < 1e-7f) {
            angle = 1.5707963f;
        } else {
            w = std::clamp(w, -1.0f, 1.0f);
            angle = std::fabs(std::atan(std::sqrt(1.0f - w * w) / w));
            if (w < 0)
                angle = 3.1415926f - angle;
        }
        const float value = angle / std::sqrt(v);
        if (first || value > best.score) {
            best.score = value;
            best.nearestEdge = 2 * e;
            first = false;
        }
    }
    return best;
}

Quad RotatedCorners(const Quad& initial, float angle)
{
    return RotateOffsets(initial, angle);
}

Quad SizedCorners(const Quad& initial, float theta, float f, bool acrossFirstEdge)
{
    // Turns by -theta, scales one axis, then turns back by theta.
    Quad level = RotateOffsets(initial, -theta);
    for (PointF& q : level) {
        if (acrossFirstEdge)
            q.y *= f;
        else
            q.x *= f;
    }
    return RotateOffsets(level, theta);
}

Quad ScaledCorners(const Quad& initial, float f)
{
    Quad scaled = initial;
    for (PointF& q : scaled) {
        q.x *= f;
        q.y *= f;
    }
    return scaled;
}

Quad FlippedCorners(const Quad& corners, bool leftRight)
{
    const PointF c = ObjectCentre(corners);
    const Quad relative = CornerOffsets(corners, c);
    const float a = leftRight ? -1.0f : 1.0f;
    const float b = leftRight ? 1.0f : -1.0f;
    Quad flipped;
    for (int i = 0; i < 4; ++i)
        flipped[i] = {c.x + a * relative[i].x, c.y + b * relative[i].y};
    return flipped;
}

Quad SwitchedPoles(const Quad& corners, int edge)
{
    // Edge 4 gives k = 2, so the order becomes corners 2, 3, 0, 1.
    const int k = (edge / 2) % 4;
    Quad switched;
    for (int i = 0; i < 4; ++i)
        switched[i] = corners[(k + i) % 4];
    return switched;
}

Quad Placed(const Quad& relative, PointF at)
{
    Quad placed;
    for (int i = 0; i < 4; ++i)
        placed[i] = {at.x + relative[i].x, at.y + relative[i].y};
    return placed;
}

} // namespace korvane
