/*
 * Tests drive the File and Edit commands of the main window through the harness: open, save, Save
 * As, clear all and the title box. They open sample models, answer file dialogs and message boxes
 * with ModalAnswer objects, and compare the window's caption, tables, changed flag and drawing
 * against expected values. A parameterised suite damages one file of a saved trio at a time and
 * checks that Open refuses it and leaves the model that was open untouched. The last test shows
 * where the file dialogs of an untitled model open.
 */
#include "WindowHarness.h"

#include <QAction>
#include <QPushButton>
#include <QToolButton>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "documents/ModelDocument.h"

namespace korvane {
namespace {

using testing::AnswerFileDialog;
using testing::BatchRender;
using testing::ExpectedPicture;
using testing::DifferentPixels;
using testing::kFileError;
using testing::ModalAnswer;
using testing::OpenSampleModel;
using testing::OpenThroughDialog;
using testing::WindowUnderTest;
using testing::WriteSampleModel;

// The answer to a message box with the text of its details kept as well.
std::function<bool(QWidget*)> AcceptWarning(QString* text, QString* reason)
{
    // The answer takes only message boxes and returns false for any other modal. It copies the
    // main and informative texts, then clicks Ok.
    return [text, reason](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box)
            return false;
        *text = box->text();
        *reason = box->informativeText();
        box->button(QMessageBox::Ok)->click();
        return true;
    };
}

// Copies only the first count values of a table, so comparisons ignore unused slots; count must
// not exceed the size of values.
std::vector<float> TableValues(const MainWindow& w, ObjectKind kind)
{
    const ObjectTable& table = w.State().model.tables[kind];
    return {table.values.begin(), table.values.begin() + table.count};
}

TEST(FileCommands, OpenedSolvedModelLooksAsTheBatchToolDrawsIt)
{
    WindowUnderTest w;
    w.CloseTip();
    // Saved on a screen of another size: the window scales it to its own.
    const QString path = OpenSampleModel(w, QStringLiteral("solved.KVF"), 80, 500);

    const MeshGeometry& g = w->State().model.geometry;
    EXPECT_EQ(w->windowTitle(), QStringLiteral("KORVANE ") + path);
    EXPECT_EQ(g.N, 80);
    EXPECT_TRUE(w.Item("N76")->isChecked());
    EXPECT_TRUE(FieldShown(w->State().model));
    EXPECT_FALSE(IsModelChanged(w->State()));
    // For a solved model, Run is disabled while SpeedButton21 is enabled.
    EXPECT_FALSE(w.Item("MnuAnalyseRun")->isEnabled());
    EXPECT_TRUE(w.Button("SpeedButton21")->isEnabled());
    EXPECT_EQ(w->PanelText(3), QStringLiteral(" "));
    // Reference picture of the saved model at the window's size S; if it is null, nothing below
    // can be compared.
    const QImage expected = ExpectedPicture(path, g.S);
    ASSERT_FALSE(expected.isNull());
    // Zero differing pixels means the two pictures match exactly.
    EXPECT_EQ(DifferentPixels(w->DrawingImage(), expected), 0);
    // The batch tool draws through the same pipeline as the window.
    EXPECT_EQ(DifferentPixels(BatchRender(path, g.S), expected), 0);
    // What V shows is that picture.
    EXPECT_EQ(DifferentPixels(w.Widget("V")->grab().toImage().convertToFormat(QImage::Format_RGB32), expected), 0);
}

TEST(FileCommands, OpenShowsTheSavedFieldStrengthWithAllItsDigits)
{
    WindowUnderTest w;
    w.CloseTip();
    const QString path = w.Folder() + QStringLiteral("field.KVF");
    ModelState model;
    InitialiseModelState(model, 50, w->State().model.geometry.S);
    // The first member is the strength checked below.
    model.externalField = {12.3456789f, 1, 0};
    ASSERT_TRUE(WriteModel(path.toStdString(), model).written);

    OpenThroughDialog(w, path);

    // Seven digits would read back as another single on the next save.
    EXPECT_EQ(static_cast<QLineEdit*>(w.Widget("ExtfldStrength"))->text(), QStringLiteral("12.3456792831421"));
    EXPECT_EQ(w->State().model.externalField.strength, 12.3456789f);
}

TEST(FileCommands, SaveAsWritesTheTrioUnderTheNewNameAndReopens)
{
    WindowUnderTest w;
    w.CloseTip();
    OpenSampleModel(w, QStringLiteral("first.KVF"), 50, 600);
    // The coil values are kept so they can be compared after the copy is reopened from disk.
    const std::vector<float> coil = TableValues(*w, ObjectKind::Coil);

    const QString copy = w.Folder() + QStringLiteral("second.KVF");
    {
        ModalAnswer dialog(AnswerFileDialog(copy));
        w.Click("SpeedButton1");
        EXPECT_TRUE(dialog.Answered());
    }
    EXPECT_EQ(w->windowTitle(), QStringLiteral("KOR1 ") + copy);
    // Save As writes the data, settings and table files under the same stem.
    for (const char* name : {"second.KVF", "second.FL2", "second.TLE"})
        EXPECT_TRUE(QFile::exists(w.Folder() + QLatin1String(name))) << name;

    // New empties the tables, so the reopened values must come from the saved copy.
    w.Trigger("MnuFileNew");
    EXPECT_EQ(w->State().model.tables[ObjectKind::Coil].count, 0);
    OpenThroughDialog(w, copy);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("KORVANE ") + copy);
    EXPECT_EQ(TableValues(*w, ObjectKind::Coil), coil);
    EXPECT_TRUE(FieldShown(w->State().model));
}

