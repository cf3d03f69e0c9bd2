// The file commands: New, Open, Save, Save As, the question that protects
// unsaved changes, Clear All and the model's title.
#include "MainWindow.h"

#include "HelpTexts.h"

#include "documents/ModelDocument.h"
#include "documents/ModelFileNames.h"
#include "display/MeshGrid.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QSlider>
#include <QPushButton>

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

void MainWindow::MnuFileNewClick()
{
    New();
}

void MainWindow::New()
{
    if (state_.model.document.modelChanged && !SaveChangesPrompt())
        return;
    state_.model.document.modelChanged = false;
    state_.model.document.currentFileName.clear();

    helpLabels_[0]->setText(QStringLiteral(" "));
    helpLabels_[1]->setText(QStringLiteral(" "));
    SetPanelText(4, QStringLiteral(" "));
    ClearDataLabels();
    state_.model.document.title.clear();
    SetPanelText(5, QString());

    for (const char* name : {"Bdisplay", "BFilter"})
        findChild<QGroupBox*>(QString::fromLatin1(name))->hide();
    findChild<QSlider*>(QStringLiteral("Bfilter_level"))->hide();
    findChild<QPushButton*>(QStringLiteral("Bset"))->hide();
    findChild<QListWidget*>(QStringLiteral("Bcolor"))->setCurrentRow(0);
    findChild<QListWidget*>(QStringLiteral("Bmode"))->setCurrentRow(0);
    state_.fluxView.filterScale = 1.0f;

    Item("MnuFluxlines")->setChecked(true);
    Item("MnuFluxdensity")->setChecked(false);

    ClearAllTables(state_.model.tables);
    // A set-up or solution of the old model must not be run or shown for
    // the new, empty one.
    InvalidateField(state_.model.grids);
    Item("MnuAnalyseRun")->setEnabled(false);

    QApplication::setOverrideCursor(Qt::WaitCursor);
    SetPanelText(3, QStringLiteral("New file"));
    ShowHelpText(kHelpNew);

    ClearDrawingArea();
    DrawNewModelGrid();

    EnableModelCommands();
    setWindowTitle(QStringLiteral("Korvane [UNTITLED]"));

    for (const char* name : {"ListBox1", "ListBox2"}) {
        auto* list = findChild<QListWidget*>(QString::fromLatin1(name));
        list->setCurrentRow(-1);
        list->clearSelection();
    }
    findChild<QLineEdit*>(QStringLiteral("ExtfldStrength"))->setText(QStringLiteral("0"));
    state_.model.externalField = ExternalField{};

    QApplication::restoreOverrideCursor();
    ResetDocumentState(state_);

    const std::size_t length = GridLength(state_.model.geometry.W);
    state_.model.grids.fluxA.assign(length, 0.0f);
    state_.model.grids.fluxB.assign(length, 0.0f);

    SaveDrawingArea();
    RefreshDrawingArea();
}

bool MainWindow::SaveChangesPrompt()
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

    const std::string& current = state_.model.document.currentFileName;
    if (current.empty() || !IsModelName(QString::fromStdString(current)))
        return SaveAsFlow();
    const ModelWriteResult result = WriteModel(current, state_.model);
    if (!result.written) {
        WarnNotSaved(this, result.error);
        return false;
    }
    return true;
}

