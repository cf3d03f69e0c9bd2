// The file commands: New, Open, Save, Save As, the question that protects
// unsaved changes, Clear All and the model's title.
#include "MainWindow.h"

#include "documents/Preferences.h"

#include "HelpTexts.h"

#include "documents/ModelDocument.h"
#include "documents/ModelFileNames.h"
#include "documents/ProgramFolders.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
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
void WarnFileError(QWidget* parent, const std::string& reason)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Korvane"), QString::fromLatin1(kFileError),
                    QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("FileErrorBox"));
    if (!reason.empty())
        box.setInformativeText(QString::fromStdString(reason));
    box.exec();
}

void WarnNotSaved(QWidget* parent, const std::string& reason)
{
    QMessageBox::warning(parent, QStringLiteral("Korvane"),
                         QStringLiteral("The model could not be saved: %1").arg(QString::fromStdString(reason)));
}

} // namespace

void MainWindow::NewModelCommand()
{
    if (IsModelChanged(state_) && !AskToSaveChanges())
        return;
    StartNewModel();
}

// New as start-up runs it too: an empty, untitled model in the field-line
// view; mesh size, grid style and line density stay.
void MainWindow::StartNewModel()
{
    helpLabels_[0]->setText(QStringLiteral(" "));
    helpLabels_[1]->setText(QStringLiteral(" "));
    SetPanelText(4, QStringLiteral(" "));
    ClearDataLabels();
    NewModel(state_.model);
    ResetDocumentState(state_);
    state_.history.Reset(state_.model);
    NoteModelSeen();
    state_.view.map = false;
    state_.view.options = MapOptions{};
    ShowTitlePanel();
    ShowExternalFieldControls();

    QApplication::setOverrideCursor(Qt::WaitCursor);
    SetPanelText(3, QStringLiteral("New file"));
    ShowHelpText(kHelpNew);
    RepaintModel();
    state_.commands.mode = WindowMode::Idle;
    state_.commands.runAvailable = false;
    ShowState();
    setWindowTitle(QStringLiteral("Korvane [UNTITLED]"));
    QApplication::restoreOverrideCursor();
}

bool MainWindow::AskToSaveChanges()
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Korvane"),
                    QStringLiteral("Save changes to ") + windowTitle() + QStringLiteral("?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
    box.setObjectName(QStringLiteral("SaveChangesPrompt"));
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Yes:
        break;
    case QMessageBox::No:
        return true;
    default:
        return false;
    }

    // A Yes whose save does not happen stops the caller: going ahead would
    // lose the changes the user just asked to keep.
    const std::string& current = state_.model.document.currentFileName;
    if (current.empty() || !IsModelName(QString::fromStdString(current)) || IsExampleModel(current))
        return SaveUnderNewName();
    const ModelWriteResult result = WriteModel(current, state_.model);
    if (!result.written) {
        WarnNotSaved(this, result.error);
        return false;
    }
    state_.history.MarkSaved(state_.model);
    return true;
}

