// The Analyse menu and the Run button: set-up, the solvers with their
// progress in the status bar, the method, smoothing and error-level choices,
// and the mesh sizes of the Tools menu, which throw any set-up away.
#include "MainWindow.h"

#include "WindowProgress.h"

#include "analysis/MeshSetup.h"
#include "analysis/Solvers.h"
#include "display/ObjectFigures.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QStatusBar>

namespace korvane {

void MainWindow::MnuAnalyseSetClick()
{
    SetUpMesh();
}

void MainWindow::MnuAnalyseRunClick()
{
    RunSolver();
}

void MainWindow::SpeedButton21Click()
{
    SetUpMesh();
    RunSolver();
}

void MainWindow::SetUpMesh()
{
    EnterBusyState();
    ModelState& model = state_.model;
    if (model.grids.fieldShown) {
        ClearDrawingArea();
        RedrawModel();
        model.grids.fieldShown = 0;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The set-up always ends with nothing selected.
    if (model.selection.selected) {
        if (const auto kind = KindFromCode(model.selection.kind)) {
            const ObjectTable& table = model.tables[*kind];
            const auto length = static_cast<std::size_t>(RecordLength(*kind));
            const auto index = static_cast<std::size_t>(model.selection.index);
            if (index + length <= table.values.size())
                UnhighlightSelected(state_.surface, model.geometry, model.selection,
                                    std::span<const float>(table.values.data() + index, length));
        }
        model.selection.selected = 0;
        ClearDataLabels();
        SaveDrawingArea();
        RefreshDrawingArea();
    }
    korvane::SetUpMesh(model.tables, model.geometry, model.externalField, model.grids);
    Item("MnuAnalyseRun")->setEnabled(true);
    ShowSolverAdvice();
    ReturnToIdle();
    QApplication::restoreOverrideCursor();
}

void MainWindow::RunSolver()
{
    AnalysisGrids& grids = state_.model.grids;
    if (!grids.setUpValid)
        return;
    SaveDrawingArea();
    EnterBusyState();
    const bool elimination = state_.analysis.method == SolverMethod::Gaussian;
    if (elimination)
        QApplication::setOverrideCursor(Qt::WaitCursor);

    SetPanelText(3, QStringLiteral(" Calculating"));
    PlaceProgressBars();
    progressBar1_->setValue(0);
    progressBar1_->show();
    progressBar1_->raise();
    repaint();
    state_.escapeRequested = false;

    state_.calculationRunning = true;
    WindowProgress progress(*progressBar1_, state_, WindowProgress::Events::All);
    const SolveOutcome outcome = korvane::RunSolver(state_.analysis, grids, progress);
    state_.calculationRunning = false;

    SetPanelText(3, QString());
    progressBar1_->hide();
    if (elimination)
        QApplication::restoreOverrideCursor();
    if (outcome.end == SolveEnd::Breakdown) {
        QMessageBox::warning(this, QStringLiteral("Korvane"),
                             QStringLiteral("The calculation broke down: the model's data give no finite "
                                            "solution. Check the objects' permeabilities and strengths."));
    }
    // A window that is closing draws nothing more.
    ShowFieldAfterRun(outcome.fieldReady && !state_.closeRequested);
    FinishCalculation();
}

// The solved field in the view the ticks ask for; the map view keeps the
// window as the F>B button does.
void MainWindow::ShowFieldAfterRun(bool fieldReady)
{
    if (!fieldReady) {
        ReturnToIdle();
        return;
    }
    DrawFieldLines();
    if (Item("MnuFluxdensity")->isChecked() && !state_.closeRequested) {
        ClearDrawingArea();
        DrawFluxDensity();
        SetPanelText(4, QStringLiteral("Click F>B to return"));
    } else {
        ReturnToIdle();
    }
}

// Carries out a close that arrived while the calculation ran, once the
// command that ran it has returned.
void MainWindow::FinishCalculation()
{
    if (!state_.closeRequested)
        return;
    state_.closeRequested = false;
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void MainWindow::SetMeshSize(int N)
{
    MeshGeometry& g = state_.model.geometry;
    if (N == g.N || !MeshSizeForN(N)) {
        // The tick Qt moved goes back to the size in use.
        ShowSettingTicks();
        return;
    }
    korvane::SetMeshSize(g, state_.model.grids, N);
    ShowSettingTicks();
    ClearDrawingArea();
    ApplyGeometry();
    RedrawModel();
    // The grids are new and empty: nothing may be run or shown from them
    // before the next set-up.
    Item("MnuAnalyseRun")->setEnabled(false);
}

void MainWindow::ChooseMethod(SolverMethod method)
{
    if (state_.analysis.method == method) {
        ShowSettingTicks();
        return;
    }
    state_.analysis.method = method;
    ShowSettingTicks();
    ShowSolverAdvice();
}

void MainWindow::CGnormalClick()
{
    ChooseMethod(SolverMethod::ConjugateGradientNormal);
}

void MainWindow::CGhighClick()
{
    ChooseMethod(SolverMethod::ConjugateGradientHigh);
}

void MainWindow::GaussClick()
{
    ChooseMethod(SolverMethod::Gaussian);
}

void MainWindow::ChooseSmoothing(SmoothingLevel level)
{
    // Takes effect at the next drawing of the field lines.
    state_.analysis.smoothing = level;
    ShowSettingTicks();
}

void MainWindow::SmoothnoneClick()
{
    ChooseSmoothing(SmoothingLevel::None);
}

void MainWindow::smoothnormClick()
{
    ChooseSmoothing(SmoothingLevel::Normal);
}

void MainWindow::SmoothhighClick()
{
    ChooseSmoothing(SmoothingLevel::High);
}

void MainWindow::DefaultErrorClick()
{
    UseDefaultErrorLevel(state_.analysis);
    ShowSettingTicks();
}

void MainWindow::SetErrorClick()
{
    // The tick moves only when a level is accepted.
    ShowSettingTicks();
    auto* value = findChild<QLineEdit*>(QStringLiteral("CGErrVal"));
    errorLevelBefore_ = value->text();
    EnterBusyState();
    auto* box = findChild<QGroupBox*>(QStringLiteral("SetErr"));
    box->show();
    box->raise();
    value->setFocus();
}

void MainWindow::CGErrSetClick()
{
    auto* value = findChild<QLineEdit*>(QStringLiteral("CGErrVal"));
    if (!SetErrorLevel(state_.analysis, value->text().toStdString())) {
        QApplication::beep();
        value->setFocus();
        return;
    }
    findChild<QGroupBox*>(QStringLiteral("SetErr"))->hide();
    ShowSettingTicks();
    ReturnToIdle();
}

void MainWindow::ErrorLevelCancelClick()
{
    findChild<QLineEdit*>(QStringLiteral("CGErrVal"))->setText(errorLevelBefore_);
    findChild<QGroupBox*>(QStringLiteral("SetErr"))->hide();
    ReturnToIdle();
}

} // namespace korvane