TEST(FileCommands, SaveOfAnUntitledModelKeepsTheUntitledCaption)
{
    WindowUnderTest w;
    w.CloseTip();
    w->State().history.MarkChanged();
    // A lower-case extension is accepted, and the file name is recorded, yet the caption stays
    // untitled.
    const QString name = w.Folder() + QStringLiteral("plain.kvf");
    ModalAnswer dialog(AnswerFileDialog(name));
    w.Trigger("MnuFileSave");
    EXPECT_TRUE(QFile::exists(name));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Korvane [UNTITLED]"));
    EXPECT_EQ(w->State().model.document.currentFileName, name.toStdString());
    EXPECT_FALSE(IsModelChanged(w->State()));
}

TEST(FileCommands, SaveAsWithAnotherExtensionWarnsAndWritesNothing)
{
    WindowUnderTest w;
    w.CloseTip();
    QString warning;
    // Each call makes its own answers, which last only for that call, so the lambda can be used
    // twice.
    const auto saveAsText = [&] {
        ModalAnswer dialog(AnswerFileDialog(w.Folder() + QStringLiteral("model.txt")));
        ModalAnswer ok(QMessageBox::Ok, &warning);
        w.Trigger("MnuFileSaveAs");
    };
    saveAsText();
    EXPECT_EQ(warning, kFileError);
    // An empty folder shows that nothing at all was written.
    EXPECT_EQ(QDir(w.Folder()).entryList(QDir::Files), QStringList());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Korvane [UNTITLED]"));
    EXPECT_TRUE(w->State().model.document.currentFileName.empty());

    // A solved model keeps the field it shows, so F>B still has a map to show.
    const QString path = OpenSampleModel(w, QStringLiteral("solved.KVF"), 50, 600);
    const QStringList files = QDir(w.Folder()).entryList(QDir::Files);
    saveAsText();
    EXPECT_EQ(QDir(w.Folder()).entryList(QDir::Files), files);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("KORVANE ") + path);
    EXPECT_TRUE(FieldShown(w->State().model));
    EXPECT_FALSE(IsModelChanged(w->State()));
    // SpeedButton24 then checks MnuFluxdensity, which needs the field that was kept.
    w.Click("SpeedButton24");
    EXPECT_TRUE(w.Item("MnuFluxdensity")->isChecked());
}

TEST(FileCommands, ASaveTheSystemRefusesIsReportedWithItsReasonAndChangesNothing)
{
    WindowUnderTest w;
    w.CloseTip();
    const QString original = OpenSampleModel(w, QStringLiteral("kept.KVF"), 50, 600);
    w->State().history.MarkChanged();
    // A folder where the settings file has to go: no rename can replace it.
    ASSERT_TRUE(QDir(w.Folder()).mkdir(QStringLiteral("blocked.FL2")));

    QString text, reason;
    ModalAnswer dialog(AnswerFileDialog(w.Folder() + QStringLiteral("blocked.KVF")));
    ModalAnswer warning(AcceptWarning(&text, &reason));
    w.Trigger("MnuFileSaveAs");
    EXPECT_TRUE(warning.Answered());
    // Only the main text is checked; the reason string is captured but not compared.
    EXPECT_TRUE(text.contains(QStringLiteral("could not be saved"))) << text.toStdString();
    // The new data file is also absent, so the failure leaves none of the new .KVF behind.
    EXPECT_FALSE(QFile::exists(w.Folder() + QStringLiteral("blocked.KVF")));
    EXPECT_EQ(w->State().model.document.currentFileName, original.toStdString());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("KORVANE ") + original);
    // The model still counts as changed, so its unsaved edits stay guarded.
    EXPECT_TRUE(IsModelChanged(w->State()));
}

