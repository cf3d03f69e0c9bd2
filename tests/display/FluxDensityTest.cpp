/*
 * Tests the flux-density helpers: ComputeFluxDensity's signed largest neighbour difference,
 * MapColour's band colours, NormaliseMap's filter and log options, PaintFluxMap's one rectangle
 * per visible cell, and DrawFluxDensity's refusal without a shown field. SmallGrid and Normalised
 * build tiny grids from listed values. Normalised pads a square list up to GridLength and trims it
 * back, so only the given nodes are compared.
 */
#include "display/Colours.h"
#include "display/FluxDensity.h"

#include "DisplayFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace korvane;
using namespace korvane::test;

namespace {

// Every node not listed stays zero; a repeated index keeps its last value.
Grid SmallGrid(int W, std::initializer_list<std::pair<int, float>> values)
{
    Grid grid(GridLength(W), 0.0f);
    for (const auto& [index, value] : values)
        grid[index] = value;
    return grid;
}

Grid Normalised(std::vector<float> values, const MapOptions& options)
{
    // W is the rounded square root of the count, so four values make a 2 × 2 grid; margin 0 lets
    // every node count, and the resize drops any elements past the given values.
    const int W = static_cast<int>(std::lround(std::sqrt(values.size())));
    Grid map(GridLength(W), 0.0f);
    std::copy(values.begin(), values.end(), map.begin());
    NormaliseMap(map, W, 0, options);
    map.resize(values.size());
    return map;
}

} // namespace

// On a 4 × 4 grid: node 5 is interior, nodes 0, 1, 4 and 15 touch the ends of
// the index range.
TEST(FluxDensity, LargestNeighbourDifference)
{
    // The diagonal weight is 0.7071. Node 0 sits diagonal to the peak of 2 at node 5, so it
    // expects −2 × 0.7071, worked in double and then narrowed to float as the weighted difference
    // is.
    const float diagonal = static_cast<float>(-2.0 * 0.7071);
    struct Case {
        const char* what;
        Grid solution;
        int node;
        float expected;
    };
    // On the 4 × 4 grid, node 4's neighbour one index back is node 3, the end of the previous row,
    // so a 5 there gives −5. Indices outside 0..15 read the node itself and add a difference of 0.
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
        EXPECT_EQ(flux[c.node], c.expected) << c.what;
        // Before any normalisation the map holds the same values as the flux.
        EXPECT_EQ(map[c.node], c.expected) << c.what;
        EXPECT_EQ(flux.size(), GridLength(4));
    }
}

