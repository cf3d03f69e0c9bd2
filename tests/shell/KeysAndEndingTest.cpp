/*
 * Checks how the main window answers Escape and other keys, how it ends, and which tool-bar
 * commands the keyboard reaches. Each test builds a fresh WindowUnderTest, usually closes the tip
 * first, sets fields of State() directly, then drives the window through key presses, menu
 * triggers and close(). A ModalAnswer alive during an action answers the message box it raises
 * with the button given. Answered() tells whether a box came, and a QString pointer passed to it
 * receives the question's text. The keyboard test sends its keys to the window handle once the
 * window is active, so that shortcuts reach it.
 */
#include "WindowHarness.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace korvane {
namespace {

using testing::ModalAnswer;
using testing::WindowUnderTest;

// Casts without a check, so the named widget must be a QLabel.
QString LabelText(WindowUnderTest& w, const char* name)
{
    return static_cast<QLabel*>(w.Widget(name))->text();
}

// With no command running, Escape only empties the hint panel (index 4), keeps the prompt, the
// data label and the drawing, and sets escapeRequested.
TEST(EscapeKey, WithNothingActiveOnlyClearsPanelFour)
{
    WindowUnderTest w;
    w.CloseTip();
    w->State().status.panels[3] = QStringLiteral("prompt");
    w->State().status.panels[4] = QStringLiteral("Press Escape key to exit");
    w->State().status.data[1] = QStringLiteral("Permeability = 5");
    w->State().model.selection.selected = 1;
    // Shows the session's pending changes and then the status and labels, so the panels hold the
    // texts set above before the snapshot is taken.
    w->Show(w->session().TakeChanges());
    w->Show(ChangeSet{ChangeSet::Status | ChangeSet::Labels});
    // copy() makes a deep copy, so later drawing into the window's image cannot change the
    // snapshot.
    const QImage before = w->DrawingImage().copy();

    w.Press(Qt::Key_Escape);

    EXPECT_EQ(w->PanelText(4), QString());
    EXPECT_EQ(w->PanelText(3), QStringLiteral("prompt"));
    EXPECT_EQ(LabelText(w, "DataLabel2"), QStringLiteral("Permeability = 5"));
    EXPECT_EQ(w->DrawingImage(), before);
    EXPECT_TRUE(w->State().escapeRequested); // for a calculation to find
    EXPECT_TRUE(w.MenuEnabled("MnuEdit"));
}

// Escape during an edit command ends it, clears the selection, hides the open box and redraws the
// picture, but keeps the changed mark set just before.
TEST(EscapeKey, AbandonsAnActiveCommandAndKeepsTheChangedMark)
{
    WindowUnderTest w;
    w.CloseTip();
    w.Trigger("MnuEditMagdom");
    ASSERT_TRUE(w->State().editing.edit.active);
    w->State().history.MarkChanged();
    w->State().model.selection.selected = 1;
    w->State().boxes.insert(OverlayBox::Permeability);
    w->Show(ChangeSet{ChangeSet::Boxes});
    ASSERT_TRUE(w.Widget("PermFrame")->isVisible());
    w->DrawingImage().fill(Qt::red); // a half-drawn object

    w.Press(Qt::Key_Escape);

    EXPECT_FALSE(w->State().editing.edit.active);
    EXPECT_FALSE(w->State().escapeRequested);
    EXPECT_TRUE(IsModelChanged(w->State()));
    EXPECT_EQ(w->State().model.selection.selected, 0);
    EXPECT_FALSE(w.Widget("PermFrame")->isVisible());
    EXPECT_TRUE(w.MenuEnabled("MnuEdit"));
    EXPECT_EQ(w->PanelText(4), QString());
    // Samples one pixel, a third of the way across and three rows down, which must no longer be
    // the red fill once the picture has been redrawn.
    EXPECT_NE(w->DrawingImage().pixel(w->DrawingImage().width() / 3, 3), qRgb(255, 0, 0));
}

TEST(EscapeKey, HidesTheExternalFieldBox)
{
    WindowUnderTest w;
    w.CloseTip();
    w.Trigger("Enterexternalfield1");
    ASSERT_TRUE(w.Widget("Extfldbox")->isVisible());
    w.Press(Qt::Key_Escape);
    EXPECT_FALSE(w.Widget("Extfldbox")->isVisible());
    EXPECT_TRUE(w.MenuEnabled("MnuFile"));
}

// Any key other than Escape empties the hint panel, while the guideline command stays active and
// the Edit menu stays disabled.
TEST(EscapeKey, OtherKeysClearPanelFourAndAbandonNothing)
{
    WindowUnderTest w;
    w.CloseTip();
    w.Trigger("MnuGuideline");
    w.Press(Qt::Key_A);
    EXPECT_EQ(w->PanelText(4), QString());
    EXPECT_TRUE(w->State().editing.edit.active);
    EXPECT_FALSE(w.MenuEnabled("MnuEdit"));
}

// The ModalAnswer is there to catch a box, and the test expects none to appear.
TEST(Ending, UnchangedModelClosesWithoutAQuestion)
{
    WindowUnderTest w;
    ModalAnswer answer(QMessageBox::Cancel);
    EXPECT_TRUE(w->close());
    EXPECT_FALSE(answer.Answered());
}

TEST(Ending, CancelInTheSaveQuestionKeepsTheWindowOpen)
{
    WindowUnderTest w;
    w.CloseTip();
    w->State().history.MarkChanged();
    const int counter = w->State().startCounter;
    QString question;
    {
        ModalAnswer answer(QMessageBox::Cancel, &question);
        w.Trigger("MnuFileExit");
        EXPECT_TRUE(answer.Answered());
    }
    EXPECT_EQ(question, QStringLiteral("Save changes to Korvane [UNTITLED]?"));
    EXPECT_TRUE(w->isVisible());
    // startCounter is compared to show that the cancelled exit wrote no preferences.
    EXPECT_EQ(w->State().startCounter, counter); // no preferences written

    // The close box takes the same way.
    ModalAnswer again(QMessageBox::Cancel);
    // QWidget::close() returns false when the close event is ignored, which is what Cancel must
    // cause.
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(w->isVisible());
}

TEST(Ending, NoInTheSaveQuestionEndsTheProgram)
{
    WindowUnderTest w;
    w.CloseTip();
    w->State().history.MarkChanged();
    ModalAnswer answer(QMessageBox::No);
    EXPECT_TRUE(w->close());
    EXPECT_TRUE(answer.Answered());
}

// Closing while a calculation runs is refused, and the calculation is asked to stop, with the
// close remembered for later.
TEST(Ending, ClosingDuringACalculationStopsItFirst)
{
    WindowUnderTest w;
    w.CloseTip();
    w->State().calculationRunning = true;
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(w->State().escapeRequested);
    EXPECT_TRUE(w->State().closeRequested);
    // Clears the flag so that w is not left with a calculation marked as running when it is
    // destroyed.
    w->State().calculationRunning = false;
}

} // namespace
} // namespace korvane

