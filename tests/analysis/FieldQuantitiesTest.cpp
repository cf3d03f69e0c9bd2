/*
 * Checks the field-quantity helpers against small hand-worked grids. The tests cover the signed
 * largest neighbour difference ComputeFluxDensity writes to both outputs, how NormaliseMap scales,
 * filters and log-spaces a map, and where FieldLineLevels places its contour levels. SmallGrid,
 * Normalised and ColumnRamp build the inputs.
 */
#include "analysis/FluxDensity.h"
#include "analysis/Smoothing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace korvane {
namespace {

// Builds a zero grid of GridLength(W) with only the listed flat indices set.
Grid SmallGrid(int W, std::initializer_list<std::pair<int, float>> values)
{
    Grid grid(GridLength(W), 0.0f);
    for (const auto& [index, value] : values)
        grid[index] = value;
    return grid;
}

Grid Normalised(std::vector<float> values, bool log, float filterLevel)
{
    // Four values give W = 2. The result is cut back to values.size() so the comparisons see only
    // the given values.
    const int W = static_cast<int>(std::lround(std::sqrt(values.size())));
    Grid map(GridLength(W), 0.0f);
    std::copy(values.begin(), values.end(), map.begin());
    NormaliseMap(map, W, 0, log, filterLevel);
    map.resize(values.size());
    return map;
}

// A W-sized grid whose values rise by one per column: node (r, c) holds c.
Grid ColumnRamp(int W)
{
    Grid grid(GridLength(W), 0.0f);
    for (int r = 0; r < W; ++r)
        for (int c = 0; c < W; ++c)
            grid[static_cast<std::size_t>(r) * W + c] = static_cast<float>(c);
    return grid;
}

// On a 4 × 4 grid: node 5 is interior, nodes 0, 1, 4 and 15 touch the ends of
// the index range.
TEST(FluxDensity, LargestNeighbourDifference)
{
    // −2 × 0.7071 ≈ −1.414: node 0 is a diagonal neighbour of the peak at node 5, and diagonal
    // differences are weighted 0.7071.
    const float diagonal = static_cast<float>(-2.0 * 0.7071);
    struct Case {
        const char* what;
        Grid solution;
        int node;
        float expected;
    };
    // Each value is the node minus a neighbour: the peak gives 2 − 0 = 2, and node 1 gives 0 − 2 =
    // −2. The largest magnitude wins, and on a tie the first found wins, straight before diagonal.
    // Neighbours are flat indices, so node 4 sees index 3. An index outside the range reads the
    // node itself, giving 0 rather than wrapping to the 9s.
    const Case cases[] = {
        {"a peak keeps its sign", SmallGrid(4, {{5, 2}}), 5, 2.0f},
        {"beside a peak the sign turns", SmallGrid(4, {{5, 2}}), 1, -2.0f},
        {"a diagonal neighbour counts 0.7071", SmallGrid(4, {{5, 2}}), 0, diagonal},
        {"the first of equal magnitudes wins", SmallGrid(4, {{1, 1}, {9, -1}}), 5, -1.0f},
        {"a straight neighbour beats an equal diagonal", SmallGrid(4, {{0, 1}, {1, 1}}), 5, -1.0f},
        {"before the first index: the node itself", SmallGrid(4, {{12, 9}, {13, 9}, {14, 9}, {15, 9}}), 0, 0.0f},
        {"one index back is the previous row's end", SmallGrid(4, {{3, 5}}), 4, -5.0f},
        {"past the last index: the node itself", SmallGrid(4, {{0, 9}, {1, 9}, {2, 9}, {3, 9}}), 15, 0.0f},
    };
    for (const Case& c : cases) {
        Grid flux;
        Grid map;
        ComputeFluxDensity(c.solution, 4, flux, map);
        // Both outputs carry the same value at every case checked here.
        EXPECT_EQ(flux[c.node], c.expected) << c.what;
        EXPECT_EQ(map[c.node], c.expected) << c.what;
        EXPECT_EQ(flux.size(), GridLength(4));
    }
}

TEST(FluxDensity, FilterAtThirtyBlanksTheStrongestAndStretchesTheRest)
{
    EXPECT_EQ(FilterLevelForPosition(0), 1.0f);
    EXPECT_EQ(FilterLevelForPosition(30), 0.7f);
    // The maximum magnitude is 1 and the level 0.7, so magnitudes are divided by 0.7: 0.35 → 0.5
    // and 0.7 → 1. The −1 above the level is blanked to 0.
    const Grid filtered = Normalised({-1.0f, 0.7f, 0.35f, 0.0f}, false, FilterLevelForPosition(30));
    EXPECT_EQ(filtered, (Grid{0.0f, 1.0f, 0.5f, 0.0f}));
    // Level 1 divides by the maximum magnitude 2, so 1.4 → 0.7 and the sign of −2 is dropped.
    const Grid unfiltered = Normalised({-2.0f, 1.4f, 0.7f, 0.0f}, false, FilterLevelForPosition(0));
    EXPECT_EQ(unfiltered, (Grid{1.0f, 0.7f, 0.35f, 0.0f}));
}

TEST(FluxDensity, LogSpacingWithAZeroNode)
{
    const Grid v = Normalised({1.0f, 0.1f, 0.01f, 0.0f}, true, 1.0f);
    // ln of 1e34 taken as a float sets the log span: 0.1 maps to 1 − ln 10 / ln 1e34 ≈ 0.971.
    const double floorLog = std::log(static_cast<double>(1e34f));
    EXPECT_EQ(v[0], 1.0f);
    EXPECT_NEAR(v[1], 1 - std::log(10.0) / floorLog, 1e-6);
    EXPECT_NEAR(v[2], 1 - std::log(100.0) / floorLog, 1e-6);
    EXPECT_EQ(v[3], 0.0f);
}

TEST(FluxDensity, ANormalisingMaximumOfZeroPaintsZero)
{
    for (const bool log : {false, true}) {
        EXPECT_EQ(Normalised({0, 0, 0, 0}, log, 1.0f), (Grid{0, 0, 0, 0})) << log;
        // With all magnitudes equal, linear mode paints 1 everywhere and log mode paints 0.
        EXPECT_EQ(Normalised({-3, 3, 3, -3}, log, 1.0f),
                  log ? (Grid{0, 0, 0, 0}) : (Grid{1, 1, 1, 1}))
            << log;
    }
}

TEST(FieldLineLevels, NineLevelsFromTheMinimumWithoutOneAtTheMaximum)
{
    const int W = 60, m = 5;
    // The margin m = 5 leaves columns 5..54 visible.
    const Grid ramp = ColumnRamp(W); // visible values 5 .. 54
    const std::vector<float> levels = FieldLineLevels(ramp, W, m, 9);
    ASSERT_EQ(levels.size(), 9u);
    // δ = 49 / 9 ≈ 5.44, so the last level 5 + 8δ ≈ 48.6 stays below 54 − δ/2 ≈ 51.3 and no level
    // sits at the maximum.
    const float delta = (54.0f - 5.0f) / 9.0f;
    EXPECT_EQ(levels[0], 5.0f);
    EXPECT_EQ(levels[1], 5.0f + delta);
    EXPECT_NEAR(levels[8], 5.0f + 8 * delta, 1e-4);
    EXPECT_LT(levels[8], 54.0f - delta / 2);
}

TEST(FieldLineLevels, AnAllNegativeGridStillReachesUpToZero)
{
    const int W = 60, m = 5;
    Grid grid(GridLength(W), 0.0f);
    for (int i = 0; i < W * W; ++i)
        grid[i] = -100.0f - static_cast<float>(i % W); // visible: −154 .. −105
    const std::vector<float> levels = FieldLineLevels(grid, W, m, 21);
    ASSERT_EQ(levels.size(), 21u);
    EXPECT_EQ(levels[0], -154.0f);
    // The step is 154 / 21 ≈ 7.33, the span from the minimum up to zero rather than up to −105.
    EXPECT_EQ(levels[1], -154.0f + 154.0f / 21.0f);
}

} // namespace
} // namespace korvane
