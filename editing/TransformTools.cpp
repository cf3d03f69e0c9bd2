// The commands on the selected object: Copy, Move, Rotate and Size follow
// the pointer with the object's outline and place it at the release; Flip
// and Switch Poles change it at once or at a click.
#include "Tools.h"

#include "Construction.h"
#include "EditorHelpers.h"
#include "Transforms.h"

#include <algorithm>
#include <cmath>

namespace korvane {

using namespace editor_detail;

namespace {

// The help text numbers that the commands' HelpText methods give the editor.
constexpr int kHelpFlip = 1;
constexpr int kHelpCopy = 9;
constexpr int kHelpMove = 10;
constexpr int kHelpRotate = 11;
constexpr int kHelpSwitchPoles = 12;
constexpr int kHelpSize = 14;

// Euclidean length of v.
float Length(PointF v)
{
    return std::sqrt(v.x * v.x + v.y * v.y);
}

void DrawOutline(Canvas& canvas, const Quad& corners)
{
    // (i + 1) % 4 joins corner 3 back to corner 0, closing the outline.
    for (int i = 0; i < 4; ++i)
        Line(canvas, corners[i], corners[(i + 1) % 4]);
}

// What a drag does to the object: where its outline goes as the pointer
// moves, and where the object lands at the release.
enum class Drag { Copy, Move, Rotate, SizeH, SizeV, SizeBoth };

// The outline of the selected object follows the pointer while the button is
// held; the release places the object there. The three shapes differ in how
// their outline is drawn and placed; the four commands in what the pointer
// does to it.
class DragTool : public Tool {
public:
    DragTool(ToolKit& kit, Drag drag) : Tool(kit), drag_(drag) {}

    // All three sizing drags share one help text.
    int HelpText() const override
    {
        return drag_ == Drag::Copy ? kHelpCopy : drag_ == Drag::Move ? kHelpMove : drag_ == Drag::Rotate ? kHelpRotate : kHelpSize;
    }

    void Press(int x, int y) override
    {
        Tool::Press(x, y);
        TransformState& t = kit_.Transform();
        // The grab distance from the centre is kept, so Follow's growth starts at zero at the
        // press wherever the object was grabbed.
        t.grabDistance = Distance(PointF{static_cast<float>(x), static_cast<float>(y)}, t.centre);
    }

    void Begin() override
    {
        // The dereference relies on a valid selection being present when the command starts.
        kind_ = *KindFromCode(kit_.model.selection.kind);
        const WorkingRecord& working = kit_.Working();
        const TransformFrame frame = PrepareTransform(working);
        TransformState& t = kit_.Transform();
        t.centre = frame.centre;
        t.initial = frame.initial;
        t.current = frame.initial;
        t.offsets = frame.offsets;
        // The first corner of frame.initial gives the length that Follow's sizing factor is
        // measured against.
        t.referenceLength = Length(frame.initial[0]);
        t.circleScale = 1.0f;
        t.previousCircleScale = 1.0f;
        // held starts at the record's first two values and later holds the centre of the last ring
        // outline drawn.
        t.held = {working[0], working[1]};
        // One-axis sizing works along the angle of the edge from corner 0 to corner 1.
        if (drag_ == Drag::SizeH || drag_ == Drag::SizeV)
            t.theta = EdgeAngle(frame.initial[1].x - frame.initial[0].x, frame.initial[1].y - frame.initial[0].y);
        // Rotation shows its reference line as soon as the command starts.
        if (drag_ == Drag::Rotate) {
            DrawReferenceLine();
            kit_.effects.PictureChanged();
        }
    }

    std::optional<std::string> Prompt() const override
    {
        switch (drag_) {
        case Drag::Copy: return std::string("Click on object and drag copy to new position");
        case Drag::Move: return std::string("Move: Click on object and drag to new position");
        case Drag::Rotate: return std::string("Click on object and drag to new rotation");
        default: return std::string("Click on object and drag to new size");
        }
    }

    std::optional<std::pair<PointF, PointF>> RotationLine() const override
    {
        if (drag_ != Drag::Rotate)
            return std::nullopt;
        // For rectangles, p holds the outline's corners, so the line runs from the first corner to
        // the second.
        return std::pair{kit_.Points().p[0], kit_.Points().p[1]};
    }

