// Which menus and tool buttons are usable: one thing at a time. The enabled
// state of the controls is the state; nothing else records it.
#include "MainWindow.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

namespace korvane {

namespace {

// Tool-button numbers in use (there is no SpeedButton26).
const std::initializer_list<int> kAllButtons{1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                                             15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 27};

const char* const kModelMenus[] = {"MnuFile", "MnuEdit", "Clipbd", "MnuTitle",
                                   "MnuView", "MnuAnalyse", "MnuExtfield", "MnuTools"};

const char* const kEditItems[] = {
    "MnuGuideline",  "Clearallguidelines", "MnuEditMagdom",  "MnuEditCMagdom",     "MnuEditPermag",
    "MnuEditCoil",   "MnuEditSolenoid",    "MnuEditWire",    "MnuEditCopy",        "MnuEditMove",
    "MnuEditRotate", "MnuEditFlip",        "MnuEditSwitchPoles", "MnuEditSize",    "MnuEditChangeData",
    "MnuEditClear",  "MnuEditClearAll",
};

// Items that a new model makes usable besides the Edit items.
const char* const kModelItems[] = {"MnuFileSave", "MnuFileSaveAs", "MnuFilePrint", "MnuAnalyseSet", "MnuGrid"};

// The "New File" and "Toggle meter" buttons always show their hints.
bool HintAlwaysShown(int number)
{
    return number == 19 || number == 27;
}

} // namespace

void MainWindow::SetToolButtonState(int number, bool enabled, bool hintShown)
{
    QToolButton* button = ToolButton(number);
    button->setEnabled(enabled);
    button->setToolTip(hintShown || HintAlwaysShown(number) ? button->property("hint").toString() : QString());
}

void MainWindow::SetToolButtonsState(std::initializer_list<int> numbers, bool enabled)
{
    for (int number : numbers)
        SetToolButtonState(number, enabled, enabled);
}

void MainWindow::ApplyCreationAvailability()
{
    for (const char* menu : kModelMenus)
        SetMenuEnabled(menu, false);
    SetMenuEnabled("MnuFile", true);
    SetMenuEnabled("MnuTitle", true);
    for (const char* item : kEditItems)
        Item(item)->setEnabled(false);
    for (const char* item : kModelItems)
        Item(item)->setEnabled(false);
    Item("MnuAnalyseRun")->setEnabled(false);

    for (int number : kAllButtons)
        SetToolButtonState(number, false, false);
    SetToolButtonsState({2, 19, 27}, true);
}

void MainWindow::EnableModelCommands()
{
    for (const char* menu : kModelMenus)
        SetMenuEnabled(menu, true);
    for (const char* item : kModelItems)
        Item(item)->setEnabled(true);
    for (const char* item : kEditItems)
        Item(item)->setEnabled(true);
    SetToolButtonsState({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20, 21, 22, 23, 24, 25},
                        true);
}

void MainWindow::EnterBusyState()
{
    SetToolButtonState(21, false, false);
    for (const char* menu : kModelMenus)
        SetMenuEnabled(menu, false);
    Item("MnuAnalyseRun")->setEnabled(false);
    SetToolButtonsState({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 22, 23, 24, 25},
                        false);
    SetPanelText(4, QStringLiteral("Press Escape key to exit"));
    SetPanelText(2, QString());
    ToolButton(20)->repaint();
}

void MainWindow::ReturnToIdle()
{
    for (const char* menu : kModelMenus)
        SetMenuEnabled(menu, true);
    SetToolButtonsState({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25},
                        true);
    SetPanelText(4, QStringLiteral(" "));
    SetPanelText(3, QStringLiteral(" "));
}

void MainWindow::EnterFluxDensityViewState()
{
    EnterBusyState();
    SetToolButtonsState({24, 3}, true);
    SetMenuEnabled("Clipbd", true);
    SetPanelText(4, QStringLiteral("Click F>B to return"));
}

} // namespace korvane
