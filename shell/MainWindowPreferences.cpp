// The settings that outlive a run: read from their two files at start-up,
// chosen in the preferences box, written at its OK and at every end of the
// program.
#include "MainWindow.h"

#include "HelpTexts.h"

#include "documents/Preferences.h"
#include "documents/ProgramFolders.h"

#include <QApplication>
#include <QDir>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>

namespace korvane {

namespace {

void ChooseRow(QListWidget* list, std::optional<int> row)
{
    if (row) {
        list->setCurrentRow(*row);
    } else {
        list->setCurrentRow(-1);
        list->clearSelection();
    }
}

std::optional<int> RowOf(const QListWidget* list)
{
    const int row = ChosenRow(list);
    return row < 0 ? std::nullopt : std::optional<int>(row);
}

} // namespace

void MainWindow::ReadPreferences()
{
    const auto records = ReadPreferenceFile(SettingsFileToRead(programFolder_, kPreferenceFileName));
    const StartupPreferences p = records ? InterpretPreferences(*records) : DefaultPreferences();
    state_.model.grid.style = p.gridStyle;
    state_.model.grid.shown = p.gridShown;
    state_.model.lines.lineDensity = p.lineDensity;
    // The mesh menu ticks the mesh in use; the box's list shows the size
    // that will be stored.
    state_.model.geometry.N = p.meshN;
    ChooseRow(List("ListBox3"), p.gridStyle == GridStyle::Lines ? 0 : 1);
    ChooseRow(List("ListBox4"), p.densityRow);
    ChooseRow(List("ListBox5"), p.meshRow);
    findChild<QCheckBox*>(QStringLiteral("CheckBox1"))->setChecked(p.gridShown);
    state_.showStartupTips = p.showTips;
    state_.tipIndex = p.tipIndex;
    state_.startCounter = p.startCounter;
}

// A fresh installation keeps its models in the default data folder, which
// the file then names.
void MainWindow::ReadWorkingDirectory()
{
    const auto text = ReadWorkingDirectoryFile(SettingsFileToRead(programFolder_, kWorkingDirectoryFileName));
    if (text && *text != kFreshInstallation) {
        state_.workingDirectory = *text;
    } else {
        state_.workingDirectory = DefaultDataFolder(programFolder_);
        if (text)
            WriteWorkingDirectoryFile(SettingsFolder(programFolder_) + kWorkingDirectoryFileName,
                                      state_.workingDirectory);
    }
    findChild<QLineEdit*>(QStringLiteral("WorkingDir"))->setText(state_.workingDirectory);
}

// What the box holds is stored, not what the Tools menu chose for this run.
// The counter advances in memory as well as in the file.
bool MainWindow::WritePreferences(QString& error)
{
    PreferenceChoices choices;
    choices.linesSelected = ChosenRow(List("ListBox3")) == 0;
    choices.gridTicked = findChild<QCheckBox*>(QStringLiteral("CheckBox1"))->isChecked();
    choices.densityRow = RowOf(List("ListBox4"));
    choices.meshRow = RowOf(List("ListBox5"));
    choices.showTips = state_.showStartupTips;
    choices.tipIndex = state_.tipIndex;
    choices.startCounter = state_.startCounter;
    const PreferenceRecords records = EncodePreferences(choices);
    state_.startCounter = NextStartCounter(state_.startCounter);
    const QString folder = SettingsFolder(programFolder_);
    QString preferencesError, directoryError;
    const bool preferences = WritePreferenceFile(folder + kPreferenceFileName, records, preferencesError);
    const bool directory =
        WriteWorkingDirectoryFile(folder + kWorkingDirectoryFileName,
                                  findChild<QLineEdit*>(QStringLiteral("WorkingDir"))->text(), directoryError);
    error = !preferences ? preferencesError : directoryError;
    return preferences && directory;
}

// One warning for both files: where they were to go, and why they did not.
void MainWindow::WarnPreferencesNotSaved(const QString& error)
{
    QMessageBox::warning(this, QStringLiteral("Korvane"),
                         QStringLiteral("The preferences could not be saved in %1: %2")
                             .arg(QDir::toNativeSeparators(SettingsFolder(programFolder_)), error));
}

void MainWindow::OpenPreferencesBox()
{
    EnterBusyState();
    SetPanelText(3, QStringLiteral(" "));
    KeepPicture();
    ShowHelpText(kHelpPreferences);
    QGroupBox* box = Box("PrefBox");
    box->show();
    box->raise();
    findChild<QPushButton*>(QStringLiteral("Button2"))->setFocus();
}

void MainWindow::AcceptPreferences()
{
    auto* cancel = findChild<QPushButton*>(QStringLiteral("Button3"));
    cancel->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    const bool written = WritePreferences(error);
    Box("PrefBox")->hide();
    cancel->setEnabled(true);
    RestorePicture();
    ReturnToIdle();
    QApplication::restoreOverrideCursor();
    if (!written)
        WarnPreferencesNotSaved(error);
}

// Nothing is written now; what was changed in the box stays there and is
// written when the program ends.
void MainWindow::CancelPreferences()
{
    ReturnToIdle();
    Box("PrefBox")->hide();
    RestorePicture();
}

} // namespace korvane
