#pragma once

// Small pieces the editor's files share; not part of its interface.

#include "EditState.h"

#include "display/Canvas.h"
#include "model/Numeric.h"

#include <cmath>

namespace korvane::editor_detail {

inline PointF At(int x, int y)
{
    return {static_cast<float>(x), static_cast<float>(y)};
}

using korvane::Line;

inline void Line(Canvas& canvas, PointF a, PointF b)
{
    Line(canvas, Trunc(a.x), Trunc(a.y), Trunc(b.x), Trunc(b.y));
}

// Corners into slots 0..7 of a record.
inline void SetCorners(WorkingRecord& record, const Quad& corners)
{
    for (int i = 0; i < 4; ++i) {
        record[static_cast<std::size_t>(2 * i)] = corners[static_cast<std::size_t>(i)].x;
        record[static_cast<std::size_t>(2 * i + 1)] = corners[static_cast<std::size_t>(i)].y;
    }
}

} // namespace korvane::editor_detail
