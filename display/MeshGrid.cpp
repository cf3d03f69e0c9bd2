#include "MeshGrid.h"

#include "display/Colours.h"
#include "model/Numeric.h"

namespace korvane {

namespace {

// Products of a whole number and a single-precision pitch are exact in
// double precision, so no position depends on rounding.
int GridPixel(int origin, int units, float step)
{
    return Trunc(static_cast<double>(origin) + static_cast<double>(units) * static_cast<double>(step));
}

int MeshExtent(int N, float step)
{
    return Trunc(static_cast<double>(N) * static_cast<double>(step));
}

void DotsAt(Canvas& canvas, const std::vector<int>& columns, const std::vector<int>& rows)
{
    for (int y : rows)
        for (int x : columns)
            canvas.Dot(x, y);
}

void HorizontalLines(Canvas& canvas, const std::vector<int>& rows, int x0, int length)
{
    for (int y : rows) {
        canvas.MoveTo(x0, y);
        canvas.LineTo(x0 + length, y);
    }
}

void VerticalLines(Canvas& canvas, const std::vector<int>& columns, int y0, int length)
{
    for (int x : columns) {
        canvas.MoveTo(x, y0);
        canvas.LineTo(x, y0 + length);
    }
}

// Both grid styles draw in two passes. On the screen the first is grey in
// exclusive-or and the second white over the major lines; on a page, where
// nothing combines, they are grey and black at the page's own widths (in
// units of u).
void SetFirstPassPen(DrawingSurface& surface, int pageWidth)
{
    Canvas& canvas = CurrentCanvas(surface);
    if (surface.printMode.active)
        canvas.SetPen(kGrey, pageWidth * surface.printMode.u, PenMode::NotXor);
    else
        canvas.SetPen(kGrey, 1, PenMode::Xor);
}

void SetSecondPassPen(DrawingSurface& surface, int pageWidth)
{
    Canvas& canvas = CurrentCanvas(surface);
    if (surface.printMode.active)
        canvas.SetPen(kBlack, pageWidth * surface.printMode.u, PenMode::NotXor);
    else
        canvas.SetPenColour(kWhite);
}

} // namespace

int MinorGridStep(int N)
{
    return N == 200 || N == 300 ? 2 : 1;
}

GridPositions GridPositionsAlong(int N, int origin, float step)
{
    GridPositions positions;
    const int e = MinorGridStep(N);
    for (int a = 0; a <= N / e; ++a)
        positions.minor.push_back(GridPixel(origin, e * a, step));
    for (int a = 0; a <= N / 10; ++a)
        positions.major.push_back(GridPixel(origin, 10 * a, step));
    return positions;
}

void DrawDotGrid(DrawingSurface& surface, const MeshGeometry& g, const GridSettings& settings)
{
    Canvas& canvas = CurrentCanvas(surface);
    const MeshScale scale = CurrentScale(surface, g);
    const GridPositions columns = GridPositionsAlong(g.N, scale.x0, scale.sx);
    const GridPositions rows = GridPositionsAlong(g.N, scale.y0, scale.sy);

    SetFirstPassPen(surface, 5);
    DotsAt(canvas, columns.minor, rows.minor);
    DotsAt(canvas, columns.minor, rows.major);
    DotsAt(canvas, columns.major, rows.minor);

    // The second grey pass and the white passes leave major dots black and
    // their crossings grey on the screen.
    SetSecondPassPen(surface, 4);
    DotsAt(canvas, columns.minor, rows.major);
    DotsAt(canvas, columns.major, rows.minor);

    if (settings.centreLinesShown == 1)
        DrawCentreLines(surface, g);
}

void DrawLineGrid(DrawingSurface& surface, const MeshGeometry& g, const GridSettings& settings)
{
    Canvas& canvas = CurrentCanvas(surface);
    const MeshScale scale = CurrentScale(surface, g);
    const GridPositions columns = GridPositionsAlong(g.N, scale.x0, scale.sx);
    const GridPositions rows = GridPositionsAlong(g.N, scale.y0, scale.sy);
    const int width = MeshExtent(g.N, scale.sx);
    const int height = MeshExtent(g.N, scale.sy);

    SetFirstPassPen(surface, 2);
    HorizontalLines(canvas, rows.minor, scale.x0, width);
    VerticalLines(canvas, columns.minor, scale.y0, height);
    HorizontalLines(canvas, rows.major, scale.x0, width);
    VerticalLines(canvas, columns.major, scale.y0, height);

    SetSecondPassPen(surface, 1);
    HorizontalLines(canvas, rows.major, scale.x0, width);
    VerticalLines(canvas, columns.major, scale.y0, height);

    if (settings.centreLinesShown == 1)
        DrawCentreLines(surface, g);
}

void DrawCentreLines(DrawingSurface& surface, const MeshGeometry& g)
{
    Canvas& canvas = CurrentCanvas(surface);
    const MeshScale scale = CurrentScale(surface, g);
    const int width = MeshExtent(g.N, scale.sx);
    const int height = MeshExtent(g.N, scale.sy);
    const int cx = width / 2;
    const int cy = height / 2;
    const int left = scale.x0;
    const int top = scale.y0;
    canvas.SetPen(kTeal, PenWidthFor(surface, 1, 2), PenMode::NotXor);
    canvas.MoveTo(left + cx, top);
    canvas.LineTo(left + cx, top + height);
    canvas.MoveTo(left, top + cy);
    canvas.LineTo(left + width, top + cy);
}

namespace {

// Whichever style the settings name, drawn whether or not the grid is shown:
// in the exclusive-or modes drawing again is erasing.
void DrawGridInItsStyle(DrawingSurface& surface, const MeshGeometry& g, const GridSettings& settings)
{
    if (settings.gridDots == kGridDotsOn)
        DrawDotGrid(surface, g, settings);
    else if (settings.gridLines == kGridLinesOn)
        DrawLineGrid(surface, g, settings);
}

struct GridStyle {
    int GridSettings::*flag;
    int on;
    void (*draw)(DrawingSurface&, const MeshGeometry&, const GridSettings&);
};

const GridStyle kDotStyle{&GridSettings::gridDots, kGridDotsOn, DrawDotGrid};
const GridStyle kLineStyle{&GridSettings::gridLines, kGridLinesOn, DrawLineGrid};

// Erases the other style's grid when it is up, then draws the chosen one.
bool ChooseGridStyle(DrawingSurface& surface, const MeshGeometry& g, GridSettings& settings,
                     const GridStyle& chosen, const GridStyle& other)
{
    if (settings.*chosen.flag == chosen.on || !GridIsShown(settings))
        return false;
    if (settings.*other.flag == other.on)
        other.draw(surface, g, settings);
    chosen.draw(surface, g, settings);
    SaveDrawingArea(surface, g);
    settings.*chosen.flag = chosen.on;
    settings.*other.flag = 0;
    return true;
}

} // namespace

void DrawCurrentGrid(DrawingSurface& surface, const MeshGeometry& g, const GridSettings& settings)
{
    if (GridIsShown(settings))
        DrawGridInItsStyle(surface, g, settings);
}

bool ChooseDotGrid(DrawingSurface& surface, const MeshGeometry& g, GridSettings& settings)
{
    return ChooseGridStyle(surface, g, settings, kDotStyle, kLineStyle);
}

bool ChooseLineGrid(DrawingSurface& surface, const MeshGeometry& g, GridSettings& settings)
{
    return ChooseGridStyle(surface, g, settings, kLineStyle, kDotStyle);
}

void ToggleGridShown(DrawingSurface& surface, const MeshGeometry& g, GridSettings& settings)
{
    settings.gridShown = GridIsShown(settings) ? 0 : kGridShownOn;
    DrawGridInItsStyle(surface, g, settings);
    SaveDrawingArea(surface, g);
}

void ToggleCentreLines(DrawingSurface& surface, const MeshGeometry& g, GridSettings& settings)
{
    settings.centreLinesShown = settings.centreLinesShown == 1 ? 0 : 1;
    if (GridIsShown(settings))
        DrawCentreLines(surface, g);
    SaveDrawingArea(surface, g);
}

} // namespace korvane
