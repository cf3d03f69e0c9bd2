#include "DrawingSurface.h"

#include "display/Colours.h"

#include <QPainter>

namespace korvane {

namespace {
QImage WhiteImage(int width, int height)
{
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

Canvas& CurrentCanvas(DrawingSurface& surface)
{
    return surface.printMode.active ? surface.printer : surface.area;
}

MeshScale CurrentScale(const DrawingSurface& surface, const MeshGeometry& g)
{
    if (surface.printMode.active)
        return {surface.printMode.left, surface.printMode.top, surface.printMode.sx, surface.printMode.sy};
    return {g.x0, g.y0, g.sx, g.sy};
}

int PenWidthFor(const DrawingSurface& surface, int screenWidth, int printUnits)
{
    return surface.printMode.active ? printUnits * surface.printMode.u : screenWidth;
}

void ClearDrawingArea(DrawingSurface& surface, const MeshGeometry& g)
{
    Canvas& canvas = CurrentCanvas(surface);
    canvas.SetBrush(kWhite, BrushStyle::Solid);
    canvas.SetPen(kBlack, 1, PenMode::Black);
    if (surface.printMode.active) {
        const PrintMode& page = surface.printMode;
        canvas.FillRect(page.left, page.top, page.right, page.bottom);
    } else {
        canvas.FillRect(0, 0, g.S, g.S);
    }
}

void SaveDrawingArea(DrawingSurface& surface, const MeshGeometry& g)
{
    // A page is never saved: the screen picture stays the one to restore.
    if (surface.printMode.active || surface.backingBitmap.isNull())
        return;
    QPainter p(&surface.backingBitmap);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    const QRect rect(0, 0, g.S + g.L, g.S);
    p.drawImage(rect.topLeft(), surface.area.Image(), rect.intersected(surface.area.Image().rect()));
}

void RestoreDrawingArea(DrawingSurface& surface)
{
    if (surface.backingBitmap.isNull())
        return;
    surface.area.DrawImage(0, 0, surface.backingBitmap);
}

PrintMode PreparePrintPage(int pageWidth, int pageHeight, int dotsPerInch, bool landscape, const MeshGeometry& g)
{
    PrintMode page;
    page.active = true;
    page.u = dotsPerInch / 300;
    page.M = pageWidth / 16;
    page.left = page.M;
    page.top = page.M;
    page.right = pageWidth - page.M;
    page.bottom = pageHeight - page.M;
    if (landscape)
        page.right = page.bottom;
    else
        page.bottom = page.right;
    page.sx = static_cast<float>(page.right - page.left) / static_cast<float>(g.N + 1);
    page.sy = static_cast<float>(page.bottom - page.top) / static_cast<float>(g.N + 1);
    page.k = g.sx != 0 ? page.sx / g.sx : 0.0f;
    return page;
}

void BeginPrintPage(DrawingSurface& surface, QPainter& painter, const PrintMode& page)
{
    surface.printMode = page;
    surface.printMode.active = true;
    surface.printer.AttachPainter(&painter);
}

void EndPrintPage(DrawingSurface& surface)
{
    surface.printer.AttachPainter(nullptr);
    surface.printMode.active = false;
}

} // namespace korvane
