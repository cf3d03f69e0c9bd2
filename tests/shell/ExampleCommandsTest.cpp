/*
 * Tests drive the main window through the shared window harness to check the File menu's Examples
 * submenu and the model named at start-up. WithExamples and StartingWith build the set-up that
 * WindowUnderTest receives. Modal boxes are handled by ModalAnswer objects made before the command
 * that raises them, so each must be in scope while its trigger runs. Most tests close the start-up
 * tip first, because the File menu stays disabled while it is shown.
 */
#include "WindowHarness.h"

#include "documents/ExampleFolder.h"
#include "documents/ModelDocument.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMenu>

#include <gtest/gtest.h>

namespace korvane {
namespace {

using testing::AnswerFileDialog;
using testing::kFileError;
using testing::ModalAnswer;
using testing::WindowSetUp;
using testing::WindowUnderTest;
using testing::WriteSampleModel;

// Set-up that makes the window find the shipped examples folder, so the Examples submenu lists
// models rather than a single disabled entry.
WindowSetUp WithExamples()
{
    WindowSetUp setUp;
    setUp.withExamples = true;
    return setUp;
}

// Set-up naming a model file that the window opens while it is being built; the tests read the
// result as soon as the constructor returns.
WindowSetUp StartingWith(const QString& model)
{
    WindowSetUp setUp;
    setUp.startupModel = model;
    return setUp;
}

// Returns the submenu's actions in menu order, and the tests index them by position.
QList<QAction*> ExampleItems(WindowUnderTest& w)
{
    return w->findChild<QMenu*>(QStringLiteral("MnuFileExamples"))->actions();
}

// Reads the whole file, or returns an empty array if it cannot be opened, so a test can compare
// bytes before and after a save.
QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(ExampleCommands, OpenExampleListsTheShippedModelsByTitle)
{
    WindowUnderTest w(WithExamples());
    w.CloseTip();
    // The expected list is read from the same examples folder the window uses, so menu and list
    // can be compared entry for entry.
    const std::vector<ExampleModel> shipped = ListExampleModels(w.Folder() + QStringLiteral("examples"));
    const QList<QAction*> items = ExampleItems(w);
    ASSERT_EQ(items.size(), static_cast<qsizetype>(shipped.size()));
    ASSERT_FALSE(items.isEmpty());
    // Each entry has an access key: 1 to 9, then letters.
    EXPECT_EQ(items.first()->text(), QStringLiteral("&1 A bar magnet"));
    // Entries 0 to 8 take the keys &1 to &9, so the tenth entry, index 9, takes &A; this needs at
    // least ten shipped examples.
    EXPECT_EQ(items[9]->text().left(3), QStringLiteral("&A "));
    for (qsizetype i = 0; i < items.size(); ++i) {
        // mid(3) drops the three-character key prefix, such as "&1 ", and leaves only the title.
        EXPECT_EQ(items[i]->text().mid(3), shipped[static_cast<std::size_t>(i)].title);
        EXPECT_TRUE(items[i]->isEnabled());
    }
    // Like Open, it is there before any model and while nothing else runs.
    EXPECT_TRUE(w.MenuEnabled("MnuFile"));
}

TEST(ExampleCommands, WithoutExamplesTheMenuSaysSo)
{
    WindowUnderTest w;
    w.CloseTip();
    const QList<QAction*> items = ExampleItems(w);
    ASSERT_EQ(items.size(), 1);
    EXPECT_FALSE(items.first()->isEnabled());
}

TEST(ExampleCommands, AnExampleOpensAsOpenDoesAfterTheSaveChangesQuestion)
{
    WindowUnderTest w(WithExamples());
    w.CloseTip();
    // Marking the empty model as changed makes the example command ask the save-changes question
    // first.
    w->State().history.MarkChanged();
    QAction* magnet = ExampleItems(w).first();

    // Cancel keeps the changed model.
    {
        QString question;
        // Cancel is the answer, and the box text is copied into question so the prompt can be
        // checked.
        ModalAnswer cancel(QMessageBox::Cancel, &question);
        magnet->trigger();
        EXPECT_TRUE(cancel.Answered());
        EXPECT_TRUE(question.startsWith(QStringLiteral("Save changes to ")));
    }
    // The untitled caption and zero magnets show that Cancel loaded nothing.
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Korvane [UNTITLED]"));
    EXPECT_EQ(w->State().model.tables[ObjectKind::Magnet].count, 0);

    {
        // No discards the changes, so this time the example loads.
        ModalAnswer discard(QMessageBox::No);
        magnet->trigger();
    }
    // Each entry's data holds the example's full path, which the caption repeats after "KORVANE ".
    const QString path = magnet->data().toString();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("KORVANE ") + path);
    EXPECT_EQ(w->State().model.tables[ObjectKind::Magnet].count, 10);
    EXPECT_EQ(w->State().model.geometry.N, 100);
    // Panel 5 shows the model title after ten leading spaces.
    EXPECT_EQ(w->PanelText(5), QStringLiteral("          A bar magnet"));
    EXPECT_FALSE(IsModelChanged(w->State()));
    EXPECT_TRUE(w.MenuEnabled("MnuAnalyse"));
}

// Save on an example asks for a new name in the working folder, as Save As
// does; the example stays as shipped.
TEST(ExampleCommands, SavingAnExampleWritesANewModelInTheWorkingFolder)
{
    WindowUnderTest w(WithExamples());
    w.CloseTip();
    QAction* coil = ExampleItems(w)[4];
    // The fifth entry is opened first and then marked changed, so that Save has something to
    // write.
    coil->trigger();
    const QString example = coil->data().toString();
    const QByteArray shipped = Contents(example);
    w->State().history.MarkChanged();

    const QString workingFolder = w->State().workingDirectory;
    const QString copy = workingFolder + QStringLiteral("/my-coil.KVF");
    QString proposed;
    // The answer takes only file dialogs and returns false for any other modal. It records the
    // proposed name before handing the dialog to AnswerFileDialog.
    ModalAnswer dialog([&](QWidget* modal) {
        auto* fileDialog = qobject_cast<QFileDialog*>(modal);
        if (!fileDialog)
            return false;
        proposed = fileDialog->selectedFiles().value(0);
        return AnswerFileDialog(copy)(modal);
    });
    w.Trigger("MnuFileSave");
    EXPECT_TRUE(dialog.Answered());
    // The proposal keeps the example's file name but moves it into the working folder, so the
    // examples folder is never offered.
    EXPECT_EQ(proposed, workingFolder + QStringLiteral("/") + QFileInfo(example).fileName());
    EXPECT_TRUE(QFile::exists(copy));
    EXPECT_EQ(Contents(example), shipped);
    // After this save the caption starts with "KOR1 ", not the "KORVANE " shown after an open.
    EXPECT_EQ(w->windowTitle(), QStringLiteral("KOR1 ") + copy);
    EXPECT_EQ(w->State().model.document.currentFileName, copy.toStdString());
    EXPECT_FALSE(IsModelChanged(w->State()));
}

TEST(ExampleCommands, NothingIsSavedIntoTheExamplesFolder)
{
    WindowUnderTest w(WithExamples());
    w.CloseTip();
    QAction* magnet = ExampleItems(w).first();
    magnet->trigger();
    const QString example = magnet->data().toString();
    const QByteArray shipped = Contents(example);
    // File names in the examples folder before the attempts, so the test can show that no file was
    // added.
    const QStringList before = QDir(QFileInfo(example).path()).entryList(QDir::Files);

    // Both overwriting the example and adding a new file beside it must be refused.
    for (const QString& name : {example, QFileInfo(example).path() + QStringLiteral("/another.KVF")}) {
        QString warning;
        ModalAnswer dialog(AnswerFileDialog(name));
        // Yes clears the overwrite question, so the warning that follows comes from the window's
        // refusal.
        ModalAnswer overwrite(QMessageBox::Yes); // the dialog's own question for an existing file
        ModalAnswer refusal(QMessageBox::Ok, &warning);
        w.Trigger("MnuFileSaveAs");
        EXPECT_TRUE(refusal.Answered()) << name.toStdString();
        EXPECT_EQ(warning, kFileError);
    }
    EXPECT_EQ(Contents(example), shipped);
    EXPECT_EQ(QDir(QFileInfo(example).path()).entryList(QDir::Files), before);
    // The caption still names the example, so the refused saves did not rename the model.
    EXPECT_EQ(w->windowTitle(), QStringLiteral("KORVANE ") + example);
}

TEST(StartUp, AModelNamedAtStartUpOpensInPlaceOfTheEmptyOne)
{
    // The temporary folder and its files are removed when the test ends.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("given.KVF"));
    // The sample written here reads back with N of 80 and 10 coils, as the checks below expect.
    WriteSampleModel(path, 80, 500);

    WindowUnderTest w(StartingWith(path));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("KORVANE ") + path);
    EXPECT_EQ(w->State().model.geometry.N, 80);
    EXPECT_EQ(w->State().model.tables[ObjectKind::Coil].count, 10);
    EXPECT_TRUE(FieldShown(w->State().model));
    EXPECT_FALSE(IsModelChanged(w->State()));
    // The start-up tip still comes up over it, as at every start.
    EXPECT_TRUE(w.Widget("GroupBox1")->isVisible());
}

TEST(StartUp, AModelThatDoesNotReadGivesTheOpenWarningAndTheEmptyModel)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("broken.KVF"));
    WriteSampleModel(path, 50, 500);
    // Deleting the settings file of the trio makes the model unreadable even though the .KVF file
    // is whole.
    QFile::remove(dir.filePath(QStringLiteral("broken.FL2")));

    QString warning;
    // The answer is set up before the window, because the warning appears while the window is
    // being built.
    ModalAnswer refusal(QMessageBox::Ok, &warning);
    WindowUnderTest w(StartingWith(path));
    EXPECT_TRUE(refusal.Answered());
    EXPECT_EQ(warning, kFileError);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Korvane [UNTITLED]"));
    EXPECT_EQ(w->State().model.tables[ObjectKind::Coil].count, 0);
    EXPECT_TRUE(w->State().model.document.currentFileName.empty());
}

} // namespace
} // namespace korvane
