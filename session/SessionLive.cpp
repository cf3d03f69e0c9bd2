// The live field: while an object is dragged, the field follows it; with the
// tick on, every change of the model is solved at once.
#include "Session.h"

#include "LiveFieldWorker.h"

#include "documents/ModelDocument.h"
#include "documents/ProgramFolders.h"

#include <QSettings>
#include <QTimer>

namespace korvane {

namespace {

const QString kLiveFieldKey = QStringLiteral("view/liveField");

// What the field depends on: the title and the selection do not count.
ModelSnapshot FieldSnapshot(const ModelState& model)
{
    ModelSnapshot snapshot = CaptureSnapshot(model);
    snapshot.title.clear();
    snapshot.selection = {};
    return snapshot;
}

} // namespace

void Session::ReadLiveFieldSetting()
{
    state_.live.on = UserSettings().value(kLiveFieldKey, false).toBool();
    Touch(ChangeSet::Controls);
}

ChangeSet Session::ToggleLiveField()
{
    state_.live.on = !state_.live.on;
    UserSettings().setValue(kLiveFieldKey, state_.live.on);
    if (!state_.live.on)
        liveWorker_->Cancel();
    Touch(ChangeSet::Controls);
    return TakeChanges();
}

// Any model gets frames, solved before or not: the first movement of a drag
// solves, as every other.
void Session::RequestLiveFrame()
{
    if (!state_.live.on)
        return;
    std::optional<Editor::DragPreview> preview = editor_->PreviewDrag();
    if (!preview)
        return;
    const ModelState& model = state_.model;
    LiveFrameRequest request;
    request.geometry = model.geometry;
    request.grid = model.grid;
    request.tables = std::move(preview->tables);
    request.shownTables = std::move(preview->shownTables);
    request.field = model.externalField;
    request.settings = state_.analysis;
    request.view = state_.view;
    request.analysis = AnalysisOptions();
    // Every frame is a passing position: the release is solved as a run, from
    // zero, so a frame may start from the one before it.
    request.warmStart = true;
    liveWorker_->Request(std::move(request));
}

// A frame shows the field of a position the hand has just left; one that
// arrives after the drag ended, or of an older position than the picture
// shows, is dropped.
void Session::ShowLiveFrame(quint64 generation, const QImage& frame)
{
    if (generation <= liveWorker_->Cancelled() || generation <= state_.live.shownGeneration ||
        !editor_->PreviewDrag())
        return;
    QImage& picture = state_.surface.area.Image();
    if (frame.size() != picture.size())
        return;
    picture = frame;
    editor_->RedrawDragFigures();
    state_.live.shownGeneration = generation;
    state_.live.lastFrame = frame;
    ++state_.live.framesShown;
    Touch(ChangeSet::Picture);
}

// After a completed edit (or undo, or redo), once the command has finished:
// a model that is not the one the field was solved for is solved again.
void Session::FollowModelLive()
{
    // Only a change of the model counts: a selection click is no reason to
    // solve.
    if (SameSources(state_.model, state_.seenModel))
        return;
    state_.seenModel = FieldSnapshot(state_.model);
    if (!state_.live.on)
        return;
    QTimer::singleShot(0, this, [this] {
        if (!state_.live.on || state_.editing.edit.active || state_.commands.mode != WindowMode::Idle)
            return;
        if (FieldIsCurrent())
            return;
        RefreshLiveField();
        host_.ChangedOnItsOwn();
    });
}

// Set up and Run, keeping the object in hand selected so that it can be
// moved on at once; the picture is drawn afresh, without the marks the drag
// left.
void Session::RefreshLiveField()
{
    ModelState& model = state_.model;
    liveWorker_->Cancel();
    EnterBusyState();
    const Selection kept = model.selection;
    SetUpModel(model);
    model.selection = kept;
    state_.commands.setUpArmed = true;
    RunSolverInWindow(PictureBase::Cleared);
    if (!FieldShown(model))
        RepaintModel();
}

void Session::NoteSolvedModel()
{
    state_.solvedModel = FieldSnapshot(state_.model);
}

// A model opened or begun: its field, if it has one, is its own.
void Session::NoteModelSeen()
{
    state_.seenModel = FieldSnapshot(state_.model);
    state_.solvedModel = state_.seenModel;
}

} // namespace korvane
