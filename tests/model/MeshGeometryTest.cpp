/*
 * Checks the mesh geometry helpers against fixed worked numbers: scale, cell lookups and pixel
 * positions for a given N and side, window quantities, the set of allowed mesh pairs, reallocation
 * on a size change, and rescaling of stored objects between drawing sizes.
 */
#include "model/Grids.h"
#include "model/MeshGeometry.h"

#include <gtest/gtest.h>

using namespace korvane;

namespace {
// Sets mesh size N, then the geometry for a square side of S pixels; a refused N fails the
// expectation, but the geometry is still computed.
MeshGeometry At(int N, int S)
{
    MeshGeometry g;
    EXPECT_TRUE(SetMeshDimensions(g, N));
    ComputeGeometryForSide(g, S);
    return g;
}
} // namespace

TEST(MeshGeometry, FiftyMeshOnSixHundredPixels)
{
    const MeshGeometry g = At(50, 600);
    EXPECT_EQ(g.sx, 11.764706f);
    EXPECT_EQ(g.sy, g.sx);
    EXPECT_EQ(g.m, 5);
    // 100 / 11.764706 is about 8.5, so pixel 100 lies in cell 8 on both axes.
    EXPECT_EQ(PixelToCell(g, 100, 100), (Cell{8, 8}));
    EXPECT_EQ(CellIndex(g, 8, 8), 793);
    EXPECT_EQ(g.cx, 294); // Trunc(50 · 11.764706) div 2
    // 50 × 11.764706 truncates to 588, and 1 × 11.764706 truncates to 11.
    EXPECT_EQ(MeshPointToPixel(g, 50, 1), (PixelPoint{588, 11}));
}

TEST(MeshGeometry, LastPixelColumnAtThreeHundredIsTheHalfVisibleCell)
{
    const MeshGeometry g = At(300, 600);
    EXPECT_EQ(PixelToCell(g, 599, 0).col, 300);
}

TEST(MeshGeometry, WindowQuantitiesPlaceAreaAndLabelColumn)
{
    MeshGeometry g;
    SetMeshDimensions(g, 100);
    ComputeGeometry(g, WindowMetrics{1280, 800, 17, 23, 31});
    // The expected values fit 1280 − 17 = 1263 and 800 − 23 = 777, with S = 777 − 31 = 746 and
    // labelLeft = 746 + 25 = 771.
    EXPECT_EQ(g.U, 1263);
    EXPECT_EQ(g.H, 777);
    EXPECT_EQ(g.L, 25);
    EXPECT_EQ(g.S, 746);
    EXPECT_EQ(g.labelLeft, 771);
    EXPECT_EQ(g.labelWidth, 1263 - 771);
    EXPECT_EQ(g.xmax, 771);
    EXPECT_EQ(g.ymax, 746);
}

TEST(MeshGeometry, OnlyTheSixPairsExist)
{
    EXPECT_TRUE(IsMeshPair(238, 200));
    EXPECT_FALSE(IsMeshPair(240, 200));
    EXPECT_FALSE(IsMeshPair(1000, 50));
    EXPECT_FALSE(MeshSizeForN(76));
}

TEST(SetMeshSize, ReallocatesForTheNewWidthAndForgetsTheField)
{
    MeshGeometry g;
    AnalysisGrids grids;
    ASSERT_TRUE(SetMeshSize(g, grids, 50));
    grids.setUpValid = grids.solutionValid = true;
    ASSERT_TRUE(SetMeshSize(g, grids, 300));
    EXPECT_EQ(g.W, 358);
    EXPECT_EQ(g.m, 29);
    // W × W plus two rows of W floats: 358² + 716.
    EXPECT_EQ(grids.solution.size(), 358u * 358 + 2 * 358);
    EXPECT_FALSE(grids.setUpValid);
    EXPECT_FALSE(grids.solutionValid);
    // An N that is not among the pairs is refused and leaves N at 300.
    EXPECT_FALSE(SetMeshSize(g, grids, 64));
    EXPECT_EQ(g.N, 300);
}

TEST(RescaleObjects, ModelSavedAtFiveHundredGrowsByOnePointTwo)
{
    ObjectTables t;
    const float circle[10] = {250, 250, 50, 100, 0, 0, 0, 0, 10, 0};
    ASSERT_TRUE(AppendRecord(t, ObjectKind::CircDomain, circle));
    // 600 / 500 = 1.2 scales slots 0, 2 and 3 (250 → 300, 50 → 60, 100 → 120) but leaves slot 8 at
    // 10; equal sizes change nothing.
    RescaleObjects(t, 500, 600);
    const auto& v = t[ObjectKind::CircDomain].values;
    EXPECT_FLOAT_EQ(v[0], 300);
    EXPECT_FLOAT_EQ(v[2], 60);
    EXPECT_FLOAT_EQ(v[3], 120);
    EXPECT_EQ(v[8], 10);
    RescaleObjects(t, 600, 600);
    EXPECT_FLOAT_EQ(v[0], 300);
}