bool MainWindow::SaveAsFlow()
{
    QFileDialog dialog(this, QStringLiteral("SaveAs"), state_.workingDirectory,
                       QStringLiteral("Field Files(*.KVF *.kvf)"));
    dialog.setObjectName(QStringLiteral("SaveDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("KVF"));
    const QString caption = windowTitle();
    if (caption.contains(QLatin1Char('.')))
        dialog.selectFile(caption.section(QLatin1Char(' '), 1));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        ResetEditState(state_);
        return false;
    }

    const QString name = dialog.selectedFiles().constFirst();
    if (!IsModelName(name)) {
        WarnFileError(this, {});
        // Nothing was saved and the picture is unchanged, so the model keeps
        // its changed mark, its shown field and its selection.
        ResetEditState(state_);
        return false;
    }
    const std::string previousName = state_.model.document.currentFileName;
    state_.model.document.currentFileName = name.toStdString();
    const ModelWriteResult result = WriteModel(state_.model.document.currentFileName, state_.model);
    ResetEditState(state_);
    if (!result.written) {
        // Nothing was written under the new name, so the model still belongs
        // where it came from.
        state_.model.document.currentFileName = previousName;
        WarnNotSaved(this, result.error);
        return false;
    }
    return true;
}

void MainWindow::MnuFileOpenClick()
{
    Open();
}

void MainWindow::Open()
{
    if (state_.model.document.modelChanged && !SaveChangesPrompt())
        return;
    SetPanelText(2, QString());
    SetPanelText(3, QStringLiteral("Load an existing file"));
    ClearDataLabels();
    ShowHelpText(kHelpOpen);

    QFileDialog dialog(this, QStringLiteral("Open File"), state_.workingDirectory,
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
    const std::string path = dialog.selectedFiles().constFirst().toStdString();

    ClearDrawingArea();
    const ReadModelResult read = ReadModel(path, state_.model);
    if (!read.ok) {
        // The read changed nothing, so the model that was open stays open:
        // its picture, its name and its changed mark all still hold.
        WarnFileError(this, read.error);
        SetPanelText(3, QStringLiteral(" "));
        ResetEditState(state_);
        RedrawWholeModel();
        return;
    }
    state_.model.document.currentFileName = path;
    MeshGeometry& g = state_.model.geometry;
    if (read.savedSide > 0 && read.savedSide != g.S)
        RescaleObjects(state_.model.tables, read.savedSide, g.S);
    ApplyGeometry();
    // A model comes with its own set-up to do: nothing in the grids but the
    // saved solution belongs to it.
    Item("MnuAnalyseRun")->setEnabled(false);
    ShowSettingTicks();
    ShowExternalFieldControls();
    ShowTitlePanel();

    ClearDrawingArea();
    RedrawModel();
    Item("MnuPrintData")->setChecked(state_.model.document.showDataMode != 0);
    RefreshDrawingArea();
    update();
    // The saved field is shown as field lines, and the view ticks say so.
    Item("MnuFluxlines")->setChecked(true);
    Item("MnuFluxdensity")->setChecked(false);
    if (state_.model.grids.fieldShown)
        DrawFieldLines();
    ReturnToIdle();
    SetPanelText(3, QStringLiteral(" "));
    ResetEditState(state_);
    state_.model.document.modelChanged = false;
    setWindowTitle(QStringLiteral("KORVANE ") + QString::fromStdString(path));
    FinishCalculation();
}

void MainWindow::MnuFileSaveClick()
{
    Save();
}

void MainWindow::Save()
{
    SetPanelText(3, QStringLiteral("Save the file"));
    ShowHelpText(kHelpSave);
    const std::string current = state_.model.document.currentFileName;
    if (current.empty()) {
        SaveAsFlow();
    } else {
        const ModelWriteResult result = WriteModel(current, state_.model);
        // A legacy name is not written to and says nothing; Save As is the
        // way to give such a model a file of its own.
        if (!result.written && result.nameAccepted)
            WarnNotSaved(this, result.error);
    }
    SetPanelText(3, QStringLiteral(" "));
    ResetEditState(state_);
    update();
}

void MainWindow::MnuFileSaveAsClick()
{
    SaveAs();
}

void MainWindow::SaveAs()
{
    SetPanelText(3, QStringLiteral("Name and save the file"));
    ShowHelpText(kHelpSaveAs);
    if (SaveAsFlow())
        setWindowTitle(QStringLiteral("KOR1 ") + QString::fromStdString(state_.model.document.currentFileName));
    SetPanelText(3, QStringLiteral(" "));
}

void MainWindow::MnuEditClearAllClick()
{
    ClearAll();
}

void MainWindow::ClearAll()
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
    ClearAllTables(state_.model.tables);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SetPanelText(3, QStringLiteral("New file"));
    ClearDataLabels();

    ClearDrawingArea();
    if (Item("MnuToolsShowGrid")->isChecked()) {
        if (state_.model.grid.gridDots == kGridDotsOn)
            DrawDotGrid(state_.surface, state_.model.geometry, state_.model.grid);
        else
            DrawLineGrid(state_.surface, state_.model.geometry, state_.model.grid);
    }
    ResetDocumentState(state_);
    state_.model.document.modelChanged = true;

    ReturnToIdle();
    ClearDataLabels();
    SaveDrawingArea();
    RefreshDrawingArea();
    QApplication::restoreOverrideCursor();
}

void MainWindow::Addtitle1Click()
{
    if (state_.command.active)
        return;
    EnterBusyState();
    SaveDrawingArea();
    auto* frame = findChild<QGroupBox*>(QStringLiteral("TitleFrame"));
    frame->show();
    frame->raise();
    findChild<QLineEdit*>(QStringLiteral("TitleText"))->setFocus();
}

void MainWindow::TitleOKClick()
{
    state_.model.document.title = findChild<QLineEdit*>(QStringLiteral("TitleText"))->text().toStdString();
    ShowTitlePanel();
    HideDataFrames();
    ReturnToIdle();
}

void MainWindow::TitleCancelClick()
{
    HideDataFrames();
    ReturnToIdle();
}

void MainWindow::ShowTitlePanel()
{
    const std::string& title = state_.model.document.title;
    SetPanelText(5, title.empty() ? QString() : QStringLiteral("          ") + QString::fromStdString(title));
}

void MainWindow::ShowExternalFieldControls()
{
    const ExternalField& field = state_.model.externalField;
    auto show = [this](const char* name, int row) {
        auto* list = findChild<QListWidget*>(QString::fromLatin1(name));
        list->setCurrentRow(row >= 0 && row < list->count() ? row : -1);
        if (list->currentRow() < 0)
            list->clearSelection();
    };
    show("ListBox1", field.verticalIndex);
    show("ListBox2", field.horizontalIndex);
    findChild<QLineEdit*>(QStringLiteral("ExtfldStrength"))
        ->setText(QString::number(static_cast<double>(field.strength), 'g', 15)); // every digit, so a re-save reads back the same single
}

} // namespace korvane
