// Choosing an object with a click, and Change Data on the chosen one.
#include "Tools.h"

#include "Construction.h"
#include "EditorHelpers.h"
#include "Transforms.h"

#include <algorithm>

namespace korvane {

using namespace editor_detail;

namespace {

// The help text number that Change Data's HelpText gives the editor.
constexpr int kHelpChangeData = 13;

// A click on the idle drawing chooses the object under it (or none).
class SelectionTool final : public Tool {
public:
    using Tool::Tool;

    // The selection click has no help text (0) and no prompt of its own.
    int HelpText() const override { return 0; }
    std::optional<std::string> Prompt() const override { return std::nullopt; }

    // The previous selection is unhighlighted and cleared before any test, so a click on empty
    // ground leaves nothing selected. A hit copies the chosen record into the working record and
    // highlights it.
    void Release(int x, int y) override
    {
        const ObjectTables& tables = kit_.model.tables;
        // With every table empty there is nothing to choose, and the current selection and picture
        // stay exactly as they were.
        if (std::all_of(kTableOrder.begin(), kTableOrder.end(), [&](ObjectKind k) { return tables[k].count == 0; }))
            return;
        Selection& selection = kit_.model.selection;
        WorkingRecord& working = kit_.Working();
        const DrawTarget target = kit_.Screen();
        // SelectedKind yields a kind only while something is selected. Its highlight is removed,
        // and KeepPicture saves that plain picture as the one later restores go back to.
        if (const auto kind = SelectedKind(tables, selection)) {
            UnhighlightSelected(target, *kind, RecordAt(tables, *kind, selection.index));
            kit_.KeepPicture();
        }
        selection.selected = false;
        // Zeroed so that, with no hit, the working record keeps no values from the old selection.
        working.fill(0.0f);
        const MeshGeometry& g = kit_.Geometry();
        const PointF pointer{static_cast<float>(x), static_cast<float>(y)};
        // choose sets the selection and copies the whole record into the working record. A later
        // call overwrites an earlier one, so the last call made wins.
        auto choose = [&](ObjectKind kind, int index, std::span<const float> record) {
            selection.selected = true;
            selection.kind = static_cast<int>(kind);
            selection.index = index;
            std::copy(record.begin(), record.end(), working.begin());
        };

        // Wires first: the first whose box holds the pointer wins outright.
        const float hx = 0.8f * g.sx * (static_cast<float>(g.W) / 76.0f);
        // The hit box half-sizes are scaled from the geometry. With g.sx = 5 and g.W = 76, hx =
        // 0.8 × 5 × 1 = 4, so a wire at x = 100 is hit for 96 < x < 104.
        const float hy = 0.8f * g.sy * (static_cast<float>(g.W) / 76.0f);
        bool wireHit = false;
        ForEachRecord(tables, ObjectKind::Wire, [&](int index, std::span<const float> wire) {
            // ForEachRecord visits every record. Once one wire has been hit, this flag turns the
            // remaining visits into no-ops, so the first matching wire in table order is kept.
            if (wireHit)
                return;
            // Both comparisons are strict and the box edges are truncated, so a pointer exactly on
            // an edge does not hit.
            if (Trunc(wire[0] - hx) < x && x < Trunc(wire[0] + hx) && Trunc(wire[1] - hy) < y &&
                y < Trunc(wire[1] + hy)) {
                choose(ObjectKind::Wire, index, wire);
                wireHit = true;
            }
        });

        // The other kinds are tested only when no wire was hit, in the order listed. A hit in a
        // later table replaces an earlier one because choose overwrites the selection.
        if (!wireHit) {
            // best is the highest ScoreQuad score so far across all rectangle tables. A rectangle
            // replaces the choice only with a strictly higher score: scores 0.3 then 0.2 keep the
            // first, and 0.3 then 0.5 take the second.
            float best = 0;
            // Not reset between the tables: after a click on a corner, the
            // first object of each later table whose box holds the point is
            // taken too.
            bool onCorner = false;
            for (const ObjectKind kind : {ObjectKind::RectDomain, ObjectKind::Magnet, ObjectKind::Coil,
                                          ObjectKind::Solenoid, ObjectKind::CircDomain}) {
                // stop ends only this table's walk after a corner hit; the next table's walk
                // starts again.
                bool stop = false;
                ForEachRecord(tables, kind, [&](int index, std::span<const float> record) {
                    if (stop)
                        return;
                    // Rectangle kinds are tested by their corners; every other kind in the list is
                    // tested as a ring.
                    if (IsRectangleKind(kind)) {
                        const Quad corners = CornersOf(record);
                        const BoundsF box = BoundingBox(corners);
                        // A record whose corner bounding box does not hold the pointer is skipped
                        // without scoring. Points on the box edge count as inside.
                        if (pointer.x < box.xmin || pointer.x > box.xmax || pointer.y < box.ymin ||
                            pointer.y > box.ymax)
                            return;
                        const EdgeScore score = ScoreQuad(corners, pointer);
                        onCorner = onCorner || score.onCorner;
                        // Once onCorner is set, each later rectangle whose box holds the point is
                        // chosen whatever its score, and best no longer changes.
                        if (score.score > best || onCorner) {
                            choose(kind, index, record);
                            // hitPart keeps the edge of the chosen rectangle nearest the pointer.
                            selection.hitPart = score.nearestEdge;
                            if (onCorner)
                                stop = true;
                            else
                                best = score.score;
                        }
                    } else {
                        // A ring hits when the distance from (record[0], record[1]) lies between
                        // record[2] and record[3], both ends included. No score is kept, so the
                        // last ring that holds the point wins. Example: centre (100,100), bounds
                        // 10 and 20, pointer (115,100): d = 15, a hit.
                        const float d = Distance({record[0], record[1]}, pointer);
                        if (record[2] <= d && d <= record[3]) {
                            choose(kind, index, record);
                            // Rings always report hitPart 1.
                            selection.hitPart = 1;
                        }
                    }
                });
            }
        }

        if (selection.selected) {
            // The dereference relies on choose having stored a valid ObjectKind code above.
            const ObjectKind kind = *KindFromCode(selection.kind);
            // The new choice is highlighted and that picture kept. Describe then shows its values
            // from the working record.
            HighlightSelected(target, kind, RecordAt(tables, kind, selection.index));
            kit_.KeepPicture();
            kit_.Describe();
        }
        // The picture change is reported even with no hit, since the old highlight may have been
        // removed.
        kit_.effects.PictureChanged();
    }
};

// The data frames of the selected object's kind, filled with its values;
// the values are written back into its record.
class ChangeDataTool final : public Tool {
public:
    using Tool::Tool;

