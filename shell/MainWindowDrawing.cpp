// The drawing area `V`: it shows the screen picture and nothing else.
#include "MainWindow.h"

#include <QAction>
#include <QPainter>

namespace korvane {

void MainWindow::RefreshDrawingArea()
{
    if (V_)
        V_->update();
}

void MainWindow::ClearDrawingArea()
{
    state_.pictures.area.fill(Qt::white);
    RefreshDrawingArea();
}

void MainWindow::SaveDrawingArea()
{
    QPainter painter(&state_.pictures.backingBitmap);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, state_.pictures.area);
}

void MainWindow::RestoreDrawingArea()
{
    {
        QPainter painter(&state_.pictures.area);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, state_.pictures.backingBitmap);
    }
    RefreshDrawingArea();
}

// The grid of a new model in the ticked style.
void MainWindow::DrawNewModelGrid()
{
    if (!Item("MnuToolsShowGrid")->isChecked())
        return;
    if (!Item("MnuToolsLines")->isChecked())
        state_.model.grid.gridDots = kGridDotsOn;
    RefreshDrawingArea();
}

void MainWindow::RedrawModel()
{
    DrawNewModelGrid();
    SaveDrawingArea();
    RefreshDrawingArea();
}

} // namespace korvane
