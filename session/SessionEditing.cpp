// The Edit menu and its tool buttons, the mouse on the drawing area, the data
// frames and the external-field box, undo and redo, and the Escape key. The
// steps and checks of the commands are the editor's; the session hands it
// the user's actions and keeps what it asks for.
#include "Session.h"

#include "LiveFieldWorker.h"

#include "display/DataLabels.h"
#include "display/ObjectFigures.h"
#include "documents/ModelDocument.h"
#include "editing/DataEntry.h"

namespace korvane {

namespace {

// The mouse events the meter and the editor tell apart.
enum MouseEvent { kPress, kMove, kRelease };

} // namespace

ChangeSet Session::StartEditCommand(Editor::Command command)
{
    editor_->Start(command);
    return TakeChanges();
}

ChangeSet Session::ClearObject()
{
    ClearHelpLabels();
    editor_->ClearSelected();
    ReturnToIdle();
    return TakeChanges();
}

// A full redraw is all it takes: guidelines are pixels only.
ChangeSet Session::ClearGuidelines()
{
    RepaintModel();
    if (FieldShown(state_.model))
        PaintFieldPicture(PictureBase::Cleared);
    return TakeChanges();
}

// Mouse ------------------------------------------------------------------------

ChangeSet Session::MouseMove(int x, int y, bool buttonHeld)
{
    editor_->Move(x, y);
    RequestLiveFrame();
    ShowMeterReading();
    MeterMouse(kMove, x, y, buttonHeld);
    return TakeChanges();
}

ChangeSet Session::MousePress(int x, int y)
{
    if (MeterMouse(kPress, x, y, true))
        return TakeChanges();
    // The drawing area belongs to the editing commands, and to selection
    // while the window is idle; behind a box or during other work its
    // clicks would change a picture that is about to be put back.
    if (state_.editing.edit.active || state_.commands.mode == WindowMode::Idle)
        editor_->Press(x, y);
    return TakeChanges();
}

ChangeSet Session::MouseRelease(int x, int y)
{
    if (MeterMouse(kRelease, x, y, false))
        return TakeChanges();
    const bool selecting = !state_.editing.edit.active;
    if (state_.editing.edit.active || state_.commands.mode == WindowMode::Idle)
        editor_->Release(x, y);
    // The data labels follow the selection: the object a click chose is
    // labelled red, the one it left green again.
    if (selecting && state_.commands.mode == WindowMode::Idle && state_.model.document.showDataMode) {
        const ModelState& model = state_.model;
        DrawDataLabels(ScreenTarget(state_.surface, model.geometry), model.tables, model.selection);
        KeepPicture();
        Touch(ChangeSet::Picture);
    }
    return TakeChanges();
}

// The data frames ----------------------------------------------------------------

ChangeSet Session::AcceptPermeability(const QString& text)
{
    editor_->AcceptPermeability(text.toStdString());
    return TakeChanges();
}

ChangeSet Session::AcceptStrength(const QString& text)
{
    editor_->AcceptStrength(text.toStdString());
    return TakeChanges();
}

ChangeSet Session::ChooseDirection(bool down)
{
    editor_->ChooseDirection(down);
    return TakeChanges();
}

ChangeSet Session::AcceptSolenoid(const QString& permeability, const QString& strength, int directionRow)
{
    editor_->AcceptSolenoid(permeability.toStdString(), strength.toStdString(), directionRow);
    return TakeChanges();
}

// The external field ---------------------------------------------------------------

ChangeSet Session::OpenExternalFieldBox()
{
    EnterBusyState();
    KeepPicture();
    OpenBox(OverlayBox::ExternalField);
    return TakeChanges();
}

ChangeSet Session::AcceptExternalField(const QString& strength, int verticalRow, int horizontalRow)
{
    ExternalField field;
    switch (ReadExternalField(strength.toStdString(), verticalRow, horizontalRow, field)) {
    case FieldEntry::Accepted:
        break;
    case FieldEntry::NotANumber:
        host_.Warn(Warning{QStringLiteral("\"%1\" is not a number. Type a whole number from 0 to 999.").arg(strength),
                           QStringLiteral("NotANumberBox"), {}});
        [[fallthrough]];
    case FieldEntry::NoDirection:
    case FieldEntry::Rejected:
        SetPanel(3, QStringLiteral("Choose a direction in one of the lists and type a whole number from 0 to 999"));
        host_.Beep();
        changes_.focus = EditField::ExternalFieldStrength;
        return TakeChanges();
    }
    const ExternalField& now = state_.model.externalField;
    const bool changed = field.strength != now.strength || field.verticalIndex != now.verticalIndex ||
                         field.horizontalIndex != now.horizontalIndex;
    if (changed)
        ChangeModel("External Field", [&field](ModelState& model) { model.externalField = field; });
    changes_.Merge(CloseExternalFieldBox());
    if (changed)
        ModelEdited();
    return TakeChanges();
}

// Cancel leaves the field as it was, lists and strength included.
ChangeSet Session::CloseExternalFieldBox()
{
    CloseBox(OverlayBox::ExternalField);
    RestorePicture();
    ReturnToIdle();
    ResetEditState(state_);
    Touch(ChangeSet::Controls);
    return TakeChanges();
}

// Undo and redo --------------------------------------------------------------------

ChangeSet Session::Undo()
{
    if (state_.history.Undo(state_.model))
        ShowRestoredModel();
    return TakeChanges();
}

ChangeSet Session::Redo()
{
    if (state_.history.Redo(state_.model))
        ShowRestoredModel();
    return TakeChanges();
}

// The model as a step of the history left it. Its field is to be set up and
// run again, as after any edit.
void Session::ShowRestoredModel()
{
    ResetEditState(state_);
    ModelState& model = state_.model;
    HideField(model);
    InvalidateField(model.grids);
    RepaintModel();
    ClearDataLabels();
    if (const auto kind = SelectedKind(model.tables, model.selection))
        ShowDescription(DescribeObject(*kind, RecordAt(model.tables, *kind, model.selection.index)));
    Touch(ChangeSet::Controls);
    FollowModelLive();
}

// The Escape key -------------------------------------------------------------------

ChangeSet Session::KeyPressed(bool escape)
{
    if (!escape) {
        SetPanel(4, QString());
        return TakeChanges();
    }
    state_.escapeRequested = true;
    const auto open = [this](OverlayBox box) { return state_.boxes.count(box) != 0; };
    if (state_.editing.edit.active || open(OverlayBox::ExternalField)) {
        AbandonCommand();
    } else if (open(OverlayBox::Title)) {
        changes_.Merge(CancelTitle());
    } else if (open(OverlayBox::ErrorLevel)) {
        changes_.Merge(CancelErrorLevel());
    } else if (open(OverlayBox::Preferences)) {
        changes_.Merge(CancelPreferences());
    } else if (state_.meter.plotShown || state_.meter.lineStarted) {
        // The status bar promises an Escape out of the plot as well: it goes
        // as Exit Plot takes it, and a line being dragged is dropped.
        state_.escapeRequested = false;
        EndPlotShown(state_.meter.plotShown);
    } else if (state_.commands.mode == WindowMode::FluxDensityView && !state_.calculationRunning) {
        // The status bar promises that Escape leaves the map, as F>B does.
        state_.escapeRequested = false;
        changes_.Merge(ToggleFieldView());
    } else if (state_.meter.shown && state_.commands.mode == WindowMode::Idle) {
        // With nothing else to abandon, Escape closes the meter box as a
        // box's Cancel would.
        state_.escapeRequested = false;
        changes_.Merge(ToggleMeter());
    }
    SetPanel(4, QString());
    return TakeChanges();
}

// Escape abandons the command in progress: the model is redrawn as the
// tables hold it, without the field, and whether it counts as changed stays.
void Session::AbandonCommand()
{
    HideDataFrames();
    CloseBox(OverlayBox::ExternalField);
    RestorePicture();
    // With the live field the model keeps its last solved field: the frames
    // of the drag were never the model's.
    const auto keptField = state_.live.on ? state_.model.field : nullptr;
    liveWorker_->Cancel();
    ResetDocumentState(state_);
    state_.model.field = keptField;
    if (keptField)
        PaintFieldPicture(PictureBase::Cleared);
    else
        RepaintModel();
    ClearDataLabels();
    state_.escapeRequested = false;
    ReturnToIdle();
}

} // namespace korvane
