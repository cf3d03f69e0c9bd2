#pragma once

#include "display/Canvas.h"
#include "model/MeshGeometry.h"
#include "model/Numeric.h"

namespace korvane {

// Where the picture lands on a surface: the screen image or a printed page.
// Object coordinates are stored in screen pixels; a surface shows them scaled
// by k from the offset M. The mesh has its own origin and pitch there. The
// same renderers draw on both surfaces through this one value.
struct CoordinateMap {
    int x0 = 0, y0 = 0;   // pixel of mesh point (0, 0)
    float sx = 0, sy = 0; // pixels per mesh unit
    float k = 1.0f;       // surface pixels per screen pixel of an object coordinate
    int M = 0;            // where screen pixel 0 of an object coordinate lands
    // The square the picture fills; clearing paints it.
    int left = 0, top = 0, right = 0, bottom = 0;
    // A page cannot combine with what lies beneath, and draws its lines in
    // units of u (its pixels per inch div 300).
    bool page = false;
    int u = 1;
};

// The screen: the mesh at (0, 0) with the window's pitch, objects 1:1.
CoordinateMap ScreenMap(const MeshGeometry& geometry);

// A page as the printer reports it: size in its pixels and its resolution.
struct PageSpec {
    int width = 0;
    int height = 0;
    int dotsPerInch = 300;
    bool landscape = false;
};

// Page layout for printing a drawing: margin M = page width div 16, a square
// frame from (M, M), printer scales and line unit, from the page size in
// printer pixels and its resolution.
CoordinateMap PageMap(int pageWidth, int pageHeight, int dotsPerInch, bool landscape, const MeshGeometry& geometry);

// An object coordinate on the surface, truncated and as a position.
inline int ObjectPixel(const CoordinateMap& map, float v)
{
    return Trunc(static_cast<double>(v) * map.k) + map.M;
}

inline double ObjectPosition(const CoordinateMap& map, float v)
{
    return static_cast<double>(v) * map.k + map.M;
}

// A pen width given in screen pixels and in page line units.
inline int LineWidth(const CoordinateMap& map, int screenWidth, int pageUnits)
{
    return map.page ? pageUnits * map.u : screenWidth;
}

// A canvas with the map of what it shows and the mesh being shown.
struct DrawTarget {
    Canvas& canvas;
    const MeshGeometry& mesh;
    CoordinateMap map;
};

} // namespace korvane
