#pragma once

#include "display/CoordinateMap.h"
#include "model/Grids.h"

#include <QtGui/qrgb.h>

namespace korvane {

// Colour of a painted value v in 0..1: the colour scale runs black, violet,
// blue, cyan, green, yellow, red; the mono scale black to white.
QRgb MapColour(float v, bool mono);

// One opaque rectangle per visible cell, in the colour of its map value.
void PaintFluxMap(const DrawTarget& target, const Grid& map, bool mono);

} // namespace korvane
