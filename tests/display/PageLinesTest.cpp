/*
 * Checks the helpers that turn traced dots into page lines. JoinDots gathers unordered pixels into
 * polylines whose consecutive points are 8-neighbours. SimplifyPolyline drops points while every
 * original point stays within a distance tolerance of the kept segments. The local helpers build
 * evenly spaced points, test neighbourhood and measure a point's distance to a segment.
 */
#include "display/PageLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>

using namespace korvane;

namespace {

// count points starting at from, each one step further on.
std::vector<QPoint> Points(QPoint from, QPoint step, int count)
{
    std::vector<QPoint> points;
    for (int i = 0; i < count; ++i)
        points.push_back(from + i * step);
    return points;
}

// True for the eight surrounding pixels only; a point is not its own neighbour.
bool Neighbours(QPoint a, QPoint b)
{
    return a != b && std::abs(a.x() - b.x()) <= 1 && std::abs(a.y() - b.y()) <= 1;
}

double Distance(QPoint p, QPoint a, QPoint b)
{
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    // Projects p onto the line through a and b; clamping t to [0, 1] measures from the nearer end
    // when the projection falls outside the segment.
    const double t = std::clamp(((p.x() - a.x()) * dx + (p.y() - a.y()) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(p.x() - a.x() - t * dx, p.y() - a.y() - t * dy);
}

} // namespace

// Dots come in the order a field line is traced, which is no order along
// it; joined, every dot is on one polyline of neighbours, and a corner or a
// staircase is walked through rather than cut off.
TEST(PageLines, DotsJoinIntoPolylinesOfNeighbours)
{
    struct Case {
        const char* what;
        std::vector<QPoint> dots;
        std::size_t lines;
    };
    // An L shape: six dots along row 0, then five down column 5 from row 1.
    std::vector<QPoint> corner = Points({0, 0}, {1, 0}, 6);
    for (const QPoint& p : Points({5, 1}, {0, 1}, 5))
        corner.push_back(p);
    std::vector<QPoint> stairs;
    // A staircase of 16 dots where each step goes one right and then one diagonally down-left.
    for (int i = 0; i < 8; ++i) {
        stairs.emplace_back(i, i);
        stairs.emplace_back(i + 1, i);
    }
    std::vector<QPoint> apart{{0, 0}, {5, 0}, {0, 5}, {5, 5}};
    // Four diagonal dots, then the same four appended, so each dot is given twice.
    std::vector<QPoint> twice = Points({0, 0}, {1, 1}, 4);
    twice.insert(twice.end(), twice.begin(), twice.end());
    const Case cases[] = {
        {"a row", Points({3, 7}, {1, 0}, 9), 1}, {"a corner", corner, 1}, {"a staircase", stairs, 1},
        {"dots apart", apart, 4},             {"dots given twice", twice, 1},
    };
    for (const Case& c : cases) {
        std::vector<QPoint> shuffled = c.dots;
        // Reversing and then rotating by a third gives a different input order for every case.
        std::reverse(shuffled.begin(), shuffled.end());
        std::rotate(shuffled.begin(), shuffled.begin() + static_cast<long>(shuffled.size() / 3), shuffled.end());
        const auto lines = JoinDots(shuffled);
        EXPECT_EQ(lines.size(), c.lines) << c.what;
        // Joining must give the same polylines, in the same order, whatever order the dots came
        // in.
        EXPECT_EQ(lines, JoinDots(c.dots)) << c.what << ": the order of the dots does not matter";
        std::multiset<std::pair<int, int>> seen;
        for (const auto& line : lines) {
            for (std::size_t i = 0; i < line.size(); ++i) {
                seen.emplace(line[i].x(), line[i].y());
                if (i > 0)
                    EXPECT_TRUE(Neighbours(line[i - 1], line[i])) << c.what;
            }
        }
        const std::set<std::pair<int, int>> expected = [&] {
            std::set<std::pair<int, int>> s;
            for (const QPoint& p : c.dots)
                s.emplace(p.x(), p.y());
            return s;
        }();
        // Each distinct dot exactly once; the multiset comparison catches a dot repeated in the
        // output as well as one left out.
        const std::multiset<std::pair<int, int>> once(expected.begin(), expected.end());
        EXPECT_EQ(seen, once) << c.what;
    }
}

// Steps in one straight line merge even at no tolerance; a wandering line
// keeps what it needs to stay within the tolerance, and its ends.
TEST(PageLines, SimplifiedPolylinesStayWithinTheTolerance)
{
    // Fifty dots on one row shrink to their two ends even at zero tolerance; a diagonal does the
    // same.
    EXPECT_EQ(SimplifyPolyline(Points({2, 3}, {1, 0}, 50), 0.0), (std::vector<QPoint>{{2, 3}, {51, 3}}));
    EXPECT_EQ(SimplifyPolyline(Points({0, 0}, {1, -1}, 9), 0.0), (std::vector<QPoint>{{0, 0}, {8, -8}}));
    const std::vector<QPoint> bend{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}};
    // The corner point is kept because dropping it would move the line by more than zero.
    EXPECT_EQ(SimplifyPolyline(bend, 0.0), (std::vector<QPoint>{{0, 0}, {2, 0}, {2, 2}}));

    std::vector<QPoint> walk{{0, 0}};
    std::uint32_t state = 99;
    for (int i = 0; i < 2000; ++i) {
        // A fixed linear congruential sequence gives the same walk on every run.
        state = state * 1664525u + 1013904223u;
        const int turn = static_cast<int>(state >> 30);
        // The top two bits pick the step: 0 stays in place, 1 goes up-right, 2 down-right, 3
        // right, so x never decreases.
        walk.push_back(walk.back() + QPoint(turn == 0 ? 0 : 1, turn == 1 ? -1 : (turn == 2 ? 1 : 0)));
    }
    for (const double tolerance : {0.125, 1.25, 5.0}) {
        const std::vector<QPoint> kept = SimplifyPolyline(walk, tolerance);
        ASSERT_GE(kept.size(), 2u);
        EXPECT_EQ(kept.front(), walk.front());
        EXPECT_EQ(kept.back(), walk.back());
        EXPECT_LT(kept.size(), walk.size());
        // Every point of the walk is near the piece between the kept points
        // around it.
        std::size_t piece = 0;
        for (const QPoint& p : walk) {
            // Move to the next piece when the walk reaches the next kept point, but never past the
            // last piece.
            if (piece + 1 < kept.size() - 1 && p == kept[piece + 1])
                ++piece;
            // The small slack absorbs floating-point error in Distance.
            EXPECT_LE(Distance(p, kept[piece], kept[piece + 1]), tolerance + 1e-9) << tolerance;
        }
    }
}
