// The add commands: rectangles (domains, magnets, coils) by three points,
// rings (circular domains, solenoids) by a centre and two circles, wires by
// one click, and guidelines; their rubber bands, checks and data frames.
#include "Tools.h"

#include "Construction.h"
#include "EditorHelpers.h"
#include "ObjectEntry.h"

#include "model/ObjectChecks.h"

namespace korvane {

using namespace editor_detail;

namespace {

// The pen colour of a finished guideline, set with width 2 and PenMode::NotXor just before the
// line is drawn.
constexpr QRgb kOlive = 0x808000;

// On-line help texts of the add commands.
constexpr int kHelpRectDomain = 5;
constexpr int kHelpMagnet = 6;
constexpr int kHelpCoil = 7;
constexpr int kHelpWire = 8;
constexpr int kHelpSolenoid = 21;
constexpr int kHelpCircDomain = 22;
constexpr int kHelpGuideline = 27;

// Picks the text for a step that counts from 1, so step 1 gives the first text. A step below 1 or
// past the end of the list gives null; for example, step 4 against three texts gives null.
const char* ForStep(int step, std::initializer_list<const char*> texts)
{
    if (step < 1 || step > static_cast<int>(texts.size()))
        return nullptr;
    return *(texts.begin() + (step - 1));
}

// Turns the null from ForStep into an empty optional, so a step with no text yields no prompt at
// all rather than an empty string.
std::optional<std::string> Text(const char* text)
{
    return text ? std::optional<std::string>(text) : std::nullopt;
}

// A rectangle by its first edge and a third point: the rubber line of the
// first edge, then the outline following the pointer, then the data.
class RectangleTool final : public Tool {
public:
    // `kind_` chooses the help text, the prompts and the data frames. RectDomain and Magnet are
    // tested for by name, and any other kind takes the coil's path.
    RectangleTool(ToolKit& kit, ObjectKind kind) : Tool(kit), kind_(kind) {}

    int HelpText() const override
    {
        return kind_ == ObjectKind::RectDomain ? kHelpRectDomain : kind_ == ObjectKind::Magnet ? kHelpMagnet : kHelpCoil;
    }
    int FirstStep() const override { return 1; }

    // The steps run 1 to 3 for the three clicks and 4 while the outline follows the pointer. A
    // domain or magnet then waits at step 5 for its one value; a coil waits at 5 for its
    // permeability and at 6 for its strength.
    std::optional<std::string> Prompt() const override
    {
        switch (kind_) {
        case ObjectKind::RectDomain:
            return Text(ForStep(Step(), {"Add magnetic domain: Click on first point ",
                                         "Add magnetic domain: Click on second point",
                                         "Add magnetic domain: Click on last point ",
                                         "Add magnetic domain: Set permeability"}));
        case ObjectKind::Magnet:
            return Text(ForStep(Step(), {"Add Permanent magnet: Click on first point ",
                                         "Add Permanent magnet: Click on second point ",
                                         "Add Permanent magnet: Click on last point ",
                                         "Add Permanent magnet: Set strength"}));
        default:
            // Step 4 of the coil has no text of its own: the last-point
            // prompt stays while the outline follows the pointer.
            if (Step() == 5 || Step() == 6)
                return std::string("Add Coil: Set permeability and strength");
            return Text(ForStep(Step(), {"Add Coil: Click on first point ", "Add Coil: Click on second point ",
                                         "Add Coil: Click on last point "}));
        }
    }

