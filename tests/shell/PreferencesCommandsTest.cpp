/*
 * Checks how stored preference records decide the state a window starts with, and how the
 * Preferences box writes them back. Stored turns pairs of record number and value into a start-up
 * hook that writes the preference file into the test folder before the window opens. StoredRecords
 * reads that file back, and Row gives the chosen row of a named list. Restart ends the program and
 * starts it again on the same folder, so many effects are checked only after it.
 */
#include "WindowHarness.h"

#include "FolderPermissions.h"
#include "PreferenceFixtures.h"

#include "documents/Preferences.h"
#include "documents/ProgramFolders.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace korvane {
namespace {

using testing::ModalAnswer;
using testing::Records;
using testing::WindowUnderTest;

// Starts the window on a folder holding these preference records.
std::function<void(const QString&)> Stored(PreferenceRecords records)
{
    // The lambda keeps its own copy of the records because it runs later, when the window is
    // built. ASSERT_TRUE inside it returns only from the lambda.
    return [records](const QString& folder) { ASSERT_TRUE(WritePreferenceFile(folder + kPreferenceFileName, records)); };
}

PreferenceRecords StoredRecords(WindowUnderTest& w)
{
    // A missing or unreadable file logs a failure here and gives back an empty set of records.
    const auto records = ReadPreferenceFile(w.Folder() + kPreferenceFileName);
    EXPECT_TRUE(records.has_value());
    return records.value_or(PreferenceRecords{});
}

QListWidget* List(WindowUnderTest& w, const char* name)
{
    return static_cast<QListWidget*>(w.Widget(name));
}

int Row(WindowUnderTest& w, const char* name)
{
    return ChosenRow(List(w, name));
}

TEST(PreferencesCommands, StoredRecordsStartTheProgramAndTheNextWriteAdvances)
{
    WindowUnderTest w(false, Stored(Records({{1, 1}, {2, 0}, {3, 9}, {8, 1}, {10, 0}, {11, 11}, {12, 4}})));
    const KorvaneState& s = w->State();
    EXPECT_EQ(s.model.grid.style, GridStyle::Lines);
    EXPECT_FALSE(s.model.grid.shown);
    EXPECT_EQ(s.model.lines.lineDensity, 9);
    EXPECT_EQ(s.model.geometry.N, 200);
    EXPECT_EQ(s.model.geometry.W, 238);
    EXPECT_FALSE(w.Widget("GroupBox1")->isVisible()) << "no start-up tip";
    EXPECT_TRUE(w.Item("MnuToolsLines")->isChecked());
    EXPECT_FALSE(w.Item("MnuToolsShowGrid")->isChecked());
    EXPECT_TRUE(w.Item("FluxLow")->isChecked());
    EXPECT_TRUE(w.Item("N200")->isChecked());
    EXPECT_EQ(Row(w, "ListBox3"), 0);
    EXPECT_EQ(Row(w, "ListBox4"), 2);
    EXPECT_EQ(Row(w, "ListBox5"), 4);
    EXPECT_FALSE(static_cast<QCheckBox*>(w.Widget("CheckBox1"))->isChecked());

    w.Restart();
    // The vector counts from zero, so [10] is record 11, stored as 11, and [11] is record 12,
    // stored as 4. After one restart both are written back as 0, and the new start reads 0 for the
    // tip index and counter.
    EXPECT_EQ(StoredRecords(w)[10], 0) << "the tip after 11";
    EXPECT_EQ(StoredRecords(w)[11], 0) << "the counter after 4";
    EXPECT_EQ(w->State().tipIndex, 0);
    EXPECT_EQ(w->State().startCounter, 0);
}

TEST(PreferencesCommands, TheMeshInUseAndTheMeshListed)
{
    {
        // Both 80 and 300 stored: the first is used, the last is listed.
        WindowUnderTest w(false, Stored(Records({{3, 21}, {5, 1}, {9, 1}, {10, 1}})));
        // Records 5 and 9 are both set. The first decides geometry.N and the menu tick on N76, and
        // the last decides the ListBox5 row.
        EXPECT_EQ(w->State().model.geometry.N, 80);
        EXPECT_TRUE(w.Item("N76")->isChecked()) << "the menu ticks the mesh in use";
        EXPECT_EQ(Row(w, "ListBox5"), 5);
    }
    {
        // With no mesh record set, geometry.N keeps 50 and ListBox5 has no chosen row. At the end,
        // records 4 to 9 are all written back as 0.
        WindowUnderTest w(false, Stored(Records({{3, 21}, {10, 1}})));
        w.CloseTip();
        EXPECT_EQ(w->State().model.geometry.N, 50);
        EXPECT_EQ(Row(w, "ListBox5"), -1);
        w.Restart();
        const PreferenceRecords stored = StoredRecords(w);
        for (int record = 4; record <= 9; ++record)
            EXPECT_EQ(stored[static_cast<std::size_t>(record - 1)], 0) << record;
    }
    {
        // A density that would trace for ever is not used.
        WindowUnderTest w(false, Stored(Records({{3, 2000000000}, {10, 1}})));
        EXPECT_EQ(w->State().model.lines.lineDensity, 21);
        EXPECT_EQ(Row(w, "ListBox4"), 1);
    }
}

TEST(PreferencesCommands, AFreshInstallationsDataFolderIsMadeWhenTheDialogsNeedIt)
{
    // The hook writes only the fresh-installation mark into the working-directory file. At start
    // the program replaces it with the Data subfolder of the test folder.
    WindowUnderTest w(false, [](const QString& folder) {
        ASSERT_TRUE(WriteWorkingDirectoryFile(folder + kWorkingDirectoryFileName, kFreshInstallation));
    });
    w.CloseTip();
    const QString data = w.Folder() + QStringLiteral("Data");
    EXPECT_EQ(ReadWorkingDirectoryFile(w.Folder() + kWorkingDirectoryFileName), data);
    EXPECT_EQ(static_cast<QLineEdit*>(w.Widget("WorkingDir"))->text(), data);
    QString opened;
    {
        // This answer handles only a file dialog: it records the folder the dialog opens on and
        // rejects it. It returns false for any other modal widget.
        ModalAnswer answer([&opened](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            if (!dialog)
                return false;
            opened = dialog->directory().absolutePath();
            dialog->reject();
            return true;
        });
        w.Trigger("MnuFileOpen");
    }
    EXPECT_EQ(opened, data);
    // The Data folder exists once the open dialog has needed it.
    EXPECT_TRUE(QFileInfo(data).isDir());
}

TEST(PreferencesCommands, OkWritesCancelWaitsForTheEndAndEveryWriteAdvancesTheCounter)
{
    // Record 12 starts at 0, so the counter checks below count writes from nothing.
    WindowUnderTest w(false, Stored(Records({{3, 21}, {4, 1}, {10, 1}, {12, 0}})));
    w.CloseTip();
    const QImage before = w->DrawingImage().copy();

    // While the box is shown the window is Busy. Cancel hides the box, returns to Idle and leaves
    // the drawing pixel for pixel as it was.
    w.Trigger("MnuPreferences");
    EXPECT_TRUE(w.Widget("PrefBox")->isVisible());
    EXPECT_EQ(w->State().commands.mode, WindowMode::Busy);
    List(w, "ListBox5")->setCurrentRow(3); // 150 × 150
    w.Click("Button3");                    // Cancel
    EXPECT_FALSE(w.Widget("PrefBox")->isVisible());
    EXPECT_EQ(w->State().commands.mode, WindowMode::Idle);
    EXPECT_EQ(testing::DifferentPixels(before, w->DrawingImage()), 0);
    // Index 6 is record 7, which is still 0: the row chosen before Cancel was not written.
    EXPECT_EQ(StoredRecords(w)[6], 0) << "Cancel wrote nothing";

    // Two OKs with the list untouched write the row left chosen before Cancel. Each write adds one
    // to record 12, taking it from 0 to 2.
    for (int ok = 0; ok < 2; ++ok) {
        w.Trigger("MnuPreferences");
        w.Click("Button2");
    }
    EXPECT_EQ(StoredRecords(w)[6], 1) << "the list entry changed before Cancel";
    EXPECT_EQ(StoredRecords(w)[11], 2);
    EXPECT_EQ(ReadWorkingDirectoryFile(w.Folder() + kWorkingDirectoryFileName), w->State().workingDirectory)
        << "the box wrote back the folder in use, not the form's sample text";
    EXPECT_EQ(w->State().model.geometry.N, 50) << "preferences take effect at the next start";

    w.Restart();
    // At the restart the counter stands at 2, and the write at the end of the program makes it 3.
    // Only now does the 150 × 150 mesh take effect.
    EXPECT_EQ(w->State().startCounter, 3) << "two OKs and the end of the program";
    EXPECT_EQ(w->State().model.geometry.N, 150);
    EXPECT_EQ(Row(w, "ListBox5"), 3);
}

// Enter belongs to the box that has the focus: pressed over the drawing it
// must not confirm a box nobody sees.
TEST(PreferencesCommands, EnterElsewhereConfirmsNoHiddenBox)
{
    WindowUnderTest w;
    w.CloseTip();
    // The box's OK button had the focus when the box went.
    w.Trigger("MnuPreferences");
    w.Click("Button3");
    w.Click("SpeedButton6"); // Add Coil
    ASSERT_TRUE(w->State().editing.edit.active);
    // Return goes to the focused control, not to the hidden OK button. The Add Coil command
    // therefore stays active and no preference file appears.
    w.Press(Qt::Key_Return);
    EXPECT_TRUE(w->State().editing.edit.active);
    EXPECT_EQ(w->State().commands.mode, WindowMode::Busy);
    EXPECT_FALSE(QFile::exists(w.Folder() + kPreferenceFileName)) << "nothing was written";
}

TEST(PreferencesCommands, EscapeClosesTheBoxAsCancelDoes)
{
    WindowUnderTest w;
    w.CloseTip();
    w.Trigger("MnuPreferences");
    w.Press(Qt::Key_Escape);
    EXPECT_FALSE(w.Widget("PrefBox")->isVisible());
    EXPECT_EQ(w->State().commands.mode, WindowMode::Idle);
}

// An installed program cannot write beside itself: the preferences chosen
// are kept in the user's own folder and come back at the next start.
TEST(PreferencesCommands, AReadOnlyProgramFolderKeepsThePreferencesInTheUsersFolder)
{
    // Test mode moves the user's settings folder to a test location. Files there from earlier runs
    // are removed first and again at the end.
    QStandardPaths::setTestModeEnabled(true);
    const QString config = UserSettingsFolder();
    QFile::remove(config + kPreferenceFileName);
    QFile::remove(config + kWorkingDirectoryFileName);
    {
        WindowUnderTest w;
        w.CloseTip();
        // ReadOnlyFolder makes the program folder read-only for this block. Where that cannot be
        // done, the test is skipped.
        korvane::testing::ReadOnlyFolder readOnly(w->ProgramFolder());
        if (!readOnly.Active())
            GTEST_SKIP() << "cannot make a folder read-only here";
        w.Trigger("MnuPreferences");
        List(w, "ListBox5")->setCurrentRow(2); // 100 × 100
        w.Click("Button2");
        // The program folder cannot be written, so OK puts the preference file in the user's
        // folder, and the restart reads 100 back from there.
        EXPECT_TRUE(QFile::exists(config + kPreferenceFileName));
        w.Restart();
        EXPECT_EQ(w->State().model.geometry.N, 100);
    }
    QFile::remove(config + kPreferenceFileName);
    QFile::remove(config + kWorkingDirectoryFileName);
}

} // namespace
} // namespace korvane
