/*
 * Checks the mesh grid drawing. It covers where minor and major grid positions fall for each mesh
 * size, the colours dots and lines leave on a white surface, the centre lines, and the toggles for
 * showing the grid, choosing its style and turning centre lines on or off. Each test builds a
 * geometry and surface from the shared fixtures, draws through a ScreenTarget, then reads single
 * pixels or counts colours. Many expectations rest on a pixel painted twice going back to white,
 * as the existing comments on crossings say. That is why hide-and-show round trips can be checked
 * by exact image equality.
 */
#include "display/Colours.h"
#include "display/MeshGrid.h"
#include "display/ObjectFigures.h"

#include "DisplayFixtures.h"

#include <gtest/gtest.h>

using namespace korvane;
using namespace korvane::testing;

namespace {

// Settings for a shown dot grid; the argument turns centre lines on, which ToggleCentreLines later
// flips.
GridSettings Dots(bool centre = false)
{
    return GridSettings{GridStyle::Dots, true, centre};
}

GridSettings Lines(bool centre = false)
{
    return GridSettings{GridStyle::Lines, true, centre};
}

// The colour a lone minor dot or minor line leaves on a white screen surface.
constexpr QRgb kMinorGrey = 0x7F7F7F;

} // namespace

TEST(MeshGrid, PositionsPerMeshSize)
{
    // Per mesh size: expected minor and major position counts, and the mesh step of the second
    // minor position. For example, N = 200 with a minor step of 2 gives 0, 2, …, 200, which is 101
    // positions, and majors every 10 steps give 21.
    struct Case {
        int N, minor, major, secondMinor;
    };
    // S = 903 makes the pitch at N = 300 exactly 3.
    for (const Case c : {Case{50, 51, 6, 1}, Case{100, 101, 11, 1}, Case{200, 101, 21, 2}, Case{300, 151, 31, 2}}) {
        // Side 603 for the smaller meshes, 903 for N = 300, so that the pitch there is a whole
        // number.
        const MeshGeometry g = Geometry(c.N, c.N == 300 ? 903 : 603);
        const GridPositions p = GridPositionsAlong(g.N, g.x0, g.sx);
        EXPECT_EQ(static_cast<int>(p.minor.size()), c.minor) << c.N;
        EXPECT_EQ(static_cast<int>(p.major.size()), c.major) << c.N;
        // The second minor position is one minor step times the pitch, truncated the same way the
        // drawing code does.
        EXPECT_EQ(p.minor[1], Trunc(c.secondMinor * static_cast<double>(g.sx))) << c.N;
        // The last major position sits at the mesh's far edge, N pitches from the origin.
        EXPECT_EQ(p.major.back(), Trunc(c.N * static_cast<double>(g.sx))) << c.N;
    }
}

TEST(MeshGrid, DotGridColoursOnWhite)
{
    const MeshGeometry g = Geometry();
    DrawingSurface surface = Surface(g);
    DrawDotGrid(ScreenTarget(surface, g), Dots());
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
    // Dots on exactly one major line end black (576 − 36 = 540); the 36 on two lines are grey
    // again.
    EXPECT_EQ(CountPixels(surface.area.Image(), kBlack), onMajor - 36);
    EXPECT_EQ(CountPixels(surface.area.Image(), kMinorGrey), 51 * 51 - onMajor + 36);
    // Every pixel that is not one of the 2601 dots stays white, so dots never overlap and each is
    // one pixel.
    EXPECT_EQ(CountPixels(surface.area.Image(), kWhite), g.S * g.S - 51 * 51);
}

TEST(MeshGrid, LineGridColoursOnWhite)
{
    const MeshGeometry g = Geometry();
    DrawingSurface surface = Surface(g);
    DrawLineGrid(ScreenTarget(surface, g), Lines());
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
    // Pitch 3 with a minor step of 2 puts minor dots every 6 pixels and majors every 30, so (3, 6)
    // falls on a skipped odd mesh step.
    const MeshGeometry g = Geometry(200, 603); // pitch 3
    DrawingSurface surface = Surface(g);
    DrawDotGrid(ScreenTarget(surface, g), Dots());
    EXPECT_EQ(Pixel(surface, 6, 6), kMinorGrey);
    EXPECT_EQ(Pixel(surface, 3, 6), kWhite);
    EXPECT_EQ(Pixel(surface, 30, 6), kBlack);
}

