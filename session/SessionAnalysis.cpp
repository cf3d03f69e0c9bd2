// The Analyse menu and the Run button: set-up, the solvers with their
// progress, the method, smoothing and error-level choices, and the mesh
// sizes of the Tools menu, which throw any set-up away.
#include "Session.h"

#include "HelpTexts.h"
#include "UnitText.h"

#include "display/ObjectFigures.h"
#include "documents/ModelDocument.h"

#include <QLocale>

namespace korvane {

namespace {

// How the run ended, for panel 3 once the window is idle again.
QString RunEnding(const SolveOutcome& outcome)
{
    // Converged and IterationCap both report the iteration count, written with the user's locale's
    // digit grouping; Stopped, ZeroSource and NotSetUp leave the switch and fall through to the
    // shared failure text.
    switch (outcome.end) {
    case SolveEnd::Converged:
    case SolveEnd::IterationCap:
        return QStringLiteral("Solved: %1 iterations").arg(QLocale().toString(outcome.iterations));
    case SolveEnd::Breakdown:
        return QStringLiteral("The calculation broke down");
    case SolveEnd::OutOfMemory:
        return QStringLiteral("Not solved: too little memory");
    case SolveEnd::Stopped:
    case SolveEnd::ZeroSource:
    case SolveEnd::NotSetUp:
        break;
    }
    // Reached only by the three cases that break out of the switch; SolveFailure gives their
    // wording, the same source RunSolverInWindow's warnings use.
    return QString::fromStdString(SolveFailure(outcome.end));
}

} // namespace

ChangeSet Session::SetUpMesh()
{
    SetUpModelInWindow();
    return TakeChanges();
}

ChangeSet Session::Run()
{
    RunSolverInWindow(PictureBase::Current);
    return TakeChanges();
}

ChangeSet Session::SetUpAndRun()
{
    // The run happens only if SetUpModel left grids.setUpValid true, because RunSolverInWindow
    // returns at once otherwise.
    SetUpModelInWindow();
    RunSolverInWindow(PictureBase::Current);
    return TakeChanges();
}

void Session::SetUpModelInWindow()
{
    // EnterBusyState clears setUpArmed, so TakeChanges keeps Run unavailable until it is set again
    // after the set-up finishes.
    EnterBusyState();
    ModelState& model = state_.model;
    // A shown field is hidden and the model redrawn without it before the grids are rebuilt.
    if (FieldShown(model)) {
        HideField(model);
        RepaintModel();
    }
    host_.BusyCursor(true);
    // The set-up always ends with nothing selected.
    if (const auto kind = SelectedKind(model.tables, model.selection)) {
        UnhighlightSelected(ScreenTarget(state_.surface, model.geometry), *kind,
                            RecordAt(model.tables, *kind, model.selection.index));
        ClearDataLabels();
        KeepPicture();
        Touch(ChangeSet::Picture);
    }
    SetUpModel(model);
    ShowSolverAdvice();
    ReturnToIdle();
    state_.commands.setUpArmed = true;
    host_.BusyCursor(false);
}

void Session::RunSolverInWindow(PictureBase base)
{
    // Without a valid set-up nothing changes here: no busy state, no panel text.
    if (!state_.model.grids.setUpValid)
        return;
    KeepPicture();
    EnterBusyState();
    // Only Gaussian elimination gets the busy cursor; every method gets the host's progress
    // monitor.
    const bool elimination = state_.analysis.method == SolverMethod::Gaussian;
    if (elimination)
        host_.BusyCursor(true);

    SetPanel(3, QStringLiteral(" Calculating"));
    // calculationRunning stays true for the whole solve, so KeyPressed will not leave the
    // flux-density view and RequestClose only sets flags during it.
    state_.escapeRequested = false;
    state_.calculationRunning = true;
    ProgressMonitor& progress = host_.BeginWork(SessionHost::Work::Solver);
    const SolveOutcome outcome = SolveModel(state_.model, state_.analysis, progress, state_.view.options);
    host_.EndWork(SessionHost::Work::Solver);
    state_.calculationRunning = false;

    SetPanel(3, QString());
    if (elimination)
        host_.BusyCursor(false);
    // Only Breakdown and OutOfMemory warn in a box; the other endings appear only in panel 3.
    if (outcome.end == SolveEnd::Breakdown || outcome.end == SolveEnd::OutOfMemory)
        host_.Warn(Warning{QString::fromStdString(SolveFailure(outcome.end)), {}, {}});
    // A window that is closing draws nothing more.
    if (state_.closeRequested)
        HideField(state_.model);
    QString ending = RunEnding(outcome);
    // With a field, the ending gains the stored energy, labelled "in the drawing" when the
    // measurements say it lies in the visible mesh.
    if (FieldShown(state_.model)) {
        NoteSolvedModel();
        FieldArrived();
        ShowFieldInItsView(base);
        const ModelMeasurements measure = Measurements();
        ending += (measure.EnergyInVisibleMesh() ? QStringLiteral(" · stored energy in the drawing %1")
                                                 : QStringLiteral(" · stored energy %1"))
                      .arg(SiText(measure.Energy(), QStringLiteral("J/m")));
    } else {
        // Without a field the window goes back to idle here.
        ReturnToIdle();
    }
    // Written last because ReturnToIdle sets panel 3 to a blank, which would wipe the ending if it
    // ran afterwards.
    SetPanel(3, ending);
    // Last, so a close asked for during the solve reaches the host only after the field and panels
    // are settled.
    FinishCalculation();
}

void Session::RequestClose()
{
    // closeRequested makes RunSolverInWindow hide the field and FinishCalculation ask the host to
    // close.
    state_.escapeRequested = true;
    state_.closeRequested = true;
}

// Carries out a close that arrived while the calculation ran, once the
// command that ran it has returned.
void Session::FinishCalculation()
{
    if (!state_.closeRequested)
        return;
    // Cleared first, so a later FinishCalculation does not ask for a second close.
    state_.closeRequested = false;
    host_.CloseWhenIdle();
}

ChangeSet Session::ChooseMeshSize(int N)
{
    // Only a mesh size that ChangeMeshSize accepts rebuilds the backing bitmap and redraws;
    // Controls is touched either way so the menu shows the current size.
    if (korvane::ChangeMeshSize(state_.model, N)) {
        const MeshGeometry& g = state_.model.geometry;
        CreateBackingBitmap(state_.surface, g);
        Touch(ChangeSet::Geometry);
        ClearDrawingArea(ScreenTarget(state_.surface, g));
        RepaintModel();
    }
    Touch(ChangeSet::Controls);
    return TakeChanges();
}

void Session::ShowSolverAdvice()
{
    ClearHelpLabels();
    // A number of 0 means no tip; ShowHelpText also does nothing while on-line help is off, so the
    // labels may simply stay cleared.
    const int number = PerformanceTipText(state_.analysis.method, state_.model.geometry.N);
    if (number != 0)
        ShowHelpText(number);
}

ChangeSet Session::ChooseSolverMethod(SolverMethod method)
{
    // Choosing the current method again shows no advice.
    if (state_.analysis.method != method) {
        state_.analysis.method = method;
        ShowSolverAdvice();
    }
    Touch(ChangeSet::Controls);
    return TakeChanges();
}

// Takes effect with the next drawing of the field lines, which a shown field
// gets at once, as a new density does.
ChangeSet Session::ChooseSmoothing(SmoothingLevel level)
{
    if (state_.analysis.smoothing != level) {
        state_.analysis.smoothing = level;
        ReanalyseField(state_.model, AnalysisOptions());
        // The field is reanalysed whenever the level changes, but redrawn only when one is shown
        // and the window is idle.
        if (FieldShown(state_.model) && state_.commands.mode == WindowMode::Idle) {
            EnterBusyState();
            ClearHelpLabels();
            ShowFieldInItsView(PictureBase::Cleared);
        }
    }
    Touch(ChangeSet::Controls);
    return TakeChanges();
}

ChangeSet Session::ChooseDefaultErrorLevel()
{
    UseDefaultErrorLevel(state_.analysis);
    Touch(ChangeSet::Controls);
    return TakeChanges();
}

ChangeSet Session::OpenErrorLevelBox()
{
    // Kept so CancelErrorLevel can put the earlier text back.
    state_.errorLevelBefore = state_.errorLevelText;
    EnterBusyState();
    OpenBox(OverlayBox::ErrorLevel);
    Touch(ChangeSet::Controls);
    return TakeChanges();
}

ChangeSet Session::AcceptErrorLevel(const QString& text)
{
    // The text is stored even when refused, so the box keeps what was typed while it stays open
    // with the window busy and focus on the field.
    state_.errorLevelText = text;
    if (!SetErrorLevel(state_.analysis, text.toStdString())) {
        host_.Beep();
        changes_.focus = EditField::ErrorLevel;
        return TakeChanges();
    }
    CloseBox(OverlayBox::ErrorLevel);
    ReturnToIdle();
    Touch(ChangeSet::Controls);
    return TakeChanges();
}

ChangeSet Session::CancelErrorLevel()
{
    state_.errorLevelText = state_.errorLevelBefore;
    CloseBox(OverlayBox::ErrorLevel);
    ReturnToIdle();
    Touch(ChangeSet::Controls);
    return TakeChanges();
}

} // namespace korvane