    // Each rubber band is drawn once more where it was last shown, which takes it away, before it
    // is drawn at the pointer. FinishOutline relies on the same redraw to remove the outline.
    void Move(int, int) override
    {
        SetRubberBandPen(kit_.Screen());
        Canvas& canvas = kit_.surface.area;
        const PointerState& p = kit_.Pointer();
        ConstructionPoints& points = kit_.Points();
        const PointF p0 = points.p[0];
        EditState& edit = kit_.Edit();
        // Step 2 is the first edge stretching from p0. The old line is removed only if one was
        // drawn, since the first move has none on screen.
        if (Step() == 2) {
            if (edit.rubberBandShown)
                Line(canvas, Trunc(p0.x), Trunc(p0.y), p.previousX, p.previousY);
            Line(canvas, Trunc(p0.x), Trunc(p0.y), p.x, p.y);
            edit.rubberBandShown = true;
        } else if (Step() == 3) {
            const PointF p1 = points.p[1];
            if (p.x == Trunc(p1.x) && p.y == Trunc(p1.y))
                return;
            const auto [p2, p3] = ThirdCorner(p0, p1, At(p.x, p.y));
            points.p[2] = points.drawnP2 = p2;
            points.p[3] = points.drawnP3 = p3;
            DrawSides(p2, p3);
            Step() = 4;
        } else if (Step() == 4) {
            DrawSides(points.drawnP2, points.drawnP3);
            const auto [p2, p3] = ThirdCorner(p0, points.p[1], At(p.x, p.y));
            points.p[2] = points.drawnP2 = p2;
            points.p[3] = points.drawnP3 = p3;
            DrawSides(p2, p3);
        } else {
            return;
        }
        // Only reached when something was drawn; the other steps return earlier.
        kit_.effects.PictureChanged();
    }

    void Release(int x, int y) override
    {
        if (!kit_.Inside(static_cast<float>(x), static_cast<float>(y))) {
            Refuse("Click inside the mesh");
            return;
        }
        // The flag tells BeginClick whether this is the first click of the object.
        if (!kit_.BeginClick(kind_, Step() == 1))
            return;
        const MeshGeometry& g = kit_.Geometry();
        ConstructionPoints& points = kit_.Points();
        const PointF release = At(x, y);
        const DrawTarget target = kit_.Screen();
        switch (Step()) {
        case 1:
            points.p[0] = release;
            Step() = 2;
            ShowPrompt();
            break;
        case 2: {
            // The first edge must be at least 2·g.sx long. For example, with g.sx at 10, a second
            // point 15 away is refused and the step stays at 2.
            if (Distance(points.p[0], release) < 2 * g.sx) {
                Refuse("A side must be at least two grid units long: click further from the first point");
                return;
            }
            SetRubberBandPen(target);
            const PointF p0 = points.p[0];
            // The rubber line is removed, and the first edge is drawn at the click itself. That
            // line stays on screen until FinishOutline removes it.
            if (kit_.Edit().rubberBandShown)
                Line(kit_.surface.area, Trunc(p0.x), Trunc(p0.y), kit_.Pointer().previousX, kit_.Pointer().previousY);
            Line(kit_.surface.area, Trunc(p0.x), Trunc(p0.y), x, y);
            points.p[1] = release;
            Step() = 3;
            ShowPrompt();
            kit_.effects.PictureChanged();
            break;
        }
        case 3:
            // The pointer has to move before the third point can be given.
            Refuse("Move the pointer to the third point, then click");
            break;
        // The corners are worked out again from the release point, because the click can land away
        // from the last position Move drew.
        case 4: {
            const auto [p2, p3] = ThirdCorner(points.p[0], points.p[1], release);
            const Quad corners{points.p[0], points.p[1], p2, p3};
            if (!RectangleOutlineProblem(g, corners).empty()) {
                // Which message appears depends on whether all four corners lie inside the mesh.
                Refuse(kit_.AllInside(corners)
                           ? "Every side must be more than two grid units long: click further from the first side"
                           : "The rectangle must lie inside the mesh: click nearer the first side");
                return;
            }
            SetRubberBandPen(target);
            // The last drawn sides are replaced by the sides at the click, and drawnP2/drawnP3 are
            // updated so later removals match.
            DrawSides(points.drawnP2, points.drawnP3);
            points.p[2] = points.drawnP2 = p2;
            points.p[3] = points.drawnP3 = p3;
            DrawSides(p2, p3);
            kit_.effects.PictureChanged();
            // Runs while the step is still 4, so a domain or magnet shows its "Set …" text. A coil
            // has no step-4 text, so its prompt comes from the second ShowPrompt below, after the
            // step becomes 5.
            ShowPrompt();
            Step() = 5;
            kit_.KeepPicture();
            if (kind_ == ObjectKind::RectDomain) {
                kit_.OpenDataFrame(DataFrame::Permeability);
            } else if (kind_ == ObjectKind::Magnet) {
                kit_.OpenDataFrame(DataFrame::Strength);
            } else {
                ShowPrompt();
                kit_.OpenDataFrame(DataFrame::Permeability);
            }
            break;
        }
        default:
            break;
        }
    }

