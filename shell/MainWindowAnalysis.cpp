// The Analyse menu and the Run button: set-up, the solvers with their
// progress in the status bar, the method, smoothing and error-level choices,
// and the mesh sizes of the Tools menu, which throw any set-up away.
#include "MainWindow.h"

#include "WindowProgress.h"

#include "documents/ModelDocument.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QProgressBar>

namespace korvane {

namespace {

// How the run ended, for panel 3 once the window is idle again.
QString RunEnding(const SolveOutcome& outcome)
{
    switch (outcome.end) {
    case SolveEnd::Converged:
    case SolveEnd::IterationCap:
        return QStringLiteral("Solved: %1 iterations").arg(QLocale().toString(outcome.iterations));
    case SolveEnd::Stopped:
        return QStringLiteral("Stopped");
    case SolveEnd::ZeroSource:
        return QStringLiteral("Nothing to solve: the model has no source");
    case SolveEnd::NotSetUp:
        return QStringLiteral("Nothing to solve: set up the mesh first");
    case SolveEnd::Breakdown:
        return QStringLiteral("The calculation broke down");
    case SolveEnd::OutOfMemory:
        return QStringLiteral("Not solved: too little memory");
    }
    return QString();
}

} // namespace

void MainWindow::SetUpMeshCommand()
{
    SetUpModelInWindow();
}

void MainWindow::RunCommand()
{
    RunSolverInWindow();
}

void MainWindow::SetUpAndRunCommand()
{
    SetUpModelInWindow();
    RunSolverInWindow();
}

void MainWindow::SetUpModelInWindow()
{
    EnterBusyState();
    ModelState& model = state_.model;
    if (FieldShown(model)) {
        HideField(model);
        RepaintModel();
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The set-up always ends with nothing selected.
    if (const auto kind = SelectedKind(model.tables, model.selection)) {
        UnhighlightSelected(ScreenTarget(state_.surface, model.geometry), *kind,
                            RecordAt(model.tables, *kind, model.selection.index));
        ClearDataLabels();
        KeepPicture();
        RefreshPicture();
    }
    SetUpModel(model);
    ShowSolverAdvice();
    ReturnToIdle();
    state_.commands.runAvailable = true;
    ShowAvailability();
    QApplication::restoreOverrideCursor();
}

void MainWindow::RunSolverInWindow(PictureBase base)
{
    if (!state_.model.grids.setUpValid)
        return;
    KeepPicture();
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
    const SolveOutcome outcome = SolveModel(state_.model, state_.analysis, progress, state_.view.options);
    state_.calculationRunning = false;

    SetPanelText(3, QString());
    progressBar1_->hide();
    if (elimination)
        QApplication::restoreOverrideCursor();
    if (outcome.end == SolveEnd::Breakdown) {
        QMessageBox::warning(this, QStringLiteral("Korvane"),
                             QStringLiteral("The calculation broke down: the model's data give no finite "
                                            "solution. Check the objects' permeabilities and strengths."));
    } else if (outcome.end == SolveEnd::OutOfMemory) {
        QMessageBox::warning(this, QStringLiteral("Korvane"),
                             QStringLiteral("There is not enough memory for this method at this mesh size. "
                                            "Choose a smaller mesh, or the conjugate-gradient method."));
    }
    // A window that is closing draws nothing more.
    if (state_.closeRequested)
        HideField(state_.model);
    if (FieldShown(state_.model)) {
        NoteSolvedModel();
        ShowFieldInItsView(base);
    } else
        ReturnToIdle();
    SetPanelText(3, RunEnding(outcome));
    FinishCalculation();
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

void MainWindow::ChooseMeshSize(int N)
{
    MeshGeometry& g = state_.model.geometry;
    if (N == g.N || !MeshSizeForN(N))
        return;
    korvane::SetMeshSize(g, state_.model.grids, N);
    ClearPicture();
    ApplyGeometry();
    RepaintModel();
    // The grids are new and empty: nothing may be run or shown from them
    // before the next set-up.
    state_.commands.runAvailable = false;
}

void MainWindow::ChooseSolverMethod(SolverMethod method)
{
    if (state_.analysis.method == method)
        return;
    state_.analysis.method = method;
    ShowSolverAdvice();
}

// Takes effect with the next drawing of the field lines, which a shown field
// gets at once, as a new density does.
void MainWindow::ChooseSmoothing(SmoothingLevel level)
{
    if (state_.analysis.smoothing == level)
        return;
    state_.analysis.smoothing = level;
    ReanalyseField(state_.model, AnalysisOptions());
    if (FieldShown(state_.model) && state_.commands.mode == WindowMode::Idle) {
        EnterBusyState();
        ClearHelpLabels();
        ShowFieldInItsView(PictureBase::Cleared);
    }
}

void MainWindow::ChooseDefaultErrorLevel()
{
    UseDefaultErrorLevel(state_.analysis);
}

void MainWindow::OpenErrorLevelBox()
{
    auto* value = findChild<QLineEdit*>(QStringLiteral("CGErrVal"));
    errorLevelBefore_ = value->text();
    EnterBusyState();
    QGroupBox* box = Box("SetErr");
    box->show();
    box->raise();
    value->setFocus();
}

void MainWindow::AcceptErrorLevel()
{
    auto* value = findChild<QLineEdit*>(QStringLiteral("CGErrVal"));
    if (!SetErrorLevel(state_.analysis, value->text().toStdString())) {
        QApplication::beep();
        value->setFocus();
        return;
    }
    Box("SetErr")->hide();
    ShowState();
    ReturnToIdle();
}

void MainWindow::CancelErrorLevel()
{
    findChild<QLineEdit*>(QStringLiteral("CGErrVal"))->setText(errorLevelBefore_);
    Box("SetErr")->hide();
    ReturnToIdle();
}

} // namespace korvane