// The working folder the dialogs open in. The default data folder is made
// when it is first needed; another one that has gone is replaced by the
// user's documents folder rather than letting the dialog guess a file name
// from a missing folder.
QString MainWindow::DialogFolder()
{
    const QString folder = state_.workingDirectory;
    if (!folder.isEmpty() && QDir(folder).exists())
        return folder;
    // The default data folder is made when first needed; any other folder
    // that is gone is the user's to make again.
    if (folder == DefaultDataFolder(programFolder_) && QDir().mkpath(folder))
        return folder;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

bool MainWindow::SaveUnderNewName()
{
    QFileDialog dialog(this, QStringLiteral("SaveAs"), DialogFolder(), QStringLiteral("Field Files(*.KVF *.kvf)"));
    dialog.setObjectName(QStringLiteral("SaveDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("KVF"));
    const std::string& current = state_.model.document.currentFileName;
    if (IsExampleModel(current))
        dialog.selectFile(QDir(DialogFolder()).filePath(QFileInfo(QString::fromStdString(current)).fileName()));
    else if (!current.empty())
        dialog.selectFile(QString::fromStdString(current));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        ResetEditState(state_);
        return false;
    }

    const QString name = dialog.selectedFiles().constFirst();
    ResetEditState(state_);
    if (!IsModelName(name)) {
        // Nothing was saved and the picture is unchanged, so the model keeps
        // its changed mark, its shown field and its selection.
        WarnFileError(this, {});
        return false;
    }
    if (IsExampleModel(name.toStdString())) {
        WarnFileError(this, "The examples are kept as they were shipped: save in another folder.");
        return false;
    }
    const ModelWriteResult result = SaveModelAs(name.toStdString(), state_.model);
    if (!result.written) {
        WarnNotSaved(this, result.error);
        return false;
    }
    state_.history.MarkSaved(state_.model);
    return true;
}

// What Open and Open Example do before they load: the save-changes
// question (false when the user stopped there) and the status of the load.
bool MainWindow::BeginOpen()
{
    if (IsModelChanged(state_) && !AskToSaveChanges())
        return false;
    SetPanelText(2, QString());
    SetPanelText(3, QStringLiteral("Load an existing file"));
    ClearDataLabels();
    ShowHelpText(kHelpOpen);
    return true;
}

void MainWindow::OpenModelCommand()
{
    if (!BeginOpen())
        return;

    QFileDialog dialog(this, QStringLiteral("Open File"), DialogFolder(),
                       QStringLiteral("Field Files(*.KVF *.kvf *.MAG *.mag)"));
    dialog.setObjectName(QStringLiteral("OpenDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("KVF"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        SetPanelText(3, QStringLiteral(" "));
        ResetEditState(state_);
        return;
    }
    OpenModelFile(dialog.selectedFiles().constFirst());
}

void MainWindow::OpenModelFile(const QString& file)
{
    const std::string path = file.toStdString();
    ClearPicture();
    const ReadModelResult read = OpenModel(path, state_.model, state_.model.geometry.S);
    if (!read.ok) {
        // The read changed nothing, so the model that was open stays open:
        // its picture, its name and its changed mark all still hold.
        WarnFileError(this, read.error);
        SetPanelText(3, QStringLiteral(" "));
        ResetEditState(state_);
        ShowFieldInItsView(PictureBase::Cleared);
        return;
    }
    ApplyGeometry();
    state_.history.Reset(state_.model);
    NoteModelSeen();
    // A model comes with its own set-up to do: nothing in the grids but the
    // saved solution belongs to it. Its field is shown as field lines.
    state_.commands.runAvailable = false;
    state_.view.map = false;
    ShowState();
    ShowExternalFieldControls();
    ShowTitlePanel();
    update();
    PaintFieldPicture(PictureBase::Cleared);
    ReturnToIdle();
    SetPanelText(3, QStringLiteral(" "));
    ResetEditState(state_);
    setWindowTitle(QStringLiteral("KORVANE ") + QString::fromStdString(path));
    // The model is open; what the reading had to do about it is the user's
    // to know.
    if (!read.note.empty()) {
        QMessageBox box(QMessageBox::Information, QStringLiteral("Korvane"), QString::fromStdString(read.note),
                        QMessageBox::Ok, this);
        box.setObjectName(QStringLiteral("OpenNoteBox"));
        box.exec();
    }
}

void MainWindow::SaveModelCommand()
{
    SetPanelText(3, QStringLiteral("Save the file"));
    ShowHelpText(kHelpSave);
    const std::string current = state_.model.document.currentFileName;
    if (IsExampleModel(current)) {
        // The example stays as shipped; the model now lives under the new
        // name, and the caption says so.
        if (SaveUnderNewName())
            setWindowTitle(QStringLiteral("KOR1 ") + QString::fromStdString(state_.model.document.currentFileName));
    } else if (current.empty()) {
        SaveUnderNewName();
    } else {
        const ModelWriteResult result = WriteModel(current, state_.model);
        // A legacy name is not written to and says nothing; Save As is the
        // way to give such a model a file of its own.
        if (result.written)
            state_.history.MarkSaved(state_.model);
        else if (result.nameAccepted)
            WarnNotSaved(this, result.error);
    }
    SetPanelText(3, QStringLiteral(" "));
    ResetEditState(state_);
    update();
}

void MainWindow::SaveModelAsCommand()
{
    SetPanelText(3, QStringLiteral("Name and save the file"));
    ShowHelpText(kHelpSaveAs);
    if (SaveUnderNewName())
        setWindowTitle(QStringLiteral("KOR1 ") + QString::fromStdString(state_.model.document.currentFileName));
    SetPanelText(3, QStringLiteral(" "));
}

void MainWindow::ClearAllCommand()
{
    ClearHelpLabels();
    EnterBusyState();
    QMessageBox box(QMessageBox::Question, QStringLiteral("Korvane"),
                    QStringLiteral("Do you want to clear all objects from the net?"),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setObjectName(QStringLiteral("ClearAllQuestion"));
    if (box.exec() != QMessageBox::Yes) {
        ReturnToIdle();
        return;
    }
    update();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    state_.history.Record(state_.model, "Clear All");
    ClearAllObjects(state_.model);
    ResetDocumentState(state_);
    SetPanelText(3, QStringLiteral("New file"));
    ReturnToIdle();
    ClearDataLabels();
    RepaintModel();
    QApplication::restoreOverrideCursor();
}

void MainWindow::OpenTitleBox()
{
    if (state_.editing.edit.active)
        return;
    EnterBusyState();
    KeepPicture();
    // The box starts from the title the model has.
    auto* text = findChild<QLineEdit*>(QStringLiteral("TitleText"));
    text->setText(QString::fromStdString(state_.model.document.title));
    QGroupBox* frame = Box("TitleFrame");
    frame->show();
    frame->raise();
    text->setFocus();
    text->selectAll();
}

void MainWindow::AcceptTitle()
{
    const std::string title = findChild<QLineEdit*>(QStringLiteral("TitleText"))->text().toStdString();
    if (title != state_.model.document.title) {
        state_.history.Record(state_.model, "Title");
        state_.model.document.title = title;
    }
    ShowTitlePanel();
    CloseDataBoxes();
    ReturnToIdle();
}

void MainWindow::CloseDataBoxes()
{
    for (const char* name : {"PermFrame", "StrengthFrame", "DirectionFrame", "SolData", "TitleFrame"})
        Box(name)->hide();
    RestorePicture();
    update();
}

void MainWindow::ExitCommand()
{
    close();
}

} // namespace korvane
