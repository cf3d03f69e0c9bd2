// The live field: while an object is dragged, the field follows it; with the
// tick on, every change of the model is solved at once.
#include "MainWindow.h"

#include "LiveFieldWorker.h"

#include "documents/ModelDocument.h"
#include "documents/ProgramFolders.h"

#include <QAction>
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

QSettings MainWindow::UserSettings()
{
    // Beside the preferences of an installed program: one folder for all of
    // the user's settings.
    return QSettings(QSettings::UserScope, QLatin1String(kUserSettingsName), QLatin1String(kUserSettingsName));
}

void MainWindow::ReadLiveFieldSetting()
{
    state_.live.on = UserSettings().value(kLiveFieldKey, false).toBool();
    Item("LiveField")->setChecked(state_.live.on);
}

void MainWindow::ToggleLiveField()
{
    state_.live.on = !state_.live.on;
    Item("LiveField")->setChecked(state_.live.on);
    UserSettings().setValue(kLiveFieldKey, state_.live.on);
    if (!state_.live.on)
        liveWorker_->Cancel();
}

void MainWindow::RequestLiveFrame()
{
    if (!state_.live.on || !state_.model.grids.fieldShown)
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
    request.lineDensity = model.lines.lineDensity;
    liveWorker_->Request(std::move(request));
}

// A frame that was overtaken, or that arrives after the drag ended, is
// dropped: only whole frames of the newest position are ever shown.
void MainWindow::ShowLiveFrame(quint64 generation, const QImage& frame)
{
    if (generation != liveWorker_->Newest() || !editor_->PreviewDrag())
        return;
    QImage& picture = state_.surface.area.Image();
    if (frame.size() != picture.size())
        return;
    picture = frame;
    editor_->RedrawDragFigures();
    state_.live.shownGeneration = generation;
    state_.live.lastFrame = frame;
    ++state_.live.framesShown;
    RefreshPicture();
}

// After a completed edit (or undo, or redo), once the command has finished:
// a model that is not the one the field was solved for is solved again.
void MainWindow::FollowModelLive()
{
    // Only a change of the model counts: a selection click is no reason to
    // solve.
    const ModelSnapshot now = FieldSnapshot(state_.model);
    if (SameModel(now, seenModel_))
        return;
    seenModel_ = now;
    if (!state_.live.on)
        return;
    QTimer::singleShot(0, this, [this] {
        if (!state_.live.on || state_.editing.edit.active || state_.commands.mode != WindowMode::Idle)
            return;
        if (state_.model.grids.fieldShown && SameModel(FieldSnapshot(state_.model), solvedModel_))
            return;
        RefreshLiveField();
    });
}

// Set up and Run, keeping the object in hand selected so that it can be
// moved on at once; the picture is drawn afresh, without the marks the drag
// left.
void MainWindow::RefreshLiveField()
{
    ModelState& model = state_.model;
    liveWorker_->Cancel();
    EnterBusyState();
    const Selection kept = model.selection;
    SetUpModel(model);
    model.selection = kept;
    state_.commands.runAvailable = true;
    RunSolverInWindow(PictureBase::Cleared);
    if (!model.grids.fieldShown)
        RepaintModel();
}

void MainWindow::NoteSolvedModel()
{
    solvedModel_ = FieldSnapshot(state_.model);
}

// A model opened or begun: its field, if it has one, is its own.
void MainWindow::NoteModelSeen()
{
    seenModel_ = FieldSnapshot(state_.model);
    solvedModel_ = seenModel_;
}

} // namespace korvane