namespace korvane {
namespace {

// The key is taken as an int and cast, so callers pass Qt::Key values. It goes to the window
// handle so that shortcuts with modifiers are matched.
void PressWith(WindowUnderTest& w, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(w->windowHandle(), static_cast<Qt::Key>(key), modifiers);
}

// The tool bar's commands from the keyboard: F5 and Ctrl+R set up and run,
// Ctrl+B goes to the map and back, Escape closes the meter when nothing else
// is going on, Tab reaches the tool buttons, and Exit works in the map view.
TEST(Keyboard, RunMapMeterAndExitWithoutTheMouse)
{
    WindowUnderTest w;
    w.CloseTip();
    // With the last argument false the model opens without a field shown, as the next assertion
    // requires.
    testing::OpenSampleModel(w, QStringLiteral("keys.KVF"), 50, w->State().model.geometry.S, false);
    ASSERT_FALSE(FieldShown(w->State().model));
    // Shortcuts go to the active window.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.window.get()));
    PressWith(w, Qt::Key_F5);
    EXPECT_TRUE(FieldShown(w->State().model));
    // Drops the field so that Ctrl+R has to produce it again.
    w->State().model.field.reset();
    PressWith(w, Qt::Key_R, Qt::ControlModifier);
    EXPECT_TRUE(FieldShown(w->State().model));

    PressWith(w, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(w->State().commands.mode, WindowMode::FluxDensityView);
    EXPECT_TRUE(w.Item("MnuFileExit")->isEnabled());
    PressWith(w, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(w->State().commands.mode, WindowMode::Idle);

    w.Trigger("Gauge1");
    ASSERT_TRUE(w->State().meter.shown);
    w.Press(Qt::Key_Escape);
    EXPECT_FALSE(w->State().meter.shown);

    w->setFocus();
    bool reached = false;
    // Presses Tab at most 60 times and stops at the first focus on a QToolButton.
    for (int i = 0; i < 60 && !reached; ++i) {
        PressWith(w, Qt::Key_Tab);
        reached = qobject_cast<QToolButton*>(QApplication::focusWidget()) != nullptr;
    }
    EXPECT_TRUE(reached) << "Tab never reached the tool bar";
}

} // namespace
} // namespace korvane