    // Domains take their permeability (or A for an air gap), coils theirs
    // before the strength.
    void AcceptPermeability(const std::string& text) override
    {
        // The prompt is cleared with a single space.
        kit_.effects.ShowPrompt(" ");
        const bool domain = kind_ == ObjectKind::RectDomain;
        // A domain takes its permeability at any step past 1, and a coil only at step 5. A magnet
        // is always refused here.
        if (!((domain && Step() > 1) || (kind_ == ObjectKind::Coil && Step() == 5))) {
            kit_.RefuseEntry(ToolKit::Entry::Rejected, DataField::Permeability, text);
            return;
        }
        // The flag is true only for domains; it is the only difference in how the text is read.
        const ToolKit::Entry entry = kit_.ReadPermeability(text, domain);
        if (entry != ToolKit::Entry::Accepted) {
            kit_.RefuseEntry(entry, DataField::Permeability, text, domain);
            return;
        }
        kit_.HideFrames();
        // A coil is not stored yet: it moves to step 6 and asks for its strength, and it is stored
        // from AcceptStrength.
        if (kind_ == ObjectKind::Coil) {
            Step() = 6;
            ShowPrompt();
            kit_.OpenDataFrame(DataFrame::Strength);
            return;
        }
        FinishOutline();
        kit_.KeepPicture();
        kit_.StoreWorkingRecord(kind_, ToolKit::Store::Append);
        kit_.Describe();
        kit_.Finish();
    }

    void AcceptStrength(const std::string& text) override
    {
        // A magnet takes its strength at any step past 1, and a coil only at step 6, after its
        // permeability. A rectangular domain is always refused.
        const bool accepts = (kind_ == ObjectKind::Magnet && Step() > 1) || (kind_ == ObjectKind::Coil && Step() == 6);
        const ToolKit::Entry entry = accepts ? kit_.ReadStrength(text, false) : ToolKit::Entry::Rejected;
        if (entry != ToolKit::Entry::Accepted) {
            kit_.RefuseEntry(entry, DataField::Strength, text);
            return;
        }
        kit_.HideFrames();
        FinishOutline();
        // Magnets and coils both get pole marks, drawn from the corners FinishOutline has just
        // written into the working record.
        DrawPoleMarks(kit_.Screen(), CornersOf(kit_.Working()));
        kit_.effects.PictureChanged();
        kit_.KeepPicture();
        kit_.effects.ShowPrompt(" ");
        kit_.StoreWorkingRecord(kind_, ToolKit::Store::Append);
        kit_.Describe();
        kit_.Finish();
    }

private:
    // Draws only the three sides that move with the pointer. The first edge p0–p1 stays as drawn
    // at the second click.
    void DrawSides(PointF p2, PointF p3)
    {
        Canvas& canvas = kit_.surface.area;
        const ConstructionPoints& points = kit_.Points();
        Line(canvas, points.p[1], p2);
        Line(canvas, p2, p3);
        Line(canvas, p3, points.p[0]);
    }

    // The rubber bands go and the new object is drawn selected.
    void FinishOutline()
    {
        const DrawTarget target = kit_.Screen();
        ConstructionPoints& points = kit_.Points();
        SetRubberBandPen(target);
        DrawSides(points.p[2], points.p[3]);
        Line(kit_.surface.area, points.p[0], points.p[1]);
        SetCorners(kit_.Working(), points.p);
        SetSelectedPen(target);
        DrawQuad(target, CornersOf(kit_.Working()));
        kit_.effects.PictureChanged();
    }

    ObjectKind kind_;
};

// A ring by its centre, its inner and its outer circle, then the data.
class CircleTool final : public Tool {
public:
    // Solenoid is tested for by name; any other kind is treated as a circular domain.
    CircleTool(ToolKit& kit, ObjectKind kind) : Tool(kit), kind_(kind) {}

