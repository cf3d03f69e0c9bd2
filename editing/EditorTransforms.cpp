// Selection and the transforms of the selected object.
#include "Editor.h"

#include "Construction.h"
#include "EditorHelpers.h"
#include "Transforms.h"

#include "display/ObjectFigures.h"

#include <algorithm>
#include <cmath>

namespace korvane {

using namespace editor_detail;

namespace {

// The steps whose value tells StoreWorkingRecord which kind it writes back.
void SetStoreStep(EditState& state, ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::RectDomain: state.rectStep = 5; break;
    case ObjectKind::Magnet: state.magnetStep = 5; break;
    case ObjectKind::Coil: state.coilStep = 6; break;
    case ObjectKind::Solenoid: state.solenoidStep = 4; break;
    case ObjectKind::CircDomain: state.circStep = 4; break;
    // A wire has no such step; TransformRelease stores wires itself.
    case ObjectKind::Wire: break;
    }
}

float Length(PointF v)
{
    return std::sqrt(v.x * v.x + v.y * v.y);
}

} // namespace

// Selection --------------------------------------------------------------------

void Editor::SelectionClick(int x, int y)
{
    // Picks the object under the pointer. With every table empty it returns at once and the
    // current selection stays. Otherwise the old highlight comes off and working_ is cleared. On a
    // hit, working_ gets a copy of the chosen record.
    const ObjectTables& tables = model_.tables;
    if (std::all_of(kTableOrder.begin(), kTableOrder.end(), [&](ObjectKind k) { return tables[k].count == 0; }))
        return;
    Selection& selection = model_.selection;
    const DrawTarget target = Screen();
    if (const auto kind = SelectedKind(tables, selection)) {
        UnhighlightSelected(target, *kind, RecordAt(tables, *kind, selection.index));
        KeepPicture();
    }
    selection.selected = false;
    working_.fill(0.0f);
    const MeshGeometry& g = model_.geometry;
    const PointF pointer{static_cast<float>(x), static_cast<float>(y)};
    auto choose = [&](ObjectKind kind, int index, std::span<const float> record) {
        selection.selected = true;
        selection.kind = static_cast<int>(kind);
        selection.index = index;
        std::copy(record.begin(), record.end(), working_.begin());
    };

    // Wires first: the first whose box holds the pointer wins outright.
    const float hx = 0.8f * g.sx * (static_cast<float>(g.W) / 76.0f);
    const float hy = 0.8f * g.sy * (static_cast<float>(g.W) / 76.0f);
    bool wireHit = false;
    // The pointer must be strictly inside the truncated box. A wire at x 10 with hx 1.6 gives
    // Trunc(8.4) = 8 < x < Trunc(11.6) = 11, so only x 9 or 10.
    ForEachRecord(tables, ObjectKind::Wire, [&](int index, std::span<const float> wire) {
        if (wireHit)
            return;
        if (Trunc(wire[0] - hx) < x && x < Trunc(wire[0] + hx) && Trunc(wire[1] - hy) < y && y < Trunc(wire[1] + hy)) {
            choose(ObjectKind::Wire, index, wire);
            wireHit = true;
        }
    });

    // The other kinds are searched only when no wire was hit.
    if (!wireHit) {
        float best = 0;
        // Not reset between the tables: after a click on a corner, the first
        // object of each later table whose box holds the point is taken too.
        bool onCorner = false;
        for (const ObjectKind kind : {ObjectKind::RectDomain, ObjectKind::Magnet, ObjectKind::Coil,
                                      ObjectKind::Solenoid, ObjectKind::CircDomain}) {
            bool stop = false;
            ForEachRecord(tables, kind, [&](int index, std::span<const float> record) {
                if (stop)
                    return;
                // A rectangle kind is scored only when the pointer lies in its bounding box. A
                // score above every earlier one, in any table, takes the selection.
                if (IsRectangleKind(kind)) {
                    const Quad corners = CornersOf(record);
                    const BoundsF box = BoundingBox(corners);
                    if (pointer.x < box.xmin || pointer.x > box.xmax || pointer.y < box.ymin || pointer.y > box.ymax)
                        return;
                    const EdgeScore score = ScoreQuad(corners, pointer);
                    onCorner = onCorner || score.onCorner;
                    if (score.score > best || onCorner) {
                        choose(kind, index, record);
                        // hitPart keeps the nearest edge from ScoreQuad.
                        selection.hitPart = score.nearestEdge;
                        if (onCorner)
                            stop = true;
                        else
                            best = score.score;
                    }
                } else {
                    // A circle kind is hit when the pointer lies in its ring, between inner radius
                    // record[2] and outer radius record[3]. Each such hit replaces the selection
                    // whatever the score, so the last ring holding the pointer wins.
                    const float d = Distance({record[0], record[1]}, pointer);
                    if (record[2] <= d && d <= record[3]) {
                        choose(kind, index, record);
                        selection.hitPart = 1;
                    }
                }
            });
        }
    }

    if (selection.selected) {
        // choose set selection.kind from a real kind, so the conversion has a value.
        const ObjectKind kind = *KindFromCode(selection.kind);
        HighlightSelected(target, kind, RecordAt(tables, kind, selection.index));
        KeepPicture();
        Describe();
    }
    effects_.PictureChanged();
}