    int HelpText() const override { return kHelpChangeData; }

    // The text follows the selected kind. Kind() falls back to RectDomain for an unknown code.
    std::optional<std::string> Prompt() const override
    {
        switch (Kind()) {
        case ObjectKind::RectDomain:
        case ObjectKind::CircDomain: return std::string("Change Permeability Data");
        case ObjectKind::Magnet: return std::string("Change Strength Data");
        case ObjectKind::Coil: return std::string("Change Permeability and Strength Data");
        case ObjectKind::Wire: return std::string("Change Strength and Direction Data");
        case ObjectKind::Solenoid: return std::string("Change Permeability, Strength and Direction Data");
        }
        // Reached only when Kind() returns a value outside the listed enumerators.
        return std::nullopt;
    }

    // The picture is kept first, so the RestorePicture inside HideFrames returns to it once the
    // frame closes. The first frame opened depends on the kind.
    void Begin() override
    {
        kit_.KeepPicture();
        switch (Kind()) {
        case ObjectKind::RectDomain:
        case ObjectKind::CircDomain: kit_.OpenDataFrame(DataFrame::Permeability); break;
        case ObjectKind::Magnet:
        case ObjectKind::Wire: kit_.OpenDataFrame(DataFrame::Strength); break;
        case ObjectKind::Coil:
            // Permeability, then strength.
            Step() = 1;
            kit_.OpenDataFrame(DataFrame::Permeability);
            break;
        // A solenoid's permeability, strength and direction come in one frame, read by
        // AcceptSolenoid.
        case ObjectKind::Solenoid: kit_.OpenDataFrame(DataFrame::Solenoid); break;
        }
    }

    // The frames take the clicks' place.
    bool TakesClicks() const override { return false; }
    // Releases never reach this tool, because TakesClicks is false.
    void Release(int, int) override {}