    void Move(int, int) override
    {
        // The pointer comes from the editor's recorded state, not from the arguments. Follow runs
        // on every move, even with the button up, while outlines are drawn only during a press.
        const PointF pointer{static_cast<float>(kit_.Pointer().x), static_cast<float>(kit_.Pointer().y)};
        Follow(pointer);
        if (!kit_.Edit().pointerDown)
            return;
        SetRubberBandPen(kit_.Screen());
        const bool drawn = kind_ == ObjectKind::Wire ? DrawWireOutline(pointer)
                           : IsCircleKind(kind_)      ? DrawRingOutline(pointer)
                                                      : DrawQuadOutline(pointer);
        // An outline that would leave the mesh is not drawn; the previous one stays shown, and the
        // tool beeps.
        if (!drawn) {
            kit_.Beep();
            return;
        }
        // Both flags mark that an outline is on screen: later draws and PreviewDrag rely on
        // rubberBandShown, and the placing steps on dragOutlineShown.
        kit_.Edit().rubberBandShown = true;
        kit_.Edit().dragOutlineShown = true;
        kit_.effects.PictureChanged();
    }

    void Release(int x, int y) override
    {
        kit_.Edit().pointerDown = false;
        // A copy into a full table beeps, and the command stays active for another try.
        if (Copying() && IsTableFull(kit_.model.tables, kind_)) {
            kit_.Beep();
            return;
        }
        const PointF release{static_cast<float>(x), static_cast<float>(y)};
        if (kind_ == ObjectKind::Wire)
            PlaceWire(release);
        else if (IsCircleKind(kind_))
            PlaceRing(release);
        else
            PlaceQuad(release);
    }

    std::optional<DragPreview> PreviewDrag() const override
    {
        if (!kit_.Edit().rubberBandShown)
            return std::nullopt;
        const TransformState& t = kit_.Transform();
        WorkingRecord record = kit_.Working();
        if (kind_ == ObjectKind::Wire) {
            // As the release places it: one pixel right of and below the point.
            record[0] = kit_.Points().p[0].x + 1;
            record[1] = kit_.Points().p[0].y + 1;
        } else if (IsCircleKind(kind_)) {
            if (Sizing()) {
                // Sizing uses previousCircleScale, the scale of the outline last drawn.
                record[2] *= t.previousCircleScale;
                record[3] *= t.previousCircleScale;
            } else {
                record[0] = t.held.x;
                record[1] = t.held.y;
            }
        } else {
            SetCorners(record, kit_.Points().p);
        }
        const std::span<const float> values(record.data(), static_cast<std::size_t>(RecordLength(kind_)));
        // Both tables start as copies of the model. For a move, tables gets the record with the
        // outline's values, and shownTables drops the record. A copy is appended to tables, and a
        // full table gives no preview.
        DragPreview preview{kit_.model.tables, kit_.model.tables};
        if (Copying()) {
            if (!AppendRecord(preview.tables, kind_, values))
                return std::nullopt;
        } else {
            const int index = kit_.model.selection.index;
            OverwriteRecord(preview.tables, kind_, index, values);
            RemoveRecord(preview.shownTables, kind_, index);
        }
        return preview;
    }

    void RedrawFigures() override
    {
        const TransformState& t = kit_.Transform();
        // Draws the figures again from the kept state: the reference line for Rotate, then the
        // outline last drawn.
        if (drag_ == Drag::Rotate)
            DrawReferenceLine();
        if (kit_.Edit().rubberBandShown) {
            SetRubberBandPen(kit_.Screen());
            if (kind_ == ObjectKind::Wire) {
                kit_.DrawRubberCircle(kit_.Points().p[0], WireRadius());
            } else if (IsCircleKind(kind_)) {
                DrawRingOutlineAt(t.held, t.previousCircleScale);
            } else {
                if (drag_ == Drag::Rotate)
                    DrawRotationIndicator();
                // The pen is set again because the rotation indicator may have been drawn before
                // it.
                SetRubberBandPen(kit_.Screen());
                DrawOutline(kit_.surface.area, kit_.Points().p);
            }
        }
        kit_.effects.PictureChanged();
    }

private:
    bool Copying() const { return drag_ == Drag::Copy; }
    bool Placing() const { return drag_ == Drag::Copy || drag_ == Drag::Move; }
    bool Sizing() const { return drag_ == Drag::SizeH || drag_ == Drag::SizeV || drag_ == Drag::SizeBoth; }
    std::string StepName() const
    {
        return Copying() ? "Copy" : drag_ == Drag::Move ? "Move" : drag_ == Drag::Rotate ? "Rotate" : "Size";
    }
    // Example: with g.sx = 5 and g.N = 76, the radius is 0.7 × 5 × 1 = 3.5.
    float WireRadius() const
    {
        const MeshGeometry& g = kit_.Geometry();
        return 0.7f * g.sx * (static_cast<float>(g.N) / 76.0f);
    }

