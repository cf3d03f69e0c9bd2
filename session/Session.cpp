// The session's own machinery: the change set, the command mode, the texts
// of the prompt bar and the label column, the boxes, and what the editing
// commands ask for.
#include "Session.h"

#include "HelpTexts.h"
#include "LiveFieldWorker.h"

#include "display/DataLabels.h"
#include "documents/ModelDocument.h"
#include "editing/DataEntry.h"
#include "editing/PlotLineTool.h"
#include "model/ObjectChecks.h"

namespace korvane {

Session::Session(SessionHost& host, QString programFolder)
    : host_(host), programFolder_(std::move(programFolder))
{
    editor_ = std::make_unique<Editor>(state_.editing, state_.model, state_.surface, static_cast<EditorEffects&>(*this));
    plotLine_ = editor_->MakePlotLineTool(
        state_.meter, [this]() -> const Grid& { return MeterGrid(); }, [this] { return MeterFactor(); });
    liveWorker_ = new LiveFieldWorker(this);
    connect(liveWorker_, &LiveFieldWorker::FrameReady, this, [this](quint64 generation, const QImage& frame) {
        ShowLiveFrame(generation, frame);
        if (changes_.parts != 0)
            host_.ChangedOnItsOwn();
    });
}

Session::~Session() = default;

ChangeSet Session::TakeChanges()
{
    // The derived parts of the command state follow the rest of it.
    CommandState& commands = state_.commands;
    const bool editing = state_.editing.edit.active;
    if (state_.currentMarksBehind && commands.mode == WindowMode::Idle && !editing) {
        state_.currentMarksBehind = false;
        RepaintWithCurrentMarks();
    }
    const bool undo = !editing && state_.history.CanUndo();
    const bool redo = !editing && state_.history.CanRedo();
    const bool run = commands.setUpArmed && state_.model.grids.setUpValid;
    if (undo != commands.undoAvailable || redo != commands.redoAvailable || run != commands.runAvailable)
        changes_.Add(ChangeSet::Availability);
    commands.undoAvailable = undo;
    commands.redoAvailable = redo;
    commands.runAvailable = run;
    // The Undo and Redo items name their steps.
    changes_.Add(ChangeSet::Availability);
    // The data labels describe the selected object, and nothing when none is.
    if (!state_.model.selection.selected && state_.status.data != StatusTexts{}.data) {
        state_.status.data = StatusTexts{}.data;
        changes_.Add(ChangeSet::Labels);
    }
    // An edit with Live Field off leaves the last field on the drawing; the
    // escape hint's panel, empty while the window is idle, says that it no
    // longer belongs to the model until the next run (or an undo back to it).
    const bool stale = commands.mode == WindowMode::Idle && !editing && !state_.live.on &&
                       FieldShown(state_.model) && !FieldIsCurrent();
    QString& hint = state_.status.panels[4];
    if (stale != (hint == kFieldOutOfDate)) {
        hint = stale ? kFieldOutOfDate : QStringLiteral(" ");
        changes_.Add(ChangeSet::Status);
    }
    // Panel 5 shows the model's title.
    const std::string& title = state_.model.document.title;
    const QString titlePanel = title.empty() ? QString() : QStringLiteral("          ") + QString::fromStdString(title);
    if (state_.status.panels[5] != titlePanel) {
        state_.status.panels[5] = titlePanel;
        changes_.Add(ChangeSet::Status);
    }
    ChangeSet taken = std::move(changes_);
    changes_ = ChangeSet{};
    return taken;
}

// The command mode --------------------------------------------------------------

void Session::EnterMode(WindowMode mode)
{
    state_.commands.mode = mode;
    Touch(ChangeSet::Availability);
}

void Session::EnterBusyState()
{
    EnterMode(WindowMode::Busy);
    // Every command that takes the window ends what a set-up allowed.
    state_.commands.setUpArmed = false;
    SetPanel(4, QStringLiteral("Press Escape key to exit"));
    SetPanel(2, QString());
}

void Session::ReturnToIdle()
{
    EnterMode(WindowMode::Idle);
    SetPanel(4, QStringLiteral(" "));
    SetPanel(3, QStringLiteral(" "));
}

void Session::EnterFluxDensityViewState()
{
    EnterBusyState();
    EnterMode(WindowMode::FluxDensityView);
    SetPanel(4, QStringLiteral("Click F>B to return"));
}

// Texts and boxes -------------------------------------------------------------------

void Session::SetPanel(int panel, const QString& text)
{
    state_.status.panels.at(static_cast<std::size_t>(panel)) = text;
    Touch(ChangeSet::Status);
}

void Session::SetCaption(const QString& caption)
{
    state_.caption = caption;
    Touch(ChangeSet::Caption);
}

void Session::ClearHelpLabels()
{
    state_.status.help.fill(QStringLiteral(" "));
    Touch(ChangeSet::Labels);
}

void Session::ClearDataLabels()
{
    state_.status.data.fill(QStringLiteral(" "));
    Touch(ChangeSet::Labels);
}

void Session::OpenBox(OverlayBox box)
{
    state_.boxes.insert(box);
    changes_.opened.push_back(box);
    Touch(ChangeSet::Boxes);
}

void Session::CloseBox(OverlayBox box)
{
    state_.boxes.erase(box);
    Touch(ChangeSet::Boxes);
}

ChangeSet Session::ShowHelpTextNumber(int number)
{
    ShowHelpText(number);
    return TakeChanges();
}

// What the editing commands ask for --------------------------------------------

void Session::Beep()
{
    host_.Beep();
}

void Session::PictureChanged()
{
    Touch(ChangeSet::Picture);
}

void Session::ShowPrompt(const std::string& text)
{
    SetPanel(3, QString::fromStdString(text));
}

void Session::ShowReadout(int panel, const std::string& text)
{
    SetPanel(panel, QString::fromStdString(text));
}

void Session::ShowHelpText(int number)
{
    if (!state_.onLineHelp)
        return;
    const HelpLabelTexts texts = HelpTextsFor(number, state_.editing.edit.command == EditCommand::Guideline);
    for (std::size_t i = 0; i < texts.size(); ++i)
        state_.status.help[i] = texts[i];
    Touch(ChangeSet::Labels);
}

void Session::OpenFrame(const FrameRequest& request)
{
    state_.frame = request;
    state_.frameNote = SourceNote();
    switch (request.frame) {
    case DataFrame::Permeability: OpenBox(OverlayBox::Permeability); break;
    case DataFrame::Strength: OpenBox(OverlayBox::Strength); break;
    case DataFrame::Direction: OpenBox(OverlayBox::Direction); break;
    case DataFrame::Solenoid: OpenBox(OverlayBox::Solenoid); break;
    }
}

void Session::HideDataFrames()
{
    for (OverlayBox box : {OverlayBox::Permeability, OverlayBox::Strength, OverlayBox::Direction,
                           OverlayBox::Solenoid, OverlayBox::Title})
        CloseBox(box);
}

void Session::FocusField(DataField field)
{
    switch (field) {
    case DataField::Permeability: changes_.focus = EditField::Permeability; break;
    case DataField::Strength: changes_.focus = EditField::Strength; break;
    case DataField::SolenoidPermeability: changes_.focus = EditField::SolenoidPermeability; break;
    case DataField::SolenoidStrength: changes_.focus = EditField::SolenoidStrength; break;
    }
}

void Session::ReportNotANumber(DataField field, const std::string& text)
{
    const bool permeability = field == DataField::Permeability || field == DataField::SolenoidPermeability;
    const std::string message = permeability
                                    ? EntryRefusal(text, EntryEnd::NotANumber, kMinPermeability, kMaxPermeability, false)
                                    : EntryRefusal(text, EntryEnd::NotANumber, 0.0f, kMaxStrength, false);
    host_.ShowNow();
    host_.Warn(Warning{QString::fromStdString(message), QStringLiteral("NotANumberBox"), {}});
}

void Session::ShowDescription(const Description& labels)
{
    for (std::size_t i = 0; i < labels.size(); ++i)
        state_.status.data[i] = QString::fromStdString(labels[i]);
    Touch(ChangeSet::Labels);
}

// The one door: every change of the model is recorded here, once, under the
// name the Undo and Redo items give it.
void Session::ChangeModel(const std::string& step, const std::function<void(ModelState&)>& change)
{
    state_.history.Record(state_.model, step);
    change(state_.model);
    Touch(ChangeSet::Availability);
}

void Session::SelectionClicked()
{
    state_.history.MarkChanged();
}

void Session::ModelEdited()
{
    // The labels follow every change, the selection's red included.
    if (state_.model.document.showDataMode) {
        const ModelState& model = state_.model;
        DrawDataLabels(ScreenTarget(state_.surface, model.geometry), model.tables, model.selection);
        KeepPicture();
        Touch(ChangeSet::Picture);
    }
    state_.currentMarksBehind = state_.view.currents;
    Touch(ChangeSet::Availability);
    FollowModelLive();
}

} // namespace korvane
