#include "display/Colours.h"
#include "display/FluxMap.h"

#include "DisplayFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace korvane;
using namespace korvane::testing;

TEST(FluxMap, ColoursAtTheBandEdges)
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
        EXPECT_EQ(MapColour(c.v, MapScale::Colour) & 0xFFFFFFu, c.colour & 0xFFFFFFu) << c.v;
    EXPECT_EQ(MapColour(0.5f, MapScale::Mono) & 0xFFFFFFu, qRgb(127, 127, 127) & 0xFFFFFFu);
    EXPECT_EQ(MapColour(1.0f, MapScale::Mono) & 0xFFFFFFu, kWhite);
}

TEST(FluxMap, ViridisColoursAtItsStopsAndBetween)
{
    struct Case {
        float v;
        QRgb colour;
    };
    const Case cases[] = {
        {0.0f, qRgb(68, 1, 84)},       {0.0625f, qRgb(70, 23, 103)}, {0.125f, qRgb(71, 44, 122)},
        {0.5f, qRgb(33, 144, 141)},    {0.875f, qRgb(170, 220, 50)}, {1.0f, qRgb(253, 231, 37)},
        // Outside 0..1 the scale keeps its end colours.
        {-0.5f, qRgb(68, 1, 84)},      {1.5f, qRgb(253, 231, 37)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MapColour(c.v, MapScale::Viridis) & 0xFFFFFFu, c.colour & 0xFFFFFFu) << c.v;
}

// What makes the scale readable without telling hues apart: every step up
// the values is a step up in lightness, so a reader with any colour vision,
// or a grey print, still sees the order.
TEST(FluxMap, ViridisLightnessRisesWithTheValue)
{
    double previous = -1;
    for (int i = 0; i <= 100; ++i) {
        const QRgb c = MapColour(static_cast<float>(i) / 100, MapScale::Viridis);
        const double luma = 0.2126 * qRed(c) + 0.7152 * qGreen(c) + 0.0722 * qBlue(c);
        EXPECT_GT(luma, previous) << i;
        previous = luma;
    }
}

TEST(FluxMap, EachVisibleCellIsPaintedInItsColour)
{
    const MeshGeometry g = Geometry(); // pitch 10, margin 5
    DrawingSurface surface = Surface(g);
    Grid map(GridLength(g.W), 0.0f);
    map[static_cast<std::size_t>(g.m + 2) * g.W + g.m + 3] = 1.0f; // cell (3, 2)
    map[0] = 1.0f;                                                 // in the margin: never painted
    PaintFluxMap(ScreenTarget(surface, g), map, MapScale::Colour);
    EXPECT_EQ(Pixel(surface, 30, 20), kRed);
    EXPECT_EQ(Pixel(surface, 39, 29), kRed);
    EXPECT_EQ(Pixel(surface, 40, 25), kBlack);
    EXPECT_EQ(Pixel(surface, 35, 30), kBlack);
    EXPECT_EQ(CountPixels(surface.area.Image(), kRed), 100);
    EXPECT_EQ(CountPixels(surface.area.Image(), kBlack), 500 * 500 - 100);
}

// Cells of one colour go out together, but the pixels must be those of
// painting cell after cell, later cells over the pixels they share with
// earlier ones, at a pitch that is not a whole number of pixels too.
TEST(FluxMap, JoinedCellsLeaveThePixelsOfPaintingCellByCell)
{
    for (const auto& [n, side] : {std::pair{50, 510}, {50, 433}, {37, 640}, {120, 301}}) {
        const MeshGeometry g = Geometry(n, side);
        Grid map(GridLength(g.W), 0.0f);
        // Runs of equal values of every length, broken at random places.
        std::uint32_t state = 7u + static_cast<std::uint32_t>(side);
        float value = 0.0f;
        for (float& v : map) {
            state = state * 1664525u + 1013904223u;
            if ((state >> 24) < 40)
                value = static_cast<float>((state >> 8) % 11) / 10.0f;
            v = value;
        }
        DrawingSurface joined = Surface(g);
        FillNoise(joined.area.Image());
        DrawingSurface cellByCell = Surface(g);
        cellByCell.area.Image() = joined.area.Image().copy();
        PaintFluxMap(ScreenTarget(joined, g), map, MapScale::Colour);

        const DrawTarget target = ScreenTarget(cellByCell, g);
        const CoordinateMap& cm = target.map;
        for (int i = g.m; i <= g.W - 1 - g.m; ++i)
            for (int j = g.m; j <= g.W - 1 - g.m; ++j) {
                const double top = i * cm.sy + cm.y0 - g.m * cm.sy;
                const double left = j * cm.sx + cm.x0 - g.m * cm.sx;
                const QRgb colour = MapColour(map[static_cast<std::size_t>(i) * g.W + j], MapScale::Colour) & 0xFFFFFFu;
                target.canvas.SetBrush(colour, BrushStyle::Solid);
                target.canvas.FillRect(Trunc(left), Trunc(top), Trunc(left + cm.sx), Trunc(top + cm.sy));
            }
        EXPECT_TRUE(joined.area.Image() == cellByCell.area.Image()) << n << " at " << side;
    }
}

// On white paper the weakest field is white and the scale runs from there;
// from the colour scale's violet at 0.1 on it is the scale as it is.
TEST(FluxMap, OnWhiteTheWeakestFieldIsWhite)
{
    for (const MapScale scale : {MapScale::Colour, MapScale::Mono, MapScale::Viridis})
        EXPECT_EQ(MapColourOnWhite(0.0f, scale) & 0xFFFFFFu, kWhite) << static_cast<int>(scale);
    for (const float v : {0.1f, 0.25f, 0.5f, 0.9f, 1.0f})
        EXPECT_EQ(MapColourOnWhite(v, MapScale::Colour), MapColour(v, MapScale::Colour)) << v;
    for (const float v : {0.125f, 0.5f, 1.0f})
        EXPECT_EQ(MapColourOnWhite(v, MapScale::Viridis), MapColour(v, MapScale::Viridis)) << v;
    EXPECT_EQ(MapColourOnWhite(1.0f, MapScale::Mono) & 0xFFFFFFu, kBlack) << "grey runs the other way";
    // Between white and the violet, each of red, green and blue only falls.
    QRgb last = kWhite;
    for (int k = 1; k <= 10; ++k) {
        const QRgb c = MapColourOnWhite(k / 100.0f, MapScale::Colour);
        EXPECT_LE(qRed(c), qRed(last));
        EXPECT_LE(qGreen(c), qGreen(last));
        EXPECT_LE(qBlue(c), qBlue(last));
        last = c;
    }

    const MeshGeometry g = Geometry();
    DrawingSurface surface = Surface(g);
    surface.area.Image().fill(Qt::black);
    PaintFluxMap(ScreenTarget(surface, g), Grid(GridLength(g.W), 0.0f), MapScale::Colour, true);
    EXPECT_EQ(CountPixels(surface.area.Image(), kWhite), 500 * 500);
}
