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
void SetFirstPassPen(const DrawTarget& target, int pageWidth)
{
    if (target.map.page)
        target.canvas.SetPen(kGrey, pageWidth * target.map.u, PenMode::NotXor);
    else
        target.canvas.SetPen(kGrey, 1, PenMode::Xor);
}

void SetSecondPassPen(const DrawTarget& target, int pageWidth)
{
    if (target.map.page)
        target.canvas.SetPen(kBlack, pageWidth * target.map.u, PenMode::NotXor);
    else
        target.canvas.SetPenColour(kWhite);
}

struct Positions {
    GridPositions columns;
    GridPositions rows;
};

Positions PositionsOn(const DrawTarget& target)
{
    const CoordinateMap& map = target.map;
    return {GridPositionsAlong(target.mesh.N, map.x0, map.sx), GridPositionsAlong(target.mesh.N, map.y0, map.sy)};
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

void DrawDotGrid(const DrawTarget& target, const GridSettings& settings)
{
    Canvas& canvas = target.canvas;
    const auto [columns, rows] = PositionsOn(target);

    SetFirstPassPen(target, 5);
    DotsAt(canvas, columns.minor, rows.minor);
    DotsAt(canvas, columns.minor, rows.major);
    DotsAt(canvas, columns.major, rows.minor);

    // The second grey pass and the white passes leave major dots black and
    // their crossings grey on the screen.
    SetSecondPassPen(target, 4);
    DotsAt(canvas, columns.minor, rows.major);
    DotsAt(canvas, columns.major, rows.minor);

    if (settings.centreLines)
        DrawCentreLines(target);
}

void DrawLineGrid(const DrawTarget& target, const GridSettings& settings)
{
    Canvas& canvas = target.canvas;
    const CoordinateMap& map = target.map;
    const auto [columns, rows] = PositionsOn(target);
    const int width = MeshExtent(target.mesh.N, map.sx);
    const int height = MeshExtent(target.mesh.N, map.sy);

    SetFirstPassPen(target, 2);
    HorizontalLines(canvas, rows.minor, map.x0, width);
    VerticalLines(canvas, columns.minor, map.y0, height);
    HorizontalLines(canvas, rows.major, map.x0, width);
    VerticalLines(canvas, columns.major, map.y0, height);

    SetSecondPassPen(target, 1);
    HorizontalLines(canvas, rows.major, map.x0, width);
    VerticalLines(canvas, columns.major, map.y0, height);

    if (settings.centreLines)
        DrawCentreLines(target);
}

void DrawCentreLines(const DrawTarget& target)
{
    Canvas& canvas = target.canvas;
    const CoordinateMap& map = target.map;
    const int width = MeshExtent(target.mesh.N, map.sx);
    const int height = MeshExtent(target.mesh.N, map.sy);
    const int cx = width / 2;
    const int cy = height / 2;
    canvas.SetPen(kTeal, LineWidth(map, 1, 2), PenMode::NotXor);
    canvas.MoveTo(map.x0 + cx, map.y0);
    canvas.LineTo(map.x0 + cx, map.y0 + height);
    canvas.MoveTo(map.x0, map.y0 + cy);
    canvas.LineTo(map.x0 + width, map.y0 + cy);
}

namespace {

// The style's grid, drawn whether or not the grid is shown: in the
// exclusive-or modes drawing again is erasing.
void DrawGridInStyle(const DrawTarget& target, const GridSettings& settings, GridStyle style)
{
    if (style == GridStyle::Dots)
        DrawDotGrid(target, settings);
    else
        DrawLineGrid(target, settings);
}

} // namespace

void DrawCurrentGrid(const DrawTarget& target, const GridSettings& settings)
{
    if (settings.shown)
        DrawGridInStyle(target, settings, settings.style);
}

bool ChooseGridStyle(const DrawTarget& target, GridSettings& settings, GridStyle style)
{
    if (settings.style == style || !settings.shown)
        return false;
    DrawGridInStyle(target, settings, settings.style);
    DrawGridInStyle(target, settings, style);
    settings.style = style;
    return true;
}

void ToggleGridShown(const DrawTarget& target, GridSettings& settings)
{
    settings.shown = !settings.shown;
    DrawGridInStyle(target, settings, settings.style);
}

void ToggleCentreLines(const DrawTarget& target, GridSettings& settings)
{
    settings.centreLines = !settings.centreLines;
    if (settings.shown)
        DrawCentreLines(target);
}

} // namespace korvane
