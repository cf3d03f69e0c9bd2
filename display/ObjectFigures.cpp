/*
 * Draws the model's objects (rectangles from their four corners, circle pairs and wire symbols),
 * the N and S marks on poled objects, and arrows, dots and crosses that show which way current
 * flows. The object pens draw in a not-exclusive-or mode, so drawing a figure a second time with
 * the same pen takes it away. Highlighting and erasing rely on this: each assumes the figure is on
 * the picture in a known pen. RedrawModel draws the grid, every kind in kDrawOrder with the
 * unselected pen, and then switches the selected record to the red pen. Current marks are drawn in
 * copy mode, so drawing them again does not remove them.
 */
#include "ObjectFigures.h"

#include "display/Colours.h"
#include "display/MeshGrid.h"
#include "model/Numeric.h"

#include <algorithm>
#include <cmath>

namespace korvane {

namespace {

// Symbol sizes scale with N so that they keep their size in pixels at every
// mesh size.
float SymbolScale(int N, double per, double factor, float step)
{
    // The ratio is rounded to single precision before it is multiplied. For example, N = 150, per
    // = 75, factor 0.55 and step 2 give a ratio of 2 and a size of 2.2 pixels.
    const float ratio = static_cast<float>(static_cast<double>(N) / per);
    return static_cast<float>(factor * static_cast<double>(ratio) * static_cast<double>(step));
}

int ObjectPenWidth(const DrawTarget& target)
{
    return LineWidth(target.map, 2, 8);
}

using PenSetter = void (*)(const DrawTarget&);

// Redraws a figure drawn with one pen in another. The pens draw in an
// exclusive-or mode, so drawing the figure again with the old pen takes it
// away; then it is drawn with the new. A wire's circle and mark are changed
// one after the other.
void ChangeFigurePen(const DrawTarget& target, ObjectKind kind, std::span<const float> record, PenSetter from,
                     PenSetter to)
{
    // The circle and the mark are each removed with the old pen and redrawn with the new one, and
    // the pen is set again before every part.
    if (Traits(kind).shape == ShapeFamily::Wire) {
        from(target);
        DrawWireCircle(target, {record[0], record[1]});
        to(target);
        DrawWireCircle(target, {record[0], record[1]});
        from(target);
        DrawWireMark(target, record);
        to(target);
        DrawWireMark(target, record);
        return;
    }
    from(target);
    DrawFigure(target, kind, record);
    to(target);
    DrawFigure(target, kind, record);
}

} // namespace

void SetUnselectedPen(const DrawTarget& target)
{
    target.canvas.SetPen(kGreen, ObjectPenWidth(target), PenMode::NotXor);
}

void SetSelectedPen(const DrawTarget& target)
{
    target.canvas.SetPen(kRed, ObjectPenWidth(target), PenMode::NotXor);
}

void SetRubberBandPen(const DrawTarget& target)
{
    target.canvas.SetPen(kBlack, 1, PenMode::NotXor);
}

void DrawQuad(const DrawTarget& target, const Quad& corners)
{
    // Each corner is mapped to a pixel once, so the two edges that meet at a corner share the same
    // endpoint exactly. The modulo closes the outline from corner 3 back to corner 0.
    std::array<int, 4> xs{};
    std::array<int, 4> ys{};
    for (int i = 0; i < 4; ++i) {
        xs[i] = ObjectPixel(target.map, corners[i].x);
        ys[i] = ObjectPixel(target.map, corners[i].y);
    }
    for (int i = 0; i < 4; ++i)
        Line(target.canvas, xs[i], ys[i], xs[(i + 1) % 4], ys[(i + 1) % 4]);
}

void DrawCircles(const DrawTarget& target, std::span<const float> record)
{
    Canvas& canvas = target.canvas;
    // With a clear brush only the outlines are drawn, and nothing inside the circles is painted
    // over.
    canvas.SetBrushStyle(BrushStyle::Clear);
    const double cx = record[0];
    const double cy = record[1];
    const double k = target.map.k;
    const int M = target.map.M;
    // Both radii share the centre in slots 0 and 1. Each radius gives a bounding box of Trunc((c ±
    // r)·k) + M. For example, cx = 10, r = 2, k = 3 and M = 5 give a left edge of 29 and a right
    // edge of 41.
    for (const double r : {static_cast<double>(record[2]), static_cast<double>(record[3])})
        canvas.Ellipse(Trunc((cx - r) * k) + M, Trunc((cy - r) * k) + M, Trunc((cx + r) * k) + M,
                       Trunc((cy + r) * k) + M);
}

void DrawWireCircle(const DrawTarget& target, PointF at)
{
    // The radius is scaled along x only and is used for both axes, so the symbol stays a circle
    // even when sx and sy differ.
    const double rw = SymbolScale(target.mesh.N, 76.0, 0.8, target.map.sx);
    const double x = ObjectPosition(target.map, at.x);
    const double y = ObjectPosition(target.map, at.y);
    target.canvas.SetBrushStyle(BrushStyle::Clear);
    target.canvas.Ellipse(Trunc(x - rw), Trunc(y - rw), Trunc(x + rw), Trunc(y + rw));
}

void DrawWireMark(const DrawTarget& target, std::span<const float> wire)
{
    Canvas& canvas = target.canvas;
    const double x = ObjectPosition(target.map, wire[0]);
    const double y = ObjectPosition(target.map, wire[1]);
    // A strength of zero or more draws a single short line ending at the wire's pixel, which is a
    // dot. A negative strength draws a cross whose arms are scaled by sx and sy and moved up and
    // left by one pixel.
    if (wire[kWireStrengthSlot] >= 0) {
        const int X = ObjectPixel(target.map, wire[0]);
        const int Y = ObjectPixel(target.map, wire[1]);
        Line(canvas, X - 1, Y - 1, X, Y);
        return;
    }
    const double aw = SymbolScale(target.mesh.N, 75.0, 0.55, target.map.sx);
    const double awv = SymbolScale(target.mesh.N, 75.0, 0.55, target.map.sy);
    Line(canvas, Trunc(x + aw) - 1, Trunc(y) - 1, Trunc(x - aw) - 1, Trunc(y) - 1);
    Line(canvas, Trunc(x) - 1, Trunc(y + awv) - 1, Trunc(x) - 1, Trunc(y - awv) - 1);
}

void DrawWire(const DrawTarget& target, std::span<const float> wire, std::optional<PointF> circleAt)
{
    // The circle can be placed apart from the mark when circleAt is given. Otherwise both use the
    // record's point.
    DrawWireCircle(target, circleAt.value_or(PointF{wire[0], wire[1]}));
    DrawWireMark(target, wire);
}

void DrawFigure(const DrawTarget& target, ObjectKind kind, std::span<const float> record)
{
    switch (Traits(kind).shape) {
    case ShapeFamily::Rectangle:
        DrawQuad(target, CornersOf(record));
        break;
    case ShapeFamily::Circle:
        DrawCircles(target, record);
        break;
    case ShapeFamily::Wire:
        DrawWire(target, record);
        break;
    }
}

void DrawPoleMarks(const DrawTarget& target, const Quad& p)
{
    Canvas& canvas = target.canvas;
    const CoordinateMap& map = target.map;
    // The caller's pen is saved and put back at the end, so figures drawn after the letters still
    // use the object pen.
    const CanvasPen kept = canvas.Pen();
    canvas.SetPen(map.page ? kGrey : kSilver, ObjectPenWidth(target), PenMode::NotXor);

    // The letter's half-sizes in pixels are c times the pitch. For example, N = 150 and sx = 2
    // give c = 2 and a = 4, so the uprights of the N stand 2.8 pixels either side of the edge
    // midpoint.
    const float c = static_cast<float>(static_cast<double>(target.mesh.N) / 75.0);
    const double a = static_cast<float>(static_cast<double>(c) * map.sx);
    const double b = static_cast<float>(static_cast<double>(c) * map.sy);
    auto midpoint = [&](PointF u, PointF v) {
        const float mx = static_cast<float>((static_cast<double>(u.x) + v.x) / 2.0);
        const float my = static_cast<float>((static_cast<double>(u.y) + v.y) / 2.0);
        return std::pair<double, double>(static_cast<float>(ObjectPosition(map, mx)),
                                         static_cast<float>(ObjectPosition(map, my)));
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
        // The upper bowl's box reaches from my − 0.75b down to my. The lower box reaches from my
        // down to my + 1.1b. The two arcs meet at the midpoint's row.
        const double upper = static_cast<float>(my - 0.375 * b);
        canvas.Arc(Trunc(mx - 0.51 * a), Trunc(upper - 0.375 * b), Trunc(mx + 0.51 * a), Trunc(upper + 0.375 * b),
                   Trunc(mx + 0.51 * a), Trunc(my - 0.5625 * b), Trunc(mx + 0.107 * a), Trunc(my));
        const double lower = static_cast<float>(my + 0.55 * b);
        canvas.Arc(Trunc(mx - 0.51 * a), Trunc(lower - 0.55 * b), Trunc(mx + 0.51 * a), Trunc(lower + 0.55 * b),
                   Trunc(mx - 0.51 * a), Trunc(my + 0.75 * b), Trunc(mx + 0.107 * a), Trunc(my));
    }
    canvas.SetPen(kept);
}

std::vector<CurrentMark> CurrentMarks(const ObjectTables& tables)
{
    std::vector<CurrentMark> marks;
    // A coil whose strength is zero gets no marks. North is the midpoint of corners 0–1 and south
    // the midpoint of corners 2–3. The marks sit at the midpoints of the two remaining sides.
    ForEachRecord(tables, ObjectKind::Coil, [&](int, std::span<const float> r) {
        if (r[kStrengthSlot] == 0)
            return;
        const Quad c = CornersOf(r);
        auto mid = [](PointF a, PointF b) { return PointF{(a.x + b.x) / 2, (a.y + b.y) / 2}; };
        const PointF north = mid(c[0], c[1]), south = mid(c[2], c[3]);
        const double cx = (static_cast<double>(north.x) + south.x) / 2, cy = (static_cast<double>(north.y) + south.y) / 2;
        // The magnetisation, south to north, with y turned up the screen.
        const double mx = north.x - south.x, my = -(static_cast<double>(north.y) - south.y);
        for (const PointF side : {mid(c[1], c[2]), mid(c[3], c[0])}) {
            const double nx = side.x - cx, ny = -(side.y - cy); // outward, y up
            const double length = std::hypot(nx, ny);
            // A side midpoint that lies on the centre has no outward direction, so it is skipped
            // instead of dividing by zero.
            if (length == 0)
                continue;
            // The surface current M × n: out of the drawing when positive.
            const double out = mx * ny - my * nx;
            // The stored direction, (−nx, ny) over the length, is the inward unit vector in screen
            // coordinates, where y points down.
            marks.push_back({out > 0 ? CurrentMark::Out : CurrentMark::In, side, -nx / length, ny / length});
        }
    });
    // A wire's own symbol has a cross for Down already; its dot for Up is a
    // single pixel, and gets a mark that can be seen.
    ForEachRecord(tables, ObjectKind::Wire, [&](int, std::span<const float> r) {
        // Only a strictly positive wire strength gets an Out mark; zero and negative strengths get
        // none.
        if (r[kWireStrengthSlot] > 0)
            marks.push_back({CurrentMark::Out, {r[0], r[1]}});
    });
    ForEachRecord(tables, ObjectKind::Solenoid, [&](int, std::span<const float> r) {
        if (r[kStrengthSlot] == 0)
            return;
        // The two arrows sit above and below the centre by the mean of slots 2 and 3. The top
        // arrow points the way the strength's sign gives, and the bottom arrow points the opposite
        // way.
        const float middle = (r[2] + r[3]) / 2;
        const double way = r[kStrengthSlot] > 0 ? 1.0 : -1.0; // clockwise: right along the top
        marks.push_back({CurrentMark::Around, {r[0], r[1] - middle}, way, 0});
        marks.push_back({CurrentMark::Around, {r[0], r[1] + middle}, -way, 0});
    });
    return marks;
}

void DrawCurrentMarks(const DrawTarget& target, const ObjectTables& tables)
{
    Canvas& canvas = target.canvas;
    const CoordinateMap& map = target.map;
    const int width = ObjectPenWidth(target);
    // A wire's symbol, never smaller than a few pixels on the screen.
    const double radius = std::max<double>(SymbolScale(target.mesh.N, 76.0, 0.8, map.sx), map.page ? 0.0 : 5.0);
    canvas.SetPen(kGreen, width, PenMode::Copy);
    for (const CurrentMark& mark : CurrentMarks(tables)) {
        double x = ObjectPosition(map, mark.at.x), y = ObjectPosition(map, mark.at.y);
        if (mark.kind == CurrentMark::Around) {
            // The tip is half a radius ahead of the mark's point. The two strokes go back from the
            // tip at ±0.5 rad from the direction, each 1.6 radii long.
            const double length = 1.6 * radius, cs = std::cos(0.5), sn = std::sin(0.5);
            for (const double side : {1.0, -1.0}) {
                canvas.MoveTo(Trunc(x + mark.dx * radius / 2), Trunc(y + mark.dy * radius / 2));
                canvas.LineTo(Trunc(x + mark.dx * radius / 2 - (mark.dx * cs - side * mark.dy * sn) * length),
                              Trunc(y + mark.dy * radius / 2 - (mark.dy * cs + side * mark.dx * sn) * length));
            }
            continue;
        }
        // A coil's mark sits inside it against the side, clear of the outline.
        x += mark.dx * (radius + width);
        y += mark.dy * (radius + width);
        // The brush is set to clear on every pass, because an earlier Out mark leaves the solid
        // brush set.
        canvas.SetBrushStyle(BrushStyle::Clear);
        canvas.Ellipse(Trunc(x - radius), Trunc(y - radius), Trunc(x + radius), Trunc(y + radius));
        if (mark.kind == CurrentMark::Out) {
            // The filled dot is a third of the radius, and never less than 1.5 pixels. The +1 on
            // the right and bottom edges keeps small dots from shrinking to nothing.
            const double dot = std::max(radius / 3, 1.5);
            canvas.SetBrush(kGreen, BrushStyle::Solid);
            canvas.Ellipse(Trunc(x - dot), Trunc(y - dot), Trunc(x + dot) + 1, Trunc(y + dot) + 1);
        } else {
            const double arm = 0.7 * radius;
            Line(canvas, Trunc(x - arm), Trunc(y - arm), Trunc(x + arm), Trunc(y + arm));
            Line(canvas, Trunc(x - arm), Trunc(y + arm), Trunc(x + arm), Trunc(y - arm));
        }
    }
}

void RedrawModel(const DrawTarget& target, const ModelScene& scene)
{
    // The order matters. The highlight below first erases the record with the unselected pen, so
    // the record must already be drawn with that pen.
    DrawCurrentGrid(target, scene.grid);
    SetUnselectedPen(target);
    for (const ObjectKind kind : kDrawOrder) {
        ForEachRecord(scene.tables, kind, [&](int, std::span<const float> record) {
            // A wire symbol mixes a clear circle with its mark; each starts
            // from the object pen.
            if (Traits(kind).shape == ShapeFamily::Wire)
                SetUnselectedPen(target);
            DrawFigure(target, kind, record);
            if (Traits(kind).hasPoles)
                DrawPoleMarks(target, CornersOf(record));
        });
    }
    if (const auto kind = SelectedKind(scene.tables, scene.selection))
        HighlightSelected(target, *kind, RecordAt(scene.tables, *kind, scene.selection.index));
}

void HighlightSelected(const DrawTarget& target, ObjectKind kind, std::span<const float> record)
{
    ChangeFigurePen(target, kind, record, SetUnselectedPen, SetSelectedPen);
}

void UnhighlightSelected(const DrawTarget& target, ObjectKind kind, std::span<const float> record)
{
    ChangeFigurePen(target, kind, record, SetSelectedPen, SetUnselectedPen);
}

void EraseSelected(const DrawTarget& target, ObjectKind kind, std::span<const float> record)
{
    // The figure is assumed to be shown in the red pen, and drawing it again takes it away.
    // DrawPoleMarks sets its own pen, so drawing it again removes the letters it drew before.
    SetSelectedPen(target);
    DrawFigure(target, kind, record);
    if (Traits(kind).hasPoles)
        DrawPoleMarks(target, CornersOf(record));
}

void DrawSelectedQuad(const DrawTarget& target, std::span<const float> record)
{
    // Only the colour and width change here. The mode is whichever one the canvas last had.
    target.canvas.SetPenColour(kRed);
    target.canvas.SetPenWidth(ObjectPenWidth(target));
    DrawQuad(target, CornersOf(record));
}

} // namespace korvane
