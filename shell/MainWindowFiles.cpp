// New, and the question that protects unsaved changes.
#include "MainWindow.h"

#include "HelpTexts.h"

#include "documents/ModelDocument.h"
#include "documents/ModelFileNames.h"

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
        QMessageBox::warning(this, QStringLiteral("Korvane"),
                             QStringLiteral("The model could not be saved: %1")
                                 .arg(QString::fromStdString(result.error)));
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
        QMessageBox::warning(this, QStringLiteral("Korvane"), QString::fromLatin1(kFileError));
        // The model is no more saved than before: it keeps its changed mark.
        const bool changed = state_.model.document.modelChanged;
        ResetDocumentState(state_);
        state_.model.document.modelChanged = changed;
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
        QMessageBox::warning(this, QStringLiteral("Korvane"),
                             QStringLiteral("The model could not be saved: %1")
                                 .arg(QString::fromStdString(result.error)));
        return false;
    }
    return true;
}

} // namespace korvane
