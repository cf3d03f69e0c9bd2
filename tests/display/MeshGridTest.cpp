#include "display/Colours.h"
#include "display/MeshGrid.h"
#include "display/ObjectFigures.h"

#include "DisplayFixtures.h"

#include <gtest/gtest.h>

using namespace korvane;
using namespace korvane::test;

namespace {

GridSettings Dots(int centre = 0)
{
    GridSettings s;
    s.gridDots = kGridDotsOn;
    s.gridLines = 0;
    s.centreLinesShown = centre;
    return s;
}

GridSettings Lines(int centre = 0)
{
    GridSettings s;
    s.gridDots = 0;
    s.gridLines = kGridLinesOn;
    s.centreLinesShown = centre;
    return s;
}

constexpr QRgb kMinorGrey = 0x7F7F7F;

} // namespace

TEST(MeshGrid, PositionsPerMeshSize)
{
    struct Case {
        int N, minor, major, secondMinor;
    };
    // S = 903 makes the pitch at N = 300 exactly 3.
    for (const Case c : {Case{50, 51, 6, 1}, Case{100, 101, 11, 1}, Case{200, 101, 21, 2}, Case{300, 151, 31, 2}}) {
        const MeshGeometry g = Geometry(c.N, c.N == 300 ? 903 : 603);
        const GridPositions p = GridPositionsAlong(g.N, g.x0, g.sx);
        EXPECT_EQ(static_cast<int>(p.minor.size()), c.minor) << c.N;
        EXPECT_EQ(static_cast<int>(p.major.size()), c.major) << c.N;
        EXPECT_EQ(p.minor[1], Trunc(c.secondMinor * static_cast<double>(g.sx))) << c.N;
        EXPECT_EQ(p.major.back(), Trunc(c.N * static_cast<double>(g.sx))) << c.N;
    }
}

TEST(MeshGrid, DotGridColoursOnWhite)
{
    const MeshGeometry g = Geometry();
    DrawingSurface surface = Surface(g);
    DrawDotGrid(surface, g, Dots());
    EXPECT_EQ(Pixel(surface, 10, 10), kMinorGrey);   // minor dot
    EXPECT_EQ(Pixel(surface, 100, 10), kBlack);      // on a major column
    EXPECT_EQ(Pixel(surface, 10, 200), kBlack);      // on a major row
    // Major crossings get three grey passes and two white ones: grey again.
    EXPECT_EQ(Pixel(surface, 100, 200), kMinorGrey);
    EXPECT_EQ(Pixel(surface, 0, 0), kMinorGrey);
    EXPECT_EQ(Pixel(surface, 15, 10), kWhite);       // between dots
    EXPECT_EQ(Pixel(surface, 11, 10), kWhite);       // a dot is one pixel
    EXPECT_EQ(Pixel(surface, 500, 500), kMinorGrey); // the last mesh point
    // 51 × 51 dots; 6 × 51 + 51 × 6 − 36 of them on major lines, 36 of
    // those on two.
    const int onMajor = 6 * 51 + 51 * 6 - 36;
    EXPECT_EQ(CountPixels(surface.area.Image(), kBlack), onMajor - 36);
    EXPECT_EQ(CountPixels(surface.area.Image(), kMinorGrey), 51 * 51 - onMajor + 36);
    EXPECT_EQ(CountPixels(surface.area.Image(), kWhite), g.S * g.S - 51 * 51);
}

TEST(MeshGrid, LineGridColoursOnWhite)
{
    const MeshGeometry g = Geometry();
    DrawingSurface surface = Surface(g);
    DrawLineGrid(surface, g, Lines());
    EXPECT_EQ(Pixel(surface, 15, 10), kMinorGrey);   // minor row
    EXPECT_EQ(Pixel(surface, 15, 100), kBlack);      // major row
    EXPECT_EQ(Pixel(surface, 100, 15), kBlack);      // major column
    EXPECT_EQ(Pixel(surface, 15, 15), kWhite);
    EXPECT_EQ(Pixel(surface, 10, 10), kWhite);       // two minor lines cross: the greys cancel
    // The lines end one pixel short of the last mesh point.
    EXPECT_EQ(Pixel(surface, 499, 10), kMinorGrey);
    EXPECT_EQ(Pixel(surface, 501, 10), kWhite);
}

TEST(MeshGrid, MinorStepIsTwoAtLargeMeshes)
{
    const MeshGeometry g = Geometry(200, 603); // pitch 3
    DrawingSurface surface = Surface(g);
    DrawDotGrid(surface, g, Dots());
    EXPECT_EQ(Pixel(surface, 6, 6), kMinorGrey);
    EXPECT_EQ(Pixel(surface, 3, 6), kWhite);
    EXPECT_EQ(Pixel(surface, 30, 6), kBlack);
}

TEST(MeshGrid, CentreLines)
{
    const MeshGeometry g = Geometry();
    DrawingSurface surface = Surface(g);
    DrawCentreLines(surface, g);
    // cx = cy = 500 div 2; not-xor teal on white is teal.
    EXPECT_EQ(Pixel(surface, 250, 7), kTeal);
    EXPECT_EQ(Pixel(surface, 7, 250), kTeal);
    EXPECT_EQ(Pixel(surface, 250, 250), kWhite); // crossed twice
    EXPECT_EQ(Pixel(surface, 251, 7), kWhite);
    EXPECT_EQ(Pixel(surface, 250, 500), kWhite);
}