// Transforms -------------------------------------------------------------------

void Editor::StartTransform(Command command)
{
    switch (command) {
    case Command::Copy:
    case Command::Move:
    case Command::Rotate:
    case Command::SizeH:
    case Command::SizeV:
    case Command::SizeBoth: {
        // current starts equal to initial and is what TransformFeedback reshapes for size and
        // rotate.
        const TransformFrame frame = PrepareTransform(working_);
        transform_.centre = frame.centre;
        transform_.initial = frame.initial;
        transform_.current = frame.initial;
        transform_.offsets = frame.offsets;
        // Sizing compares the pointer's distance from the centre with this length, the length of
        // initial[0].
        transform_.referenceLength = Length(frame.initial[0]);
        transform_.circleScale = 1.0f;
        transform_.previousCircleScale = 1.0f;
        // held starts at slots 0 and 1, the centre for a circle kind; TransformFeedback then moves
        // it to where the outline was last drawn.
        transform_.held = {working_[0], working_[1]};
        if (command == Command::SizeH || command == Command::SizeV)
            transform_.theta = EdgeAngle(frame.initial[1].x - frame.initial[0].x, frame.initial[1].y - frame.initial[0].y);
        // A rotation shows a horizontal reference line from 5 to 10 units right of the centre.
        if (command == Command::Rotate) {
            DrawReferenceLine();
            effects_.PictureChanged();
        }
        break;
    }
    case Command::SwitchPoles:
        // The corners as they are now, against which TransformRelease scores the release point.
        transform_.poleBuffer = CornersOf(working_);
        break;
    case Command::FlipLeftRight:
    case Command::FlipTopBottom:
        Flip(command == Command::FlipLeftRight);
        break;
    default:
        break;
    }
}

void Editor::DrawOutline(const Quad& corners)
{
    Canvas& canvas = surface_.area;
    for (int i = 0; i < 4; ++i)
        Line(canvas, corners[i], corners[(i + 1) % 4]);
}

// Both rings of the selected circle, radii from slots 2 and 3 times scale.
void Editor::DrawCircleOutline(PointF centre, float scale)
{
    DrawRubberCircle(centre, working_[2] * scale);
    DrawRubberCircle(centre, working_[3] * scale);
}

// Whether a circle of outer radius s·R around c fits the mesh and spans at least four units each
// way. Example: R 3, s 1, sx 2 gives a width of 6, below 8, so it does not fit.
bool Editor::CircleOutlineFits(PointF c, float s) const
{
    const MeshGeometry& g = model_.geometry;
    const float R = working_[3];
    const int left = Trunc(c.x - s * R);
    const int right = Trunc(c.x + s * R);
    const int top = Trunc(c.y - s * R);
    const int bottom = Trunc(c.y + s * R);
    return left >= g.xmin && right <= g.xmax && top >= g.ymin && bottom <= g.ymax && right - left >= 4 * g.sx &&
           bottom - top >= 4 * g.sy;
}

