/*
 * Draws arrowheads on field lines and a labelled force arrow. For each level, DrawFieldArrows
 * finds where the level crosses each cell of the smoothed grid inside the margin. It keeps a
 * crossing only when it is far from those already kept for that level, and draws a two-stroke head
 * along B taken from the local gradient. DrawForceArrow draws a red shaft and head from an object
 * position and writes text on white near the tip.
 */
#include "FieldArrows.h"

#include "display/Colours.h"
#include "model/Numeric.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace korvane {

namespace {

struct NodePoint {
    double row, col; // fractional node coordinates of the W-sized grid
};

// Where a level crosses the cell between rows i − 1, i and columns c, c + 1:
// on its top or bottom edge, else on its left or right one.
std::optional<NodePoint> Crossing(const Grid& D, int W, int i, int c, float q)
{
    auto at = [&](int r, int col) { return static_cast<double>(D[static_cast<std::size_t>(r) * W + col]); };
    // The test is half-open, so an edge whose ends are equal never matches, which keeps the
    // divisions below from being by zero.
    auto between = [q](double a, double b) { return (a <= q && q < b) || (b <= q && q < a); };
    const double tl = at(i - 1, c), tr = at(i - 1, c + 1), bl = at(i, c), br = at(i, c + 1);
    // The crossing is interpolated along the edge: tl 0, tr 2 and q 0.5 give column c + 0.25 on
    // row i − 1.
    if (between(tl, tr))
        return NodePoint{i - 1.0, c + (q - tl) / (tr - tl)};
    if (between(bl, br))
        return NodePoint{static_cast<double>(i), c + (q - bl) / (br - bl)};
    if (between(tl, bl))
        return NodePoint{i - 1 + (q - tl) / (bl - tl), static_cast<double>(c)};
    if (between(tr, br))
        return NodePoint{i - 1 + (q - tr) / (br - tr), c + 1.0};
    return std::nullopt;
}

} // namespace

void DrawFieldArrows(const DrawTarget& target, const FieldAnalysis& field)
{
    const int W = field.W;
    const int m = field.m;
    const Grid& D = field.smoothed;
    if (W <= 0 || field.levels.empty() || D.size() < static_cast<std::size_t>(W) * W)
        return;
    // N leaves out the margin m on each side; W 44 with m 2 gives N 40, so kept crossings of one
    // level are at least 10 nodes apart.
    const int N = W - 2 * m;
    // A quarter of the mesh apart along a line: a few arrows on each.
    const double spacing = N / 4.0;
    const CoordinateMap& map = target.map;
    Canvas& canvas = target.canvas;
    canvas.SetPen(kBlack, LineWidth(map, 1, 2), PenMode::Black);
    // Heads are 1.2 mesh units long, with at least 7 pixels on the screen and no minimum on a
    // page.
    const double length = std::max(1.2 * map.sx, map.page ? 0.0 : 7.0);

    for (const float q : field.levels) {
        // Spacing is checked only against crossings of the same level, so heads on neighbouring
        // lines can sit close together.
        std::vector<NodePoint> placed;
        for (int i = m + 1; i <= W - 1 - m; ++i)
            for (int c = m; c <= W - 2 - m; ++c) {
                const auto p = Crossing(D, W, i, c, q);
                if (!p)
                    continue;
                bool farEnough = true;
                for (const NodePoint& other : placed)
                    farEnough = farEnough && std::hypot(other.row - p->row, other.col - p->col) >= spacing;
                if (!farEnough)
                    continue;
                placed.push_back(*p);
                // B along the line: x = −∂A/∂row, and down the screen ∂A/∂col.
                const int r0 = Trunc(p->row), c0 = Trunc(p->col);
                auto a = [&](int r, int col) { return static_cast<double>(D[static_cast<std::size_t>(r) * W + col]); };
                const double dRow = (a(r0 + 1, c0) - a(r0 - 1, c0)) / 2;
                const double dCol = (a(r0, c0 + 1) - a(r0, c0 - 1)) / 2;
                double dx = -dRow, dy = dCol;
                const double size = std::hypot(dx, dy);
                if (size == 0)
                    continue;
                dx /= size;
                dy /= size;
                const double x = p->col * map.sx + map.x0 + map.sx / 2 - m * static_cast<double>(map.sx);
                const double y = p->row * map.sy + map.y0 + map.sy / 2 - m * static_cast<double>(map.sy);
                // Two strokes back from the tip, 25° either side of the line.
                const double cs = std::cos(0.436), sn = std::sin(0.436);
                for (const double side : {1.0, -1.0}) {
                    // The direction is reversed and turned by ±0.436 rad, so both strokes trail
                    // from the tip; for (dx, dy) = (1, 0) they end at (−0.906, ∓0.423) times
                    // length.
                    const double bx = -(dx * cs - side * dy * sn) * length;
                    const double by = -(dy * cs + side * dx * sn) * length;
                    canvas.MoveTo(Trunc(x), Trunc(y));
                    canvas.LineTo(Trunc(x + bx), Trunc(y + by));
                }
            }
    }
}

void DrawForceArrow(const DrawTarget& target, PointF centre, double dx, double dy, const QString& text)
{
    const double size = std::hypot(dx, dy);
    if (size == 0)
        return;
    dx /= size;
    dy /= size;
    const CoordinateMap& map = target.map;
    Canvas& canvas = target.canvas;
    // The shaft is 8 mesh units and the head 2, with pens of 3 screen pixels or 6 page units.
    const double length = 8 * map.sx;
    // The centre is in object coordinates and is mapped with k and M, so the arrow lands where the
    // object does on either surface.
    const double x0 = ObjectPosition(map, centre.x), y0 = ObjectPosition(map, centre.y);
    const double x1 = x0 + dx * length, y1 = y0 + dy * length;
    canvas.SetPen(kRed, LineWidth(map, 3, 6), PenMode::Copy);
    canvas.MoveTo(Trunc(x0), Trunc(y0));
    canvas.LineTo(Trunc(x1), Trunc(y1));
    const double head = 2 * map.sx;
    const double cs = std::cos(0.5), sn = std::sin(0.5);
    for (const double side : {1.0, -1.0}) {
        canvas.MoveTo(Trunc(x1), Trunc(y1));
        canvas.LineTo(Trunc(x1 - (dx * cs - side * dy * sn) * head), Trunc(y1 - (dy * cs + side * dx * sn) * head));
    }
    // The numbers on white beyond the tip, kept inside the picture: the
    // field lines and the other objects would hide them otherwise.
    CanvasFont font = canvas.Font();
    const CanvasFont before = font;
    font.colour = kRed;
    canvas.SetFont(font);
    canvas.SetBrush(kWhite, BrushStyle::Solid);
    const int w = canvas.TextWidth(text), h = canvas.TextHeight(text);
    // The text starts 4 pixels beyond the tip on the side the arrow points: to the right or below
    // for positive dx or dy, otherwise to the left or above.
    int tx = dx >= 0 ? Trunc(x1) + 4 : Trunc(x1) - 4 - w;
    int ty = dy >= 0 ? Trunc(y1) + 4 : Trunc(y1) - 4 - h;
    // The upper bound never falls below the lower, so text wider than the picture still starts 2
    // pixels inside the left or top edge.
    tx = std::clamp(tx, map.left + 2, std::max(map.left + 2, map.right - 2 - w));
    ty = std::clamp(ty, map.top + 2, std::max(map.top + 2, map.bottom - 2 - h));
    canvas.TextOut(tx, ty, text);
    canvas.SetBrushStyle(BrushStyle::Clear);
    canvas.SetFont(before);
}

} // namespace korvane
