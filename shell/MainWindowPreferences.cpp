// The settings that outlive a run. Reading and writing the preference files
// belong to the preferences command set; start-up and the end of the program
// call in here at the points where the files are read and written.
#include "MainWindow.h"

#include "documents/ProgramFolders.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>

namespace korvane {

// The start values that stand when no preferences are stored.
void MainWindow::ReadPreferences()
{
    state_.model.grid.style = GridStyle::Dots;
    state_.model.grid.shown = true;
    List("ListBox3")->setCurrentRow(1); // "Dots"
    List("ListBox4")->setCurrentRow(1); // "Normal"
    List("ListBox5")->setCurrentRow(0); // "50 X 50"
    findChild<QCheckBox*>(QStringLiteral("CheckBox1"))->setChecked(true);
}

// A fresh installation keeps its models in the Data folder beside the
// program, or in the user's own folder when the program's is not writable.
void MainWindow::ReadWorkingDirectory()
{
    state_.workingDirectory = DefaultDataFolder(programFolder_);
    findChild<QLineEdit*>(QStringLiteral("WorkingDir"))->setText(state_.workingDirectory);
}

// The stored tip is the one after TipIndex; the counter advances in memory
// as well as in the file.
void MainWindow::WritePreferences()
{
    state_.startCounter = state_.startCounter + 1 > 4 ? 0 : state_.startCounter + 1;
}

} // namespace korvane
