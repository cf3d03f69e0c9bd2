// The settings that outlive a run. Reading and writing the preference files
// belong to the preferences command set; start-up and the end of the program
// call in here at the points where the files are read and written.
#include "MainWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>

namespace korvane {

// The start values that stand when no preferences are stored.
void MainWindow::ReadPreferences()
{
    GridSettings& grid = state_.model.grid;
    grid.gridDots = kGridDotsOn;
    grid.gridLines = 0;
    grid.gridShown = kGridShownOn;
    findChild<QListWidget*>(QStringLiteral("ListBox3"))->setCurrentRow(1); // "Dots"
    findChild<QListWidget*>(QStringLiteral("ListBox4"))->setCurrentRow(1); // "Normal"
    findChild<QListWidget*>(QStringLiteral("ListBox5"))->setCurrentRow(0); // "50 X 50"
    findChild<QCheckBox*>(QStringLiteral("CheckBox1"))->setChecked(true);
    Item("MnuToolsShowGrid")->setChecked(true);
    Item("MnuToolsDots")->setChecked(true);
    Item("MnuToolsLines")->setChecked(false);
    findChild<QCheckBox*>(QStringLiteral("CheckBox2"))->setChecked(!Item("Showstartuptips1")->isChecked());
}

// A fresh installation keeps its models in the Data folder beside the program.
void MainWindow::ReadWorkingDirectory()
{
    state_.workingDirectory = programFolder_ + QStringLiteral("Data");
    findChild<QLineEdit*>(QStringLiteral("WorkingDir"))->setText(state_.workingDirectory);
}

// The stored tip is the one after TipIndex; the counter advances in memory
// as well as in the file.
void MainWindow::WritePreferences()
{
    state_.startCounter = state_.startCounter + 1 > 4 ? 0 : state_.startCounter + 1;
}

} // namespace korvane
