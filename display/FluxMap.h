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

// One opaque rectangle per visible cell, in the colour of its map value.
void PaintFluxMap(const DrawTarget& target, const Grid& map, MapScale scale);

} // namespace korvane
