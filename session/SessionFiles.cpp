// The file commands: New, Open, Open Example, Save, Save As, the question
// that protects unsaved changes, Clear All and the model's title.
#include "Session.h"

#include "HelpTexts.h"

#include "documents/ExampleFolder.h"
#include "documents/ModelDocument.h"
#include "documents/ModelFileNames.h"
#include "documents/Preferences.h"
#include "documents/ProgramFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace korvane {

namespace {

const char* const kFileError = "A file error has been detected. Please select another file.";

bool IsModelName(const QString& name)
{
    const auto names = ModelFileNamesFor(name.toStdString());
    return names && names->layout == ModelLayout::Current;
}

// The file-error warning; `reason` (the system's words, when there are any)
// goes below it so the user can tell a wrong file from a full disk.
Warning FileError(const std::string& reason)
{
    return Warning{QString::fromLatin1(kFileError), QStringLiteral("FileErrorBox"), QString::fromStdString(reason)};
}

// The folder is named: the reason names only the file, and a save into a
// folder that has gone is otherwise a riddle.
Warning NotSaved(const std::string& path, const std::string& reason)
{
    const QString folder = QDir::toNativeSeparators(QFileInfo(QString::fromStdString(path)).absolutePath());
    return Warning{QStringLiteral("The model could not be saved in the folder %1: %2")
                       .arg(folder, QString::fromStdString(reason)),
                   {}, {}};
}

} // namespace

ChangeSet Session::NewModel()
{
    if (!IsModelChanged(state_) || AskToSaveChanges())
        StartNewModel();
    return TakeChanges();
}

// New as start-up runs it too: an empty, untitled model in the field-line
// view; mesh size, grid style and line density stay.
void Session::StartNewModel()
{
    state_.status.help[0] = state_.status.help[1] = QStringLiteral(" ");
    SetPanel(4, QStringLiteral(" "));
    ClearDataLabels();
    korvane::NewModel(state_.model);
    ResetDocumentState(state_);
    state_.history.Reset(state_.model);
    NoteModelSeen();
    state_.view.map = false;
    state_.view.options = MapOptions{};

    host_.BusyCursor(true);
    SetPanel(3, QStringLiteral("New file"));
    ShowHelpText(kHelpNew);
    RepaintModel();
    EnterMode(WindowMode::Idle);
    SetCaption(QStringLiteral("Korvane [UNTITLED]"));
    Touch(ChangeSet::Controls | ChangeSet::Status);
    host_.BusyCursor(false);
}

bool Session::AskToSaveChanges()
{
    host_.ShowNow();
    switch (host_.Ask(Question{QStringLiteral("SaveChangesPrompt"),
                               QStringLiteral("Save changes to ") + state_.caption + QStringLiteral("?"), true})) {
    case Answer::Yes:
        break;
    case Answer::No:
        return true;
    case Answer::Cancel:
        return false;
    }

    // A Yes whose save does not happen stops the caller: going ahead would
    // lose the changes the user just asked to keep.
    const std::string& current = state_.model.document.currentFileName;
    if (current.empty() || !IsModelName(QString::fromStdString(current)) || IsExample(current))
        return SaveUnderNewName();
    const ModelWriteResult result = WriteModel(current, state_.model);
    if (!result.written) {
        host_.Warn(NotSaved(current, result.error));
        return false;
    }
    state_.history.MarkSaved(state_.model);
    return true;
}