bool Editor::AllInside(const Quad& corners) const
{
    return std::all_of(corners.begin(), corners.end(), [&](PointF c) { return Inside(c.x, c.y); });
}

// Drawn with the rubber band pen, so drawing it again takes it off, as RedrawDragFigures and
// TransformRelease do.
void Editor::DrawReferenceLine()
{
    const MeshGeometry& g = model_.geometry;
    const PointF c = transform_.centre;
    SetRubberBandPen(Screen());
    Line(surface_.area, Trunc(c.x + 5 * g.sx), Trunc(c.y), Trunc(c.x + 10 * g.sx), Trunc(c.y));
}

// Line from the centre to indicatorPoint, plus an arc of radius 5 units from the reference line to
// that line. Drawing it again at the same point takes it off, so indicatorPoint must not change
// between the two calls.
void Editor::DrawRotationIndicator()
{
    const MeshGeometry& g = model_.geometry;
    const PointF c = transform_.centre;
    const PointF at = transform_.indicatorPoint;
    Canvas& canvas = surface_.area;
    SetRubberBandPen(Screen());
    Line(canvas, Trunc(c.x), Trunc(c.y), Trunc(at.x), Trunc(at.y));
    canvas.Arc(Trunc(c.x - 5 * g.sx), Trunc(c.y - 5 * g.sy), Trunc(c.x + 5 * g.sx), Trunc(c.y + 5 * g.sy),
               Trunc(c.x + 5 * g.sx), Trunc(c.y), Trunc(at.x), Trunc(at.y));
}

// Moves the outline of the copy, move, size or rotate command with the pointer. The new size
// factor or angle is worked out on every call, but the outline is redrawn only while the button is
// down. A position outside the mesh beeps and leaves the last outline where it was.
void Editor::TransformFeedback()
{
    const EditState& s = state_;
    if (!(s.copy || s.move || s.size || s.rotate))
        return;
    const auto kind = KindFromCode(SelectedKindCode());
    if (!kind)
        return;
    const PointF pointer{static_cast<float>(pointer_.x), static_cast<float>(pointer_.y)};
    TransformState& t = transform_;
    const MeshGeometry& g = model_.geometry;
    const bool rectangle = IsRectangleKind(*kind);
    const bool circle = IsCircleKind(*kind);
    if (s.size) {
        if (rectangle) {
            // referenceLength 10 with the pointer 15 from the centre gives f 1.5; SizeH and SizeV
            // stretch only along theta.
            const float f = Distance(pointer, t.centre) / t.referenceLength;
            if (s.sizeH || s.sizeV)
                t.current = SizedCorners(t.initial, t.theta, f, s.sizeH);
            else
                t.current = ScaledCorners(t.initial, f);
        } else if (circle) {
            // Distance to the centre, at least one unit, over the inner radius: inner 4 with the
            // pointer 6 away gives 1.5.
            t.circleScale = std::max(Distance(pointer, {working_[0], working_[1]}), g.sx) / working_[2];
            // Before the first outline there is none to take off, so the old scale is made the
            // same as the new.
            if (!s.rubberBandShown)
                t.previousCircleScale = t.circleScale;
        }
    }
    if (s.rotate && rectangle) {
        t.phi = EdgeAngle(pointer.x - t.centre.x, pointer.y - t.centre.y);
        t.current = RotatedCorners(t.initial, t.phi);
    }
    // The scale and angle above are kept even when nothing is drawn.
    if (!s.pointerDown)
        return;

    SetRubberBandPen(Screen());
    if (*kind == ObjectKind::Wire) {
        if (!Inside(pointer.x, pointer.y)) {
            Beep();
            return;
        }
        // The wire's outline radius: 0.7 units scaled by N/76.
        const float r = 0.7f * g.sx * (static_cast<float>(g.N) / 76.0f);
        if (s.rubberBandShown)
            DrawRubberCircle(points_.p[0], r);
        points_.p[0] = pointer;
        DrawRubberCircle(points_.p[0], r);
    } else if (circle) {
        // Copy and move keep the size.
        if (!s.size)
            t.circleScale = t.previousCircleScale = 1.0f;
        const PointF centre = s.size ? PointF{working_[0], working_[1]} : pointer;
        if (!CircleOutlineFits(centre, t.circleScale)) {
            Beep();
            return;
        }
        // The old outline is taken off at held and previousCircleScale, the values it was drawn
        // with.
        if (s.rubberBandShown)
            DrawCircleOutline(t.held, t.previousCircleScale);
        DrawCircleOutline(centre, t.circleScale);
        t.previousCircleScale = t.circleScale;
        t.held = centre;
    } else {
        // Size and rotate keep the centre and use the changed shape; copy and move keep the shape
        // and put it at the pointer.
        const Quad corners = (s.size || s.rotate) ? Placed(t.current, t.centre) : Placed(t.initial, pointer);
        if (!AllInside(corners)) {
            Beep();
            return;
        }
        if (s.rotate) {
            if (s.rubberBandShown)
                DrawRotationIndicator();
            t.indicatorPoint = pointer;
            DrawRotationIndicator();
        }
        // points_.p is the outline on screen, drawn again to take it off.
        if (s.rubberBandShown)
            DrawOutline(points_.p);
        points_.p = corners;
        DrawOutline(points_.p);
    }
    state_.rubberBandShown = true;
    // dragOutlineShown tells TransformRelease that an outline is on screen to take off.
    state_.dragOutlineShown = true;
    effects_.PictureChanged();
}