    void AcceptPermeability(const std::string& text) override
    {
        // Clears the status prompt before the value is checked; a refusal writes its rule there
        // again.
        kit_.effects.ShowPrompt(" ");
        // Only domains, and a coil at step 1, take a permeability. Any other state is refused as
        // Rejected, which RefuseEntry answers with a beep and the field's rule.
        const bool accepts = Kind() == ObjectKind::RectDomain || Kind() == ObjectKind::CircDomain ||
                             (Kind() == ObjectKind::Coil && Step() == 1);
        // An air gap is a domain drawn as one; its data stay a permeability.
        const ToolKit::Entry entry = accepts ? kit_.ReadPermeability(text, false) : ToolKit::Entry::Rejected;
        // A refused or non-numeric value keeps the frame open. ReadValue writes the working record
        // only on acceptance.
        if (entry != ToolKit::Entry::Accepted) {
            kit_.RefuseEntry(entry, DataField::Permeability, text);
            return;
        }
        kit_.HideFrames();
        // Step 2 makes AcceptStrength take the coil's strength and makes a second permeability
        // refuse. Nothing is stored until the strength is in.
        if (Kind() == ObjectKind::Coil) {
            Step() = 2;
            ShowPrompt();
            kit_.OpenDataFrame(DataFrame::Strength);
            return;
        }
        // Store writes only the data slots of the working record back into the selected record.
        Store();
    }

    void AcceptStrength(const std::string& text) override
    {
        // wire picks the wire's strength slot inside ReadStrength and decides whether a direction
        // frame follows.
        const bool wire = Kind() == ObjectKind::Wire;
        const bool accepts = wire || Kind() == ObjectKind::Magnet || (Kind() == ObjectKind::Coil && Step() == 2);
        const ToolKit::Entry entry = accepts ? kit_.ReadStrength(text, wire) : ToolKit::Entry::Rejected;
        if (entry != ToolKit::Entry::Accepted) {
            kit_.RefuseEntry(entry, DataField::Strength, text);
            return;
        }
        kit_.HideFrames();
        // Other kinds store at once. A wire is not stored yet: its working strength slot holds the
        // typed magnitude until the direction is chosen.
        if (!wire) {
            Store();
            return;
        }
        kit_.effects.ShowPrompt("Change current direction");
        kit_.KeepPicture();
        // The picture is kept again before the direction frame opens, so its HideFrames restores
        // this one.
        kit_.OpenDataFrame(DataFrame::Direction);
    }

    void ChooseDirection(bool down) override
    {
        const DrawTarget target = kit_.Screen();
        kit_.HideFrames();
        const int index = kit_.model.selection.index;
        WorkingRecord& working = kit_.Working();
        // The mark is drawn first from the stored record, before any change, and at the end from
        // the working record after it.
        SetSelectedPen(target);
        DrawWireMark(target, RecordAt(kit_.model.tables, ObjectKind::Wire, index));
        // ReadStrength reads with a lower bound of 0, so the sign carries the direction: a typed 5
        // with down stored as -5.
        if (down)
            working[kWireStrengthSlot] = -working[kWireStrengthSlot];
        // Only the strength value is written, at values[index + kWireStrengthSlot]; the other
        // slots of the record stay as they are.
        kit_.effects.ChangeModel("Change Data", [&](ModelState& m) {
            m.tables[ObjectKind::Wire].values[static_cast<std::size_t>(index + kWireStrengthSlot)] =
                working[kWireStrengthSlot];
        });
        DrawWireMark(target, working);
        kit_.effects.PictureChanged();
        kit_.KeepPicture();
        kit_.Describe();
        // Finish resets the edit state, and RestorePicture then returns to the picture kept just
        // above.
        kit_.effects.ModelEdited();
        kit_.Finish();
        kit_.RestorePicture();
    }

    void AcceptSolenoid(const std::string& permeability, const std::string& strength, int directionRow) override
    {
        // A failed read has already told the user why, with the box kept open, so this only
        // returns and the command stays active.
        if (Kind() != ObjectKind::Solenoid || !ReadSolenoidData(kit_, permeability, strength, directionRow))
            return;
        kit_.StoreWorkingRecord(ObjectKind::Solenoid, ToolKit::Store::Data);
        kit_.HideFrames();
        kit_.KeepPicture();
        kit_.effects.ShowPrompt(" ");
        kit_.Describe();
        kit_.Finish();
    }

private:
    // An invalid selection code makes Prompt, Begin and every Accept check treat the object as a
    // rectangle domain.
    ObjectKind Kind() const { return KindFromCode(kit_.model.selection.kind).value_or(ObjectKind::RectDomain); }

    // The common ending for a typed value: store the data slots, show the values, return to idle.
    void Store()
    {
        kit_.StoreWorkingRecord(Kind(), ToolKit::Store::Data);
        kit_.Describe();
        kit_.Finish();
    }
};

} // namespace

// The factories give the editor each tool behind the Tool interface.
std::unique_ptr<Tool> MakeSelectionTool(ToolKit& kit)
{
    return std::make_unique<SelectionTool>(kit);
}

std::unique_ptr<Tool> MakeChangeDataTool(ToolKit& kit)
{
    return std::make_unique<ChangeDataTool>(kit);
}

} // namespace korvane