    // What the pointer does to the outline: its size or its turn.
    void Follow(PointF pointer)
    {
        TransformState& t = kit_.Transform();
        if (Sizing()) {
            if (!IsCircleKind(kind_) && kind_ != ObjectKind::Wire) {
                // The corners move out (or in) as far as the pointer moves
                // out from the centre since the button went down, whichever
                // point was grabbed: the object keeps its size until the
                // pointer moves. (The pointer's distance against a corner's
                // made a grab near the middle jump smaller and a drag
                // outward only bring it back.) Never smaller than one grid
                // unit from the centre.
                const float grown = Distance(pointer, t.centre) - t.grabDistance;
                // Example: referenceLength 20 and grabDistance 10; the pointer 15 from the centre
                // gives grown 5 and f = 25 / 20 = 1.25. With the pointer at the centre and sx = 4,
                // max(10, 4) / 20 = 0.5.
                const float f = std::max(t.referenceLength + grown, kit_.Geometry().sx) / t.referenceLength;
                // SizeBoth scales every corner; SizeH and SizeV scale only along the angle theta.
                t.current = drag_ == Drag::SizeBoth ? ScaledCorners(t.initial, f)
                                                    : SizedCorners(t.initial, t.theta, f, drag_ == Drag::SizeH);
            } else if (IsCircleKind(kind_)) {
                const WorkingRecord& working = kit_.Working();
                // The scale is the pointer's distance from the centre over working[2], never below
                // sx / working[2]. Example: working[2] = 10 and the pointer 25 away give 2.5.
                t.circleScale = std::max(Distance(pointer, {working[0], working[1]}), kit_.Geometry().sx) / working[2];
                // Until an outline is shown, previousCircleScale follows circleScale, so a preview
                // before the first draw uses the current scale.
                if (!kit_.Edit().rubberBandShown)
                    t.previousCircleScale = t.circleScale;
            }
        }
        if (drag_ == Drag::Rotate && IsRectangleKind(kind_)) {
            // Only rectangles turn; phi is the angle from the centre to the pointer.
            t.phi = EdgeAngle(pointer.x - t.centre.x, pointer.y - t.centre.y);
            t.current = RotatedCorners(t.initial, t.phi);
        }
    }

    // Wires ---------------------------------------------------------------------

    bool DrawWireOutline(PointF pointer)
    {
        if (!kit_.Inside(pointer.x, pointer.y))
            return false;
        PointF& at = kit_.Points().p[0];
        // The circle at the old point is drawn again before the new one is drawn at the pointer.
        if (kit_.Edit().rubberBandShown)
            kit_.DrawRubberCircle(at, WireRadius());
        at = pointer;
        kit_.DrawRubberCircle(at, WireRadius());
        return true;
    }

    // Copies and moved wires land one pixel right of and below the release
    // point.
    void PlaceWire(PointF release)
    {
        // A release outside the mesh beeps, and the command stays active.
        if (!kit_.Inside(release.x, release.y)) {
            kit_.Beep();
            return;
        }
        const DrawTarget target = kit_.Screen();
        SetRubberBandPen(target);
        if (kit_.Edit().dragOutlineShown)
            kit_.DrawRubberCircle(kit_.Points().p[0], WireRadius());
        ObjectTables& tables = kit_.model.tables;
        WorkingRecord& working = kit_.Working();
        const int index = kit_.model.selection.index;
        // The strength, with its direction sign, is carried over unchanged.
        const float placed[3] = {release.x + 1, release.y + 1, working[kWireStrengthSlot]};
        if (Copying()) {
            UnhighlightSelected(target, ObjectKind::Wire, RecordAt(tables, ObjectKind::Wire, index));
            kit_.effects.ChangeModel("Copy", [&](ModelState& m) {
                // The copy is selected at the table count read before the append, so its index is
                // the new record.
                m.selection.index = m.tables[ObjectKind::Wire].count;
                (void)AppendRecord(m.tables, ObjectKind::Wire, placed);
            });
        } else {
            SetSelectedPen(target);
            // Before the move is stored, the wire is drawn again from its old record with the
            // selected pen.
            DrawWire(target, RecordAt(tables, ObjectKind::Wire, index));
            kit_.effects.ChangeModel("Move",
                                     [&](ModelState& m) { OverwriteRecord(m.tables, ObjectKind::Wire, index, placed); });
        }
        std::copy(std::begin(placed), std::end(placed), working.begin());
        SetSelectedPen(target);
        DrawWire(target, working);
        kit_.KeepPicture();
        // The flag is set here directly, because this path does not go through StoreWorkingRecord.
        kit_.model.selection.selected = true;
        kit_.Describe();
        kit_.effects.ShowPrompt(" ");
        kit_.effects.PictureChanged();
        kit_.effects.ModelEdited();
        kit_.Finish();
    }