// Files that Open must refuse, made from a good model by `damage`.
struct BrokenFile {
    // Suffix of the test instance's name.
    const char* name;
    // Receives the file path without its extension and damages one file of the trio.
    std::function<void(const QString& stem)> damage;
};

class OpenRefused : public ::testing::TestWithParam<BrokenFile> {};

TEST_P(OpenRefused, WarnsAndKeepsTheModelThatWasOpen)
{
    WindowUnderTest w;
    w.CloseTip();
    const QString good = OpenSampleModel(w, QStringLiteral("good.KVF"), 50, 600);
    // copy() makes a deep copy of the implicitly shared image, so later redraws cannot change the
    // reference.
    const QImage before = w->DrawingImage().copy();
    const std::vector<float> magnet = TableValues(*w, ObjectKind::Magnet);

    const QString stem = w.Folder() + QStringLiteral("broken");
    // The broken model has N of 100, unlike the good model's 50, so the N check shows which model
    // is loaded.
    WriteSampleModel(stem + QStringLiteral(".KVF"), 100, 600);
    GetParam().damage(stem);

    QString text, reason;
    ModalAnswer dialog(AnswerFileDialog(stem + QStringLiteral(".KVF")));
    ModalAnswer warning(AcceptWarning(&text, &reason));
    w.Trigger("MnuFileOpen");
    ASSERT_TRUE(warning.Answered());
    EXPECT_EQ(text, kFileError);
    // A refused open also gives a non-empty reason in the informative text.
    EXPECT_FALSE(reason.isEmpty());

    // Drawing, tables and name still belong to the model that was open.
    EXPECT_EQ(w->windowTitle(), QStringLiteral("KORVANE ") + good);
    EXPECT_EQ(w->State().model.document.currentFileName, good.toStdString());
    EXPECT_EQ(w->State().model.geometry.N, 50);
    EXPECT_EQ(TableValues(*w, ObjectKind::Magnet), magnet);
    EXPECT_TRUE(FieldShown(w->State().model));
    EXPECT_EQ(DifferentPixels(w->DrawingImage(), before), 0);
    EXPECT_TRUE(w.MenuEnabled("MnuFile"));
    EXPECT_TRUE(w.Button("SpeedButton2")->isEnabled());
}

// A fatal assertion here returns only from this helper, not from the test that calls it.
void Truncate(const QString& path, qint64 size)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.resize(size));
}