TEST(FluxDensity, ColoursAtTheBandEdges)
{
    struct Case {
        float v;
        QRgb colour;
    };
    // The band limits are decimal constants compared with the single v, so
    // 0.1f (just above 0.1) gives a red of Trunc(59.9999991) = 59.
    const Case cases[] = {
        {0.0f, qRgb(0, 0, 0)},          {0.05f, qRgb(30, 0, 50)},
        {0.1f, qRgb(59, 0, 100)},       {0.2f, qRgb(0, 0, 255)},
        {0.3f, qRgb(0, 127, 255)},      {0.4f, qRgb(0, 255, 254)},
        {0.6f, qRgb(0, 255, 0)},        {0.8f, qRgb(255, 254, 0)},
        {std::nextafter(0.8f, 0.0f), qRgb(254, 255, 0)},
        {1.0f, qRgb(255, 0, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MapColour(c.v, false) & 0xFFFFFFu, c.colour & 0xFFFFFFu) << c.v;
    // Mono truncates 0.5 × 255 to a grey of 127 and maps 1 to white.
    EXPECT_EQ(MapColour(0.5f, true) & 0xFFFFFFu, qRgb(127, 127, 127) & 0xFFFFFFu);
    EXPECT_EQ(MapColour(1.0f, true) & 0xFFFFFFu, kWhite);
}

TEST(FluxDensity, FilterAtThirtyBlanksTheStrongestAndStretchesTheRest)
{
    EXPECT_EQ(FilterLevelForPosition(0), 1.0f);
    EXPECT_EQ(FilterLevelForPosition(30), 0.7f);
    // At position 30 the level is 0.7. Magnitude 1 lies above it and is blanked to 0; the rest are
    // divided by 0.7, so 0.7 becomes 1 and 0.35 becomes 0.5.
    const Grid filtered = Normalised({-1.0f, 0.7f, 0.35f, 0.0f}, {false, false, FilterLevelForPosition(30)});
    EXPECT_EQ(filtered, (Grid{0.0f, 1.0f, 0.5f, 0.0f}));
    // Unfiltered, the largest magnitude 2 sets the scale and signs drop: −2 becomes 1, 1.4 becomes
    // 0.7 and 0.7 becomes 0.35.
    const Grid unfiltered = Normalised({-2.0f, 1.4f, 0.7f, 0.0f}, {false, false, FilterLevelForPosition(0)});
    EXPECT_EQ(unfiltered, (Grid{1.0f, 0.7f, 0.35f, 0.0f}));
}

TEST(FluxDensity, LogSpacingWithAZeroNode)
{
    const Grid v = Normalised({1.0f, 0.1f, 0.01f, 0.0f}, {false, true, 1.0f});
    // A node at x expects 1 − ln(max/x)/ln(1e34f), so 0.1 gives 1 − ln 10/ln 1e34. The zero node
    // is expected to give 0.
    const double floorLog = std::log(static_cast<double>(1e34f));
    EXPECT_EQ(v[0], 1.0f);
    EXPECT_NEAR(v[1], 1 - std::log(10.0) / floorLog, 1e-6);
    EXPECT_NEAR(v[2], 1 - std::log(100.0) / floorLog, 1e-6);
    EXPECT_EQ(v[3], 0.0f);
}

TEST(FluxDensity, ANormalisingMaximumOfZeroPaintsZero)
{
    for (const bool log : {false, true}) {
        EXPECT_EQ(Normalised({0, 0, 0, 0}, {false, log, 1.0f}), (Grid{0, 0, 0, 0})) << log;
        EXPECT_EQ(Normalised({-3, 3, 3, -3}, {false, log, 1.0f}),
                  log ? (Grid{0, 0, 0, 0}) : (Grid{1, 1, 1, 1}))
            << log;
    }
}

TEST(FluxDensity, OneRectanglePerVisibleCell)
{
    const MeshGeometry g = Geometry(); // pitch 10, margin 5
    DrawingSurface surface = Surface(g);
    Grid map(GridLength(g.W), 0.0f);
    // Visible cell (3, 2) at pitch 10 covers pixels x 30..39 and y 20..29; the checks probe inside
    // it and just past its right and bottom edges.
    map[static_cast<std::size_t>(g.m + 2) * g.W + g.m + 3] = 1.0f; // cell (3, 2)
    map[0] = 1.0f;                                                 // in the margin: never painted
    PaintFluxMap(surface, g, map, false);
    EXPECT_EQ(Pixel(surface, 30, 20), kRed);
    EXPECT_EQ(Pixel(surface, 39, 29), kRed);
    EXPECT_EQ(Pixel(surface, 40, 25), kBlack);
    EXPECT_EQ(Pixel(surface, 35, 30), kBlack);
    EXPECT_EQ(CountPixels(surface.area.Image(), kRed), 100);
    // Every other cell holds 0, which is painted black, so only the 100 pixels of one 10 × 10 cell
    // are red.
    EXPECT_EQ(CountPixels(surface.area.Image(), kBlack), 500 * 500 - 100);
}

TEST(FluxDensity, TheMapNeedsAShownField)
{
    const MeshGeometry g = Geometry();
    DrawingSurface surface = Surface(g);
    AnalysisGrids grids;
    AllocateGrids(grids, g.W);
    const SceneModel empty;
    const ModelScene scene = empty.Scene();
    // Without fieldShown it returns false and paints nothing, leaving all S × S pixels white.
    EXPECT_FALSE(DrawFluxDensity(surface, g, grids, scene, {}));
    EXPECT_EQ(CountPixels(surface.area.Image(), kWhite), g.S * g.S);

    grids.fieldShown = 1;
    grids.solution = ColumnRamp(g.W);
    grids.smoothed = grids.solution;
    // The trailing 9 is the number of field-line levels drawn over the map.
    EXPECT_TRUE(DrawFluxDensity(surface, g, grids, scene, {}, 9));
    // A uniform gradient paints every cell red; grid and lines lie on top.
    EXPECT_EQ(Pixel(surface, 13, 17), kRed);
    EXPECT_EQ(Pixel(surface, 5, 17), kBlack);            // the first field line
    EXPECT_EQ(Pixel(surface, 10, 10), kRed ^ kGrey); // a grid dot on the map
    // The backing bitmap must hold the same pixels as the visible area once drawing is done.
    EXPECT_EQ(surface.backingBitmap.copy(0, 0, g.S, g.S), surface.area.Image());
}
