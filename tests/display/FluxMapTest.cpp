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

TEST(FluxMap, OneRectanglePerVisibleCell)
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
