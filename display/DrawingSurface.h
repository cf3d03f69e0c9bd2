#pragma once

#include "display/Canvas.h"
#include "model/MeshGeometry.h"

#include <QImage>

class QPainter;

namespace korvane {

// The page being printed: while `active`, every renderer draws on the printer
// canvas with these origin and scales instead of the screen's.
struct PrintMode {
    bool active = false;
    int M = 0;                                   // margin, page width div 16
    int left = 0, top = 0, right = 0, bottom = 0; // the square print frame
    float sx = 0, sy = 0;                        // printer pixels per mesh unit
    float k = 0;                                 // printer pixels per screen pixel
    int u = 1;                                   // line unit, pixels per inch div 300
};

// The picture of the model and its off-screen copies.
struct DrawingSurface {
    Canvas area;          // the DrawingArea, S × S
    QImage backingBitmap; // (S + L) × S; its left S × S part is the last finished picture
    QImage plotSnapshot;  // (S + L) × S, kept for the plot line
    PrintMode printMode;
    Canvas printer;       // the page while printing
};

// Mesh origin and pitch on the surface being drawn.
struct MeshScale {
    int x0 = 0;
    int y0 = 0;
    float sx = 0;
    float sy = 0;
};

// Creates the drawing area (white), the backing bitmap and the plot snapshot
// for the geometry's side; done at start-up.
void CreateDrawingSurface(DrawingSurface& surface, const MeshGeometry& geometry);
// A new, white backing bitmap of S + L by S; made whenever the geometry is
// computed.
void CreateBackingBitmap(DrawingSurface& surface, const MeshGeometry& geometry);

Canvas& CurrentCanvas(DrawingSurface& surface);
MeshScale CurrentScale(const DrawingSurface& surface, const MeshGeometry& geometry);
// A pen width given in screen pixels and in printer line units.
int PenWidthFor(const DrawingSurface& surface, int screenWidth, int printUnits);

void ClearDrawingArea(DrawingSurface& surface, const MeshGeometry& geometry);
void SaveDrawingArea(DrawingSurface& surface, const MeshGeometry& geometry);
void RestoreDrawingArea(DrawingSurface& surface);

// Page layout for printing a drawing: margin, square frame, printer scales
// and line unit, from the page size in printer pixels and its resolution.
PrintMode PreparePrintPage(int pageWidth, int pageHeight, int dotsPerInch, bool landscape,
                           const MeshGeometry& geometry);
// Sends the renderers to `painter` (active on the page) with `page`'s layout,
// and back to the screen.
void BeginPrintPage(DrawingSurface& surface, QPainter& painter, const PrintMode& page);
void EndPrintPage(DrawingSurface& surface);

} // namespace korvane
