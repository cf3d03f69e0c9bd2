// What the drawing shows of the model and its field: the picture itself,
// grid and centre lines, the field-line density, the flux-density map and
// its boxes, and the F>B switch between the two views.
#include "MainWindow.h"

#include "documents/ModelDocument.h"

#include "HelpTexts.h"
#include "WindowProgress.h"

#include "analysis/FluxDensity.h"
#include "display/DataLabels.h"
#include "display/MeshGrid.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QSlider>

namespace korvane {

// The picture -----------------------------------------------------------------

void MainWindow::RefreshPicture()
{
    if (V_)
        V_->update();
}

void MainWindow::ClearPicture()
{
    ClearDrawingArea(ScreenTarget(state_.surface, state_.model.geometry));
    RefreshPicture();
}

void MainWindow::KeepPicture()
{
    SaveDrawingArea(state_.surface, state_.model.geometry);
}

void MainWindow::RestorePicture()
{
    RestoreDrawingArea(state_.surface);
    RefreshPicture();
}

void MainWindow::RepaintModel()
{
    // The grid is drawn afresh, which blanks the on-line help.
    ClearHelpLabels();
    const ModelState& model = state_.model;
    const DrawTarget target = ScreenTarget(state_.surface, model.geometry);
    ClearDrawingArea(target);
    RedrawModel(target, ModelScene{model.grid, model.tables, model.selection});
    if (model.document.showDataMode)
        DrawDataLabels(target, model.tables, model.selection);
    KeepPicture();
    RefreshPicture();
}

FieldPicture MainWindow::CurrentPicture()
{
    ModelState& model = state_.model;
    return FieldPicture{ModelScene{model.grid, model.tables, model.selection}, model.field.get(), state_.view,
                        model.document.showDataMode};
}

FieldAnalysisOptions MainWindow::AnalysisOptions() const
{
    return AnalysisOptionsFor(state_.model, state_.analysis.smoothing, state_.view.options);
}

void MainWindow::BeginFieldLineProgress()
{
    PlaceProgressBars();
    SetPanelText(3, QStringLiteral(" Field lines"));
    progressBar3_->setValue(0);
    progressBar3_->show();
    progressBar3_->raise();
    repaint();
    state_.calculationRunning = true;
}

void MainWindow::EndFieldLineProgress()
{
    state_.calculationRunning = false;
    progressBar3_->hide();
}

void MainWindow::PaintFieldPicture(PictureBase base)
{
    const FieldPicture picture = CurrentPicture();
    // The grid is drawn afresh, which blanks the on-line help.
    if (base == PictureBase::Cleared)
        ClearHelpLabels();
    const bool lines = picture.field && (!picture.view.map || picture.view.plusLines);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    WindowProgress progress(*progressBar3_, state_, WindowProgress::Events::RepaintsOnly);
    if (lines)
        BeginFieldLineProgress();
    DrawFieldView(ScreenTarget(state_.surface, state_.model.geometry), picture, lines ? &progress : nullptr, base);
    if (lines) {
        EndFieldLineProgress();
        // Every drawing of field lines sets the meter afresh.
        SetDefaultMeterCalibration();
    }
    if (picture.field && picture.view.map)
        ShowHelpText(kHelpFluxDensity);
    KeepPicture();
    RefreshPicture();
    QApplication::restoreOverrideCursor();
    // A close may arrive while the lines are drawn; it is carried out once
    // the command that asked for the picture has returned.
    FinishCalculation();
}

void MainWindow::ShowFieldInItsView(PictureBase base)
{
    EnterBusyState();
    PaintFieldPicture(base);
    ReturnToItsView();
}

// At rest the window is in the map view exactly when a solved field is shown
// as a map, and idle otherwise.
void MainWindow::ReturnToItsView()
{
    if (FieldShown(state_.model) && state_.view.map)
        EnterFluxDensityViewState();
    else
        ReturnToIdle();
}

// Grid and centre lines ------------------------------------------------------

void MainWindow::SwitchGridStyle(GridStyle style)
{
    ClearHelpLabels();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (korvane::ChooseGridStyle(ScreenTarget(state_.surface, state_.model.geometry), state_.model.grid, style)) {
        state_.history.MarkChanged();
        KeepPicture();
    }
    RefreshPicture();
    QApplication::restoreOverrideCursor();
}

void MainWindow::ToggleGridCommand()
{
    ClearHelpLabels();
    state_.history.MarkChanged();
    ToggleGridShown(ScreenTarget(state_.surface, state_.model.geometry), state_.model.grid);
    KeepPicture();
    RefreshPicture();
}

void MainWindow::ToggleCentreLinesCommand()
{
    ToggleCentreLines(ScreenTarget(state_.surface, state_.model.geometry), state_.model.grid);
    KeepPicture();
    RefreshPicture();
}

// Field lines -----------------------------------------------------------------

void MainWindow::ChooseLineDensity(int density)
{
    state_.model.lines.lineDensity = density;
    ReanalyseField(state_.model, AnalysisOptions());
    if (FieldShown(state_.model)) {
        EnterBusyState();
        PaintFieldPicture(PictureBase::Cleared);
    }
    ReturnToIdle();
}

// The flux-density map --------------------------------------------------------

void MainWindow::ToggleFieldView()
{
    state_.view.map = !state_.view.map;
    ShowState();
    if (!FieldShown(state_.model))
        return;
    ShowFieldInItsView(PictureBase::Cleared);
}

// The two view items switch only when the other view is on.
void MainWindow::ShowFieldLinesItem()
{
    if (state_.view.map)
        ToggleFieldView();
}

void MainWindow::ShowFluxDensityItem()
{
    if (!state_.view.map)
        ToggleFieldView();
}

// The map's choices repaint the map while it is on display; otherwise they
// wait for the next painting.
void MainWindow::RepaintMap()
{
    ReanalyseField(state_.model, AnalysisOptions());
    if (state_.commands.mode != WindowMode::FluxDensityView)
        return;
    PaintFieldPicture(PictureBase::Cleared);
    EnterFluxDensityViewState();
}

void MainWindow::ChooseMapColours(int row)
{
    if (row < 0 || row > static_cast<int>(MapScale::Viridis))
        return;
    state_.view.options.scale = static_cast<MapScale>(row);
    ShowState();
    RepaintMap();
}

void MainWindow::ChooseMapSpacing(int row)
{
    state_.view.options.log = row == 1;
    ShowState();
    RepaintMap();
}

void MainWindow::ApplyMapFilter()
{
    state_.view.options.filterLevel =
        FilterLevelForPosition(findChild<QSlider*>(QStringLiteral("Bfilter_level"))->value());
    RepaintMap();
}

void MainWindow::ChooseMapAlone()
{
    state_.view.plusLines = false;
}

void MainWindow::ChooseMapWithLines()
{
    state_.view.plusLines = true;
}

} // namespace korvane