// The last argument names each instance after its BrokenFile name, such as ShortDataFile.
INSTANTIATE_TEST_SUITE_P(
    FileCommands, OpenRefused,
    ::testing::Values(BrokenFile{"ShortDataFile", [](const QString& stem) { Truncate(stem + ".KVF", 40); }},
                      BrokenFile{"MissingSettingsFile", [](const QString& stem) { QFile::remove(stem + ".FL2"); }},
                      BrokenFile{"GarbageSettings",
                                 [](const QString& stem) {
                                     QFile file(stem + ".FL2");
                                     ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
                                     file.write(QByteArray(136, '\x7f'));
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FileCommands, CancelledOpenChangesOnlyTheStatusText)
{
    WindowUnderTest w;
    w.CloseTip();
    const QImage before = w->DrawingImage().copy();
    // An empty path stands for a cancelled dialog.
    OpenThroughDialog(w, QString());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Korvane [UNTITLED]"));
    EXPECT_EQ(w->PanelText(3), QStringLiteral(" "));
    EXPECT_EQ(DifferentPixels(w->DrawingImage(), before), 0);
}

TEST(FileCommands, ClearAllAsksThenEmptiesTheTablesAndMarksTheModelChanged)
{
    WindowUnderTest w;
    w.CloseTip();
    const QString path = OpenSampleModel(w, QStringLiteral("full.KVF"), 50, 600);

    QString question;
    {
        // No leaves the tables full and the model unchanged.
        ModalAnswer no(QMessageBox::No, &question);
        w.Trigger("MnuEditClearAll");
    }
    EXPECT_EQ(question, QStringLiteral("Do you want to clear all objects from the net?"));
    EXPECT_EQ(w->State().model.tables[ObjectKind::Coil].count, 10);
    EXPECT_FALSE(IsModelChanged(w->State()));
    EXPECT_TRUE(w.MenuEnabled("MnuEdit"));

    {
        ModalAnswer yes(QMessageBox::Yes);
        w.Trigger("MnuEditClearAll");
    }
    EXPECT_EQ(w->State().model.tables[ObjectKind::Coil].count, 0);
    EXPECT_EQ(w->State().model.tables[ObjectKind::Magnet].count, 0);
    EXPECT_TRUE(IsModelChanged(w->State()));
    // Clearing also drops the shown field while keeping the file name in the caption.
    EXPECT_FALSE(FieldShown(w->State().model));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("KORVANE ") + path);
    EXPECT_TRUE(w.MenuEnabled("MnuEdit"));
    // Only the grid is left: a fresh model draws the same.
    w->State().history.MarkSaved(w->State().model);
    const QImage cleared = w->DrawingImage().copy();
    w.Trigger("MnuFileNew");
    EXPECT_EQ(DifferentPixels(w->DrawingImage(), cleared), 0);
}

// A new title is a change of the model that Exit must not lose; the box
// always starts from the title the model has.
TEST(FileCommands, TitleBoxSetsThePanelOnOkAndKeepsItOnCancel)
{
    WindowUnderTest w;
    w.CloseTip();
    auto* text = static_cast<QLineEdit*>(w.Widget("TitleText"));
    w.Trigger("Addtitle1");
    EXPECT_TRUE(w.Widget("TitleFrame")->isVisible());
    // The File menu is disabled while the title box is open.
    EXPECT_FALSE(w.MenuEnabled("MnuFile"));
    EXPECT_EQ(text->text(), QString());
    QTest::keyClicks(text, QStringLiteral("Horseshoe magnet"));
    // Return confirms the box as OK does and closes it.
    QTest::keyClick(text, Qt::Key_Return);
    EXPECT_FALSE(w.Widget("TitleFrame")->isVisible());
    EXPECT_EQ(w->PanelText(5), QStringLiteral("          Horseshoe magnet"));
    EXPECT_EQ(w->State().model.document.title, "Horseshoe magnet");
    EXPECT_TRUE(IsModelChanged(w->State()));
    EXPECT_TRUE(w.MenuEnabled("MnuFile"));

    w.Trigger("Addtitle1");
    EXPECT_EQ(text->text(), QStringLiteral("Horseshoe magnet"));
    text->setText(QStringLiteral("Something else"));
    w.Click("TitleCancel");
    EXPECT_EQ(w->State().model.document.title, "Horseshoe magnet");
    // The title box accepts at most 32 characters.
    EXPECT_EQ(text->maxLength(), 32);

    // Escape closes the box as Cancel does.
    w.Trigger("Addtitle1");
    text->setText(QStringLiteral("Not this"));
    w.Press(Qt::Key_Escape);
    EXPECT_FALSE(w.Widget("TitleFrame")->isVisible());
    EXPECT_EQ(w->State().model.document.title, "Horseshoe magnet");
    EXPECT_TRUE(w.MenuEnabled("MnuFile"));
}

} // namespace
} // namespace korvane

namespace korvane {
namespace {

// The dialogs of an untitled model open in the working folder, made when it
// is the default data folder and first needed, and propose no file name.
TEST(FileCommands, DialogsOfAnUntitledModelOpenInTheWorkingFolderWithoutAName)
{
    WindowUnderTest w;
    w.CloseTip();
    const QString data = w.Folder() + QStringLiteral("Data");
    // The Data folder must not exist yet, so the test shows that it is made on first use.
    ASSERT_FALSE(QDir(data).exists());
    for (const char* command : {"MnuFileOpen", "MnuFileSaveAs"}) {
        QString folder;
        // The placeholder tells "no dialog seen" apart from an empty proposed name.
        QString proposed = QStringLiteral("(none seen)");
        {
            ModalAnswer seen([&](QWidget* modal) {
                auto* dialog = qobject_cast<QFileDialog*>(modal);
                if (!dialog)
                    return false;
                folder = dialog->directory().absolutePath();
                proposed = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
                // Rejecting the dialog ends the command without reading or writing any file.
                dialog->reject();
                return true;
            });
            w.Trigger(command);
        }
        EXPECT_EQ(folder, QDir(data).absolutePath()) << command;
        EXPECT_EQ(proposed, QString()) << command;
    }
}

} // namespace
} // namespace korvane
