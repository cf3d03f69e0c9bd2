#pragma once

#include "display/CoordinateMap.h"
#include "display/ViewSettings.h"
#include "model/ObjectGeometry.h"
#include "model/ObjectKind.h"
#include "model/ObjectTables.h"
#include "model/Selection.h"

#include <optional>
#include <span>
#include <vector>

namespace korvane {

// What a full redraw paints: the grid settings, the tables and the selection.
struct ModelScene {
    const GridSettings& grid;
    const ObjectTables& tables;
    const Selection& selection;
};

// Pen of the two looks of an object and of the pole letters; the rubber-band
// pen is for the editing figures.
void SetUnselectedPen(const DrawTarget& target);
void SetSelectedPen(const DrawTarget& target);
void SetRubberBandPen(const DrawTarget& target);

// The single figures, drawn with the current pen of the target.
void DrawQuad(const DrawTarget& target, const Quad& corners);
void DrawCircles(const DrawTarget& target, std::span<const float> record);
// Wire circle and its direction mark (a dot for Up, an upright cross for
// Down). `circleAt` moves only the circle: the preview at the pointer while
// the wire command waits for its click.
void DrawWire(const DrawTarget& target, std::span<const float> wire, std::optional<PointF> circleAt = std::nullopt);
// The direction mark alone: a dot for Up (a current of 0 or more), an upright
// cross for Down.
void DrawWireMark(const DrawTarget& target, std::span<const float> wire);
// The wire circle alone, at `at`.
void DrawWireCircle(const DrawTarget& target, PointF at);
// The letters N (on the first edge) and S (on the third), upright, with the
// pole-letter pen; the pen in use is kept.
void DrawPoleMarks(const DrawTarget& target, const Quad& corners);
// The outline of a record of `kind`: quadrilateral, both circles or the wire.
void DrawFigure(const DrawTarget& target, ObjectKind kind, std::span<const float> record);

// Where the currents of the sources run, for a lesson on the right-hand
// rule. A coil carries its current out of the drawing along one side and
// into it along the other, the way that makes the field inside point to its
// North edge; a wire with its current Up gets a dot (its cross for Down is
// on its symbol already); a solenoid's
// flux goes round its ring clockwise on the screen when its strength is
// positive. Sources of no strength carry no mark.
struct CurrentMark {
    enum Kind { Out, In, Around } kind;
    PointF at; // drawing pixels
    // Out and In of a coil: the unit step into the coil from its side, for
    // the mark to sit inside; Around: the way the flux goes at `at`.
    double dx = 0, dy = 0;
};
std::vector<CurrentMark> CurrentMarks(const ObjectTables& tables);
// The marks over the picture: a dot (out) or a cross (in) in a circle, as a
// wire's symbol, and arrowheads on the solenoid's ring.
void DrawCurrentMarks(const DrawTarget& target, const ObjectTables& tables);

// Grid, every object in its kind's drawing order, then the selected object
// in red. Saving the picture and describing the selected object are the
// caller's part.
void RedrawModel(const DrawTarget& target, const ModelScene& scene);

// Changes of look of the object held in `record` (a record of `kind`): green
// to red, red to green, and the red figure (with its pole letters) removed.
void HighlightSelected(const DrawTarget& target, ObjectKind kind, std::span<const float> record);
void UnhighlightSelected(const DrawTarget& target, ObjectKind kind, std::span<const float> record);
void EraseSelected(const DrawTarget& target, ObjectKind kind, std::span<const float> record);
// The quadrilateral of `record` in red, width 2, in the current pen mode.
void DrawSelectedQuad(const DrawTarget& target, std::span<const float> record);

} // namespace korvane
