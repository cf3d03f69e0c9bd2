#pragma once

#include "model/MeshGeometry.h"

class QWidget;

namespace korvane {

// Creates every box that appears over the drawing (data entry, external
// field, error level, title, About, Uninstall, preferences, meter and the
// flux-density boxes), hidden, at their design places on `client`.
void CreateOverlayBoxes(QWidget* client);

// The start-up placement: centred boxes, the strip right of the drawing and
// the title box beside it.
void PlaceOverlayBoxes(QWidget* client, const MeshGeometry& geometry);

// Once the geometry is computed again (a new mesh size, an opened model),
// the map's boxes stand at the bottom of the column, the filter lowest.
void StackMapBoxes(QWidget* client, const MeshGeometry& geometry);

} // namespace korvane
