/*
 * Drives ArchiveWindow through its shown widgets inside a trash sandbox. Each test builds
 * ArchivePaths under the sandbox, fills the data folder, opens the window, clicks buttons by
 * object name and uses ModalAnswerer to answer and record any message box. Yes (Button4) copies
 * the data to the archive folder, sends the data folder to the trash and swaps the question box
 * GroupBox3 for the result box GroupBox4, whose OK (Button7) hides the window; No (Button5) only
 * trashes. When copying, trashing or remaking the data folder fails, exactly one warning or
 * critical box must name the data folder, and the data and the question must stay in place.
 */
#include "archive/ArchiveWindow.h"

#include "FolderFixtures.h"
#include "ModalAnswerer.h"
#include "ShownWindowTest.h"
#include "TrashSandbox.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

using namespace korvane;

namespace {

// The window works on folders inside the sandbox: the program folder is
// <sandbox>/drive/KOR/ and the "drive root" <sandbox>/drive/, so nothing is
// ever written at the real root.
class ArchiveWindowTest : public ShownWindowTest<ArchiveWindow> {
protected:
    // The sandbox must be active before any path is built under it. Filling the data folder here
    // starts every test from the same fixture tree.
    void SetUp() override
    {
        ASSERT_TRUE(sandbox.IsActive());
        paths = SandboxPaths(sandbox.Root() + QStringLiteral("/drive/"));
        FillDataFolder(paths.dataFolder);
    }

    // Builds the paths by joining strings only, without touching the disk. root must end with '/'
    // because names are appended directly: "<sandbox>/drive/" gives data
    // "<sandbox>/drive/KOR/Data" and the archive folder directly under "<sandbox>/drive/".
    // homeFolder is left unset.
    static ArchivePaths SandboxPaths(const QString& root)
    {
        ArchivePaths p;
        p.programFolder = root + QStringLiteral("KOR/");
        p.archiveRoot = root;
        p.dataFolder = p.programFolder + QStringLiteral("Data");
        p.archiveFolder = root + QStringLiteral("Korvane data");
        return p;
    }

    // The window is built from the current paths only at this point, so a test may change paths
    // before calling Open.
    void Open() { Show(std::make_unique<ArchiveWindow>(paths)); }

    // Supplies the sandbox root, its trash's files folder, its home folder and the list of trashed
    // entries that the tests check.
    TrashSandbox sandbox;
    ArchivePaths paths;
};

} // namespace

