// Data entry: the frames' values, their checks, and storing the record.
#include "Editor.h"

#include "EditorHelpers.h"

#include "display/ObjectFigures.h"

#include <cmath>

namespace korvane {

using namespace editor_detail;

namespace {

// What the undo items call the step that adds an object of a kind.
std::string AddStepName(ObjectKind kind, bool airGap)
{
    switch (kind) {
    case ObjectKind::RectDomain: return airGap ? "Add Air Gap" : "Add Magnetic Domain";
    case ObjectKind::CircDomain: return "Add Circular Domain";
    case ObjectKind::Magnet: return "Add Permanent Magnet";
    case ObjectKind::Coil: return "Add Coil";
    case ObjectKind::Solenoid: return "Add Solenoid";
    case ObjectKind::Wire: return "Add Wire";
    }
    // Reached only for a value outside the listed kinds.
    return "Add";
}

} // namespace

// Fills the frame from working_ when an object is selected, otherwise with the default "1". The
// direction frame gets no values here.
void Editor::OpenDataFrame(DataFrame frame)
{
    const auto selected = SelectedKind(model_.tables, model_.selection);
    FrameRequest request;
    request.frame = frame;
    switch (frame) {
    case DataFrame::Permeability:
        request.permeability = selected ? FormatValue(working_[kPermeabilitySlot]) : "1";
        break;
    case DataFrame::Strength:
        // For a wire the sign carries the current direction, chosen later in ChooseDirection, so
        // only the magnitude is offered.
        if (!selected)
            request.strength = "1";
        else if (*selected == ObjectKind::Wire)
            request.strength = FormatValue(std::fabs(working_[kWireStrengthSlot]));
        else
            request.strength = FormatValue(working_[kStrengthSlot]);
        break;
    case DataFrame::Solenoid:
        if (selected) {
            request.permeability = FormatValue(working_[kPermeabilitySlot]);
            // Row 0 for a strength of zero or more, 1 for a negative one. The frame shows only the
            // magnitude, and AcceptSolenoid puts the sign back from the row.
            request.direction = working_[kStrengthSlot] >= 0 ? 0 : 1;
            request.strength = FormatValue(std::fabs(working_[kStrengthSlot]));
        } else {
            request.permeability = "1";
        }
        break;
    case DataFrame::Direction:
        break;
    }
    effects_.OpenFrame(request);
}

// The coil asks for its permeability (step 5), then its strength (step 6).
void Editor::OpenCoilEntry()
{
    if (state_.coilStep == 5) {
        Prompt();
        OpenDataFrame(DataFrame::Permeability);
    } else if (state_.coilStep == 6) {
        OpenDataFrame(DataFrame::Strength);
    }
}

// Checks one typed value against the field the current command expects and stores it in working_.
// A permeability is expected while adding a domain, at coil step 5, or when changing a domain's
// data. A strength is expected for a magnet, at coil step 6, for a wire, or when changing a wire's
// or magnet's data. Any other field is Rejected without a beep.
Editor::Entry Editor::ReadEnteredValue(const std::string& text, DataField field)
{
    const int kind = SelectedKindCode();
    const bool permeability =
        field == DataField::Permeability &&
        (state_.rectStep > 1 || state_.coilStep == 5 || state_.circStep > 0 ||
         (state_.changeData && (kind == static_cast<int>(ObjectKind::RectDomain) ||
                                kind == static_cast<int>(ObjectKind::CircDomain))));
    const bool strength =
        field == DataField::Strength &&
        (state_.magnetStep > 1 || state_.coilStep == 6 || state_.wireStep > 0 ||
         (state_.changeData &&
          (kind == static_cast<int>(ObjectKind::Wire) || kind == static_cast<int>(ObjectKind::Magnet))));
    if (!permeability && !strength)
        return Entry::Rejected;

    // Cleared on every entry, so only the latest value counts as an air gap.
    state_.airGapEntered = false;
    // The second argument lets the air-gap answer through only for a permeability while a
    // rectangle command runs.
    const NumberCheck check = ValidateNumberText(text, permeability && state_.rectStep >= 1);
    if (check == NumberCheck::Rejected) {
        Beep();
        state_.inputRejected = true;
        return Entry::Rejected;
    }
    if (check == NumberCheck::AirGap) {
        state_.airGapEntered = true;
        // An air gap is stored as permeability 0, which StoreWorkingRecord reads to name the step
        // "Add Air Gap".
        working_[kPermeabilitySlot] = 0.0f;
        return Entry::Accepted;
    }
    const auto value = ReadNumber(text);
    if (!value)
        return Entry::NotANumber;
    // Permeability must lie in 1..999 and strength in 0..99, ends included. So 1000 or 0.5 is
    // refused as a permeability, and 99.5 as a strength.
    const float low = permeability ? 1.0f : 0.0f;
    const float high = permeability ? 999.0f : 99.0f;
    if (*value > high || *value < low) {
        state_.inputRejected = true;
        return Entry::Rejected;
    }
    // A wire's strength has its own slot; every other kind uses kStrengthSlot.
    if (permeability)
        working_[kPermeabilitySlot] = *value;
    else if (state_.wireStep > 0 || kind == static_cast<int>(ObjectKind::Wire))
        working_[kWireStrengthSlot] = *value;
    else
        working_[kStrengthSlot] = *value;
    return Entry::Accepted;
}

// Handler for the permeability frame. Any failure re-focuses the field and beeps, and
// inputRejected is cleared again so the next try starts fresh.
void Editor::AcceptPermeability(const std::string& text)
{
    const Entry entry = ReadEnteredValue(text, DataField::Permeability);
    effects_.ShowPrompt(" ");
    if (entry != Entry::Accepted) {
        if (entry == Entry::NotANumber)
            effects_.ReportNotANumber(DataField::Permeability, text);
        effects_.FocusField(DataField::Permeability);
        state_.inputRejected = false;
        Beep();
        return;
    }
    // A coil still needs its strength, so it moves to step 6 and that frame opens instead of
    // anything being stored.
    if (state_.coilStep == 5) {
        state_.coilStep = 6;
        HideFrames();
        Prompt();
        OpenCoilEntry();
        return;
    }
    HideFrames();
    // Only a new object has a rubber band to replace with its final figure; changed data are
    // stored at once.
    if (!state_.changeData) {
        if (state_.circStep)
            FinishCircle();
        else
            FinishRectangle();
        KeepPicture();
    }
    StoreWorkingRecord();
    Describe();
    Finish();
}

// Handler for the strength frame. A magnet or coil is complete here. A wire still needs its
// direction, so its frame opens and ChooseDirection stores the record later.
void Editor::AcceptStrength(const std::string& text)
{
    const Entry entry = ReadEnteredValue(text, DataField::Strength);
    if (entry != Entry::Accepted) {
        if (entry == Entry::NotANumber)
            effects_.ReportNotANumber(DataField::Strength, text);
        effects_.FocusField(DataField::Strength);
        state_.inputRejected = false;
        Beep();
        return;
    }
    if (state_.coilStep != 0 || state_.magnetStep != 0) {
        HideFrames();
        if (!state_.changeData) {
            FinishRectangle();
            // Magnet and coil alike get pole marks on their corners.
            DrawPoleMarks(Screen(), CornersOf(working_));
            effects_.PictureChanged();
            KeepPicture();
            effects_.ShowPrompt(" ");
        }
        StoreWorkingRecord();
        Describe();
        Finish();
        return;
    }
    effects_.ShowPrompt(state_.changeData ? "Change current direction" : "Add wire: Set current direction");
    HideFrames();
    KeepPicture();
    OpenDataFrame(DataFrame::Direction);
}

// Ends the wire's entry; down makes the strength negative. When data are changed, only the
// selected wire's strength slot is written straight into the table. A new wire is appended with
// its first three slots and selected.
void Editor::ChooseDirection(bool down)
{
    if (down)
        state_.wireStep = 3;
    const DrawTarget target = Screen();
    if (state_.changeData) {
        HideFrames();
        const int index = model_.selection.index;
        // The history step is taken before the table changes, so undo brings back the old
        // strength.
        history_.Record(model_, "Change Data");
        ObjectTable& wires = model_.tables[ObjectKind::Wire];
        SetSelectedPen(target);
        // The old mark is drawn once more to take it off, then the new one is drawn from working_.
        DrawWireMark(target, RecordAt(model_.tables, ObjectKind::Wire, index));
        if (down)
            working_[kWireStrengthSlot] = -working_[kWireStrengthSlot];
        wires.values[static_cast<std::size_t>(index + kWireStrengthSlot)] = working_[kWireStrengthSlot];
        DrawWireMark(target, working_);
        effects_.PictureChanged();
        KeepPicture();
        Describe();
        effects_.ModelEdited();
    } else {
        if (down)
            working_[kWireStrengthSlot] = -working_[kWireStrengthSlot];
        HideFrames();
        SetRubberBandPen(target);
        // The first wire symbol drawn by WireClick is taken off, and the wire is drawn again with
        // its sign.
        DrawWire(target, editing_.wireSymbol);
        SetSelectedPen(target);
        DrawWire(target, working_);
        history_.Record(model_, AddStepName(ObjectKind::Wire, false));
        Selection& selection = model_.selection;
        selection.selected = true;
        selection.kind = static_cast<int>(ObjectKind::Wire);
        // The new wire's index is the count before appending; when the table is full the append
        // only beeps.
        selection.index = model_.tables[ObjectKind::Wire].count;
        if (!AppendRecord(model_.tables, ObjectKind::Wire, std::span<const float>(working_.data(), 3)))
            Beep();
        Describe();
        effects_.PictureChanged();
        KeepPicture();
        effects_.ModelEdited();
    }
    Finish();
    RestorePicture();
}

// Reads the whole solenoid frame at once: permeability 1..999, strength 0..99 and the direction
// row. A bad value focuses its field and beeps, and the command stays open.
void Editor::AcceptSolenoid(const std::string& permeabilityText, const std::string& strengthText, int directionRow)
{
    // A text that fails ValidateNumberText beeps here and again below, since value stays empty.
    auto read = [&](const std::string& text, DataField field, float low, float high) -> std::optional<float> {
        const NumberCheck check = ValidateNumberText(text, false);
        std::optional<float> value;
        if (check == NumberCheck::Accepted) {
            value = ReadNumber(text);
            if (!value)
                effects_.ReportNotANumber(field, text);
        } else {
            Beep();
        }
        if (!value || *value < low || *value > high) {
            effects_.FocusField(field);
            Beep();
            return std::nullopt;
        }
        return value;
    };
    const auto permeability = read(permeabilityText, DataField::SolenoidPermeability, 1.0f, 999.0f);
    if (!permeability)
        return;
    // Written before the strength is checked, so a refused strength leaves the new permeability in
    // working_.
    working_[kPermeabilitySlot] = *permeability;
    auto strength = read(strengthText, DataField::SolenoidStrength, 0.0f, 99.0f);
    if (!strength)
        return;
    // With no direction chosen, the frame is opened again with row 0 set.
    if (directionRow < 0) {
        FrameRequest clockwise;
        clockwise.frame = DataFrame::Solenoid;
        clockwise.direction = 0;
        effects_.OpenFrame(clockwise);
        Beep();
        return;
    }
    // Row 1 stores the strength negative, the sign OpenDataFrame reads back as the direction.
    if (directionRow == 1)
        *strength = -*strength;
    working_[kStrengthSlot] = *strength;
    // A new solenoid takes its centre and radii from the construction points. When data are
    // changed, the geometry already in working_ is kept.
    if (!state_.changeData) {
        working_[0] = points_.p[0].x;
        working_[1] = points_.p[0].y;
        working_[2] = points_.p[1].x;
        working_[3] = points_.p[1].y;
    }
    StoreWorkingRecord();
    HideFrames();
    if (!state_.changeData)
        FinishCircle();
    KeepPicture();
    effects_.ShowPrompt(" ");
    Describe();
    Finish();
}

// Writes the working record into its table: appended when a new object is
// finished (or copied), over the selected record otherwise, and only the
// data slots when the data were changed. `step` names the step in the
// history; empty names it after what is stored.
void Editor::StoreWorkingRecord(const std::string& step)
{
    struct Store {
        ObjectKind kind;
        bool append;
    };
    const EditState& s = state_;
    // copy is not in this list. A copied object is therefore appended as a new record, while a
    // moved, sized or rotated one overwrites the selected record.
    const bool moving = s.move || s.size || s.rotate;
    std::optional<Store> store;
    // The first matching step wins; changeData is only the fallback, which also covers a coil at
    // step 6 while data are changed.
    if (s.rectStep == 5)
        store = Store{ObjectKind::RectDomain, !moving};
    else if (s.magnetStep == 5)
        store = Store{ObjectKind::Magnet, !(moving || s.switchPoles)};
    else if (s.coilStep == 6 && !s.changeData)
        store = Store{ObjectKind::Coil, !(moving || s.switchPoles)};
    else if (s.solenoidStep == 4)
        store = Store{ObjectKind::Solenoid, !(s.move || s.size)};
    else if (s.circStep == 4)
        store = Store{ObjectKind::CircDomain, !(s.move || s.size)};
    else if (s.changeData) {
        // The selected kind decides which table gets the changed data; an unknown code stores
        // nothing.
        const auto kind = KindFromCode(SelectedKindCode());
        if (!kind)
            return;
        store = Store{*kind, false};
    }
    if (!store)
        return;

    Selection& selection = model_.selection;
    // Only an append needs room. A full table beeps and stores nothing, not even a history step.
    if (store->append && IsTableFull(model_.tables, store->kind)) {
        Beep();
        return;
    }
    // An air gap is a rectangular domain with permeability 0.
    const bool airGap = store->kind == ObjectKind::RectDomain && working_[kPermeabilitySlot] == 0.0f;
    if (!step.empty())
        history_.Record(model_, step);
    else
        history_.Record(model_, store->append ? AddStepName(store->kind, airGap) : std::string("Change Data"));
    // The stored object is the selected one from here on; the step recorded
    // above keeps the selection the model had before.
    selection.selected = true;
    selection.kind = static_cast<int>(store->kind);
    if (store->append) {
        selection.index = model_.tables[store->kind].count;
        [[maybe_unused]] const bool added = AppendRecord(model_.tables, store->kind, working_); // room checked above
    } else if (s.changeData) {
        // Only the permeability is written and, for kinds that have one, the strength. A kind with
        // a negative strength slot passes no strength.
        const int strengthSlot = Traits(store->kind).strengthSlot;
        ChangeRecordData(model_.tables, store->kind, selection.index, &working_[kPermeabilitySlot],
                         strengthSlot >= 0 ? &working_[static_cast<std::size_t>(strengthSlot)] : nullptr);
    } else {
        // Moves, sizes, rotations and pole switches write the whole working record over the
        // selected one.
        OverwriteRecord(model_.tables, store->kind, selection.index, working_);
    }
    effects_.ModelEdited();
}

} // namespace korvane