    int HelpText() const override { return kind_ == ObjectKind::Solenoid ? kHelpSolenoid : kHelpCircDomain; }
    int FirstStep() const override { return 1; }

    std::optional<std::string> Prompt() const override
    {
        if (kind_ == ObjectKind::Solenoid)
            return Text(ForStep(Step(), {"Add Solenoid: Click on centre point ",
                                         "Add Solenoid: Click when inner circle positioned ",
                                         "Add Solenoid: Click when outer circle positioned ",
                                         "Add Solenoid: Set permeability, strength, direction"}));
        return Text(ForStep(Step(), {"Add Magnetic domain: Click on centre point ",
                                     "Add Magnetic domain: Click when inner circle positioned ",
                                     "Add Magnetic domain: Click when outer circle positioned ",
                                     "Add Magnetic domain: Set permeability and strength"}));
    }

    // Here p[1] holds two radii rather than a point: x is the inner radius at step 2 and y the
    // outer radius at step 3. The old circle is removed at the radius of the pointer's previous
    // position.
    void Move(int, int) override
    {
        if (Step() != 2 && Step() != 3)
            return;
        SetRubberBandPen(kit_.Screen());
        const PointerState& p = kit_.Pointer();
        ConstructionPoints& points = kit_.Points();
        const PointF centre = points.p[0];
        EditState& edit = kit_.Edit();
        if (edit.rubberBandShown)
            kit_.DrawRubberCircle(centre, Distance(centre, At(p.previousX, p.previousY)));
        const float r = Distance(centre, At(p.x, p.y));
        if (Step() == 2)
            points.p[1].x = r;
        else
            points.p[1].y = r;
        kit_.DrawRubberCircle(centre, r);
        edit.rubberBandShown = true;
        kit_.effects.PictureChanged();
    }

    void Release(int x, int y) override
    {
        // Unlike the rectangle tool, this tool makes no inside-the-mesh check before the click is
        // taken.
        if (!kit_.BeginClick(kind_, Step() == 1))
            return;
        const MeshGeometry& g = kit_.Geometry();
        ConstructionPoints& points = kit_.Points();
        const PointF release = At(x, y);
        const PointF c = points.p[0];
        switch (Step()) {
        case 1:
            points.p[0] = release;
            Step() = 2;
            ShowPrompt();
            break;
        case 2: {
            if (Distance(c, release) < g.sx) {
                Refuse("The inner circle's radius must be at least one grid unit: click further from the centre");
                return;
            }
            // The outer circle, at least two units larger, must still fit.
            if (!InnerCircleHasRoom(g, c, points.p[1].x)) {
                Refuse("No room for an outer circle two grid units larger inside the mesh: click nearer the "
                       "centre");
                return;
            }
            Step() = 3;
            // Cleared so that the first move of step 3 removes no circle. The inner circle
            // therefore stays on screen while the outer one is placed.
            kit_.Edit().rubberBandShown = false;
            ShowPrompt();
            break;
        }
        case 3: {
            // Both radii come from the last Move; the position of this click is not used.
            const float r1 = points.p[1].x;
            const float r2 = points.p[1].y;
            if (!OuterCircleFits(g, c, r1, r2)) {
                // If the ring is too thin, the thickness message is shown; otherwise the fault is
                // taken to be leaving the mesh.
                Refuse(r2 - r1 < 2 * g.sx
                           ? "The outer circle must be at least two grid units outside the inner one: click further out"
                           : "The outer circle must lie inside the mesh: click nearer the centre");
                return;
            }
            Step() = 4;
            ShowPrompt();
            kit_.KeepPicture();
            kit_.OpenDataFrame(kind_ == ObjectKind::Solenoid ? DataFrame::Solenoid : DataFrame::Permeability);
            break;
        }
        default:
            break;
        }
    }

