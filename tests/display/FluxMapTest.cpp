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
        EXPECT_EQ(MapColour(c.v, false) & 0xFFFFFFu, c.colour & 0xFFFFFFu) << c.v;
    EXPECT_EQ(MapColour(0.5f, true) & 0xFFFFFFu, qRgb(127, 127, 127) & 0xFFFFFFu);
    EXPECT_EQ(MapColour(1.0f, true) & 0xFFFFFFu, kWhite);
}




TEST(FluxMap, OneRectanglePerVisibleCell)
{
    const MeshGeometry g = Geometry(); // pitch 10, margin 5
    DrawingSurface surface = Surface(g);
    Grid map(GridLength(g.W), 0.0f);
    map[static_cast<std::size_t>(g.m + 2) * g.W + g.m + 3] = 1.0f; // cell (3, 2)
    map[0] = 1.0f;                                                 // in the margin: never painted
    PaintFluxMap(ScreenTarget(surface, g), map, false);
    EXPECT_EQ(Pixel(surface, 30, 20), kRed);
    EXPECT_EQ(Pixel(surface, 39, 29), kRed);
    EXPECT_EQ(Pixel(surface, 40, 25), kBlack);
    EXPECT_EQ(Pixel(surface, 35, 30), kBlack);
    EXPECT_EQ(CountPixels(surface.area.Image(), kRed), 100);
    EXPECT_EQ(CountPixels(surface.area.Image(), kBlack), 500 * 500 - 100);
}
