/*
 * Builds the maps the renderers draw through: the screen copies the mesh origin and pitch with
 * objects at 1:1, while a page fits a square frame inside its margin.
 */
#include "CoordinateMap.h"

namespace korvane {

CoordinateMap ScreenMap(const MeshGeometry& g)
{
    CoordinateMap map;
    map.x0 = g.x0;
    map.y0 = g.y0;
    map.sx = g.sx;
    map.sy = g.sy;
    map.left = 0;
    map.top = 0;
    map.right = g.S;
    map.bottom = g.S;
    return map;
}

CoordinateMap PageMap(int pageWidth, int pageHeight, int dotsPerInch, bool landscape, const MeshGeometry& g)
{
    CoordinateMap map;
    map.page = true;
    map.u = dotsPerInch / 300;
    map.M = pageWidth / 16;
    map.left = map.M;
    map.top = map.M;
    map.right = pageWidth - map.M;
    map.bottom = pageHeight - map.M;
    // The frame is squared: portrait keeps its width and cuts the height to it, and landscape does
    // the reverse.
    if (landscape)
        map.right = map.bottom;
    else
        map.bottom = map.right;
    map.x0 = map.left;
    map.y0 = map.top;
    map.sx = static_cast<float>(map.right - map.left) / static_cast<float>(g.N + 1);
    map.sy = static_cast<float>(map.bottom - map.top) / static_cast<float>(g.N + 1);
    map.k = g.sx != 0 ? map.sx / g.sx : 0.0f;
    return map;
}

} // namespace korvane