TEST_F(ArchiveWindowTest, WindowHasItsDesignSizePlaceCaptionAndColours)
{
    Open();
    EXPECT_EQ(window->objectName(), QStringLiteral("Form1"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Korvane Data Archive"));
    EXPECT_EQ(window->size(), QSize(425, 145));
    EXPECT_EQ(window->pos(), QPoint(310, 143));
    EXPECT_EQ(window->palette().color(QPalette::Window), QColor(0, 0, 255));
    const QImage shot = window->grab().toImage();
    // The pixel is read from a rendered grab, so the blue must really be painted and not only set
    // in the palette.
    EXPECT_EQ(QColor(shot.pixel(2, 2)), QColor(0, 0, 255));
    // The boxes are silver (the style's frame may shade them a little).
    const QColor box(shot.pixel(212, 130));
    EXPECT_NEAR(box.red(), 192, 6);
    EXPECT_EQ(box.red(), box.green());
    EXPECT_EQ(box.green(), box.blue());
}

TEST_F(ArchiveWindowTest, TitleLabelIsWhiteBoldItalic24)
{
    Open();
    auto* label1 = Child<QLabel>("Label1");
    EXPECT_EQ(label1->text(), QStringLiteral("Korvane Data Archive"));
    EXPECT_EQ(label1->pos(), QPoint(56, 0));
    EXPECT_EQ(label1->font().pixelSize(), 24);
    EXPECT_TRUE(label1->font().bold());
    EXPECT_TRUE(label1->font().italic());
    // Either family name is accepted for the title font.
    EXPECT_TRUE(label1->font().family() == QStringLiteral("Arial Black")
                || label1->font().family() == QStringLiteral("Arial"));
    EXPECT_EQ(label1->palette().color(QPalette::WindowText), QColor(Qt::white));
    // It fits above the boxes and inside the window.
    EXPECT_LE(label1->geometry().bottom(), 40);
    EXPECT_LE(label1->geometry().right(), 424);
}

TEST_F(ArchiveWindowTest, TheQuestionIsShownAndTheResultHidden)
{
    Open();
    auto* box3 = Child<QGroupBox>("GroupBox3");
    auto* box4 = Child<QGroupBox>("GroupBox4");
    // Both boxes occupy the same rectangle below the title, so only their visibility tells which
    // one is showing.
    EXPECT_EQ(box3->geometry(), QRect(0, 40, 425, 105));
    EXPECT_EQ(box4->geometry(), QRect(0, 40, 425, 105));
    EXPECT_EQ(box3->palette().color(QPalette::Window), QColor(192, 192, 192));
    EXPECT_EQ(box4->palette().color(QPalette::Window), QColor(192, 192, 192));
    EXPECT_TRUE(box3->isVisible());
    EXPECT_FALSE(box4->isVisible());
    EXPECT_EQ(Child<QLabel>("Label7")->text(),
              QStringLiteral("Would you like to archive your data files? (Recommended)"));
    EXPECT_EQ(Child<QPushButton>("Button4")->text(), QStringLiteral("Yes"));
    EXPECT_EQ(Child<QPushButton>("Button5")->text(), QStringLiteral("No"));
    // The result labels already carry their text before any answer, even though GroupBox4 is
    // hidden.
    EXPECT_EQ(Child<QLabel>("Label6")->text(), QStringLiteral("Your data files have been archived in "));
    EXPECT_EQ(Child<QLabel>("Label9")->text(), QStringLiteral("Korvane data"));
    EXPECT_EQ(Child<QPushButton>("Button7")->text(), QStringLiteral("OK"));
    // What the answers do: where Yes copies to, and that No throws away.
    EXPECT_EQ(Child<QLabel>("Label10")->text(),
              QStringLiteral("Yes copies them to ") + QDir::toNativeSeparators(paths.archiveFolder));
    EXPECT_TRUE(Child<QLabel>("Label11")->text().contains(QStringLiteral("No moves them to the trash")));
    // Child geometry is relative to the 425 by 105 group box, so each question widget must lie
    // wholly inside it.
    for (const char* name : {"Label7", "Label10", "Label11", "Button4", "Button5"}) {
        QWidget* w = Child<QWidget>(name);
        EXPECT_TRUE(QRect(0, 0, 425, 105).contains(w->geometry())) << name;
    }
}

TEST_F(ArchiveWindowTest, YesArchivesEmptiesAndNamesTheArchiveFolder)
{
    // The snapshot is taken before Open, while the data folder holds the full fixture.
    const QStringList data = Tree(paths.dataFolder);
    Open();
    // Answers No to any message box and counts them; a count of 0 after Yes shows the whole
    // archive ran without asking anything.
    ModalAnswerer answerer(QMessageBox::No);
    Click("Button4");
    EXPECT_EQ(answerer.Count(), 0);

    EXPECT_EQ(Tree(paths.archiveFolder), data);
    // The data folder itself went to the trash, and an empty folder of the same name was made in
    // its place.
    EXPECT_TRUE(QFileInfo(paths.dataFolder).isDir());
    EXPECT_TRUE(Tree(paths.dataFolder).isEmpty());
    // Exactly one trashed entry, named Data, holding the same tree as the snapshot, so nothing was
    // lost between copying and trashing.
    ASSERT_EQ(sandbox.Trashed(), QStringList{QStringLiteral("Data")});
    EXPECT_EQ(Tree(sandbox.TrashFiles() + QStringLiteral("/Data")), data);

    EXPECT_FALSE(Child<QGroupBox>("GroupBox3")->isVisible());
    EXPECT_TRUE(Child<QGroupBox>("GroupBox4")->isVisible());
    auto* label8 = Child<QLabel>("Label8");
    auto* label9 = Child<QLabel>("Label9");
    // Label8 shows the archive root and Label9 the archive folder's name, so together they read as
    // the archive folder's path.
    EXPECT_EQ(label8->text(), QDir::toNativeSeparators(paths.archiveRoot));
    EXPECT_EQ(label9->text(), QStringLiteral("Korvane data"));
    // Label9 follows Label8 on the same line, below Label6.
    EXPECT_EQ(label9->x(), label8->geometry().right() + 1);
    EXPECT_EQ(label9->y(), label8->y());
    EXPECT_GT(label8->y(), Child<QLabel>("Label6")->y());
    EXPECT_TRUE(window->isVisible());

    // OK hides the window without any further box.
    Click("Button7");
    EXPECT_EQ(answerer.Count(), 0);
    EXPECT_FALSE(Child<QGroupBox>("GroupBox4")->isVisible());
    EXPECT_FALSE(window->isVisible());
}

// A long archive folder is shortened in the middle to fit the box; the tip
// gives it whole.
TEST_F(ArchiveWindowTest, ALongArchiveFolderFitsTheBox)
{
    // A folder name of 120 'x' characters makes the path too long for the box. The shortened
    // Label10 must still end by column 424 and keep the archive folder's name at its end, while
    // the tooltip keeps the full native path.
    paths.archiveFolder = paths.archiveRoot + QString(120, QLatin1Char('x')) + QStringLiteral("/Korvane data");
    Open();
    auto* label10 = Child<QLabel>("Label10");
    EXPECT_LE(label10->geometry().right(), 424);
    EXPECT_TRUE(label10->text().endsWith(QStringLiteral("Korvane data")));
    EXPECT_EQ(label10->toolTip(), QDir::toNativeSeparators(paths.archiveFolder));
}

// Data that already lives where the archive goes stays there: nothing is
// copied and nothing goes to the trash.
TEST_F(ArchiveWindowTest, YesKeepsDataThatIsAlreadyTheArchive)
{
    // Moving the data folder onto the archive folder and refilling it there makes source and
    // target the same folder.
    paths.dataFolder = paths.archiveFolder;
    FillDataFolder(paths.dataFolder);
    // Contents are compared as well as names, to show the files were not rewritten.
    const QStringList data = TreeWithContents(paths.dataFolder);
    Open();
    ModalAnswerer answerer(QMessageBox::No);
    Click("Button4");
    EXPECT_EQ(answerer.Count(), 0);
    EXPECT_EQ(TreeWithContents(paths.dataFolder), data);
    EXPECT_TRUE(sandbox.Trashed().isEmpty());
    EXPECT_TRUE(Child<QGroupBox>("GroupBox4")->isVisible());
}

// Two rounds with separate windows: window.reset() destroys the first, so the second Open builds a
// new one. The second copy must replace motor.KVF without a prompt, and the archive root must
// still hold only the program folder and the one archive folder.
TEST_F(ArchiveWindowTest, YesTwiceKeepsOneArchiveFolderAndReplacesWithoutAsking)
{
    Open();
    ModalAnswerer answerer(QMessageBox::No);
    Click("Button4");
    Click("Button7");
    window.reset();

    // After the first Yes the data folder is empty, so it holds only this new file. The coil model
    // checked below therefore comes from the first round's archive.
    WriteFile(paths.dataFolder + QStringLiteral("/motor.KVF"), "motor model, second version");
    Open();
    Click("Button4");
    EXPECT_EQ(answerer.Count(), 0);
    EXPECT_EQ(ReadFile(paths.archiveFolder + QStringLiteral("/motor.KVF")),
              QByteArray("motor model, second version"));
    EXPECT_EQ(ReadFile(paths.archiveFolder + QStringLiteral("/class 3/coil.KVF")),
              QByteArray("coil model"));
    EXPECT_EQ(QDir(paths.archiveRoot).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("KOR"), QStringLiteral("Korvane data")}));
    EXPECT_TRUE(Child<QGroupBox>("GroupBox4")->isVisible());
}