    // Only a circular domain takes a permeability alone; a solenoid's data comes through
    // AcceptSolenoid.
    void AcceptPermeability(const std::string& text) override
    {
        kit_.effects.ShowPrompt(" ");
        const ToolKit::Entry entry =
            kind_ == ObjectKind::CircDomain ? kit_.ReadPermeability(text, false) : ToolKit::Entry::Rejected;
        if (entry != ToolKit::Entry::Accepted) {
            kit_.RefuseEntry(entry, DataField::Permeability, text);
            return;
        }
        kit_.HideFrames();
        FinishOutline();
        kit_.KeepPicture();
        kit_.StoreWorkingRecord(kind_, ToolKit::Store::Append);
        kit_.Describe();
        kit_.Finish();
    }

    // ReadSolenoidData has already filled the permeability and strength slots. The first four
    // slots then take the centre and the inner and outer radii, and the record is stored before
    // the outline is drawn.
    void AcceptSolenoid(const std::string& permeability, const std::string& strength, int directionRow) override
    {
        if (kind_ != ObjectKind::Solenoid || !ReadSolenoidData(kit_, permeability, strength, directionRow))
            return;
        WorkingRecord& working = kit_.Working();
        const ConstructionPoints& points = kit_.Points();
        working[0] = points.p[0].x;
        working[1] = points.p[0].y;
        working[2] = points.p[1].x;
        working[3] = points.p[1].y;
        kit_.StoreWorkingRecord(kind_, ToolKit::Store::Append);
        kit_.HideFrames();
        FinishOutline();
        kit_.KeepPicture();
        kit_.effects.ShowPrompt(" ");
        kit_.Describe();
        kit_.Finish();
    }

private:
    // After SetCorners, both rubber circles are drawn again, which removes them, and the ring is
    // drawn from the record in the selected pen.
    void FinishOutline()
    {
        WorkingRecord& working = kit_.Working();
        const ConstructionPoints& points = kit_.Points();
        SetCorners(working, points.p);
        const DrawTarget target = kit_.Screen();
        SetRubberBandPen(target);
        kit_.DrawRubberCircle(points.p[0], points.p[1].x);
        kit_.DrawRubberCircle(points.p[0], points.p[1].y);
        SetSelectedPen(target);
        DrawCircles(target, working);
        kit_.effects.PictureChanged();
    }

    ObjectKind kind_;
};

// A wire by one click, then its strength and direction.
class WireTool final : public Tool {
public:
    using Tool::Tool;

    int HelpText() const override { return kHelpWire; }
    int FirstStep() const override { return 1; }

    std::optional<std::string> Prompt() const override
    {
        return Text(ForStep(Step(), {"Add Wire: Click on position", "Add Wire: Set strength",
                                     "Add Wire: Set current direction"}));
    }

    // The circle of the wire to be placed follows the pointer until the
    // click.
    void Move(int, int) override
    {
        if (Step() != 1)
            return;
        const DrawTarget target = kit_.Screen();
        SetRubberBandPen(target);
        EditingState& editing = kit_.editing;
        if (editing.wirePreviewShown)
            DrawWireCircle(target, editing.wirePreviewAt);
        editing.wirePreviewAt = At(kit_.Pointer().x, kit_.Pointer().y);
        DrawWireCircle(target, editing.wirePreviewAt);
        editing.wirePreviewShown = true;
        kit_.effects.PictureChanged();
    }

    void Release(int x, int y) override
    {
        if (!kit_.Inside(static_cast<float>(x), static_cast<float>(y))) {
            kit_.Beep();
            return;
        }
        // Any release after step 1 is ignored, whatever BeginClick returns.
        if (!kit_.BeginClick(ObjectKind::Wire, Step() == 1) || Step() != 1)
            return;
        const DrawTarget target = kit_.Screen();
        SetRubberBandPen(target);
        EditingState& editing = kit_.editing;
        if (editing.wirePreviewShown)
            DrawWireCircle(target, editing.wirePreviewAt);
        editing.wirePreviewShown = false;
        WorkingRecord& working = kit_.Working();
        // The record takes the pixel coordinates as given, and its strength slot is set to zero.
        // This lets the provisional symbol be drawn before any strength is known.
        working[0] = static_cast<float>(x);
        working[1] = static_cast<float>(y);
        working[kWireStrengthSlot] = 0.0f;
        // The copy keeps the provisional symbol, so ChooseDirection can draw it again to remove it
        // even after the strength has changed.
        editing.wireSymbol = working;
        DrawWire(target, editing.wireSymbol);
        kit_.effects.PictureChanged();
        Step() = 2;
        ShowPrompt();
        kit_.KeepPicture();
        kit_.OpenDataFrame(DataFrame::Strength);
    }

