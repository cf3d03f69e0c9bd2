// The drawing area `V`: it shows the screen picture of the display and
// nothing else. Everything that changes the picture ends in a refresh.
#include "MainWindow.h"

#include "display/MeshGrid.h"
#include "display/ObjectFigures.h"

#include <QAction>

namespace korvane {

void MainWindow::RefreshDrawingArea()
{
    if (V_)
        V_->update();
}

void MainWindow::ClearDrawingArea()
{
    korvane::ClearDrawingArea(state_.surface, state_.model.geometry);
    RefreshDrawingArea();
}

void MainWindow::SaveDrawingArea()
{
    korvane::SaveDrawingArea(state_.surface, state_.model.geometry);
}

void MainWindow::RestoreDrawingArea()
{
    korvane::RestoreDrawingArea(state_.surface);
    RefreshDrawingArea();
}

// The grid of a new model in the ticked style.
void MainWindow::DrawNewModelGrid()
{
    if (!Item("MnuToolsShowGrid")->isChecked())
        return;
    const bool lines = Item("MnuToolsLines")->isChecked();
    if (lines) {
        DrawLineGrid(state_.surface, state_.model.geometry, state_.model.grid);
    } else {
        DrawDotGrid(state_.surface, state_.model.geometry, state_.model.grid);
        state_.model.grid.gridDots = kGridDotsOn;
    }
    Item("MnuToolsLines")->setChecked(lines);
    Item("MnuToolsDots")->setChecked(!lines);
    RefreshDrawingArea();
}

void MainWindow::RedrawModel()
{
    // The grid is drawn afresh, which blanks the on-line help.
    ClearHelpLabels();
    ModelState& model = state_.model;
    korvane::RedrawModel(state_.surface, model.geometry, ModelScene{model.grid, model.tables, model.selection});
    RefreshDrawingArea();
}

} // namespace korvane
