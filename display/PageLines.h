#pragma once

#include <QPoint>

#include <vector>

namespace korvane {

// How the marks of a vector page are written compactly. On the screen a
// field line is a run of one-pixel dots; a page file that wrote every dot as
// a piece of its own would hold hundreds of thousands of them. So the dots
// of one pen are joined into polylines through neighbouring dots, and the
// polylines keep only the points that a line of the pen's width needs.

// Dots joined into polylines: consecutive points of a polyline are
// neighbours (the eight around a pixel), every dot lies on exactly one
// polyline, and a dot with no neighbour left is a polyline of one point.
// Equal inputs give equal polylines, whatever the order of the dots.
std::vector<std::vector<QPoint>> JoinDots(std::vector<QPoint> dots);

// The points of a polyline that keep every point of it within `tolerance`
// pixels of the polyline through them, first and last always kept; steps
// in one straight line merge at any tolerance.
std::vector<QPoint> SimplifyPolyline(const std::vector<QPoint>& line, double tolerance);

} // namespace korvane