TEST(MeshGrid, CentreLines)
{
    const MeshGeometry g = Geometry();
    DrawingSurface surface = Surface(g);
    DrawCentreLines(ScreenTarget(surface, g));
    // cx = cy = 500 div 2; not-xor teal on white is teal.
    EXPECT_EQ(Pixel(surface, 250, 7), kTeal);
    EXPECT_EQ(Pixel(surface, 7, 250), kTeal);
    EXPECT_EQ(Pixel(surface, 250, 250), kWhite); // crossed twice
    // The column beside the vertical centre line is untouched, so the line is one pixel wide.
    EXPECT_EQ(Pixel(surface, 251, 7), kWhite);
    // The vertical line does not reach the row of the last mesh point.
    EXPECT_EQ(Pixel(surface, 250, 500), kWhite);
}

// Hiding the grid and showing it again must give back the picture pixel for
// pixel, objects drawn over the grid included.
TEST(MeshGrid, HideAndShowRestoreThePicture)
{
    // Run once per grid style, each with centre lines on, so both styles and the centre lines take
    // part in the round trip.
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
        // Marks the first magnet as selected so its highlight is part of the picture that must
        // come back.
        Selection selection{true, static_cast<int>(ObjectKind::Magnet), 0, 0};
        RedrawModel(ScreenTarget(surface, g), {settings, tables, selection});
        // QImage::copy gives a detached image, so later drawing on the surface leaves this
        // snapshot unchanged.
        const QImage before = surface.area.Image().copy();

        // The first toggle hides the grid and must change the picture; the second must restore it
        // exactly, leaving the objects drawn over it intact.
        ToggleGridShown(ScreenTarget(surface, g), settings);
        EXPECT_FALSE(settings.shown);
        EXPECT_NE(surface.area.Image(), before);
        ToggleGridShown(ScreenTarget(surface, g), settings);
        EXPECT_TRUE(settings.shown);
        EXPECT_EQ(surface.area.Image(), before);
    }
}

TEST(MeshGrid, SwitchingStyleRedrawsOnlyTheGrid)
{
    const MeshGeometry g = Geometry();
    DrawingSurface dotted = Surface(g);
    DrawingSurface lined = Surface(g);
    GridSettings settings = Dots(1);
    // DrawCurrentGrid draws whatever style the settings hold, here dots with centre lines.
    DrawCurrentGrid(ScreenTarget(dotted, g), settings);
    DrawLineGrid(ScreenTarget(lined, g), Lines(1));

    // Choosing the style already in use reports false; the next call reports that it redrew.
    EXPECT_FALSE(ChooseGridStyle(ScreenTarget(dotted, g), settings, GridStyle::Dots)); // already dots
    EXPECT_TRUE(ChooseGridStyle(ScreenTarget(dotted, g), settings, GridStyle::Lines));
    EXPECT_EQ(settings.style, GridStyle::Lines);
    // After the switch, the once-dotted surface matches a fresh line grid, so every old dot was
    // removed.
    EXPECT_EQ(dotted.area.Image(), lined.area.Image());

    GridSettings hidden = Lines(1);
    hidden.shown = false;
    const QImage unchanged = lined.area.Image().copy();
    // While the grid is hidden, choosing a style reports false, keeps the old style and draws
    // nothing.
    EXPECT_FALSE(ChooseGridStyle(ScreenTarget(lined, g), hidden, GridStyle::Dots));
    EXPECT_EQ(hidden.style, GridStyle::Lines);
    EXPECT_EQ(lined.area.Image(), unchanged);
}

TEST(MeshGrid, CentreLinesToggledWhileHiddenAppearWithTheGrid)
{
    const MeshGeometry g = Geometry();
    DrawingSurface surface = Surface(g);
    GridSettings settings = Dots(1);
    settings.shown = false;
    ToggleCentreLines(ScreenTarget(surface, g), settings); // now off, nothing drawn
    EXPECT_FALSE(settings.centreLines);
    // Nothing at all was drawn while hidden: every pixel is still white.
    EXPECT_EQ(CountPixels(surface.area.Image(), kWhite), g.S * g.S);
    // Showing the grid now draws it without centre lines, since they were switched off while
    // hidden.
    ToggleGridShown(ScreenTarget(surface, g), settings);
    EXPECT_EQ(Pixel(surface, 250, 7), kWhite);
    ToggleCentreLines(ScreenTarget(surface, g), settings);
    EXPECT_EQ(Pixel(surface, 250, 7), kTeal);
}
