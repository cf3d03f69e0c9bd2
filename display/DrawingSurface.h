#pragma once

#include "display/Canvas.h"
#include "display/CoordinateMap.h"
#include "model/MeshGeometry.h"

#include <QImage>

namespace korvane {

// The picture of the model on the screen and its off-screen copies.
struct DrawingSurface {
    Canvas area;          // the DrawingArea, S × S
    QImage backingBitmap; // (S + L) × S; its left S × S part is the last finished picture
    QImage plotSnapshot;  // (S + L) × S, kept for the plot line
};

// Creates the drawing area (white), the backing bitmap and the plot snapshot
// for the geometry's side; done at start-up.
void CreateDrawingSurface(DrawingSurface& surface, const MeshGeometry& geometry);
// A new, white backing bitmap of S + L by S; made whenever the geometry is
// computed.
void CreateBackingBitmap(DrawingSurface& surface, const MeshGeometry& geometry);

// The drawing area as a target of the renderers.
DrawTarget ScreenTarget(DrawingSurface& surface, const MeshGeometry& geometry);

// Paints the target's square white; the pen is left black in mode black.
void ClearDrawingArea(const DrawTarget& target);
void SaveDrawingArea(DrawingSurface& surface, const MeshGeometry& geometry);
void RestoreDrawingArea(DrawingSurface& surface);

} // namespace korvane
