/*
 * Creates and clears the screen picture and keeps its off-screen copy. The drawing area is S×S,
 * and the backing bitmap and plot snapshot are (S+L)×S, all white. Saving copies the area into the
 * backing bitmap, and restoring draws it back at (0, 0).
 */
#include "DrawingSurface.h"

#include "display/Colours.h"

#include <QPainter>

namespace korvane {

namespace {
QImage WhiteImage(int width, int height)
{
    // A negative size becomes zero, so the image is null and saving and restoring then skip it.
    QImage image(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
    image.fill(0xFFFFFFFFu);
    return image;
}
} // namespace

void CreateDrawingSurface(DrawingSurface& surface, const MeshGeometry& g)
{
    surface.area.CreateImage(g.S, g.S);
    surface.plotSnapshot = WhiteImage(g.S + g.L, g.S);
    CreateBackingBitmap(surface, g);
}

void CreateBackingBitmap(DrawingSurface& surface, const MeshGeometry& g)
{
    surface.backingBitmap = WhiteImage(g.S + g.L, g.S);
}

DrawTarget ScreenTarget(DrawingSurface& surface, const MeshGeometry& g)
{
    return DrawTarget{surface.area, g, ScreenMap(g)};
}

void ClearDrawingArea(const DrawTarget& target)
{
    Canvas& canvas = target.canvas;
    canvas.SetBrush(kWhite, BrushStyle::Solid);
    canvas.SetPen(kBlack, 1, PenMode::Black);
    const CoordinateMap& map = target.map;
    canvas.FillRect(map.left, map.top, map.right, map.bottom);
}

void SaveDrawingArea(DrawingSurface& surface, const MeshGeometry& g)
{
    if (surface.backingBitmap.isNull())
        return;
    QPainter p(&surface.backingBitmap);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    const QRect rect(0, 0, g.S + g.L, g.S);
    // The source is cut to the S×S area, so the bitmap's right L columns keep whatever they held.
    p.drawImage(rect.topLeft(), surface.area.Image(), rect.intersected(surface.area.Image().rect()));
}

void RestoreDrawingArea(DrawingSurface& surface)
{
    if (surface.backingBitmap.isNull())
        return;
    surface.area.DrawImage(0, 0, surface.backingBitmap);
}

} // namespace korvane
