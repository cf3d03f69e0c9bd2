#include "PageLines.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <utility>

namespace korvane {

namespace {

std::uint64_t Key(int x, int y)
{
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(y);
}

// The straight neighbours first, so that a corner of a staircase is walked
// through rather than cut and left behind; the diagonals after them.
constexpr std::array<std::pair<int, int>, 8> kNeighbours{{
    {1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 1}, {-1, 1}, {-1, -1}, {1, -1},
}};

class DotIndex {
public:
    explicit DotIndex(const std::vector<QPoint>& dots)
    {
        index_.reserve(dots.size());
        for (std::size_t i = 0; i < dots.size(); ++i)
            index_.emplace(Key(dots[i].x(), dots[i].y()), i);
    }

    // The unused dot at (x, y), or none.
    std::ptrdiff_t Find(int x, int y, const std::vector<bool>& used) const
    {
        const auto it = index_.find(Key(x, y));
        if (it == index_.end() || used[it->second])
            return -1;
        return static_cast<std::ptrdiff_t>(it->second);
    }

private:
    std::unordered_map<std::uint64_t, std::size_t> index_;
};

// Walks on from the last point of `line` through unused neighbours, going on
// in the direction it came from where it can.
void Extend(std::vector<QPoint>& line, const std::vector<QPoint>& dots, const DotIndex& index,
            std::vector<bool>& used)
{
    for (;;) {
        const QPoint at = line.back();
        const QPoint came = line.size() > 1 ? at - line[line.size() - 2] : QPoint();
        std::ptrdiff_t next = -1;
        if (!came.isNull() && (came.x() == 0 || came.y() == 0))
            next = index.Find(at.x() + came.x(), at.y() + came.y(), used);
        for (std::size_t n = 0; next < 0 && n < kNeighbours.size(); ++n)
            next = index.Find(at.x() + kNeighbours[n].first, at.y() + kNeighbours[n].second, used);
        if (next < 0)
            return;
        used[static_cast<std::size_t>(next)] = true;
        line.push_back(dots[static_cast<std::size_t>(next)]);
    }
}

double DistanceToChord(const QPoint& p, const QPoint& a, const QPoint& b)
{
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const double px = p.x() - a.x();
    const double py = p.y() - a.y();
    const double length = std::hypot(dx, dy);
    if (length == 0)
        return std::hypot(px, py);
    // Beyond either end the distance is to that end.
    const double along = (px * dx + py * dy) / (length * length);
    if (along < 0)
        return std::hypot(px, py);
    if (along > 1)
        return std::hypot(p.x() - b.x(), p.y() - b.y());
    return std::fabs(px * dy - py * dx) / length;
}

} // namespace

std::vector<std::vector<QPoint>> JoinDots(std::vector<QPoint> dots)
{
    std::sort(dots.begin(), dots.end(), [](const QPoint& a, const QPoint& b) {
        return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x();
    });
    dots.erase(std::unique(dots.begin(), dots.end()), dots.end());
    const DotIndex index(dots);
    std::vector<bool> used(dots.size(), false);
    std::vector<std::vector<QPoint>> lines;
    for (std::size_t start = 0; start < dots.size(); ++start) {
        if (used[start])
            continue;
        used[start] = true;
        std::vector<QPoint> line{dots[start]};
        Extend(line, dots, index, used);
        // Then the other way from the first dot.
        std::reverse(line.begin(), line.end());
        Extend(line, dots, index, used);
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<QPoint> SimplifyPolyline(const std::vector<QPoint>& line, double tolerance)
{
    if (line.size() < 3)
        return line;
    std::vector<bool> keep(line.size(), false);
    keep.front() = true;
    keep.back() = true;
    // Douglas and Peucker's halving, on a stack of its own: a polyline can
    // have as many points as a page has pixels along a field line.
    std::vector<std::pair<std::size_t, std::size_t>> spans{{0, line.size() - 1}};
    while (!spans.empty()) {
        const auto [first, last] = spans.back();
        spans.pop_back();
        double farthest = -1;
        std::size_t at = first;
        for (std::size_t i = first + 1; i < last; ++i) {
            const double d = DistanceToChord(line[i], line[first], line[last]);
            if (d > farthest) {
                farthest = d;
                at = i;
            }
        }
        if (at == first || farthest <= tolerance)
            continue;
        keep[at] = true;
        spans.emplace_back(first, at);
        spans.emplace_back(at, last);
    }
    std::vector<QPoint> kept;
    for (std::size_t i = 0; i < line.size(); ++i)
        if (keep[i])
            kept.push_back(line[i]);
    return kept;
}

} // namespace korvane
