#include "CellMap.h"

#include "model/Numeric.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace korvane {

CellMap::CellMap(int W) : W_(W), marks_(static_cast<std::size_t>(W + 3) * (W + 2), kUnclassified) {}

void CellMap::Clear()
{
    std::fill(marks_.begin(), marks_.end(), kUnclassified);
}

namespace {

// A valid object lies inside the drawing area; anything much larger comes
// from a damaged file and would only make the tracers walk for a very long
// time (or, with a huge float, forever once a step no longer changes it).
bool TraceableExtent(const MeshGeometry& g, float extent)
{
    return std::isfinite(extent) && std::fabs(extent) <= 8.0f * static_cast<float>(g.W + 2) * g.sx;
}

int ColumnOf(const MeshGeometry& g, float x)
{
    return Trunc((x - static_cast<float>(g.x0)) / g.sx);
}

int RowOf(const MeshGeometry& g, float y)
{
    return Trunc((y - static_cast<float>(g.y0)) / g.sy);
}

} // namespace

void TraceLine(CellMap& map, const MeshGeometry& g, float xa, float ya, float xb, float yb, char mark)
{
    const float dx = xb - xa;
    const float dy = yb - ya;
    if (!TraceableExtent(g, xa - static_cast<float>(g.x0)) || !TraceableExtent(g, ya - static_cast<float>(g.y0)) ||
        !TraceableExtent(g, dx) || !TraceableExtent(g, dy))
        return;
    const int endCol = ColumnOf(g, xb);
    const int endRow = RowOf(g, yb);
    const float stepx = dx >= 0 ? g.sx : -g.sx;
    const float stepy = dy >= 0 ? g.sy : -g.sy;
    float x = xa;
    float y = ya;
    float travelled = 0;
    if (std::fabs(dx) >= std::fabs(dy)) {
        const float slope = dy / dx;
        const float intercept = ya - slope * xa;
        do {
            const int col = ColumnOf(g, x);
            map.Mark(col, col == endCol ? endRow : RowOf(g, y), mark);
            x += stepx;
            if (std::fabs(slope * x + intercept - y) >= g.sy / 2.0f)
                y += stepy;
            travelled += g.sx;
        } while (!(travelled > std::fabs(dx)));
    } else {
        const float slope = dx / dy;
        const float intercept = xa - slope * ya;
        do {
            const int row = RowOf(g, y);
            map.Mark(row == endRow ? endCol : ColumnOf(g, x), row, mark);
            y += stepy;
            if (std::fabs(slope * y + intercept - x) >= g.sx / 2.0f)
                x += stepx;
            travelled += g.sy;
        } while (!(travelled > std::fabs(dy)));
    }
    map.Mark(endCol, endRow, mark);
}

namespace {

struct Circle {
    float xc, yc, R;
};

// How far the centre of a cell lies from the circle, measured along the ray
// from the circle's centre. Straight above or below the centre the ray is
// taken as vertical, as the angle of a ray there is not defined.
float DistanceFromCircle(const MeshGeometry& g, const Circle& c, int col, int row, bool vertical, int h)
{
    const float cellX = static_cast<float>(g.x0) + (static_cast<float>(col) + 0.5f) * g.sx;
    const float cellY = static_cast<float>(g.y0) + (static_cast<float>(row) + 0.5f) * g.sy;
    const float dx = cellX - c.xc;
    const float dy = cellY - c.yc;
    if (!vertical)
        return std::fabs(c.R - std::sqrt(dx * dx + dy * dy));
    constexpr float kVertical = 1.570796f;
    const float up = dy < 0 ? 1.0f : (dy > 0 ? -1.0f : static_cast<float>(h));
    const float px = c.xc + c.R * std::cos(kVertical);
    const float py = c.yc - up * c.R * std::sin(kVertical);
    const float ex = cellX - px;
    const float ey = cellY - py;
    return std::sqrt(ex * ex + ey * ey);
}

bool NearVertical(const MeshGeometry& g, const Circle& c, int col)
{
    const float centreX = static_cast<float>(g.x0) + (static_cast<float>(col) + 0.5f) * g.sx;
    return std::fabs(centreX - c.xc) < 0.0001f;
}

// Where each row of a traced outline has a mark, on either side of a column
// that splits the outline's inside.
class RowCover {
public:
    RowCover(int top, int bottom) : top_(top), left_(Rows(top, bottom), 0), right_(Rows(top, bottom), 0) {}

    void Note(int col, int row, int middle)
    {
        if (row < top_ || row - top_ >= static_cast<int>(left_.size()))
            return;
        if (col <= middle)
            left_[row - top_] = 1;
        if (col >= middle)
            right_[row - top_] = 1;
    }
    bool Left(int row) const { return left_[row - top_] != 0; }
    bool Right(int row) const { return right_[row - top_] != 0; }

private:
    static std::size_t Rows(int top, int bottom) { return bottom >= top ? static_cast<std::size_t>(bottom - top + 1) : 0; }
    int top_;
    std::vector<char> left_;
    std::vector<char> right_;
};

// The y of a row's middle, kept within the outline's own top and bottom so
// that the first and last rows find a crossing.
double RowMiddle(const MeshGeometry& g, int row, double top, double bottom)
{
    const double y = static_cast<double>(g.y0) + (row + 0.5) * static_cast<double>(g.sy);
    return std::clamp(y, top, bottom);
}

int ColumnOfExact(const MeshGeometry& g, double x)
{
    return Trunc(static_cast<long double>((x - static_cast<double>(g.x0)) / static_cast<double>(g.sx)));
}

} // namespace