// No makes no archive folder, trashes the data folder once, and hides the window without showing
// the result box.
TEST_F(ArchiveWindowTest, NoEmptiesTheDataFolderWithoutArchivingAndEnds)
{
    const QStringList data = Tree(paths.dataFolder);
    Open();
    ModalAnswerer answerer(QMessageBox::No);
    Click("Button5");
    EXPECT_EQ(answerer.Count(), 0);
    EXPECT_FALSE(QFileInfo::exists(paths.archiveFolder));
    EXPECT_TRUE(QFileInfo(paths.dataFolder).isDir());
    EXPECT_TRUE(Tree(paths.dataFolder).isEmpty());
    ASSERT_EQ(sandbox.Trashed(), QStringList{QStringLiteral("Data")});
    EXPECT_EQ(Tree(sandbox.TrashFiles() + QStringLiteral("/Data")), data);
    EXPECT_FALSE(Child<QGroupBox>("GroupBox3")->isVisible());
    EXPECT_FALSE(window->isVisible());
}

// Emptying after an incomplete copy would lose whatever did not reach the
// archive.
TEST_F(ArchiveWindowTest, YesWithAnIncompleteArchiveWarnsAndLeavesTheDataUntouched)
{
    // Each case damages the archive target in its own way after the data is filled, then expects
    // Yes to stop before any emptying.
    struct Case {
        const char* what;
        void (*block)(const QString& root, ArchivePaths& paths);
        // This path appears in the warning with native separators.
        const char* named; // what the warning must name, below the sandbox
    };
    // The first case blocks the archive folder itself with a plain file on its parent path. The
    // second leaves a folder where magnet.KVF must be copied, so just that one file fails and its
    // relative path is named.
    const Case cases[] = {
        {"archive folder cannot be created",
         [](const QString& root, ArchivePaths& p) {
             // A plain file stands where a parent folder of the archive must be.
             WriteFile(root + QStringLiteral("/blocked"), "a file");
             p.archiveFolder = root + QStringLiteral("/blocked/Korvane data");
         },
         "/blocked/Korvane data"},
        {"a file cannot be copied",
         [](const QString&, ArchivePaths& p) {
             // A folder in the archive where a file must go.
             QDir().mkpath(p.archiveFolder + QStringLiteral("/class 3/week 2/magnet.KVF"));
         },
         "class 3/week 2/magnet.KVF"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // ++n gives the roots case1 and case2, so the cases share no files.
        const QString root = sandbox.Root() + QStringLiteral("/case%1").arg(++n);
        paths = SandboxPaths(root + QStringLiteral("/drive/"));
        FillDataFolder(paths.dataFolder);
        c.block(root, paths);
        const QStringList data = TreeWithContents(paths.dataFolder);
        Open();
        // Answers Ok to the single expected warning.
        ModalAnswerer answerer(QMessageBox::Ok);
        Click("Button4");
        ASSERT_EQ(answerer.Count(), 1);
        EXPECT_EQ(answerer.icons[0], QMessageBox::Warning);
        EXPECT_TRUE(answerer.texts[0].contains(QDir::toNativeSeparators(QLatin1String(c.named))))
            << answerer.texts[0].toStdString();
        EXPECT_TRUE(answerer.texts[0].contains(QDir::toNativeSeparators(paths.dataFolder)));
        // Data identical, trash empty and question still showing: an incomplete archive never
        // leads to emptying.
        EXPECT_EQ(TreeWithContents(paths.dataFolder), data);
        EXPECT_TRUE(sandbox.Trashed().isEmpty());
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(Child<QGroupBox>("GroupBox3")->isVisible());
        EXPECT_FALSE(Child<QGroupBox>("GroupBox4")->isVisible());
        // Destroys the window so the next case opens a fresh one.
        window.reset();
    }
}

// Points XDG_DATA_HOME below a plain file, where the user's trash folder, kept under that data
// home, cannot be made.
TEST_F(ArchiveWindowTest, ATrashThatCannotBeUsedIsReportedAndNothingIsDeleted)
{
    // No trash can be made below a plain file.
    const QString file = sandbox.Root() + QStringLiteral("/file");
    ASSERT_TRUE(WriteFile(file, "not a folder"));
    qputenv("XDG_DATA_HOME", QFile::encodeName(file + QStringLiteral("/share")));
    const QStringList data = TreeWithContents(paths.dataFolder);
    // No runs first and Yes second, each in a fresh window; after each the data must be unchanged
    // and the question still up.
    for (const char* button : {"Button5", "Button4"}) {
        SCOPED_TRACE(button);
        Open();
        ModalAnswerer answerer(QMessageBox::Ok);
        Click(button);
        ASSERT_EQ(answerer.Count(), 1);
        EXPECT_EQ(answerer.icons[0], QMessageBox::Warning);
        EXPECT_TRUE(answerer.texts[0].contains(QDir::toNativeSeparators(paths.dataFolder)));
        EXPECT_EQ(TreeWithContents(paths.dataFolder), data);
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(Child<QGroupBox>("GroupBox3")->isVisible());
        window.reset();
    }
    // "Yes" got as far as the archive before the trash refused.
    EXPECT_EQ(Tree(paths.archiveFolder), Tree(paths.dataFolder));
}

// A plain file with '/' appended becomes the program folder, so the data folder does not exist and
// cannot be made again after No.
TEST_F(ArchiveWindowTest, ADataFolderThatCannotBeMadeAgainIsReportedAndTheQuestionStays)
{
    const QString file = sandbox.Root() + QStringLiteral("/notafolder");
    ASSERT_TRUE(WriteFile(file, "a file"));
    paths.programFolder = file + QLatin1Char('/');
    paths.dataFolder = paths.programFolder + QStringLiteral("Data");
    Open();
    ModalAnswerer answerer(QMessageBox::Ok);
    Click("Button5");
    ASSERT_EQ(answerer.Count(), 1);
    // This failure raises a Critical box, not a Warning.
    EXPECT_EQ(answerer.icons[0], QMessageBox::Critical);
    EXPECT_TRUE(answerer.texts[0].contains(QDir::toNativeSeparators(paths.dataFolder)));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(Child<QGroupBox>("GroupBox3")->isVisible());
}

TEST_F(ArchiveWindowTest, CloseBoxAnsweredNoKeepsTheQuestionOnScreen)
{
    Open();
    ModalAnswerer answerer(QMessageBox::No);
    // close() returns false when the close is refused, here by answering No to the question.
    EXPECT_FALSE(window->close());
    ASSERT_EQ(answerer.Count(), 1);
    EXPECT_EQ(answerer.texts[0], QStringLiteral("Do you wish to terminate archive?"));
    EXPECT_EQ(answerer.icons[0], QMessageBox::Question);
    // The box offered exactly Yes and No.
    EXPECT_EQ(answerer.buttons[0], QMessageBox::Yes | QMessageBox::No);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(Child<QGroupBox>("GroupBox3")->isVisible());
    // Nothing was touched.
    EXPECT_FALSE(Tree(paths.dataFolder).isEmpty());
    EXPECT_TRUE(sandbox.Trashed().isEmpty());
}

TEST_F(ArchiveWindowTest, CloseBoxAnsweredYesEndsWithoutTouchingTheData)
{
    const QStringList data = Tree(paths.dataFolder);
    Open();
    ModalAnswerer answerer(QMessageBox::Yes);
    // Answering Yes lets the close go through, leaving the data as it was and no archive folder.
    EXPECT_TRUE(window->close());
    EXPECT_EQ(answerer.Count(), 1);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(Tree(paths.dataFolder), data);
    EXPECT_FALSE(QFileInfo::exists(paths.archiveFolder));
}

// A data folder that is a link to the home folder holds the archive folder:
// copying would copy the archive into itself, and emptying would take the
// home folder's contents. Neither button touches anything.
TEST_F(ArchiveWindowTest, ADataFolderThatHoldsTheArchiveIsRefused)
{
    // The sandbox home gets the fixture under Documents, and the archive root and home folder are
    // moved into that home.
    FillDataFolder(sandbox.HomeFolder() + QStringLiteral("/Documents"));
    paths.archiveRoot = sandbox.HomeFolder() + QStringLiteral("/");
    paths.archiveFolder = paths.archiveRoot + QStringLiteral("Korvane data");
    paths.homeFolder = sandbox.HomeFolder();
    // The fixture data folder is removed first so the link can take its name.
    QDir(paths.dataFolder).removeRecursively();
    // The data folder becomes a link to home, so it contains the archive folder's location.
    ASSERT_TRUE(QFile::link(sandbox.HomeFolder(), paths.dataFolder));
    const QStringList home = TreeWithContents(sandbox.HomeFolder());
    // For each button: one warning naming the data folder, home untouched, trash empty, the link
    // still a link, and the question still showing.
    for (const char* button : {"Button4", "Button5"}) {
        SCOPED_TRACE(button);
        Open();
        ModalAnswerer answerer(QMessageBox::Ok);
        Click(button);
        ASSERT_EQ(answerer.Count(), 1);
        EXPECT_EQ(answerer.icons[0], QMessageBox::Warning);
        EXPECT_TRUE(answerer.texts[0].contains(QDir::toNativeSeparators(paths.dataFolder))) << answerer.texts[0].toStdString();
        EXPECT_EQ(TreeWithContents(sandbox.HomeFolder()), home);
        EXPECT_TRUE(sandbox.Trashed().isEmpty());
        EXPECT_TRUE(QFileInfo(paths.dataFolder).isSymLink());
        EXPECT_TRUE(Child<QGroupBox>("GroupBox3")->isVisible());
        window.reset();
    }
}

// Hundreds of long paths that could not be copied: the box stays on the
// screen with its button in reach, and lists every one of them in a part
// that scrolls.
TEST_F(ArchiveWindowTest, ALongListOfFailuresStaysOnTheScreen)
{
    // Each file lies ten folders of 200 characters deep; a folder stands in
    // the archive where each file must go.
    QStringList names;
    // Each relative path is "deepN" plus ten levels of a '/' and 200 letters, plus "/model.KVF": 5
    // + 2010 + 10 = 2025 characters for n below 10. A folder made at each file's place in the
    // archive makes all 120 copies fail.
    for (int n = 0; n < 120; ++n) {
        QString relative = QStringLiteral("deep%1").arg(n);
        for (int level = 0; level < 10; ++level)
            relative += QLatin1Char('/') + QString(200, QLatin1Char('a' + level));
        relative += QStringLiteral("/model.KVF");
        ASSERT_TRUE(WriteFile(paths.dataFolder + QLatin1Char('/') + relative, "m"));
        ASSERT_TRUE(QDir().mkpath(paths.archiveFolder + QLatin1Char('/') + relative));
        names << relative;
    }
    Open();
    ModalAnswerer answerer(QMessageBox::Ok);
    Click("Button4");
    ASSERT_EQ(answerer.Count(), 1);
    // The box's frame must fit the primary screen's available area. The details must list every
    // failed path in native form, and the main text must give the count 120.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE(answerer.frames[0].width(), screen.width());
    EXPECT_LE(answerer.frames[0].height(), screen.height());
    for (const QString& name : names)
        EXPECT_TRUE(answerer.details[0].contains(QDir::toNativeSeparators(name))) << name.left(40).toStdString();
    EXPECT_TRUE(answerer.texts[0].contains(QStringLiteral("120"))) << answerer.texts[0].left(300).toStdString();
    // After failed copies the data folder is not emptied.
    EXPECT_FALSE(Tree(paths.dataFolder).isEmpty());
}