    void AcceptStrength(const std::string& text) override
    {
        // Accepted at any step from 1 on. The step stays 2, and only the prompt text changes for
        // the direction.
        const ToolKit::Entry entry = Step() > 0 ? kit_.ReadStrength(text, true) : ToolKit::Entry::Rejected;
        if (entry != ToolKit::Entry::Accepted) {
            kit_.RefuseEntry(entry, DataField::Strength, text);
            return;
        }
        kit_.effects.ShowPrompt("Add wire: Set current direction");
        kit_.HideFrames();
        kit_.KeepPicture();
        kit_.OpenDataFrame(DataFrame::Direction);
    }

    // "Down" negates the stored strength and moves to step 3; otherwise the sign is kept. For
    // example, a strength of 5 chosen down is stored as −5.
    void ChooseDirection(bool down) override
    {
        if (down)
            Step() = 3;
        WorkingRecord& working = kit_.Working();
        if (down)
            working[kWireStrengthSlot] = -working[kWireStrengthSlot];
        kit_.HideFrames();
        const DrawTarget target = kit_.Screen();
        SetRubberBandPen(target);
        DrawWire(target, kit_.editing.wireSymbol);
        SetSelectedPen(target);
        DrawWire(target, working);
        bool stored = true;
        // The selection index is the count before the append, which is the index the new record
        // takes. Only the first three slots of the working record are appended.
        kit_.effects.ChangeModel("Add Wire", [&](ModelState& m) {
            Selection& selection = m.selection;
            selection.selected = true;
            selection.kind = static_cast<int>(ObjectKind::Wire);
            selection.index = m.tables[ObjectKind::Wire].count;
            stored = AppendRecord(m.tables, ObjectKind::Wire, std::span<const float>(working.data(), 3));
        });
        if (!stored)
            kit_.Beep();
        kit_.Describe();
        kit_.effects.PictureChanged();
        kit_.KeepPicture();
        kit_.effects.ModelEdited();
        kit_.Finish();
        kit_.RestorePicture();
    }
};

// A guideline: two points, an olive line between them that is pixels only.
class GuidelineTool final : public Tool {
public:
    using Tool::Tool;

    int HelpText() const override { return kHelpGuideline; }
    int FirstStep() const override { return 1; }

    std::optional<std::string> Prompt() const override
    {
        return Text(ForStep(Step(), {"Guideline: Click on the first point", "Guideline: Click on the last point"}));
    }

    // Only while the second point is being chosen: from the first point to the pointer.
    std::optional<std::pair<PointF, PointF>> RotationLine() const override
    {
        if (Step() != 2)
            return std::nullopt;
        return std::pair{kit_.Points().p[0], At(kit_.Pointer().x, kit_.Pointer().y)};
    }

    void Move(int, int) override
    {
        if (Step() != 2)
            return;
        SetRubberBandPen(kit_.Screen());
        Canvas& canvas = kit_.surface.area;
        const PointerState& p = kit_.Pointer();
        const PointF p0 = kit_.Points().p[0];
        if (kit_.Edit().rubberBandShown)
            Line(canvas, Trunc(p0.x), Trunc(p0.y), p.previousX, p.previousY);
        Line(canvas, Trunc(p0.x), Trunc(p0.y), p.x, p.y);
        kit_.Edit().rubberBandShown = true;
        kit_.effects.PictureChanged();
    }