    // Rings -----------------------------------------------------------------------

    bool RingFits(PointF c, float s) const
    {
        const MeshGeometry& g = kit_.Geometry();
        const float R = kit_.Working()[3];
        // Example: c = (100,100), s = 1 and R = 20 give left 80 and right 120. Both must be inside
        // the mesh, and the width of 40 must be at least 4 × sx.
        const int left = Trunc(c.x - s * R);
        const int right = Trunc(c.x + s * R);
        const int top = Trunc(c.y - s * R);
        const int bottom = Trunc(c.y + s * R);
        return left >= g.xmin && right <= g.xmax && top >= g.ymin && bottom <= g.ymax &&
               right - left >= 4 * g.sx && bottom - top >= 4 * g.sy;
    }

    void DrawRingOutlineAt(PointF centre, float scale)
    {
        const WorkingRecord& working = kit_.Working();
        // Draws two circles, with radii working[2] and working[3] times scale.
        kit_.DrawRubberCircle(centre, working[2] * scale);
        kit_.DrawRubberCircle(centre, working[3] * scale);
    }

    bool DrawRingOutline(PointF pointer)
    {
        TransformState& t = kit_.Transform();
        if (!Sizing())
            t.circleScale = t.previousCircleScale = 1.0f;
        const WorkingRecord& working = kit_.Working();
        const PointF centre = Sizing() ? PointF{working[0], working[1]} : pointer;
        if (!RingFits(centre, t.circleScale))
            return false;
        if (kit_.Edit().rubberBandShown)
            DrawRingOutlineAt(t.held, t.previousCircleScale);
        DrawRingOutlineAt(centre, t.circleScale);
        t.previousCircleScale = t.circleScale;
        t.held = centre;
        return true;
    }

    void PlaceRing(PointF release)
    {
        const TransformState& t = kit_.Transform();
        WorkingRecord& working = kit_.Working();
        // Sizing keeps the centre and scales the radii; every other drag keeps the radii and moves
        // the centre.
        const float scale = Sizing() ? t.circleScale : 1.0f;
        const PointF centre = Sizing() ? PointF{working[0], working[1]} : release;
        if (!RingFits(centre, scale)) {
            kit_.Beep();
            return;
        }
        const DrawTarget target = kit_.Screen();
        SetRubberBandPen(target);
        if (kit_.Edit().dragOutlineShown)
            DrawRingOutlineAt(t.held, t.previousCircleScale);
        SetSelectedPen(target);
        DrawCircles(target, working);
        if (Copying()) {
            // For a copy, the original is drawn again with the plain pen, since it stays where it
            // was.
            SetUnselectedPen(target);
            DrawCircles(target, working);
        }
        if (Sizing()) {
            working[2] *= scale;
            working[3] *= scale;
        } else {
            working[0] = centre.x;
            working[1] = centre.y;
        }
        SetSelectedPen(target);
        DrawCircles(target, working);
        Complete();
    }

    // Rectangles -----------------------------------------------------------------

    void DrawReferenceLine()
    {
        const MeshGeometry& g = kit_.Geometry();
        const PointF c = kit_.Transform().centre;
        SetRubberBandPen(kit_.Screen());
        // A horizontal line from 5 to 10 grid steps right of the centre, the direction from which
        // rotation is measured.
        Line(kit_.surface.area, Trunc(c.x + 5 * g.sx), Trunc(c.y), Trunc(c.x + 10 * g.sx), Trunc(c.y));
    }

