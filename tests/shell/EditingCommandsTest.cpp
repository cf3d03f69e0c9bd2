/*
 * Drives the editing commands with real mouse and key events: drawing each kind of object, Escape
 * at any step, guidelines, the external field box, saving and reopening, undo and redo, refused
 * numbers, and moving and rotating. Most checks compare the object tables with snapshots through
 * SameTables. They also compare the window's picture with FreshPicture, a redraw from the model
 * alone, so any trace an unfinished command leaves on screen shows as a differing pixel. Type
 * writes into whichever field has the focus, so each step relies on the command having moved the
 * focus to its next entry.
 */
#include "WindowHarness.h"

#include "display/ObjectFigures.h"
#include "documents/ModelDocument.h"

#include <QAction>
#include <QLabel>
#include <QMessageBox>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace korvane {
namespace {

using testing::Area;
using testing::Click;
using testing::DifferentPixels;
using testing::Drag;
using testing::Move;
using testing::ModalAnswer;
using testing::OpenThroughDialog;
using testing::WindowUnderTest;

// Types into the field that has the focus and presses Enter.
void Type(const QString& text)
{
    QWidget* field = QApplication::focusWidget();
    // A command that failed to focus an entry stops here instead of typing nowhere; ASSERT returns
    // only from Type, and the test carries on with a recorded failure.
    ASSERT_NE(field, nullptr);
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

// A rectangle kind by its three points, with the pointer moving between
// them, started from its tool button.
void DrawRectangle(WindowUnderTest& w, const char* button, QPoint p0, QPoint p1, QPoint p2)
{
    w.Click(button);
    Click(w, p0.x(), p0.y());
    // The pointer moves between clicks so the command has motion to follow, as with a real hand.
    Move(w, (p0.x() + p1.x()) / 2, (p0.y() + p1.y()) / 2);
    Click(w, p1.x(), p1.y());
    Move(w, (p1.x() + p2.x()) / 2 + 1, (p1.y() + p2.y()) / 2 + 1);
    Click(w, p2.x(), p2.y());
}

void DrawCoil(WindowUnderTest& w, int x, int y)
{
    // This is a coil 100 wide and 150 high from (x, y). The two typed values answer the two
    // entries that follow, and the second becomes the "Strength = 5" label.
    DrawRectangle(w, "SpeedButton6", {x, y}, {x + 100, y}, {x + 100, y + 150});
    Type(QStringLiteral("50"));
    Type(QStringLiteral("5"));
}

// Draws onto a new surface built from the model's geometry, so the result is what the window
// should show with no rubber-band marks.
QImage FreshPicture(WindowUnderTest& w)
{
    const ModelState& model = w->State().model;
    DrawingSurface fresh;
    CreateDrawingSurface(fresh, model.geometry);
    RedrawModel(ScreenTarget(fresh, model.geometry), ModelScene{model.grid, model.tables, model.selection});
    return fresh.area.Image();
}

// Compares the counts first, then the first count floats of each kind byte for byte with memcmp.
// Values must match exactly, and entries past count are ignored.
bool SameTables(const ObjectTables& a, const ObjectTables& b)
{
    for (ObjectKind kind : kTableOrder)
        if (a[kind].count != b[kind].count ||
            std::memcmp(a[kind].values.data(), b[kind].values.data(), sizeof(float) * a[kind].count) != 0)
            return false;
    return true;
}

// A student draws every kind with the mouse and gives its data by keyboard.
TEST(EditingCommands, EveryKindIsDrawnByMouseAndKeyboard)
{
    WindowUnderTest w;
    w.CloseTip();
    DrawCoil(w, 100, 100);
    EXPECT_EQ(w->State().model.tables[ObjectKind::Coil].count, 10);
    EXPECT_EQ(static_cast<QLabel*>(w.Widget("DataLabel3"))->text(), QStringLiteral("Strength = 5"));

    // A wire carrying 7 down.
    w.Click("SpeedButton7");
    EXPECT_EQ(w->PanelText(3), QStringLiteral("Add Wire: Click on position"));
    Click(w, 350, 120);
    Type(QStringLiteral("7"));
    EXPECT_TRUE(w.Widget("DirectionFrame")->isVisible());
    static_cast<QRadioButton*>(w.Widget("DownButton"))->click();
    const ObjectTable& wires = w->State().model.tables[ObjectKind::Wire];
    ASSERT_EQ(wires.count, 3);
    // With 7 typed and Down chosen, entry 2 of the wire table holds -7.
    EXPECT_EQ(wires.values[2], -7.0f);

    // A solenoid, counterclockwise.
    w.Click("SpeedButton22");
    Click(w, 300, 350);
    Move(w, 320, 350);
    Click(w, 330, 350);
    Move(w, 360, 350);
    Click(w, 390, 350);
    ASSERT_TRUE(w.Widget("SolData")->isVisible());
    static_cast<QLineEdit*>(w.Widget("SolPerm"))->setText(QStringLiteral("20"));
    static_cast<QLineEdit*>(w.Widget("SolStren"))->setText(QStringLiteral("5"));
    auto* direction = static_cast<QListWidget*>(w.Widget("SolDirection"));
    // Row 1 of the direction list makes the strength negative, so entry 9 becomes -5.
    direction->setCurrentRow(1);
    w.Click("SolButton");
    EXPECT_EQ(w->State().model.tables[ObjectKind::Solenoid].values[9], -5.0f);

    // An air gap.
    DrawRectangle(w, "SpeedButton4", {100, 400}, {200, 400}, {200, 450});
    // Typing A for the entry marks an air gap, which is stored as 0 in entry 8.
    Type(QStringLiteral("A"));
    EXPECT_EQ(w->State().model.tables[ObjectKind::RectDomain].values[8], 0.0f);
    EXPECT_EQ(static_cast<QLabel*>(w.Widget("datalabel1"))->text(), QStringLiteral("Air gap"));

    EXPECT_TRUE(w.MenuEnabled("MnuEdit"));
    // A match with a fresh redraw means none of the outlines drawn along the way were left on
    // screen.
    EXPECT_EQ(DifferentPixels(w->DrawingImage(), FreshPicture(w)), 0);

    // And it runs.
    w.Click("SpeedButton21");
    EXPECT_TRUE(FieldShown(w->State().model));
}

// Escape at any step of any command leaves no trace of it and keeps
// whether the model counts as changed.
TEST(EditingCommands, EscapeAtAnyStepLeavesNoTrace)
{
    struct Case {
        const char* what;
        std::function<void(WindowUnderTest&)> upTo;
    };
    const Case cases[] = {
        {"coil, second point", [](WindowUnderTest& w) { w.Click("SpeedButton6"); Click(w, 100, 100); Move(w, 150, 120); }},
        {"coil, outline following",
         [](WindowUnderTest& w) {
             w.Click("SpeedButton6");
             Click(w, 100, 100);
             Move(w, 150, 100);
             Click(w, 200, 100);
             Move(w, 200, 180);
         }},
        {"coil, strength frame",
         [](WindowUnderTest& w) {
             DrawRectangle(w, "SpeedButton6", {100, 100}, {200, 100}, {200, 200});
             Type(QStringLiteral("40"));
         }},
        {"solenoid, outer circle",
         [](WindowUnderTest& w) {
             w.Click("SpeedButton22");
             Click(w, 300, 300);
             Move(w, 330, 300);
             Click(w, 340, 300);
             Move(w, 380, 300);
         }},
        {"wire, direction", [](WindowUnderTest& w) { w.Click("SpeedButton7"); Move(w, 90, 90); Click(w, 100, 100); Type(QStringLiteral("3")); }},
        {"guideline, last point",
         [](WindowUnderTest& w) { w.Click("SpeedButton25"); Click(w, 50, 50); Move(w, 200, 100); }},
        {"external field box", [](WindowUnderTest& w) { w.Click("SpeedButton20"); }},
    };
    // Each case runs from an unchanged model and again from a changed one, because Escape must
    // keep the changed flag whichever way it was set.
    for (const bool changed : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            // A fresh window for each case keeps leftovers from one case out of the next.
            WindowUnderTest w;
            w.CloseTip();
            if (changed)
                w->State().history.MarkChanged();
            const ObjectTables before = w->State().model.tables;
            c.upTo(w);
            w.Press(Qt::Key_Escape);
            EXPECT_FALSE(w->State().editing.edit.active);
            EXPECT_TRUE(w.MenuEnabled("MnuEdit"));
            EXPECT_TRUE(SameTables(w->State().model.tables, before));
            EXPECT_EQ(IsModelChanged(w->State()), changed);
            EXPECT_EQ(DifferentPixels(w->DrawingImage(), FreshPicture(w)), 0);
            // Every data box must be closed again after Escape.
            for (const char* box : {"PermFrame", "StrengthFrame", "DirectionFrame", "SolData", "Extfldbox"})
                EXPECT_FALSE(w.Widget(box)->isVisible()) << box;
        }
    }
}

TEST(EditingCommands, AGuidelineLeavesTheModelAsItWas)
{
    WindowUnderTest w;
    w.CloseTip();
    const QImage before = w->DrawingImage().copy();
    w.Trigger("MnuGuideline");
    Click(w, 50, 50);
    Move(w, 150, 80);
    Click(w, 250, 100);
    EXPECT_FALSE(IsModelChanged(w->State()));
    // The guideline is on screen, with more than 100 pixels changed, yet the model does not count
    // as changed.
    EXPECT_GT(DifferentPixels(w->DrawingImage(), before), 100);
    EXPECT_TRUE(w.MenuEnabled("MnuEdit"));
    // Clear All Guidelines is a full redraw.
    w.Trigger("Clearallguidelines");
    EXPECT_EQ(DifferentPixels(w->DrawingImage(), before), 0);
}

TEST(EditingCommands, TheExternalFieldBoxKeepsTheOldFieldOnCancel)
{
    WindowUnderTest w;
    w.CloseTip();
    w.Trigger("Enterexternalfield1");
    ASSERT_TRUE(w.Widget("Extfldbox")->isVisible());
    EXPECT_FALSE(w.MenuEnabled("MnuFile"));
    auto* strength = static_cast<QLineEdit*>(w.Widget("ExtfldStrength"));
    auto* vertical = static_cast<QListWidget*>(w.Widget("ListBox1"));
    vertical->setCurrentRow(1);
    strength->setText(QStringLiteral("50"));
    w.Click("ExtfldButton");
    EXPECT_EQ(w->State().model.externalField.strength, 50.0f);
    EXPECT_EQ(w->State().model.externalField.verticalIndex, 1);
    // An accepted field marks the model as changed and becomes an undoable step.
    EXPECT_TRUE(IsModelChanged(w->State()));
    EXPECT_EQ(w.Item("MnuEditUndo")->text(), QStringLiteral("&Undo External Field"));

    w.Trigger("Enterexternalfield1");
    vertical->setCurrentRow(2);
    strength->setText(QStringLiteral("1.5")); // refused: the box stays
    // Refusing 1.5 keeps the box open, with row 2 still chosen in the list.
    w.Click("ExtfldButton");
    EXPECT_TRUE(w.Widget("Extfldbox")->isVisible());
    // Cancel throws away what was entered in the box: the list row and the strength text return to
    // the accepted 1 and 50.
    w.Click("Extfldcancel");
    EXPECT_FALSE(w.Widget("Extfldbox")->isVisible());
    EXPECT_EQ(w->State().model.externalField.strength, 50.0f);
    EXPECT_EQ(w->State().model.externalField.verticalIndex, 1);
    EXPECT_EQ(vertical->currentRow(), 1);
    EXPECT_EQ(strength->text(), QStringLiteral("50"));
}

TEST(EditingCommands, AModelDrawnByMouseIsSavedAndOpenedWithTheSameTables)
{
    WindowUnderTest w;
    w.CloseTip();
    DrawCoil(w, 100, 100);
    w.Click("SpeedButton7");
    Click(w, 350, 120);
    Type(QStringLiteral("7"));
    static_cast<QRadioButton*>(w.Widget("UpButton"))->click();
    const ObjectTables drawn = w->State().model.tables;
    const QString path = w.Folder() + QStringLiteral("drawn.KVF");
    {
        // ModalAnswer answers the file dialog with the path while the block is open, so it must
        // exist before Trigger shows the dialog.
        ModalAnswer save(testing::AnswerFileDialog(path));
        w.Trigger("MnuFileSaveAs");
    }
    EXPECT_FALSE(IsModelChanged(w->State()));
    w.Trigger("MnuFileNew");
    EXPECT_EQ(w->State().model.tables[ObjectKind::Coil].count, 0);
    OpenThroughDialog(w, path);
    EXPECT_TRUE(SameTables(w->State().model.tables, drawn));
}

// Every step of the history is undone and redone bit for bit, and the items
// name it.
TEST(EditingCommands, UndoAndRedoRestoreEveryKindOfStep)
{
    WindowUnderTest w;
    w.CloseTip();
    EXPECT_FALSE(w.Item("MnuEditUndo")->isEnabled());
    // states[0] is the empty start and states[i + 1] the tables after step i. Undoing step i must
    // restore states[i], and redoing it must restore states[i + 1].
    std::vector<ObjectTables> states{w->State().model.tables};
    std::vector<QString> names;
    auto step = [&](const QString& name, const std::function<void()>& act) {
        act();
        states.push_back(w->State().model.tables);
        names.push_back(name);
        EXPECT_EQ(w.Item("MnuEditUndo")->text(), QStringLiteral("&Undo ") + name);
    };
    step(QStringLiteral("Add Coil"), [&] { DrawCoil(w, 100, 100); });
    step(QStringLiteral("Add Wire"), [&] {
        w.Click("SpeedButton7");
        Click(w, 350, 120);
        Type(QStringLiteral("7"));
        static_cast<QRadioButton*>(w.Widget("DownButton"))->click();
    });
    step(QStringLiteral("Change Data"), [&] {
        w.Click("SpeedButton13");
        Type(QStringLiteral("9"));
        static_cast<QRadioButton*>(w.Widget("UpButton"))->click();
    });
    step(QStringLiteral("Clear"), [&] { w.Click("SpeedButton15"); });
    step(QStringLiteral("Clear All"), [&] {
        // Clear All asks for confirmation, and Yes is the answer given.
        ModalAnswer yes(QMessageBox::Yes);
        w.Trigger("MnuEditClearAll");
    });
    EXPECT_EQ(w->State().model.tables[ObjectKind::Coil].count, 0);

    // The countdown i-- > 0 walks i from 4 down to 0 without the unsigned index wrapping below
    // zero.
    for (std::size_t i = names.size(); i-- > 0;) {
        EXPECT_EQ(w.Item("MnuEditUndo")->text(), QStringLiteral("&Undo ") + names[i]);
        w.Trigger("MnuEditUndo");
        EXPECT_TRUE(SameTables(w->State().model.tables, states[i])) << names[i].toStdString();
        EXPECT_EQ(DifferentPixels(w->DrawingImage(), FreshPicture(w)), 0) << names[i].toStdString();
    }
    EXPECT_FALSE(w.Item("MnuEditUndo")->isEnabled());
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(w.Item("MnuEditRedo")->text(), QStringLiteral("&Redo ") + names[i]);
        w.Trigger("MnuEditRedo");
        EXPECT_TRUE(SameTables(w->State().model.tables, states[i + 1])) << names[i].toStdString();
    }
    // Not while a command is under way.
    w.Click("SpeedButton6");
    // Once a drawing command has started, Undo is unavailable.
    EXPECT_FALSE(w.Item("MnuEditUndo")->isEnabled());
}

