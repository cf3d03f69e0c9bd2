// The steps the editing tools share: the picture, the data frames, and
// storing the working record through the one door.
#include "Tools.h"

#include "DataEntry.h"
#include "EditorHelpers.h"

#include "model/ObjectChecks.h"

#include <algorithm>
#include <cmath>

namespace korvane {

using namespace editor_detail;

namespace {

// What the undo items call the step that adds an object of a kind.
std::string AddStepName(ObjectKind kind, bool airGap)
{
    // airGap changes only the rectangle domain's name.
    switch (kind) {
    case ObjectKind::RectDomain: return airGap ? "Add Air Gap" : "Add Magnetic Domain";
    case ObjectKind::CircDomain: return "Add Circular Domain";
    case ObjectKind::Magnet: return "Add Permanent Magnet";
    case ObjectKind::Coil: return "Add Coil";
    case ObjectKind::Solenoid: return "Add Solenoid";
    case ObjectKind::Wire: return "Add Wire";
    }
    // Reached only for a kind outside the listed enumerators.
    return "Add";
}

} // namespace

// A tool with no prompt leaves the status panel as it is.
void Tool::ShowPrompt() const
{
    if (const auto text = Prompt())
        kit_.effects.ShowPrompt(*text);
}

void Tool::Refuse(const std::string& why) const
{
    // Beeps, then puts the reason in the status bar.
    kit_.Beep();
    kit_.effects.ShowPrompt(why);
}

void ToolKit::KeepPicture()
{
    // The saved area is what RestorePicture later copies back, so a call here sets the picture
    // that every later restore returns to.
    SaveDrawingArea(surface, model.geometry);
}

void ToolKit::RestorePicture()
{
    RestoreDrawingArea(surface);
    effects.PictureChanged();
}

bool ToolKit::Inside(float x, float y) const
{
    return InsideMeshBounds(model.geometry, x, y);
}

bool ToolKit::AllInside(const Quad& corners) const
{
    // Only the four corners are checked against the mesh bounds.
    return std::all_of(corners.begin(), corners.end(), [&](PointF c) { return Inside(c.x, c.y); });
}

void ToolKit::DrawRubberCircle(PointF centre, float r)
{
    Canvas& canvas = surface.area;
    // A clear brush draws only the outline; the ellipse box is centre ± r, truncated.
    canvas.SetBrushStyle(BrushStyle::Clear);
    canvas.Ellipse(Trunc(centre.x - r), Trunc(centre.y - r), Trunc(centre.x + r), Trunc(centre.y + r));
}

void ToolKit::Deselect()
{
    Selection& selection = model.selection;
    // The highlight is removed only when SelectedKind finds a selection. The flag is cleared in
    // every case, while selection.kind and index keep their values.
    if (const auto kind = SelectedKind(model.tables, selection))
        UnhighlightSelected(Screen(), *kind, RecordAt(model.tables, *kind, selection.index));
    selection.selected = false;
    effects.PictureChanged();
}

void ToolKit::HideFrames()
{
    // Hiding the frames also restores the kept picture and reports the change.
    effects.HideDataFrames();
    RestorePicture();
}

void ToolKit::Describe()
{
    // selection.kind is read without checking the selected flag, and the values come from the
    // working record, not from the table.
    if (const auto kind = KindFromCode(model.selection.kind))
        effects.ShowDescription(DescribeObject(*kind, editing.working));
}

void ToolKit::Finish()
{
    // Clears the editing state, then tells the editor to go back to idle.
    korvane::ResetEditState(editing);
    effects.ReturnToIdle();
}

bool ToolKit::BeginClick(ObjectKind kind, bool firstClick)
{
    // The full-table check runs only on the first click of a construction; later clicks pass.
    if (firstClick && IsTableFull(model.tables, kind)) {
        Beep();
        return false;
    }
    if (model.selection.selected)
        Deselect();
    return true;
}

void ToolKit::OpenDataFrame(DataFrame frame)
{
    // With nothing selected, the frames open with default text "1". With a selection they show the
    // working record's values.
    const auto selected = SelectedKind(model.tables, model.selection);
    const WorkingRecord& working = editing.working;
    FrameRequest request;
    request.frame = frame;
    switch (frame) {
    case DataFrame::Permeability:
        request.permeability = selected ? FormatValue(working[kPermeabilitySlot]) : "1";
        break;
    case DataFrame::Strength:
        if (!selected)
            request.strength = "1";
        else if (*selected == ObjectKind::Wire)
            request.strength = FormatValue(std::fabs(working[kWireStrengthSlot]));
        else
            request.strength = FormatValue(working[kStrengthSlot]);
        break;
    case DataFrame::Solenoid:
        if (selected) {
            request.permeability = FormatValue(working[kPermeabilitySlot]);
            // Direction row 0 for a non-negative strength, 1 for a negative one. Example: strength
            // -7 opens with row 1 and text for 7.
            request.direction = working[kStrengthSlot] >= 0 ? 0 : 1;
            request.strength = FormatValue(std::fabs(working[kStrengthSlot]));
        } else {
            request.permeability = "1";
        }
        break;
    case DataFrame::Direction:
        // The direction frame carries no values.
        break;
    }
    effects.OpenFrame(request);
}

namespace {

// The character check, the number, and its range; the value lands in `slot`.
ToolKit::Entry ReadValue(ToolKit& kit, const std::string& text, bool airGapAllowed, float low, float high,
                         std::size_t slot)
{
    EditState& edit = kit.Edit();
    // Cleared on each read, so an air gap entered earlier does not carry over to this value.
    edit.airGapEntered = false;
    const EntryValue entry = ReadEntryValue(text, airGapAllowed, low, high);
    switch (entry.end) {
    case EntryEnd::BadCharacters:
        kit.Beep();
        edit.inputRejected = true;
        return ToolKit::Entry::Rejected;
    case EntryEnd::AirGap:
        edit.airGapEntered = true;
        // An air gap writes 0 into the permeability slot whatever slot was asked for.
        // StoreWorkingRecord reads that 0 as an air gap for rectangle domains.
        kit.Working()[kPermeabilitySlot] = 0.0f;
        return ToolKit::Entry::Accepted;
    case EntryEnd::NotANumber:
        // NotANumber leaves inputRejected untouched; RefuseEntry reports the text instead.
        return ToolKit::Entry::NotANumber;
    case EntryEnd::OutOfRange:
        edit.inputRejected = true;
        return ToolKit::Entry::Rejected;
    case EntryEnd::Accepted:
        break;
    }
    // Only an accepted number reaches its slot; a refused one leaves the working record unchanged.
    kit.Working()[slot] = entry.value;
    return ToolKit::Entry::Accepted;
}

} // namespace

ToolKit::Entry ToolKit::ReadPermeability(const std::string& text, bool airGapAllowed)
{
    // The permeability range runs from kMinPermeability to kMaxPermeability, with an air gap
    // allowed only when the caller asks for it.
    return ReadValue(*this, text, airGapAllowed, kMinPermeability, kMaxPermeability, kPermeabilitySlot);
}

ToolKit::Entry ToolKit::ReadStrength(const std::string& text, bool wire)
{
    // A strength is read from 0 to kMaxStrength, never as an air gap. A wire's value goes to its
    // own strength slot.
    return ReadValue(*this, text, false, 0.0f, kMaxStrength, wire ? kWireStrengthSlot : kStrengthSlot);
}

std::string EntryRule(DataField field, bool airGapAllowed)
{
    // The text matches the field. Permeability fields mention air gaps only when they are allowed.
    switch (field) {
    case DataField::Permeability:
    case DataField::SolenoidPermeability:
        return airGapAllowed ? "Type a whole number from 1 to 999, or A for an air gap"
                             : "Type a whole number from 1 to 999";
    case DataField::Strength:
    case DataField::SolenoidStrength: return "Type a whole number from 0 to 99";
    }
    // Reached only for a field outside the listed enumerators.
    return {};
}

void ToolKit::RefuseEntry(Entry entry, DataField field, const std::string& text, bool airGapAllowed)
{
    // Only a non-numeric entry reports the typed text. Every refusal refocuses the field, shows
    // the rule, clears inputRejected and beeps.
    if (entry == Entry::NotANumber)
        effects.ReportNotANumber(field, text);
    effects.FocusField(field);
    effects.ShowPrompt(EntryRule(field, airGapAllowed));
    Edit().inputRejected = false;
    Beep();
}

void ToolKit::StoreWorkingRecord(ObjectKind kind, Store store, const std::string& step)
{
    // Appending to a full table beeps and changes nothing, not even the history or ModelEdited.
    if (store == Store::Append && IsTableFull(model.tables, kind)) {
        Beep();
        return;
    }
    const WorkingRecord& working = editing.working;
    // A rectangle domain with permeability 0 is an air gap, which names its Add step differently.
    const bool airGap = kind == ObjectKind::RectDomain && working[kPermeabilitySlot] == 0.0f;
    // A given step name wins. Otherwise an append is named after the kind, and every other store
    // is "Change Data".
    const std::string name =
        !step.empty() ? step : store == Store::Append ? AddStepName(kind, airGap) : std::string("Change Data");
    effects.ChangeModel(name, [&](ModelState& m) {
        // The stored object is the selected one from here on; the step
        // recorded keeps the selection the model had before.
        Selection& selection = m.selection;
        selection.selected = true;
        selection.kind = static_cast<int>(kind);
        switch (store) {
        case Store::Append:
            // The index is the table count read before the append, so it is the record just added.
            selection.index = m.tables[kind].count;
            (void)AppendRecord(m.tables, kind,
                               std::span<const float>(working.data(), static_cast<std::size_t>(RecordLength(kind))));
            break;
        case Store::Data: {
            // A negative strengthSlot marks a kind with no strength slot, and null is then passed
            // for it.
            const int strengthSlot = Traits(kind).strengthSlot;
            ChangeRecordData(m.tables, kind, selection.index, &working[kPermeabilitySlot],
                             strengthSlot >= 0 ? &working[static_cast<std::size_t>(strengthSlot)] : nullptr);
            break;
        }
        case Store::Overwrite:
            OverwriteRecord(m.tables, kind, selection.index,
                            std::span<const float>(working.data(), static_cast<std::size_t>(RecordLength(kind))));
            break;
        }
    });
    // Reported after every store that reaches the model.
    effects.ModelEdited();
}

} // namespace korvane