// Writes the transformed object back and ends the command.
void Editor::CompleteTransform(ObjectKind kind, const std::string& step)
{
    KeepPicture();
    // Sets the step StoreWorkingRecord checks for this kind; a wire gets none.
    SetStoreStep(state_, kind);
    StoreWorkingRecord(step);
    Describe();
    effects_.ShowPrompt(" ");
    effects_.PictureChanged();
    Finish();
}

// Ends a transform at the release point. A pole switch is handled first, then circles, wires and
// rectangle kinds. Each kind checks its final position again, and a refused position beeps without
// ending the command.
void Editor::TransformRelease(int x, int y)
{
    const EditState& s = state_;
    const auto kind = KindFromCode(SelectedKindCode());
    if (!kind)
        return;
    const DrawTarget target = Screen();
    const MeshGeometry& g = model_.geometry;
    TransformState& t = transform_;
    const PointF release{static_cast<float>(x), static_cast<float>(y)};

    if (s.switchPoles) {
        // The edge of the kept corners nearest the release decides how the poles are switched.
        const EdgeScore nearest = ScoreQuad(t.poleBuffer, release);
        // Old pole marks come off, and the switched ones go on.
        DrawPoleMarks(target, CornersOf(working_));
        const Quad switched = SwitchedPoles(t.poleBuffer, nearest.nearestEdge);
        SetCorners(working_, switched);
        DrawPoleMarks(target, switched);
        CompleteTransform(*kind, "Switch Poles");
        return;
    }
    if (!(s.copy || s.move || s.size || s.rotate))
        return;
    // A copy needs room in the table; the other commands reuse the selected record.
    if (s.copy && IsTableFull(model_.tables, *kind)) {
        Beep();
        return;
    }

    if (IsCircleKind(*kind)) {
        // Size keeps the centre and multiplies both radii: radii 4 and 8 with scale 1.5 become 6
        // and 12. Copy and move keep the radii and take the release point as the centre.
        const float scale = s.size ? t.circleScale : 1.0f;
        const PointF centre = s.size ? PointF{working_[0], working_[1]} : release;
        if (!CircleOutlineFits(centre, scale)) {
            Beep();
            return;
        }
        SetRubberBandPen(target);
        if (s.dragOutlineShown)
            DrawCircleOutline(t.held, t.previousCircleScale);
        SetSelectedPen(target);
        DrawCircles(target, working_);
        // For a copy the original is drawn again with the unselected pen, and the new one is drawn
        // below with the selected pen.
        if (s.copy) {
            SetUnselectedPen(target);
            DrawCircles(target, working_);
        }
        if (s.size) {
            working_[2] *= scale;
            working_[3] *= scale;
        } else {
            working_[0] = centre.x;
            working_[1] = centre.y;
        }
        SetSelectedPen(target);
        DrawCircles(target, working_);
        CompleteTransform(*kind, s.copy ? "Copy" : s.move ? "Move" : "Size");
        return;
    }

    if (*kind == ObjectKind::Wire) {
        if (!Inside(release.x, release.y)) {
            Beep();
            return;
        }
        SetRubberBandPen(target);
        if (s.dragOutlineShown)
            DrawRubberCircle(points_.p[0], 0.7f * g.sx * (static_cast<float>(g.N) / 76.0f));
        Selection& selection = model_.selection;
        const int index = selection.index;
        // Copies and moved wires land one pixel right of and below the
        // release point.
        const float placed[3] = {release.x + 1, release.y + 1, working_[kWireStrengthSlot]};
        // A copy appends the placed wire and selects it, room having been checked above; a move
        // writes it over the selected record. Both take a history step first.
        if (s.copy) {
            UnhighlightSelected(target, ObjectKind::Wire, RecordAt(model_.tables, ObjectKind::Wire, index));
            history_.Record(model_, "Copy");
            selection.index = model_.tables[ObjectKind::Wire].count;
            (void)AppendRecord(model_.tables, ObjectKind::Wire, placed);
        } else {
            SetSelectedPen(target);
            DrawWire(target, RecordAt(model_.tables, ObjectKind::Wire, index));
            history_.Record(model_, "Move");
            OverwriteRecord(model_.tables, ObjectKind::Wire, index, placed);
        }
        // working_ takes the placed record, so Describe shows the new position.
        std::copy(std::begin(placed), std::end(placed), working_.begin());
        SetSelectedPen(target);
        DrawWire(target, working_);
        KeepPicture();
        selection.selected = true;
        Describe();
        effects_.ShowPrompt(" ");
        effects_.PictureChanged();
        effects_.ModelEdited();
        Finish();
        return;
    }

    // Rectangle kinds.
    const bool placing = s.copy || s.move;
    // Copy and move put the starting shape at the release point; size and rotate keep the shape
    // TransformFeedback built around the fixed centre.
    const Quad corners = placing ? Placed(t.initial, release) : Placed(t.current, t.centre);
    if (!AllInside(corners)) {
        Beep();
        return;
    }
    // After sizing, every side must still be longer than two units, as in construction.
    if (s.size) {
        for (int i = 0; i < 4; ++i)
            if (Distance(corners[i], corners[(i + 1) % 4]) <= 2 * g.sx) {
                Beep();
                return;
            }
    }
    SetRubberBandPen(target);
    if (s.rotate) {
        if (s.dragOutlineShown)
            DrawRotationIndicator();
        DrawReferenceLine();
    }
    const Selection& selection = model_.selection;
    // A copy leaves the original unhighlighted; otherwise the original figure is erased and its
    // description blanked.
    if (s.copy) {
        UnhighlightSelected(target, *kind, RecordAt(model_.tables, *kind, selection.index));
    } else {
        EraseSelected(target, *kind, working_);
        effects_.ShowDescription({" ", " ", " "});
    }
    SetRubberBandPen(target);
    if (s.dragOutlineShown)
        DrawOutline(points_.p);
    SetCorners(working_, corners);
    SetSelectedPen(target);
    DrawQuad(target, corners);
    // Only kinds with poles get pole marks.
    if (Traits(*kind).hasPoles)
        DrawPoleMarks(target, corners);
    CompleteTransform(*kind, s.copy ? "Copy" : s.move ? "Move" : s.rotate ? "Rotate" : "Size");
}

