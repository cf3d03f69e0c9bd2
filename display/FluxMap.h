#pragma once

#include "display/CoordinateMap.h"
#include "display/ViewSettings.h"
#include "model/Grids.h"

#include <QtGui/qrgb.h>

namespace korvane {

// Colour of a painted value v in 0..1 on a scale: the colour scale runs
// black, violet, blue, cyan, green, yellow, red; the mono scale black to
// white; the viridis scale dark violet, blue, teal, green, yellow.
QRgb MapColour(float v, MapScale scale);

// The same scales for printing on white paper: the lowest colour is white
// and the scale runs from it as it runs from its own lowest colour (colour:
// white to violet by 0.1, then as MapColour; viridis: white to its second
// stop, then as MapColour); the mono scale, whose lowest colour is black and
// whose highest is white, runs the other way, white to black.
QRgb MapColourOnWhite(float v, MapScale scale);

// Every visible cell as an opaque rectangle in the colour of its map value
// (on white, MapColourOnWhite). Where rounding lets neighbouring cells share
// a pixel, the later cell (by row, then column) has it. Neighbouring cells of
// one colour are painted as one rectangle, and all rectangles of a colour at
// once: the same pixels on the screen, far fewer shapes on a page.
void PaintFluxMap(const DrawTarget& target, const Grid& map, MapScale scale, bool onWhite = false);

} // namespace korvane