    void Release(int x, int y) override
    {
        if (!kit_.Inside(static_cast<float>(x), static_cast<float>(y))) {
            kit_.Beep();
            return;
        }
        // Any selection is cleared on each click inside the mesh, before either point is taken.
        if (kit_.model.selection.selected)
            kit_.Deselect();
        ConstructionPoints& points = kit_.Points();
        const PointF release = At(x, y);
        if (Step() == 1) {
            points.p[0] = release;
            Step() = 2;
            ShowPrompt();
            return;
        }
        // A guideline shorter than 2·g.sx is refused with a beep only, and no message is shown.
        if (Distance(points.p[0], release) < 2 * kit_.Geometry().sx) {
            kit_.Beep();
            return;
        }
        Canvas& canvas = kit_.surface.area;
        SetRubberBandPen(kit_.Screen());
        const PointF p0 = points.p[0];
        if (kit_.Edit().rubberBandShown)
            Line(canvas, Trunc(p0.x), Trunc(p0.y), kit_.Pointer().previousX, kit_.Pointer().previousY);
        // After the rubber line is removed, the guideline is drawn in olive. Nothing is added to
        // the model; the tool finishes with the line on screen only.
        canvas.SetPen(kOlive, 2, PenMode::NotXor);
        Line(canvas, Trunc(p0.x), Trunc(p0.y), x, y);
        points.p[1] = release;
        kit_.effects.PictureChanged();
        kit_.Finish();
    }
};

} // namespace

bool ReadSolenoidData(ToolKit& kit, const std::string& permeabilityText, const std::string& strengthText,
                      int directionRow)
{
    // Reads one field within [low, high]. Not a number is reported for the field, and bad
    // characters beep. Any other outcome that is not accepted focuses the field, shows its rule
    // and beeps, so bad characters beep twice.
    auto read = [&](const std::string& text, DataField field, float low, float high) -> std::optional<float> {
        const EntryValue entry = ReadEntryValue(text, false, low, high);
        if (entry.end == EntryEnd::NotANumber)
            kit.effects.ReportNotANumber(field, text);
        else if (entry.end == EntryEnd::BadCharacters)
            kit.Beep();
        if (entry.end != EntryEnd::Accepted) {
            kit.effects.FocusField(field);
            kit.effects.ShowPrompt(EntryRule(field, false));
            kit.Beep();
            return std::nullopt;
        }
        return entry.value;
    };
    const auto permeability = read(permeabilityText, DataField::SolenoidPermeability, kMinPermeability, kMaxPermeability);
    if (!permeability)
        return false;
    WorkingRecord& working = kit.Working();
    // The permeability goes into the working record before the strength is read. A strength that
    // fails leaves the new permeability in the record.
    working[kPermeabilitySlot] = *permeability;
    // The strength is read as 0 to kMaxStrength, so its sign comes only from the direction row.
    auto strength = read(strengthText, DataField::SolenoidStrength, 0.0f, kMaxStrength);
    if (!strength)
        return false;
    // With no direction chosen, the frame is opened again with direction 0 already chosen and the
    // data is not accepted. Row 1 negates the strength, and any other row keeps its sign.
    if (directionRow < 0) {
        FrameRequest clockwise;
        clockwise.frame = DataFrame::Solenoid;
        clockwise.direction = 0;
        kit.effects.OpenFrame(clockwise);
        kit.effects.ShowPrompt("Choose the flux direction (Clockwise is now chosen), then press OK");
        kit.Beep();
        return false;
    }
    if (directionRow == 1)
        *strength = -*strength;
    working[kStrengthSlot] = *strength;
    return true;
}

// Each factory makes a new tool bound to `kit`; all of a tool's state apart from `kind_` is kept
// in the kit.
std::unique_ptr<Tool> MakeGuidelineTool(ToolKit& kit)
{
    return std::make_unique<GuidelineTool>(kit);
}

std::unique_ptr<Tool> MakeRectangleTool(ToolKit& kit, ObjectKind kind)
{
    return std::make_unique<RectangleTool>(kit, kind);
}

std::unique_ptr<Tool> MakeCircleTool(ToolKit& kit, ObjectKind kind)
{
    return std::make_unique<CircleTool>(kit, kind);
}

std::unique_ptr<Tool> MakeWireTool(ToolKit& kit)
{
    return std::make_unique<WireTool>(kit);
}

} // namespace korvane