void TraceCircle(CellMap& map, const MeshGeometry& g, float xc, float yc, float R, char mark)
{
    // A centre far off the map would put the traced cells beyond the range
    // where a column or row plus one still is a number.
    if (!TraceableExtent(g, xc - static_cast<float>(g.x0)) || !TraceableExtent(g, yc - static_cast<float>(g.y0)) ||
        !TraceableExtent(g, R))
        return;
    const Circle c{xc, yc, R};
    const int top = RowOf(g, yc - R);
    const int bottom = RowOf(g, yc + R);
    const int middle = ColumnOf(g, xc);
    RowCover cover(top, bottom);
    auto put = [&](int col, int row) {
        map.Mark(col, row, mark);
        cover.Note(col, row, middle);
    };
    // Upper right, upper left, lower right, lower left; h = 1 is the upper
    // half (smaller screen y), l = 1 the right half.
    constexpr std::array<std::pair<int, int>, 4> kQuarters{{{1, 1}, {1, -1}, {-1, 1}, {-1, -1}}};
    for (const auto& [h, l] : kQuarters) {
        const float hf = static_cast<float>(h);
        const float lf = static_cast<float>(l);
        float u = 0.0f;
        float v = hf * R;
        // Flat part: a column at a time, moving one row inwards when that
        // keeps closer to the circle.
        do {
            const int col = ColumnOf(g, xc + u);
            const int row = RowOf(g, yc - v);
            put(col, row);
            const bool vertical = NearVertical(g, c, col + l);
            const float side = DistanceFromCircle(g, c, col + l, row, vertical, h);
            const float diagonal = DistanceFromCircle(g, c, col + l, row + h, vertical, h);
            if (diagonal < side)
                v -= hf * g.sy;
            u += lf * g.sx;
        } while (!(std::fabs(u) > std::fabs(v)));
        // Steep part: a row at a time, one row past the horizontal diameter
        // so that the upper and lower quarters overlap.
        do {
            const int col = ColumnOf(g, xc + u);
            const int row = RowOf(g, yc - v);
            put(col, row);
            const bool vertical = NearVertical(g, c, col);
            const float inward = DistanceFromCircle(g, c, col, row + h, vertical, h);
            const float diagonal = DistanceFromCircle(g, c, col + l, row + h, vertical, h);
            if (diagonal < inward)
                u += lf * g.sx;
            v -= hf * g.sy;
        } while (!(hf * v < -g.sy));
    }

    const double radius = R;
    for (int row = top; row <= bottom; ++row) {
        if (cover.Left(row) && cover.Right(row))
            continue;
        const double dy = RowMiddle(g, row, static_cast<double>(yc) - radius, static_cast<double>(yc) + radius) - yc;
        const double half = std::sqrt(std::max(0.0, radius * radius - dy * dy));
        if (!cover.Left(row))
            map.Mark(std::min(ColumnOfExact(g, xc - half), middle), row, mark);
        if (!cover.Right(row))
            map.Mark(std::max(ColumnOfExact(g, xc + half), middle), row, mark);
    }
}

void CloseTracedPolygon(CellMap& map, const MeshGeometry& g, std::span<const TracedEdge> edges)
{
    if (edges.empty())
        return;
    double ymin = edges[0].ya;
    double ymax = edges[0].ya;
    for (const TracedEdge& e : edges) {
        for (const float v : {e.xa, e.ya, e.xb, e.yb})
            if (!TraceableExtent(g, v))
                return;
        ymin = std::min({ymin, static_cast<double>(e.ya), static_cast<double>(e.yb)});
        ymax = std::max({ymax, static_cast<double>(e.ya), static_cast<double>(e.yb)});
    }
    const int top = RowOf(g, static_cast<float>(ymin));
    const int bottom = RowOf(g, static_cast<float>(ymax));
    for (int row = top; row <= bottom; ++row) {
        const double y = RowMiddle(g, row, ymin, ymax);
        // The outline's left and right crossings of the row's middle.
        double left = 0, right = 0;
        char leftMark = 0, rightMark = 0;
        auto crossing = [&](double x, char mark) {
            if (leftMark == 0 || x < left) {
                left = x;
                leftMark = mark;
            }
            if (rightMark == 0 || x > right) {
                right = x;
                rightMark = mark;
            }
        };
        for (const TracedEdge& e : edges) {
            const double ya = e.ya, yb = e.yb;
            if (ya == yb) {
                if (y == ya) {
                    crossing(e.xa, e.mark);
                    crossing(e.xb, e.mark);
                }
            } else if (y >= std::min(ya, yb) && y <= std::max(ya, yb)) {
                crossing(e.xa + (y - ya) * (static_cast<double>(e.xb) - e.xa) / (yb - ya), e.mark);
            }
        }
        if (leftMark == 0)
            continue;
        const int middle = ColumnOfExact(g, (left + right) / 2);
        bool hasLeft = false;
        bool hasRight = false;
        for (int col = map.firstCol(); col <= map.lastCol(); ++col)
            if (IsOutlineMark(map.At(col, row))) {
                hasLeft = hasLeft || col <= middle;
                hasRight = hasRight || col >= middle;
            }
        if (!hasLeft)
            map.Mark(ColumnOfExact(g, left), row, leftMark);
        if (!hasRight)
            map.Mark(ColumnOfExact(g, right), row, rightMark);
    }
}

} // namespace korvane