// Tables as they would be if the drag ended now, built from what is on screen. tables holds that
// result; shownTables holds the same without the object being moved, and for a copy is left as it
// was. Nothing is returned when there is no selected kind, no transform or no outline yet, or when
// a copy would not fit.
std::optional<Editor::DragPreview> Editor::PreviewDrag() const
{
    const EditState& s = state_;
    const auto kind = KindFromCode(SelectedKindCode());
    if (!kind || !(s.copy || s.move || s.size || s.rotate) || !s.rubberBandShown)
        return std::nullopt;
    const TransformState& t = transform_;
    WorkingRecord record = working_;
    if (*kind == ObjectKind::Wire) {
        // As the release places it: one pixel right of and below the point.
        record[0] = points_.p[0].x + 1;
        record[1] = points_.p[0].y + 1;
    } else if (IsCircleKind(*kind)) {
        // A circle uses the scale and centre last drawn, not the pointer.
        if (s.size) {
            record[2] *= t.previousCircleScale;
            record[3] *= t.previousCircleScale;
        } else {
            record[0] = t.held.x;
            record[1] = t.held.y;
        }
    } else {
        SetCorners(record, points_.p);
    }
    // Only the kind's own record length is written.
    const std::span<const float> values(record.data(), static_cast<std::size_t>(RecordLength(*kind)));
    DragPreview preview{model_.tables, model_.tables};
    if (s.copy) {
        if (!AppendRecord(preview.tables, *kind, values))
            return std::nullopt;
    } else {
        const int index = model_.selection.index;
        OverwriteRecord(preview.tables, *kind, index, values);
        RemoveRecord(preview.shownTables, *kind, index);
    }
    return preview;
}

