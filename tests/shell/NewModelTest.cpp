/*
 * Checks the New command of the main window: what a fresh window holds and draws, what New clears,
 * and how it deals with unsaved changes. Each test builds its own WindowUnderTest and closes the
 * start-up tip before it clicks or reads pixels. It then drives the window through named widgets,
 * buttons and menu items. Unsaved changes come from AddWire, and ModalAnswer objects created
 * before a command answer the question box, save dialog or warning that command opens.
 */
#include "WindowHarness.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace korvane {
namespace {

using testing::AnswerFileDialog;
using testing::kFileError;
using testing::ModalAnswer;
using testing::WindowUnderTest;

// Writes three values straight into the state's wire table and sets count to 3, so count is the
// number of values held, not of records. Nothing goes through the session, yet the tests below
// still find the model changed.
void AddWire(MainWindow& w)
{
    ObjectTable& wires = w.State().model.tables[ObjectKind::Wire];
    wires.values[0] = 100;
    wires.values[1] = 100;
    wires.values[2] = 5;
    wires.count = 3;
}

TEST(NewModel, StartsUntitledAndEmpty)
{
    WindowUnderTest w;
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Korvane [UNTITLED]"));
    EXPECT_EQ(w->PanelText(3), QStringLiteral("New file"));
    EXPECT_FALSE(IsModelChanged(w->State()));
    EXPECT_EQ(w->State().model.geometry.N, 50);
    EXPECT_FALSE(FieldShown(w->State().model));
}

TEST(NewModel, DrawsTheEmptyMeshWithDotsAndCentreLines)
{
    WindowUnderTest w;
    w.CloseTip();
    const MeshGeometry& g = w->State().model.geometry;
    const QImage& image = w->DrawingImage();
    // Reads the pixel under mesh point (i, j) with the alpha byte masked off, so it compares with
    // plain RGB values.
    auto at = [&](int i, int j) {
        const PixelPoint p = MeshPointToPixel(g, i, j);
        return image.pixel(p.x, p.y) & 0xFFFFFFu;
    };
    EXPECT_EQ(at(1, 1), 0x7F7F7Fu);  // minor dot
    EXPECT_EQ(at(10, 1), 0x000000u); // dot on a major column
    EXPECT_EQ(at(2, 3) , 0x7F7F7Fu);
    // Two pixels right of and below mesh point (1, 1) lies between dots and must be background.
    // The same row at x = g.cx must be on the centre line.
    const PixelPoint between = MeshPointToPixel(g, 1, 1);
    EXPECT_EQ(image.pixel(between.x + 2, between.y + 2) & 0xFFFFFFu, 0xFFFFFFu);
    EXPECT_EQ(image.pixel(g.cx, between.y + 2) & 0xFFFFFFu, 0x008080u); // centre line
    // What V shows is the picture.
    EXPECT_EQ(w.Widget("V")->grab().toImage().convertToFormat(QImage::Format_RGB32).pixel(g.cx, between.y + 2) &
                  0xFFFFFFu,
              0x008080u);
}

TEST(NewModel, ClearsTablesTitleAndFileName)
{
    WindowUnderTest w;
    w.CloseTip();
    AddWire(*w);
    w->State().model.document.title = "Old";
    w->State().model.document.currentFileName = "/tmp/old.KVF";
    // With the wired model marked as saved, New below meets no save question, so no ModalAnswer is
    // set up.
    w->State().history.MarkSaved(w->State().model);
    w->State().status.data[0] = QStringLiteral("Wire");
    w->State().model.selection = {true, static_cast<int>(ObjectKind::Wire), 0, 0};
    // Pushes the session's pending changes and then the labels into the widgets, so the asserts
    // see the old title and data before New.
    w->Show(w->session().TakeChanges());
    w->Show(ChangeSet{ChangeSet::Labels});
    ASSERT_EQ(w->PanelText(5), QStringLiteral("          Old"));
    ASSERT_EQ(static_cast<QLabel*>(w.Widget("datalabel1"))->text(), QStringLiteral("Wire"));

    // SpeedButton19 runs New, and afterwards every item checked below is back to its start:
    // tables, title, file name, title panel, data label, external field box and the Run item.
    w.Click("SpeedButton19");

    EXPECT_EQ(w->State().model.tables[ObjectKind::Wire].count, 0);
    EXPECT_TRUE(w->State().model.document.title.empty());
    EXPECT_TRUE(w->State().model.document.currentFileName.empty());
    EXPECT_EQ(w->PanelText(5), QString());
    EXPECT_EQ(static_cast<QLabel*>(w.Widget("datalabel1"))->text(), QStringLiteral(" "));
    EXPECT_EQ(static_cast<QLineEdit*>(w.Widget("ExtfldStrength"))->text(), QStringLiteral("0"));
    EXPECT_FALSE(w.Item("MnuAnalyseRun")->isEnabled());
}

TEST(NewModel, CancelInTheQuestionKeepsTheModel)
{
    WindowUnderTest w;
    w.CloseTip();
    AddWire(*w);
    QString question;
    ModalAnswer answer(QMessageBox::Cancel, &question);
    w.Trigger("MnuFileNew");
    EXPECT_EQ(question, QStringLiteral("Save changes to Korvane [UNTITLED]?"));
    EXPECT_EQ(w->State().model.tables[ObjectKind::Wire].count, 3);
    EXPECT_TRUE(IsModelChanged(w->State()));
}

TEST(NewModel, YesWithACancelledSaveDialogLosesNothing)
{
    WindowUnderTest w;
    w.CloseTip();
    AddWire(*w);
    ModalAnswer yes(QMessageBox::Yes);
    // An empty name answers the save dialog as a cancel, so both the save and the New stop with
    // nothing lost.
    ModalAnswer dialog(AnswerFileDialog(QString()));
    w.Trigger("MnuFileNew");
    EXPECT_TRUE(dialog.Answered());
    EXPECT_EQ(w->State().model.tables[ObjectKind::Wire].count, 3);
    EXPECT_TRUE(IsModelChanged(w->State()));
}

TEST(NewModel, YesSavesUnderTheChosenNameThenStartsAfresh)
{
    WindowUnderTest w;
    w.CloseTip();
    AddWire(*w);
    // Saving writes an .FL2 file with the same stem beside the .KVF file before the model is
    // cleared and counts as unchanged.
    const QString name = w.Folder() + QStringLiteral("coil.KVF");
    ModalAnswer yes(QMessageBox::Yes);
    ModalAnswer dialog(AnswerFileDialog(name));
    w.Trigger("MnuFileNew");
    EXPECT_TRUE(QFile::exists(name));
    EXPECT_TRUE(QFile::exists(w.Folder() + QStringLiteral("coil.FL2")));
    EXPECT_EQ(w->State().model.tables[ObjectKind::Wire].count, 0);
    EXPECT_FALSE(IsModelChanged(w->State()));
}

TEST(NewModel, ANameWithoutTheModelExtensionIsRefusedAndTheChangesStay)
{
    WindowUnderTest w;
    w.CloseTip();
    AddWire(*w);
    QString warning;
    ModalAnswer yes(QMessageBox::Yes);
    // Three answers are set up: Yes to the question, a .txt name to the dialog, and Ok to the
    // warning, whose text is captured for the check.
    ModalAnswer dialog(AnswerFileDialog(w.Folder() + QStringLiteral("model.txt")));
    ModalAnswer ok(QMessageBox::Ok, &warning);
    w.Trigger("MnuFileNew");
    EXPECT_EQ(warning, kFileError);
    EXPECT_FALSE(QFile::exists(w.Folder() + QStringLiteral("model.txt")));
    EXPECT_EQ(w->State().model.tables[ObjectKind::Wire].count, 3);
    EXPECT_TRUE(IsModelChanged(w->State()));
}

} // namespace
} // namespace korvane
