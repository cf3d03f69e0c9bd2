#include "ObjectFigures.h"

#include "display/Colours.h"
#include "display/MeshGrid.h"
#include "model/Numeric.h"

#include <algorithm>

namespace korvane {

namespace {

// Object coordinates are screen pixels; a page scales them by k from its
// margin.
int ObjectPixel(const DrawingSurface& surface, float v)
{
    if (surface.printMode.active)
        return Trunc(static_cast<double>(v) * surface.printMode.k) + surface.printMode.M;
    return Trunc(v);
}

// The centre of a symbol on the current surface, before truncation.
double ObjectPosition(const DrawingSurface& surface, float v)
{
    if (surface.printMode.active)
        return static_cast<double>(v) * surface.printMode.k + surface.printMode.M;
    return v;
}

void Line(Canvas& canvas, int x1, int y1, int x2, int y2)
{
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
}

// Symbol sizes scale with N so that they keep their size in pixels at every
// mesh size.
float SymbolScale(int N, double per, double factor, float step)
{
    const float ratio = static_cast<float>(static_cast<double>(N) / per);
    return static_cast<float>(factor * static_cast<double>(ratio) * static_cast<double>(step));
}

void DrawWireCircle(DrawingSurface& surface, const MeshGeometry& g, PointF at)
{
    Canvas& canvas = CurrentCanvas(surface);
    const MeshScale scale = CurrentScale(surface, g);
    const double rw = SymbolScale(g.N, 76.0, 0.8, scale.sx);
    const double x = ObjectPosition(surface, at.x);
    const double y = ObjectPosition(surface, at.y);
    canvas.SetBrushStyle(BrushStyle::Clear);
    canvas.Ellipse(Trunc(x - rw), Trunc(y - rw), Trunc(x + rw), Trunc(y + rw));
}

void DrawWireMark(DrawingSurface& surface, const MeshGeometry& g, std::span<const float> wire)
{
    Canvas& canvas = CurrentCanvas(surface);
    const MeshScale scale = CurrentScale(surface, g);
    const double x = ObjectPosition(surface, wire[0]);
    const double y = ObjectPosition(surface, wire[1]);
    if (wire[kWireStrengthSlot] >= 0) {
        const int X = ObjectPixel(surface, wire[0]);
        const int Y = ObjectPixel(surface, wire[1]);
        Line(canvas, X - 1, Y - 1, X, Y);
        return;
    }
    const double aw = SymbolScale(g.N, 75.0, 0.55, scale.sx);
    const double awv = SymbolScale(g.N, 75.0, 0.55, scale.sy);
    Line(canvas, Trunc(x + aw) - 1, Trunc(y) - 1, Trunc(x - aw) - 1, Trunc(y) - 1);
    Line(canvas, Trunc(x) - 1, Trunc(y + awv) - 1, Trunc(x) - 1, Trunc(y - awv) - 1);
}

void DrawFigure(DrawingSurface& surface, const MeshGeometry& g, ObjectKind kind, std::span<const float> record)
{
    if (IsRectangleKind(kind))
        DrawQuad(surface, CornersOf(record));
    else if (IsCircleKind(kind))
        DrawCircles(surface, record);
    else
        DrawWire(surface, g, record);
}

// The record named by the selection, if the selection names one that exists.
std::optional<ObjectKind> SelectedKind(const ObjectTables& tables, const Selection& selection)
{
    if (!selection.selected)
        return std::nullopt;
    const auto kind = KindFromCode(selection.kind);
    if (!kind)
        return std::nullopt;
    const int length = RecordLength(*kind);
    if (selection.index < 0 || selection.index % length != 0 || selection.index + length > tables[*kind].count)
        return std::nullopt;
    return kind;
}

int ObjectPenWidth(const DrawingSurface& surface)
{
    return PenWidthFor(surface, 2, 8);
}

using PenSetter = void (*)(DrawingSurface&);

// Redraws a figure drawn with one pen in another. The pens draw in an
// exclusive-or mode, so drawing the figure again with the old pen takes it
// away; then it is drawn with the new. A wire's circle and mark are changed
// one after the other.
void ChangeFigurePen(DrawingSurface& surface, const MeshGeometry& g, ObjectKind kind,
                     std::span<const float> record, PenSetter from, PenSetter to)
{
    if (kind == ObjectKind::Wire) {
        from(surface);
        DrawWireCircle(surface, g, {record[0], record[1]});
        to(surface);
        DrawWireCircle(surface, g, {record[0], record[1]});
        from(surface);
        DrawWireMark(surface, g, record);
        to(surface);
        DrawWireMark(surface, g, record);
        return;
    }
    from(surface);
    DrawFigure(surface, g, kind, record);
    to(surface);
    DrawFigure(surface, g, kind, record);
}

} // namespace

void SetUnselectedPen(DrawingSurface& surface)
{
    CurrentCanvas(surface).SetPen(kGreen, ObjectPenWidth(surface), PenMode::NotXor);
}

void SetSelectedPen(DrawingSurface& surface)
{
    CurrentCanvas(surface).SetPen(kRed, ObjectPenWidth(surface), PenMode::NotXor);
}

void SetRubberBandPen(DrawingSurface& surface)
{
    CurrentCanvas(surface).SetPen(kBlack, 1, PenMode::NotXor);
}

void DrawQuad(DrawingSurface& surface, const Quad& corners)
{
    Canvas& canvas = CurrentCanvas(surface);
    std::array<int, 4> xs{};
    std::array<int, 4> ys{};
    for (int i = 0; i < 4; ++i) {
        xs[i] = ObjectPixel(surface, corners[i].x);
        ys[i] = ObjectPixel(surface, corners[i].y);
    }
    for (int i = 0; i < 4; ++i)
        Line(canvas, xs[i], ys[i], xs[(i + 1) % 4], ys[(i + 1) % 4]);
}

void DrawCircles(DrawingSurface& surface, std::span<const float> record)
{
    Canvas& canvas = CurrentCanvas(surface);
    canvas.SetBrushStyle(BrushStyle::Clear);
    const double cx = record[0];
    const double cy = record[1];
    for (const double r : {static_cast<double>(record[2]), static_cast<double>(record[3])}) {
        if (surface.printMode.active) {
            const double k = surface.printMode.k;
            const int M = surface.printMode.M;
            canvas.Ellipse(Trunc((cx - r) * k) + M, Trunc((cy - r) * k) + M, Trunc((cx + r) * k) + M,
                           Trunc((cy + r) * k) + M);
        } else {
            canvas.Ellipse(Trunc(cx - r), Trunc(cy - r), Trunc(cx + r), Trunc(cy + r));
        }
    }
}

void DrawWire(DrawingSurface& surface, const MeshGeometry& g, std::span<const float> wire,
              std::optional<PointF> circleAt)
{
    DrawWireCircle(surface, g, circleAt.value_or(PointF{wire[0], wire[1]}));
    DrawWireMark(surface, g, wire);
}

void DrawPoleMarks(DrawingSurface& surface, const MeshGeometry& g, const Quad& p)
{
    Canvas& canvas = CurrentCanvas(surface);
    const CanvasPen kept = canvas.Pen();
    canvas.SetPen(surface.printMode.active ? kGrey : kSilver, ObjectPenWidth(surface), PenMode::NotXor);

    const MeshScale scale = CurrentScale(surface, g);
    const float c = static_cast<float>(static_cast<double>(g.N) / 75.0);
    const double a = static_cast<float>(static_cast<double>(c) * scale.sx);
    const double b = static_cast<float>(static_cast<double>(c) * scale.sy);
    auto midpoint = [&](PointF u, PointF v) {
        float mx = static_cast<float>((static_cast<double>(u.x) + v.x) / 2.0);
        float my = static_cast<float>((static_cast<double>(u.y) + v.y) / 2.0);
        if (surface.printMode.active) {
            mx = static_cast<float>(static_cast<double>(mx) * surface.printMode.k + surface.printMode.M);
            my = static_cast<float>(static_cast<double>(my) * surface.printMode.k + surface.printMode.M);
        }
        return std::pair<double, double>(mx, my);
    };

    // N on the first edge: two uprights joined by a diagonal.
    {
        const auto [mx, my] = midpoint(p[0], p[1]);
        Line(canvas, Trunc(mx - 0.7 * a), Trunc(my + 0.75 * b), Trunc(mx - 0.7 * a), Trunc(my - 0.75 * b));
        Line(canvas, Trunc(mx - 0.46 * a), Trunc(my - 0.75 * b), Trunc(mx + 0.46 * a), Trunc(my + 0.75 * b));
        Line(canvas, Trunc(mx + 0.7 * a), Trunc(my + 0.75 * b), Trunc(mx + 0.7 * a), Trunc(my - 0.75 * b));
    }
    // S on the opposite edge: two bowls.
    {
        const auto [mx, my] = midpoint(p[2], p[3]);
        const double upper = static_cast<float>(my - 0.375 * b);
        canvas.Arc(Trunc(mx - 0.51 * a), Trunc(upper - 0.375 * b), Trunc(mx + 0.51 * a), Trunc(upper + 0.375 * b),
                   Trunc(mx + 0.51 * a), Trunc(my - 0.5625 * b), Trunc(mx + 0.107 * a), Trunc(my));
        const double lower = static_cast<float>(my + 0.55 * b);
        canvas.Arc(Trunc(mx - 0.51 * a), Trunc(lower - 0.55 * b), Trunc(mx + 0.51 * a), Trunc(lower + 0.55 * b),
                   Trunc(mx - 0.51 * a), Trunc(my + 0.75 * b), Trunc(mx + 0.107 * a), Trunc(my));
    }
    canvas.SetPen(kept);
}

void RedrawModel(DrawingSurface& surface, const MeshGeometry& g, const ModelScene& scene,
                 std::span<float> workingRecord)
{
    DrawCurrentGrid(surface, g, scene.grid);
    SetUnselectedPen(surface);
    const ObjectTables& tables = scene.tables;
    ForEachRecord(tables, ObjectKind::RectDomain,
                  [&](int, std::span<const float> record) { DrawQuad(surface, CornersOf(record)); });
    for (const ObjectKind kind : {ObjectKind::Magnet, ObjectKind::Coil}) {
        ForEachRecord(tables, kind, [&](int, std::span<const float> record) {
            const Quad corners = CornersOf(record);
            DrawQuad(surface, corners);
            DrawPoleMarks(surface, g, corners);
        });
    }
    for (const ObjectKind kind : {ObjectKind::Solenoid, ObjectKind::CircDomain})
        ForEachRecord(tables, kind, [&](int, std::span<const float> record) { DrawCircles(surface, record); });
    ForEachRecord(tables, ObjectKind::Wire, [&](int, std::span<const float> record) {
        SetUnselectedPen(surface);
        DrawWire(surface, g, record);
    });

    if (const auto kind = SelectedKind(tables, scene.selection)) {
        const auto record = RecordAt(tables, *kind, scene.selection.index);
        if (!workingRecord.empty())
            std::copy_n(record.begin(), std::min(record.size(), workingRecord.size()), workingRecord.begin());
        HighlightSelected(surface, g, *kind, record);
    }
    SaveDrawingArea(surface, g);
}

void HighlightSelected(DrawingSurface& surface, const MeshGeometry& g, ObjectKind kind,
                       std::span<const float> record)
{
    ChangeFigurePen(surface, g, kind, record, SetUnselectedPen, SetSelectedPen);
}

void UnhighlightSelected(DrawingSurface& surface, const MeshGeometry& g, Selection& selection,
                         std::span<const float> record)
{
    if (const auto kind = KindFromCode(selection.kind))
        ChangeFigurePen(surface, g, *kind, record, SetSelectedPen, SetUnselectedPen);
    selection.selected = 0;
}

void EraseSelected(DrawingSurface& surface, const MeshGeometry& g, Selection& selection,
                   std::span<const float> record)
{
    if (const auto kind = KindFromCode(selection.kind)) {
        SetSelectedPen(surface);
        DrawFigure(surface, g, *kind, record);
        if (*kind == ObjectKind::Magnet || *kind == ObjectKind::Coil)
            DrawPoleMarks(surface, g, CornersOf(record));
    }
    selection.selected = 0;
    SaveDrawingArea(surface, g);
}

void DrawSelectedQuad(DrawingSurface& surface, std::span<const float> record)
{
    Canvas& canvas = CurrentCanvas(surface);
    canvas.SetPenColour(kRed);
    canvas.SetPenWidth(ObjectPenWidth(surface));
    DrawQuad(surface, CornersOf(record));
}

} // namespace korvane