// Draws the transform's figures again from the kept state: the reference line for a rotation and,
// once an outline is shown, the outline where it was last drawn.
void Editor::RedrawDragFigures()
{
    const EditState& s = state_;
    const auto kind = KindFromCode(SelectedKindCode());
    if (!kind || !(s.copy || s.move || s.size || s.rotate))
        return;
    const TransformState& t = transform_;
    const MeshGeometry& g = model_.geometry;
    if (s.rotate)
        DrawReferenceLine();
    if (s.rubberBandShown) {
        SetRubberBandPen(Screen());
        if (*kind == ObjectKind::Wire) {
            DrawRubberCircle(points_.p[0], 0.7f * g.sx * (static_cast<float>(g.N) / 76.0f));
        } else if (IsCircleKind(*kind)) {
            DrawCircleOutline(t.held, t.previousCircleScale);
        } else {
            if (s.rotate)
                DrawRotationIndicator();
            SetRubberBandPen(Screen());
            DrawOutline(points_.p);
        }
    }
    effects_.PictureChanged();
}

// Mirrors the selected object's corners at once and writes them back without StoreWorkingRecord.
// After a "Flip" history step, slots 0 to kPermeabilitySlot are copied into the table starting at
// selection.index.
void Editor::Flip(bool leftRight)
{
    const auto kind = KindFromCode(SelectedKindCode());
    if (!kind)
        return;
    const DrawTarget target = Screen();
    EraseSelected(target, *kind, working_);
    const Quad flipped = FlippedCorners(CornersOf(working_), leftRight);
    SetCorners(working_, flipped);
    SetSelectedPen(target);
    DrawQuad(target, flipped);
    if (Traits(*kind).hasPoles)
        DrawPoleMarks(target, flipped);
    history_.Record(model_, "Flip");
    ObjectTable& table = model_.tables[*kind];
    for (int slot = 0; slot <= kPermeabilitySlot; ++slot)
        table.values[static_cast<std::size_t>(model_.selection.index + slot)] = working_[static_cast<std::size_t>(slot)];
    effects_.ModelEdited();
    Finish();
    KeepPicture();
    effects_.PictureChanged();
}

} // namespace korvane