TEST(EditingCommands, UndoingBackToTheSavedModelAsksNothingAndUndoAfterSaveDoes)
{
    WindowUnderTest w;
    w.CloseTip();
    DrawCoil(w, 100, 100);
    EXPECT_TRUE(IsModelChanged(w->State()));
    w.Trigger("MnuEditUndo");
    // Undoing back to the tables as they were saved, here the empty start, leaves the model
    // unchanged again.
    EXPECT_FALSE(IsModelChanged(w->State()));

    w.Trigger("MnuEditRedo");
    const QString path = w.Folder() + QStringLiteral("saved.KVF");
    {
        ModalAnswer save(testing::AnswerFileDialog(path));
        w.Trigger("MnuFileSaveAs");
    }
    EXPECT_FALSE(IsModelChanged(w->State()));
    w.Trigger("MnuEditUndo");
    // After a save, an undo moves away from the saved tables, so the model counts as changed.
    // Closing then asks to save, and Cancel keeps the window open.
    EXPECT_TRUE(IsModelChanged(w->State()));
    QString asked;
    {
        ModalAnswer cancel(QMessageBox::Cancel, &asked);
        w->close();
    }
    EXPECT_TRUE(asked.startsWith(QStringLiteral("Save changes to "))) << asked.toStdString();
    EXPECT_TRUE(w->isVisible());
}

