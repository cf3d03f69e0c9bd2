/*
 * Drives the main window through its analysis commands: set-up, run, Escape or closing mid-run,
 * mesh size changes, and the error-level, method and smoothing choices. While a run is under way,
 * a zero-interval timer samples the window between steps of the work. It records what the status
 * panels, progress bars and controls showed, so the tests can check the busy state and not only
 * the state at the end. Each test builds its own window and closes the start-up tip before it
 * begins.
 */
#include "WindowHarness.h"

#include "display/ObjectFigures.h"

#include <QAction>
#include <QPushButton>
#include <QToolButton>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <set>

namespace korvane {
namespace {

using testing::DifferentPixels;
using testing::OpenSampleModel;
using testing::WindowUnderTest;

// An unsolved model with sources, opened in the window.
void OpenUnsolvedModel(WindowUnderTest& w, int N = 50)
{
    // The coil count of 10 is asserted so that a sample that failed to load stops the test here,
    // not later in a puzzling check.
    OpenSampleModel(w, QStringLiteral("unsolved.KVF"), N, w->State().model.geometry.S, false);
    ASSERT_EQ(w->State().model.tables[ObjectKind::Coil].count, 10);
}

// What the window showed while it was working, looked at between the steps
// of the work.
struct Glimpses {
    // Every distinct text seen in panels 3 and 4; a set collapses the many repeated glimpses into
    // one entry each.
    std::set<QString> panel3;
    std::set<QString> panel4;
    // The "shown" flags latch true once any glimpse sees them, while meterUsable and menusClosed
    // start true and latch false if a single glimpse disagrees.
    bool calculatingBarShown = false;
    bool calculatingBarInPanel3 = false;
    bool fieldLinesBarShown = false;
    bool meterUsable = true;
    bool menusClosed = true;
};

// The timer fires only when the event loop turns, so it samples only while the run lets events
// through. It has no parent, so the caller owns it and destroys it to stop sampling. The lambda
// holds w and seen by reference, so both must outlive the timer.
QTimer* Watch(WindowUnderTest& w, Glimpses& seen)
{
    auto* timer = new QTimer;
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, [&w, &seen] {
        const QString panel3 = w->PanelText(3);
        seen.panel3.insert(panel3);
        seen.panel4.insert(w->PanelText(4));
        auto* bar1 = w->findChild<QProgressBar*>(QStringLiteral("ProgressBar1"));
        auto* bar3 = w->findChild<QProgressBar*>(QStringLiteral("ProgressBar3"));
        if (bar1->isVisible()) {
            seen.calculatingBarShown = true;
            const QRect panel = w.Widget("StatusBar1Panel3")->geometry();
            const QFontMetrics metrics(w.Widget("StatusBar1")->font());
            // The bar counts as being in panel 3 only if it is a child of the status bar, lies
            // wholly inside the panel, and starts to the right of the panel's text measured in the
            // status bar font. This way the bar never covers the words.
            seen.calculatingBarInPanel3 = bar1->parentWidget() == w.Widget("StatusBar1") &&
                                          panel.contains(bar1->geometry()) &&
                                          bar1->x() >= panel.x() + metrics.horizontalAdvance(panel3);
        }
        seen.fieldLinesBarShown = seen.fieldLinesBarShown || bar3->isVisible();
        seen.meterUsable = seen.meterUsable && w.Button("SpeedButton27")->isEnabled();
        // Both the File menu and the run button must be disabled in every glimpse for this flag to
        // stay true.
        seen.menusClosed = seen.menusClosed && !w.MenuEnabled("MnuFile") && !w.Button("SpeedButton21")->isEnabled();
    });
    timer->start();
    return timer;
}

TEST(AnalysisCommands, RunIsOfferedOnlyBetweenSetUpAndRun)
{
    WindowUnderTest w;
    w.CloseTip();
    OpenUnsolvedModel(w);
    // Run stays off until a set-up has been done.
    EXPECT_FALSE(w.Item("MnuAnalyseRun")->isEnabled());

    w.Trigger("MnuAnalyseSet");
    EXPECT_TRUE(w.Item("MnuAnalyseRun")->isEnabled());
    EXPECT_TRUE(w.MenuEnabled("MnuAnalyse"));
    EXPECT_FALSE(FieldShown(w->State().model));

    const QImage unsolved = w->DrawingImage().copy();
    Glimpses seen;
    // The watch lives only across the run; resetting it stops sampling before the end state is
    // checked.
    std::unique_ptr<QTimer> watch(Watch(w, seen));
    w.Trigger("MnuAnalyseRun");
    watch.reset();

    EXPECT_TRUE(FieldShown(w->State().model));
    // More than 100 changed pixels is taken as evidence that field lines were drawn.
    EXPECT_GT(DifferentPixels(w->DrawingImage(), unsolved), 100); // the field lines
    EXPECT_FALSE(w.Item("MnuAnalyseRun")->isEnabled());
    EXPECT_TRUE(w.Button("SpeedButton21")->isEnabled());
    EXPECT_TRUE(w.MenuEnabled("MnuFile"));
    EXPECT_FALSE(w.Widget("ProgressBar1")->isVisible());
    EXPECT_FALSE(w.Widget("ProgressBar3")->isVisible());

    // These texts need only have appeared in some glimpse during the run, not at the end.
    EXPECT_TRUE(seen.panel3.count(QStringLiteral(" Calculating")));
    EXPECT_TRUE(seen.panel3.count(QStringLiteral(" Field lines")));
    EXPECT_TRUE(seen.panel4.count(QStringLiteral("Press Escape key to exit")));
    EXPECT_TRUE(seen.calculatingBarShown);
    EXPECT_TRUE(seen.calculatingBarInPanel3);
    EXPECT_TRUE(seen.fieldLinesBarShown);
    EXPECT_TRUE(seen.meterUsable);
    EXPECT_TRUE(seen.menusClosed);
}

TEST(AnalysisCommands, RunButtonSetsUpAndSolvesInOneGo)
{
    WindowUnderTest w;
    w.CloseTip();
    OpenUnsolvedModel(w);
    // SpeedButton21 sets up and solves together, so the separate Run item ends disabled again.
    w.Click("SpeedButton21");
    EXPECT_TRUE(FieldShown(w->State().model));
    EXPECT_FALSE(w.Item("MnuAnalyseRun")->isEnabled());
    EXPECT_TRUE(w.Button("SpeedButton21")->isEnabled());
    // Panel 3 says how the run ended.
    EXPECT_TRUE(w->PanelText(3).startsWith(QStringLiteral("Solved: "))) << w->PanelText(3).toStdString();

    // Running again repaints the field from a fresh set-up.
    const QImage first = w->DrawingImage().copy();
    w.Click("SpeedButton21");
    EXPECT_TRUE(FieldShown(w->State().model));
    // Zero differing pixels shows that the second run reproduces the first picture exactly.
    EXPECT_EQ(DifferentPixels(w->DrawingImage(), first), 0);
}

TEST(AnalysisCommands, EscapeStopsALargeRunWithoutDrawingAField)
{
    WindowUnderTest w;
    w.CloseTip();
    // The 300 mesh makes the run long enough for Escape to arrive while it is still working.
    w.Trigger("N300");
    OpenUnsolvedModel(w, 300);
    w.Trigger("MnuAnalyseSet");
    const QImage unsolved = w->DrawingImage().copy();

    // The single shot fires once the run starts processing events, so Escape is pressed from
    // inside the run.
    QTimer::singleShot(0, [&w] { w.Press(Qt::Key_Escape); });
    w.Trigger("MnuAnalyseRun");

    EXPECT_FALSE(FieldShown(w->State().model));
    EXPECT_FALSE(w->State().model.grids.solutionValid);
    // No pixel changes: a stopped run leaves the set-up picture as it was.
    EXPECT_EQ(DifferentPixels(w->DrawingImage(), unsolved), 0);
    EXPECT_FALSE(w.Item("MnuAnalyseRun")->isEnabled());
    EXPECT_TRUE(w.Button("SpeedButton21")->isEnabled());
    EXPECT_TRUE(w.MenuEnabled("MnuFile"));
    EXPECT_FALSE(w.Widget("ProgressBar1")->isVisible());
    EXPECT_EQ(w->PanelText(3), QStringLiteral("Stopped"));
}

TEST(AnalysisCommands, ARunOfAModelWithoutSourcesSaysSo)
{
    WindowUnderTest w;
    w.CloseTip();
    // The model at start-up has no source, so the run ends with a message instead of a field.
    w.Click("SpeedButton21");
    EXPECT_FALSE(FieldShown(w->State().model));
    EXPECT_EQ(w->PanelText(3), QStringLiteral("Nothing to solve: the model has no source"));
    EXPECT_TRUE(w.MenuEnabled("MnuFile"));
}

TEST(AnalysisCommands, ClosingTheWindowDuringARunStopsItThenCloses)
{
    WindowUnderTest w;
    w.CloseTip();
    w.Trigger("N300");
    OpenUnsolvedModel(w, 300);
    w.Trigger("MnuAnalyseSet");

    // The close arrives from inside the run. Trigger returns with the window still shown, because
    // the close takes effect only after the run unwinds, so QTRY_VERIFY polls the event loop until
    // the window hides.
    QTimer::singleShot(0, [&w] { w->close(); });
    w.Trigger("MnuAnalyseRun");
    EXPECT_TRUE(w->isVisible()); // the run has only just unwound
    EXPECT_FALSE(FieldShown(w->State().model));
    QTRY_VERIFY(!w->isVisible());
}

TEST(AnalysisCommands, MeshSizeChangeKeepsObjectPixelsAndDropsTheSolution)
{
    WindowUnderTest w;
    w.CloseTip();
    OpenUnsolvedModel(w);
    w.Click("SpeedButton21");
    w.Trigger("MnuAnalyseSet");
    ASSERT_TRUE(w.Item("MnuAnalyseRun")->isEnabled());
    // A copy of the tables, so the values can be compared after the mesh change.
    const ObjectTables before = w->State().model.tables;

    w.Trigger("N100");

    const ModelState& model = w->State().model;
    EXPECT_EQ(model.geometry.N, 100);
    EXPECT_EQ(model.geometry.W, 120);
    EXPECT_TRUE(w.Item("N100")->isChecked());
    EXPECT_FALSE(w.Item("N50")->isChecked());
    EXPECT_FALSE(w.Item("MnuAnalyseRun")->isEnabled());
    EXPECT_FALSE(FieldShown(model));
    EXPECT_FALSE(model.grids.setUpValid);
    // Every kind's stored values must come through the mesh change unchanged; only the set-up and
    // the solution are dropped.
    for (int code = 0; code < kKindCount; ++code)
        EXPECT_EQ(model.tables.byCode[code].values, before.byCode[code].values) << code;

    // The picture is the model on the new mesh and nothing else.
    DrawingSurface expected;
    // The expected picture is rebuilt on its own from the new geometry, grid, tables and
    // selection, so any leftover field line shows up as a differing pixel.
    CreateDrawingSurface(expected, model.geometry);
    RedrawModel(ScreenTarget(expected, model.geometry), ModelScene{model.grid, model.tables, model.selection});
    EXPECT_EQ(DifferentPixels(w->DrawingImage(), expected.area.Image()), 0);

    // And it solves on the new mesh.
    w.Click("SpeedButton21");
    EXPECT_TRUE(FieldShown(w->State().model));
    EXPECT_EQ(w->State().model.grids.W, 120);
}

TEST(AnalysisCommands, ChoosingTheSizeInUseKeepsTheSetUp)
{
    WindowUnderTest w;
    w.CloseTip();
    OpenUnsolvedModel(w);
    w.Trigger("MnuAnalyseSet");
    // Choosing the size already in use does not count as a change, so Run stays available.
    w.Trigger("N50");
    EXPECT_TRUE(w.Item("N50")->isChecked());
    EXPECT_TRUE(w.Item("MnuAnalyseRun")->isEnabled());
}

struct LevelCase {
    const char* typed;
    bool accepted;
    // The expected tolerance is the square of the typed percentage over 100. For example, "10"
    // gives 0.1 squared, which is 0.01.
    float tolerance; // when accepted
};

class ErrorLevelBox : public ::testing::TestWithParam<LevelCase> {};

TEST_P(ErrorLevelBox, AcceptsLevelsAboveZeroUpToTenPercent)
{
    WindowUnderTest w;
    w.CloseTip();
    const LevelCase& c = GetParam();
    // Making the hidden item visible lets the trigger reach SetError. The hidden-options test
    // shows that the trigger does nothing otherwise.
    w.Item("Errorlevelconjugategradient1")->setVisible(true); // hidden in the shipped menu
    w.Trigger("SetError");
    ASSERT_TRUE(w.Widget("SetErr")->isVisible());
    // While the box is up, the Analyse menu is disabled and the SetError tick is not yet set.
    EXPECT_FALSE(w.MenuEnabled("MnuAnalyse"));
    EXPECT_FALSE(w.Item("SetError")->isChecked());
    static_cast<QLineEdit*>(w.Widget("CGErrVal"))->setText(QString::fromLatin1(c.typed));
    w.Click("CGErrSet");

    const AnalysisSettings& settings = w->State().analysis;
    // An accepted level hides the box, moves the tick to SetError and stores the tolerance. A
    // refused one keeps the box open, the Default tick and the default tolerance, and leaves
    // Analyse disabled.
    EXPECT_EQ(w.Widget("SetErr")->isVisible(), !c.accepted);
    EXPECT_EQ(w.Item("SetError")->isChecked(), c.accepted);
    EXPECT_EQ(w.Item("DefaultError")->isChecked(), !c.accepted);
    EXPECT_EQ(settings.errorTolerance, c.accepted ? c.tolerance : kDefaultErrorTolerance);
    EXPECT_EQ(w.MenuEnabled("MnuAnalyse"), c.accepted);
}

// Levels above 0 up to and including 10 are accepted: 10 and 0.5 pass, while 10.5, 0, -1 and text
// that is not a number are refused.
INSTANTIATE_TEST_SUITE_P(AnalysisCommands, ErrorLevelBox,
                         ::testing::Values(LevelCase{"10", true, (10.0f / 100.0f) * (10.0f / 100.0f)},
                                           LevelCase{"0.5", true, (0.5f / 100.0f) * (0.5f / 100.0f)},
                                           LevelCase{"10.5", false, 0}, LevelCase{"0", false, 0},
                                           LevelCase{"-1", false, 0}, LevelCase{"abc", false, 0}));

TEST(AnalysisCommands, ErrorLevelCancelPutsTheTextBackAndDefaultRestoresTheLevel)
{
    WindowUnderTest w;
    w.CloseTip();
    auto* value = static_cast<QLineEdit*>(w.Widget("CGErrVal"));
    EXPECT_EQ(value->text(), QStringLiteral("0.001"));
    w.Item("Errorlevelconjugategradient1")->setVisible(true);
    w.Trigger("SetError");
    value->setText(QStringLiteral("3"));
    // Cancel puts the box back to its starting text of 0.001 and keeps the Default tick.
    w.Click("ErrorLevelCancel");
    EXPECT_EQ(value->text(), QStringLiteral("0.001"));
    EXPECT_FALSE(w.Widget("SetErr")->isVisible());
    EXPECT_TRUE(w.MenuEnabled("MnuAnalyse"));
    EXPECT_TRUE(w.Item("DefaultError")->isChecked());

    w.Trigger("SetError");
    value->setText(QStringLiteral("3"));
    w.Click("CGErrSet");
    // The accepted level must be in effect before Default is tested, or restoring it would prove
    // nothing.
    ASSERT_FALSE(w->State().analysis.defaultErrorLevel);
    w.Trigger("DefaultError");
    EXPECT_EQ(w->State().analysis.errorTolerance, kDefaultErrorTolerance);
    EXPECT_TRUE(w.Item("DefaultError")->isChecked());
    EXPECT_FALSE(w.Item("SetError")->isChecked());
}

TEST(AnalysisCommands, MethodChoiceWarnsAboutSlowCombinations)
{
    WindowUnderTest w;
    w.CloseTip();
    // The OnLineHelp5 toggle and the 150 mesh are set first; with both in place, choosing Gauss
    // must show the Gaussian advice, and CGnormal must clear it.
    w.Trigger("OnLineHelp5");
    w.Trigger("N150");
    w.Item("Analyseoptions1")->setVisible(true); // hidden in the shipped menu
    auto* advice = static_cast<QLabel*>(w.Widget("OnLineHelp2"));

    w.Trigger("Gauss");
    EXPECT_EQ(w->State().analysis.method, SolverMethod::Gaussian);
    EXPECT_TRUE(advice->text().startsWith(QStringLiteral("The Gaussian elim"))) << advice->text().toStdString();
    w.Trigger("CGnormal");
    EXPECT_TRUE(w.Item("CGnormal")->isChecked());
    EXPECT_FALSE(w.Item("Gauss")->isChecked());
    // Trimming means a label holding only whitespace also counts as blank.
    EXPECT_EQ(advice->text().trimmed(), QString());
}

TEST(AnalysisCommands, HiddenOptionsCannotBeReachedInTheShippedMenu)
{
    WindowUnderTest w;
    w.CloseTip();
    // With their items hidden, these triggers change neither the method nor the error level.
    w.Trigger("Gauss");
    w.Trigger("SetError");
    EXPECT_EQ(w->State().analysis.method, SolverMethod::ConjugateGradientNormal);
    EXPECT_TRUE(w.Item("CGnormal")->isChecked());
    EXPECT_FALSE(w.Widget("SetErr")->isVisible());
    EXPECT_TRUE(w.Item("DefaultError")->isChecked());
}

TEST(AnalysisCommands, SmoothingChoiceMovesTheTick)
{
    WindowUnderTest w;
    w.CloseTip();
    w.Trigger("Smoothhigh");
    EXPECT_EQ(w->State().analysis.smoothing, SmoothingLevel::High);
    EXPECT_TRUE(w.Item("Smoothhigh")->isChecked());
    EXPECT_FALSE(w.Item("smoothnorm")->isChecked());
}

} // namespace
} // namespace korvane