    void DrawRotationIndicator()
    {
        const MeshGeometry& g = kit_.Geometry();
        const PointF c = kit_.Transform().centre;
        const PointF at = kit_.Transform().indicatorPoint;
        Canvas& canvas = kit_.surface.area;
        SetRubberBandPen(kit_.Screen());
        Line(canvas, Trunc(c.x), Trunc(c.y), Trunc(at.x), Trunc(at.y));
        // The arc has radius 5 grid steps around the centre and runs from the reference line's
        // direction to the indicator point.
        canvas.Arc(Trunc(c.x - 5 * g.sx), Trunc(c.y - 5 * g.sy), Trunc(c.x + 5 * g.sx), Trunc(c.y + 5 * g.sy),
                   Trunc(c.x + 5 * g.sx), Trunc(c.y), Trunc(at.x), Trunc(at.y));
    }

    bool DrawQuadOutline(PointF pointer)
    {
        const TransformState& t = kit_.Transform();
        // Copy and Move place the unchanged shape at the pointer. Rotate and Size place the
        // changed corners around the fixed centre.
        const Quad corners = Placing() ? Placed(t.initial, pointer) : Placed(t.current, t.centre);
        if (!kit_.AllInside(corners))
            return false;
        const bool shown = kit_.Edit().rubberBandShown;
        if (drag_ == Drag::Rotate) {
            if (shown)
                DrawRotationIndicator();
            kit_.Transform().indicatorPoint = pointer;
            DrawRotationIndicator();
        }
        // The outline is kept in the construction points, read by RotationLine, PreviewDrag and
        // RedrawFigures.
        Quad& outline = kit_.Points().p;
        if (shown)
            DrawOutline(kit_.surface.area, outline);
        outline = corners;
        DrawOutline(kit_.surface.area, outline);
        return true;
    }

    void PlaceQuad(PointF release)
    {
        const TransformState& t = kit_.Transform();
        const MeshGeometry& g = kit_.Geometry();
        const Quad corners = Placing() ? Placed(t.initial, release) : Placed(t.current, t.centre);
        if (!kit_.AllInside(corners)) {
            kit_.Beep();
            return;
        }
        if (Sizing()) {
            // Sizing refuses any edge of 2 × sx or less. With sx = 5, an edge of 10 is refused and
            // one of 10.1 is taken.
            for (int i = 0; i < 4; ++i)
                if (Distance(corners[i], corners[(i + 1) % 4]) <= 2 * g.sx) {
                    kit_.Beep();
                    return;
                }
        }
        const DrawTarget target = kit_.Screen();
        const bool shown = kit_.Edit().dragOutlineShown;
        SetRubberBandPen(target);
        if (drag_ == Drag::Rotate) {
            if (shown)
                DrawRotationIndicator();
            DrawReferenceLine();
        }
        WorkingRecord& working = kit_.Working();
        if (Copying()) {
            // A copy leaves the original in place without its highlight. A move erases it and
            // blanks the description until Complete shows it again.
            UnhighlightSelected(target, kind_, RecordAt(kit_.model.tables, kind_, kit_.model.selection.index));
        } else {
            EraseSelected(target, kind_, working);
            kit_.effects.ShowDescription({" ", " ", " "});
        }
        SetRubberBandPen(target);
        if (shown)
            DrawOutline(kit_.surface.area, kit_.Points().p);
        // The working record takes the placed corners before it is drawn and stored.
        SetCorners(working, corners);
        SetSelectedPen(target);
        DrawQuad(target, corners);
        if (Traits(kind_).hasPoles)
            DrawPoleMarks(target, corners);
        Complete();
    }

    // Writes the placed object back and ends the command.
    void Complete()
    {
        // The picture is kept before the store. A copy appends a new record, and every other drag
        // overwrites the selected one under its step name.
        kit_.KeepPicture();
        kit_.StoreWorkingRecord(kind_, Copying() ? ToolKit::Store::Append : ToolKit::Store::Overwrite, StepName());
        kit_.Describe();
        kit_.effects.ShowPrompt(" ");
        kit_.effects.PictureChanged();
        kit_.Finish();
    }

    Drag drag_;
    // Set from the selection in Begin.
    ObjectKind kind_ = ObjectKind::RectDomain;
};

// Mirrors the selected rectangle at once; the command ends as it starts.
class FlipTool final : public Tool {
public:
    FlipTool(ToolKit& kit, bool leftRight) : Tool(kit), leftRight_(leftRight) {}

