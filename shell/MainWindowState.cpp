// The controls show the state: what is enabled, which items are ticked,
// which rows are chosen, which boxes are up.
#include "MainWindow.h"

#include "CommandAvailability.h"
#include "MenuNames.h"
#include "StartupTipBox.h"

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>

namespace korvane {

namespace {

// Selects a row in a list to match the stored state. A negative row clears the selection. A
// non-negative row is expected to name an existing item, because its item is used without a check.
void ShowRow(QListWidget* list, int row)
{
    // The blocker lasts until the function returns, so setting the row from the state does not
    // call back into handlers connected to the list's signals.
    const QSignalBlocker blocker(list);
    list->setCurrentRow(row);
    if (row < 0)
        list->clearSelection();
    else
        list->item(row)->setSelected(true);
}

} // namespace

// Recomputes the undo and redo flags, then applies the AvailabilityFor table to menus, menu items
// and tool buttons. It then refreshes the undo and redo captions and shows or hides the map boxes
// for the current mode.
void MainWindow::ShowAvailability()
{
    // Undo and redo wait while a command is under way.
    const bool editing = state_.editing.edit.active;
    // These flags must be written before AvailabilityFor reads state_.commands, or the table would
    // show the previous call's undo and redo state.
    state_.commands.undoAvailable = !editing && state_.history.CanUndo();
    state_.commands.redoAvailable = !editing && state_.history.CanRedo();
    const Availability availability = AvailabilityFor(state_.commands);
    for (const ControlState& menu : availability.menus)
        Menu(std::string(menu.name).c_str())->menuAction()->setEnabled(menu.enabled);
    for (const ControlState& item : availability.items)
        Item(std::string(item.name).c_str())->setEnabled(item.enabled);
    for (const ControlState& button : availability.buttons) {
        // The button's name is passed with its size rather than as a terminated string.
        auto* tool = findChild<QToolButton*>(QString::fromLatin1(button.name.data(), button.name.size()));
        tool->setEnabled(button.enabled);
        // A disabled button loses its tooltip unless HintAlwaysShown keeps it. The text is read
        // back from the button's "hint" property, so it returns once the button is enabled again.
        const bool hint = button.enabled || HintAlwaysShown(button.name);
        tool->setToolTip(hint ? tool->property("hint").toString() : QString());
    }
    // For an undo name "Move" the caption is "&Undo Move". An empty name gives "&Undo ", which
    // trimmed() reduces to "&Undo".
    Item("MnuEditUndo")->setText(QStringLiteral("&Undo %1").arg(QString::fromStdString(state_.history.UndoName())).trimmed());
    Item("MnuEditRedo")->setText(QStringLiteral("&Redo %1").arg(QString::fromStdString(state_.history.RedoName())).trimmed());
    // The map's boxes belong to the flux-density view.
    const bool map = state_.commands.mode == WindowMode::FluxDensityView;
    // Raising keeps the shown boxes above the drawing and any other child of the window.
    for (const char* name : {"Bdisplay", "BFilter"}) {
        QGroupBox* box = Box(name);
        box->setVisible(map);
        if (map)
            box->raise();
    }
    // The slider and Set button sit inside BFilter, but they get the same visibility set directly.
    findChild<QSlider*>(QStringLiteral("Bfilter_level"))->setVisible(map);
    findChild<QPushButton*>(QStringLiteral("Bset"))->setVisible(map);
}

// The mode and Run flag are set before ShowAvailability so that the busy table is applied.
// repaint() draws tool button 20 at once instead of waiting for the event loop.
void MainWindow::EnterBusyState()
{
    state_.commands.mode = WindowMode::Busy;
    state_.commands.runAvailable = false;
    ShowAvailability();
    SetPanelText(4, QStringLiteral("Press Escape key to exit"));
    SetPanelText(2, QString());
    ToolButton(20)->repaint();
}

void MainWindow::ReturnToIdle()
{
    state_.commands.mode = WindowMode::Idle;
    ShowAvailability();
    SetPanelText(4, QStringLiteral(" "));
    SetPanelText(3, QStringLiteral(" "));
}

// Goes through the busy state first for its panel texts and Run flag. It then switches to the map
// mode and reapplies availability so the map boxes appear, and replaces panel 4's text.
void MainWindow::EnterFluxDensityViewState()
{
    EnterBusyState();
    state_.commands.mode = WindowMode::FluxDensityView;
    ShowAvailability();
    SetPanelText(4, QStringLiteral("Click F>B to return"));
}

void MainWindow::ShowState()
{
    const GridSettings& grid = state_.model.grid;
    Item("MnuToolsDots")->setChecked(grid.style == GridStyle::Dots);
    Item("MnuToolsLines")->setChecked(grid.style == GridStyle::Lines);
    Item("MnuToolsShowGrid")->setChecked(grid.shown);
    Item("Showcentrelines")->setChecked(grid.centreLines);

    const int density = state_.model.lines.lineDensity;
    Item("Fluxhigh")->setChecked(density == kHighLineDensity);
    Item("FluxNormal")->setChecked(density == kNormalLineDensity);
    Item("FluxLow")->setChecked(density == kLowLineDensity);

    const int N = state_.model.geometry.N;
    // kMeshItemNames is read at kMeshSizes's indices, so the two must share order and length.
    for (std::size_t i = 0; i < kMeshSizes.size(); ++i)
        Item(kMeshItemNames[i])->setChecked(kMeshSizes[i].N == N);

    const AnalysisSettings& analysis = state_.analysis;
    Item("CGnormal")->setChecked(analysis.method == SolverMethod::ConjugateGradientNormal);
    Item("CGhigh")->setChecked(analysis.method == SolverMethod::ConjugateGradientHigh);
    Item("Gauss")->setChecked(analysis.method == SolverMethod::Gaussian);
    Item("Smoothnone")->setChecked(analysis.smoothing == SmoothingLevel::None);
    Item("smoothnorm")->setChecked(analysis.smoothing == SmoothingLevel::Normal);
    Item("Smoothhigh")->setChecked(analysis.smoothing == SmoothingLevel::High);
    Item("DefaultError")->setChecked(analysis.defaultErrorLevel);
    Item("SetError")->setChecked(!analysis.defaultErrorLevel);

    const FieldView& view = state_.view;
    Item("MnuFluxlines")->setChecked(!view.map);
    Item("MnuFluxdensity")->setChecked(view.map);
    Item("Balone")->setChecked(!view.plusLines);
    Item("Bpluslines")->setChecked(view.plusLines);
    // The scale's enum value is used as the row, so the Bcolor list must follow MapScale's order.
    ShowRow(List("Bcolor"), static_cast<int>(view.options.scale));
    // Row 0 is linear spacing and row 1 is log.
    ShowRow(List("Bmode"), view.options.log ? 1 : 0);

    Item("MnuPrintData")->setChecked(state_.model.document.showDataMode);
    Item("OnLineHelp5")->setChecked(state_.onLineHelp);
    Item("Showstartuptips1")->setChecked(state_.showStartupTips);
    // The tip box's check box holds the inverse of the setting.
    tipBox_->SetDontShow(!state_.showStartupTips);
    ShowAvailability();
}

void MainWindow::ShowTitlePanel()
{
    const std::string& title = state_.model.document.title;
    // An empty title clears panel 5. Otherwise the title is indented by ten spaces.
    SetPanelText(5, title.empty() ? QString() : QStringLiteral("          ") + QString::fromStdString(title));
}

void MainWindow::ShowExternalFieldControls()
{
    const ExternalField& field = state_.model.externalField;
    // Each index is used directly as the row of its list.
    ShowRow(List("ListBox1"), field.verticalIndex);
    ShowRow(List("ListBox2"), field.horizontalIndex);
    // Every digit, so that a value read from a file reads back the same.
    findChild<QLineEdit*>(QStringLiteral("ExtfldStrength"))
        ->setText(QString::number(static_cast<double>(field.strength), 'g', 15));
}

} // namespace korvane
