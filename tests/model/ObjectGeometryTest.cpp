/*
 * Checks the angle and rotation helpers for object outlines. Screen y grows downward, so an edge
 * going up the screen gets a positive angle, and angles run anticlockwise as seen on screen.
 */
#include "model/ObjectGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace korvane;

TEST(EdgeAngle, AxisDirectionsUseTheFixedConstants)
{
    struct Case { float dx, dy, angle; };
    // The axis cases compare exactly with float constants, and a zero-length edge gets the same
    // angle as straight down.
    const Case cases[] = {
        {0, -5, 1.5707963705062866f},                     // up the screen
        {0, 5, static_cast<float>(4.712388753890991)},    // down
        {-5, 0, 3.1415925f},                              // left
        {5, 0, 0.0f},                                     // right
        {0, 0, static_cast<float>(4.712388753890991)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EdgeAngle(c.dx, c.dy), c.angle) << c.dx << "," << c.dy;
}

TEST(EdgeAngle, QuadrantsMeasureAnticlockwiseOnTheScreen)
{
    // This is 45 degrees; each quadrant adds it to, or subtracts it from, the same constants.
    const float a = static_cast<float>(std::atan(1.0L));
    EXPECT_EQ(EdgeAngle(3, -3), a);                  // up-right
    EXPECT_EQ(EdgeAngle(-3, -3), 3.1415925f - a);    // up-left
    EXPECT_EQ(EdgeAngle(-3, 3), 3.1415925f + a);     // down-left
    EXPECT_EQ(EdgeAngle(3, 3), 6.283185f - a);       // down-right
}

TEST(RotateOffsets, TurningByMinusTheOrientationLaysTheFirstEdgeAlongX)
{
    // A square standing on a corner, centred at (130, 100), each edge 30 across and 30 up, so
    // sqrt(1800) long; once its first edge lies along x, its box is one edge wide.
    const Quad corners{PointF{100, 100}, PointF{130, 70}, PointF{160, 100}, PointF{130, 130}};
    const PointF centre = ObjectCentre(corners);
    EXPECT_EQ(centre, (PointF{130, 100}));
    const Quad turned = RotateOffsets(CornerOffsets(corners, centre), -OrientationAngle(corners));
    EXPECT_NEAR(turned[1].y - turned[0].y, 0.0f, 1e-4f);
    EXPECT_GT(turned[1].x - turned[0].x, 0.0f);
    const BoundsF box = BoundingBox(turned);
    EXPECT_NEAR(box.xmax - box.xmin, std::sqrt(1800.0f), 1e-3f);
}