    int HelpText() const override { return kHelpFlip; }

    // The whole command runs in Begin. The working record's corners are mirrored and drawn, and
    // then written straight into the table.
    void Begin() override
    {
        const ObjectKind kind = *KindFromCode(kit_.model.selection.kind);
        const DrawTarget target = kit_.Screen();
        WorkingRecord& working = kit_.Working();
        EraseSelected(target, kind, working);
        const Quad flipped = FlippedCorners(CornersOf(working), leftRight_);
        SetCorners(working, flipped);
        SetSelectedPen(target);
        DrawQuad(target, flipped);
        if (Traits(kind).hasPoles)
            DrawPoleMarks(target, flipped);
        const int index = kit_.model.selection.index;
        kit_.effects.ChangeModel("Flip", [&](ModelState& m) {
            ObjectTable& table = m.tables[kind];
            // Only slots 0 to kPermeabilitySlot are written, at values[index + slot]; the record's
            // later slots keep their stored values.
            for (int slot = 0; slot <= kPermeabilitySlot; ++slot)
                table.values[static_cast<std::size_t>(index + slot)] = working[static_cast<std::size_t>(slot)];
        });
        kit_.effects.ModelEdited();
        // Finish returns to idle before the flipped picture is kept and reported.
        kit_.Finish();
        kit_.KeepPicture();
        kit_.effects.PictureChanged();
    }

    std::optional<std::string> Prompt() const override { return std::string("Flip left to right or top to bottom"); }
    void Release(int, int) override {}

private:
    bool leftRight_;
};

// The click names the edge that becomes the North pole.
class SwitchPolesTool final : public Tool {
public:
    using Tool::Tool;

    int HelpText() const override { return kHelpSwitchPoles; }

    void Begin() override
    {
        // The corners at the start are kept. The click is scored against them, and the new poles
        // are built from them.
        kit_.Transform().poleBuffer = CornersOf(kit_.Working());
    }

    std::optional<std::string> Prompt() const override
    {
        return std::string("Switch Poles: Click on the new North Pole line");
    }

    void Release(int x, int y) override
    {
        kit_.Edit().pointerDown = false;
        const ObjectKind kind = *KindFromCode(kit_.model.selection.kind);
        const DrawTarget target = kit_.Screen();
        const Quad& buffer = kit_.Transform().poleBuffer;
        WorkingRecord& working = kit_.Working();
        const EdgeScore nearest = ScoreQuad(buffer, {static_cast<float>(x), static_cast<float>(y)});
        // The pole marks are drawn first from the corners before the change, then from the
        // switched ones.
        DrawPoleMarks(target, CornersOf(working));
        // The edge nearest the click becomes the North pole.
        const Quad switched = SwitchedPoles(buffer, nearest.nearestEdge);
        SetCorners(working, switched);
        DrawPoleMarks(target, switched);
        kit_.KeepPicture();
        kit_.StoreWorkingRecord(kind, ToolKit::Store::Overwrite, "Switch Poles");
        kit_.Describe();
        kit_.effects.ShowPrompt(" ");
        kit_.effects.PictureChanged();
        kit_.Finish();
    }
};

} // namespace

std::unique_ptr<Tool> MakeCopyTool(ToolKit& kit)
{
    return std::make_unique<DragTool>(kit, Drag::Copy);
}

std::unique_ptr<Tool> MakeMoveTool(ToolKit& kit)
{
    return std::make_unique<DragTool>(kit, Drag::Move);
}

std::unique_ptr<Tool> MakeRotateTool(ToolKit& kit)
{
    return std::make_unique<DragTool>(kit, Drag::Rotate);
}

// Any size command other than SizeH or SizeV becomes SizeBoth.
std::unique_ptr<Tool> MakeSizeTool(ToolKit& kit, EditCommand size)
{
    return std::make_unique<DragTool>(kit, size == EditCommand::SizeH   ? Drag::SizeH
                                           : size == EditCommand::SizeV ? Drag::SizeV
                                                                        : Drag::SizeBoth);
}

std::unique_ptr<Tool> MakeFlipTool(ToolKit& kit, bool leftRight)
{
    return std::make_unique<FlipTool>(kit, leftRight);
}

std::unique_ptr<Tool> MakeSwitchPolesTool(ToolKit& kit)
{
    return std::make_unique<SwitchPolesTool>(kit);
}

} // namespace korvane