TEST(EditingCommands, NumbersThatAreNoNumbersAreExplainedAndTheFrameStays)
{
    WindowUnderTest w;
    w.CloseTip();
    DrawRectangle(w, "SpeedButton5", {100, 100}, {200, 100}, {200, 200});
    auto* text = static_cast<QLineEdit*>(w.Widget("StrengthText"));
    EXPECT_EQ(QApplication::focusWidget(), text);
    QString said;
    {
        ModalAnswer ok(QMessageBox::Ok, &said);
        text->setText(QString());
        // An empty entry is refused with a message; the answer is Ok, and said captures the
        // message text.
        w.Click("StrengthOK");
    }
    EXPECT_TRUE(said.contains(QStringLiteral("is not a number"))) << said.toStdString();
    EXPECT_TRUE(w.Widget("StrengthFrame")->isVisible());
    // The focus goes back to the field so the user can type again.
    EXPECT_EQ(w->focusWidget(), text);
    EXPECT_EQ(w->State().model.tables[ObjectKind::Magnet].count, 0);
    text->setText(QStringLiteral("12"));
    w.Click("StrengthOK");
    EXPECT_EQ(w->State().model.tables[ObjectKind::Magnet].values[9], 12.0f);
}

TEST(EditingCommands, ObjectsAreSelectedMovedAndRotatedByMouse)
{
    WindowUnderTest w;
    w.CloseTip();
    DrawCoil(w, 100, 100); // 100 wide, 150 high, centre (150, 175)
    Click(w, 400, 400);    // blank space deselects
    EXPECT_FALSE(w->State().model.selection.selected);
    Click(w, 101, 175);
    EXPECT_TRUE(w->State().model.selection.selected);
    EXPECT_EQ(DifferentPixels(w->DrawingImage(), FreshPicture(w)), 0);

    w.Click("SpeedButton9");
    EXPECT_EQ(w->PanelText(3), QStringLiteral("Move: Click on object and drag to new position"));
    Drag(w, QPoint(150, 175), QPoint(300, 300));
    const ObjectTable& coils = w->State().model.tables[ObjectKind::Coil];
    // Dragging the centre from (150, 175) to (300, 300) moves the coil by (150, 125), so entries 0
    // and 1 go from 100 and 100 to 250 and 225.
    EXPECT_EQ(coils.values[0], 250.0f);
    EXPECT_EQ(coils.values[1], 225.0f);
    EXPECT_EQ(DifferentPixels(w->DrawingImage(), FreshPicture(w)), 0);
    EXPECT_EQ(w.Item("MnuEditUndo")->text(), QStringLiteral("&Undo Move"));

    // Rotating to the pointer above the centre, then Escape: no trace.
    const ObjectTables moved = w->State().model.tables;
    w.Click("SpeedButton10");
    Move(w, 300, 200);
    // Press and release are sent separately so that Escape arrives while the button is still held,
    // in the middle of the rotation.
    QTest::mousePress(Area(w), Qt::LeftButton, {}, QPoint(300, 200));
    Move(w, 295, 160);
    Move(w, 290, 150);
    EXPECT_TRUE(w->PanelText(2).startsWith(QStringLiteral("Rot: "))) << w->PanelText(2).toStdString();
    w.Press(Qt::Key_Escape);
    QTest::mouseRelease(Area(w), Qt::LeftButton, {}, QPoint(290, 150));
    EXPECT_TRUE(SameTables(w->State().model.tables, moved));
    EXPECT_EQ(DifferentPixels(w->DrawingImage(), FreshPicture(w)), 0);

    w.Trigger("MnuEditUndo");
    // A single undo reverses the Move and sets entry 0 back to 100, which shows the escaped
    // rotation added no step to the history.
    EXPECT_EQ(coils.values[0], 100.0f);
}

} // namespace
} // namespace korvane