// The working folder the dialogs open in. The default data folder is made
// when it is first needed; another one that has gone is replaced by the
// user's documents folder rather than letting the dialog guess a file name
// from a missing folder.
QString Session::DialogFolder() const
{
    const QString folder = state_.workingDirectory;
    if (!folder.isEmpty() && QDir(folder).exists())
        return folder;
    if (folder == DefaultDataFolder(programFolder_) && QDir().mkpath(folder))
        return folder;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

bool Session::IsExample(const std::string& path) const
{
    return !path.empty() && LiesInFolder(QString::fromStdString(path), state_.examplesFolder);
}

bool Session::SaveUnderNewName()
{
    const std::string& current = state_.model.document.currentFileName;
    QString proposed;
    if (IsExample(current))
        proposed = QDir(DialogFolder()).filePath(QFileInfo(QString::fromStdString(current)).fileName());
    else if (!current.empty())
        proposed = QString::fromStdString(current);
    const std::optional<QString> chosen =
        host_.ChooseFile(FileChoice{FileChoice::Purpose::SaveModel, DialogFolder(), proposed});
    ResetEditState(state_);
    if (!chosen)
        return false;

    const QString& name = *chosen;
    if (!IsModelName(name)) {
        // Nothing was saved and the picture is unchanged, so the model keeps
        // its changed mark, its shown field and its selection.
        host_.Warn(FileError({}));
        return false;
    }
    if (IsExample(name.toStdString())) {
        host_.Warn(FileError(kExamplesAreKept));
        return false;
    }
    const ModelWriteResult result = korvane::SaveModelAs(name.toStdString(), state_.model);
    if (!result.written) {
        host_.Warn(NotSaved(name.toStdString(), result.error));
        return false;
    }
    state_.history.MarkSaved(state_.model);
    return true;
}

// What Open and Open Example do before they load: the save-changes
// question (false when the user stopped there) and the status of the load.
bool Session::BeginOpen()
{
    if (IsModelChanged(state_) && !AskToSaveChanges())
        return false;
    SetPanel(2, QString());
    SetPanel(3, QStringLiteral("Load an existing file"));
    ClearDataLabels();
    ShowHelpText(kHelpOpen);
    return true;
}

ChangeSet Session::OpenModel()
{
    if (!BeginOpen())
        return TakeChanges();
    const std::optional<QString> chosen =
        host_.ChooseFile(FileChoice{FileChoice::Purpose::OpenModel, DialogFolder(), {}});
    if (!chosen) {
        SetPanel(3, QStringLiteral(" "));
        ResetEditState(state_);
        return TakeChanges();
    }
    return OpenModelFile(*chosen);
}

ChangeSet Session::OpenExample(const QString& path)
{
    if (BeginOpen())
        return OpenModelFile(path);
    return TakeChanges();
}

ChangeSet Session::OpenModelFile(const QString& file)
{
    const std::string path = file.toStdString();
    ClearDrawingArea(ScreenTarget(state_.surface, state_.model.geometry));
    Touch(ChangeSet::Picture);
    const ReadModelResult read = korvane::OpenModel(path, state_.model, state_.model.geometry.S);
    if (!read.ok) {
        // The read changed nothing, so the model that was open stays open:
        // its picture, its name and its changed mark all still hold.
        host_.ShowNow();
        host_.Warn(FileError(read.error));
        SetPanel(3, QStringLiteral(" "));
        ResetEditState(state_);
        ShowFieldInItsView(PictureBase::Cleared);
        return TakeChanges();
    }
    ShowOpenedModel(path);
    // The model is open; what the reading had to do about it is the user's
    // to know.
    if (!read.note.empty())
        host_.Inform(Warning{QString::fromStdString(read.note), QStringLiteral("OpenNoteBox"), {}});
    return TakeChanges();
}

void Session::ShowOpenedModel(const std::string& path)
{
    CreateBackingBitmap(state_.surface, state_.model.geometry);
    Touch(ChangeSet::Geometry);
    ReanalyseField(state_.model, AnalysisOptions());
    state_.history.Reset(state_.model);
    NoteModelSeen();
    // A model comes with its own set-up to do: nothing in the grids but the
    // saved solution belongs to it. Its field is shown as field lines.
    state_.view.map = false;
    if (FieldShown(state_.model))
        FieldArrived();
    Touch(ChangeSet::Controls);
    host_.ShowNow();
    PaintFieldPicture(PictureBase::Cleared);
    ReturnToIdle();
    SetPanel(3, QStringLiteral(" "));
    ResetEditState(state_);
    SetCaption(QStringLiteral("KORVANE ") + QString::fromStdString(path));
}

ChangeSet Session::SaveModel()
{
    SetPanel(3, QStringLiteral("Save the file"));
    ShowHelpText(kHelpSave);
    const std::string current = state_.model.document.currentFileName;
    if (IsExample(current)) {
        // The example stays as shipped; the model now lives under the new
        // name, and the caption says so.
        if (SaveUnderNewName())
            SetCaption(QStringLiteral("KOR1 ") + QString::fromStdString(state_.model.document.currentFileName));
    } else if (current.empty()) {
        SaveUnderNewName();
    } else {
        const ModelWriteResult result = WriteModel(current, state_.model);
        // A legacy name is not written to and says nothing; Save As is the
        // way to give such a model a file of its own.
        if (result.written)
            state_.history.MarkSaved(state_.model);
        else if (result.nameAccepted)
            host_.Warn(NotSaved(current, result.error));
    }
    SetPanel(3, QStringLiteral(" "));
    ResetEditState(state_);
    return TakeChanges();
}

ChangeSet Session::SaveModelAs()
{
    SetPanel(3, QStringLiteral("Name and save the file"));
    ShowHelpText(kHelpSaveAs);
    if (SaveUnderNewName())
        SetCaption(QStringLiteral("KOR1 ") + QString::fromStdString(state_.model.document.currentFileName));
    SetPanel(3, QStringLiteral(" "));
    return TakeChanges();
}

ChangeSet Session::ClearAll()
{
    ClearHelpLabels();
    EnterBusyState();
    host_.ShowNow();
    if (host_.Ask(Question{QStringLiteral("ClearAllQuestion"),
                           QStringLiteral("Do you want to clear all objects from the net?"), false}) != Answer::Yes) {
        ReturnToIdle();
        return TakeChanges();
    }
    host_.BusyCursor(true);
    ChangeModel("Clear All", [](ModelState& model) { ClearAllObjects(model); });
    ResetDocumentState(state_);
    SetPanel(3, QStringLiteral("New file"));
    ReturnToIdle();
    ClearDataLabels();
    RepaintModel();
    host_.BusyCursor(false);
    return TakeChanges();
}

ChangeSet Session::OpenTitleBox()
{
    if (state_.editing.edit.active)
        return TakeChanges();
    EnterBusyState();
    KeepPicture();
    // The box starts from the title the model has.
    state_.titleText = QString::fromStdString(state_.model.document.title);
    OpenBox(OverlayBox::Title);
    return TakeChanges();
}

ChangeSet Session::AcceptTitle(const QString& text)
{
    const std::string title = text.toStdString();
    if (title != state_.model.document.title)
        ChangeModel("Title", [&title](ModelState& model) { model.document.title = title; });
    Touch(ChangeSet::Controls);
    return CancelTitle();
}

ChangeSet Session::CancelTitle()
{
    HideDataFrames();
    RestorePicture();
    ReturnToIdle();
    return TakeChanges();
}

bool Session::MayEnd()
{
    if (IsModelChanged(state_) && !AskToSaveChanges())
        return false;
    // The program ends either way; the user learns that the next start will
    // not have what was chosen.
    QString error;
    if (!WritePreferences(error))
        WarnPreferencesNotSaved(error);
    return true;
}

} // namespace korvane