// Hiding the grid and showing it again must give back the picture pixel for
// pixel, objects drawn over the grid included.
TEST(MeshGrid, HideAndShowRestoreThePicture)
{
    for (GridSettings settings : {Dots(1), Lines(1)}) {
        const MeshGeometry g = Geometry();
        DrawingSurface surface = Surface(g);
        ObjectTables tables;
        const float rect[10] = {95, 95, 305, 95, 305, 205, 95, 205, 1, 0};
        const float magnet[10] = {150, 150, 150, 300, 260, 300, 260, 150, 0, 5};
        const float circle[10] = {250, 250, 40, 90, 0, 0, 0, 0, 100, 0};
        const float wire[3] = {250, 100, -3};
        ASSERT_TRUE(AppendRecord(tables, ObjectKind::RectDomain, rect));
        ASSERT_TRUE(AppendRecord(tables, ObjectKind::Magnet, magnet));
        ASSERT_TRUE(AppendRecord(tables, ObjectKind::CircDomain, circle));
        ASSERT_TRUE(AppendRecord(tables, ObjectKind::Wire, wire));
        Selection selection{1, static_cast<int>(ObjectKind::Magnet), 0, 0};
        RedrawModel(surface, g, {settings, tables, selection});
        const QImage before = surface.area.Image().copy();

        ToggleGridShown(surface, g, settings);
        EXPECT_EQ(settings.gridShown, 0);
        EXPECT_NE(surface.area.Image(), before);
        ToggleGridShown(surface, g, settings);
        EXPECT_EQ(settings.gridShown, kGridShownOn);
        EXPECT_EQ(surface.area.Image(), before);
        EXPECT_EQ(surface.backingBitmap.copy(0, 0, g.S, g.S), before);
    }
}

TEST(MeshGrid, SwitchingStyleRedrawsOnlyTheGrid)
{
    const MeshGeometry g = Geometry();
    DrawingSurface dotted = Surface(g);
    DrawingSurface lined = Surface(g);
    GridSettings settings = Dots(1);
    DrawCurrentGrid(dotted, g, settings);
    DrawLineGrid(lined, g, Lines(1));

    EXPECT_FALSE(ChooseDotGrid(dotted, g, settings)); // already dots
    EXPECT_TRUE(ChooseLineGrid(dotted, g, settings));
    EXPECT_EQ(settings.gridLines, kGridLinesOn);
    EXPECT_EQ(settings.gridDots, 0);
    EXPECT_EQ(dotted.area.Image(), lined.area.Image());

    GridSettings hidden = Lines(1);
    hidden.gridShown = 0;
    const QImage unchanged = lined.area.Image().copy();
    EXPECT_FALSE(ChooseDotGrid(lined, g, hidden));
    EXPECT_EQ(hidden.gridLines, kGridLinesOn);
    EXPECT_EQ(lined.area.Image(), unchanged);
}

TEST(MeshGrid, CentreLinesToggledWhileHiddenAppearWithTheGrid)
{
    const MeshGeometry g = Geometry();
    DrawingSurface surface = Surface(g);
    GridSettings settings = Dots(1);
    settings.gridShown = 0;
    ToggleCentreLines(surface, g, settings); // now off, nothing drawn
    EXPECT_EQ(settings.centreLinesShown, 0);
    EXPECT_EQ(CountPixels(surface.area.Image(), kWhite), g.S * g.S);
    ToggleGridShown(surface, g, settings);
    EXPECT_EQ(Pixel(surface, 250, 7), kWhite);
    ToggleCentreLines(surface, g, settings);
    EXPECT_EQ(Pixel(surface, 250, 7), kTeal);
}

// A settings file may carry any non-zero value for a shown grid; the menu
// tick, and with it every grid operation, treats it as shown.
TEST(MeshGrid, AnyNonZeroShownValueCountsAsShown)
{
    const MeshGeometry g = Geometry();
    DrawingSurface reference = Surface(g);
    DrawCurrentGrid(reference, g, Dots(1));

    GridSettings settings = Dots(1);
    settings.gridShown = 1;
    DrawingSurface surface = Surface(g);
    DrawCurrentGrid(surface, g, settings);
    EXPECT_EQ(surface.area.Image(), reference.area.Image());

    EXPECT_TRUE(ChooseLineGrid(surface, g, settings));
    ToggleCentreLines(surface, g, settings);
    EXPECT_EQ(settings.centreLinesShown, 0);
    DrawingSurface lined = Surface(g);
    DrawLineGrid(lined, g, Lines(0));
    EXPECT_EQ(surface.area.Image(), lined.area.Image());

    ToggleGridShown(surface, g, settings);
    EXPECT_EQ(settings.gridShown, 0);
    EXPECT_EQ(CountPixels(surface.area.Image(), kWhite), g.S * g.S);
}
