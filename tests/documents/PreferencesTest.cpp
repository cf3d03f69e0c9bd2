/*
 * Checks the program's preferences: reading numbered records into start-up choices, with fallbacks
 * for odd values, and encoding choices back with the tip and start counter moved on. It also
 * covers the preference and working-directory files on disk, how the folder they live in is chosen
 * between the program's folder and the user's, and what a write leaves behind when it runs out of
 * room. Records builds a record set from key and value pairs and serves both directions, so
 * expected and produced records compare directly.
 */
#include "QtFileBytes.h"
#include "documents/Preferences.h"
#include "documents/ProgramFolders.h"

#include "FileSizeLimit.h"
#include "FolderPermissions.h"
#include "PreferenceFixtures.h"
#include "SmallFileSystem.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace korvane;
using korvane::testing::Records;

namespace {

using korvane::testing::Bytes;

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // ASSERT_TRUE in a void helper returns only from the helper, and the test goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

TEST(Preferences, RecordsAsTheProgramStartsWithThem)
{
    // Lines, hidden grid, 9 lines, 200 × 200, no tips, tip 11, counter 4.
    const StartupPreferences p =
        InterpretPreferences(Records({{1, 1}, {2, 0}, {3, 9}, {8, 1}, {10, 0}, {11, 11}, {12, 4}}));
    EXPECT_EQ(p.gridStyle, GridStyle::Lines);
    EXPECT_FALSE(p.gridShown);
    EXPECT_EQ(p.lineDensity, 9);
    EXPECT_EQ(p.densityRow, 2);
    EXPECT_EQ(p.meshN, 200);
    EXPECT_EQ(p.meshRow, 4);
    EXPECT_FALSE(p.showTips);
    EXPECT_EQ(p.tipIndex, 11);
    EXPECT_EQ(p.startCounter, 4);
}

TEST(Preferences, OddValuesFallBackSafely)
{
    const struct {
        const char* what;
        PreferenceRecords records;
        int meshN;
        std::optional<int> meshRow;
        int density;
        int tipIndex;
        int startCounter;
    } cases[] = {
        {"the first larger mesh is used, the last is listed", Records({{5, 1}, {9, 1}, {3, 21}}), 80, 5, 21, 0, 0},
        {"no mesh stored", Records({{3, 41}}), 50, std::nullopt, 41, 0, 0},
        {"a 50 × 50 record alone", Records({{4, 1}, {3, 21}}), 50, 0, 21, 0, 0},
        {"a density that would trace for ever", Records({{3, 1000000}}), 50, std::nullopt, 21, 0, 0},
        {"tip and counter beyond their ranges", Records({{3, 9}, {11, 40}, {12, 5}}), 50, std::nullopt, 9, 11, 0},
        {"negative tip and counter", Records({{3, 9}, {11, -3}, {12, -1}}), 50, std::nullopt, 9, 0, 0},
    };
    for (const auto& c : cases) {
        const StartupPreferences p = InterpretPreferences(c.records);
        EXPECT_EQ(p.meshN, c.meshN) << c.what;
        EXPECT_EQ(p.meshRow, c.meshRow) << c.what;
        EXPECT_EQ(p.lineDensity, c.density) << c.what;
        // Every case yields a density row, even when the density itself fell back.
        EXPECT_TRUE(p.densityRow.has_value()) << c.what;
        EXPECT_EQ(p.tipIndex, c.tipIndex) << c.what;
        EXPECT_EQ(p.startCounter, c.startCounter) << c.what;
    }
    // Anything but 1 keeps dots, anything but 0 keeps the grid shown, and
    // anything but 1 hides the tips.
    const StartupPreferences odd = InterpretPreferences(Records({{1, 7}, {2, 7}, {3, 21}, {10, 7}}));
    EXPECT_EQ(odd.gridStyle, GridStyle::Dots);
    EXPECT_TRUE(odd.gridShown);
    EXPECT_FALSE(odd.showTips);
}

TEST(Preferences, WrittenRecordsAdvanceTipAndCounter)
{
    PreferenceChoices c;
    c.linesSelected = true;
    c.gridTicked = false;
    c.densityRow = 2;
    c.meshRow = 3;
    c.showTips = false;
    c.tipIndex = 11;
    c.startCounter = 4;
    // Row 2 writes density 9 and mesh row 3 writes record 7, one below record 8's row 4. Tip 11
    // and counter 4 both wrap to 0.
    EXPECT_EQ(EncodePreferences(c), Records({{1, 1}, {2, 0}, {3, 9}, {7, 1}, {10, 0}, {11, 0}, {12, 0}}));
    c.meshRow.reset();
    c.densityRow.reset();
    c.tipIndex = 3;
    c.startCounter = 1;
    // Without rows, no mesh record is written and density falls back to 21; tip 3 moves to 4 and
    // counter 1 to 2.
    EXPECT_EQ(EncodePreferences(c), Records({{1, 1}, {2, 0}, {3, 21}, {10, 0}, {11, 4}, {12, 2}}));
}

TEST(Preferences, FilesRoundTripAndPartialFilesReadAsNothing)
{
    QTemporaryDir dir;
    const QString prf = dir.filePath(QStringLiteral("Pref.PRF"));
    const PreferenceRecords records = Records({{1, 1}, {3, 41}, {6, 1}, {10, 1}, {11, 7}, {12, 2}});
    ASSERT_TRUE(WritePreferenceFile(prf, records));
    // Six records make a file of 48 bytes.
    EXPECT_EQ(QFileInfo(prf).size(), 48);
    EXPECT_EQ(ReadPreferenceFile(prf), records);

    // A 47-byte file is one byte short and is read as nothing, not as part of a record set.
    WriteBytes(prf, QByteArray(47, '\1'));
    EXPECT_FALSE(ReadPreferenceFile(prf));
    EXPECT_FALSE(ReadPreferenceFile(dir.filePath(QStringLiteral("missing.PRF"))));
    EXPECT_FALSE(ReadPreferenceFile(dir.path())) << "a folder is no preference file";

    const QString dirFile = dir.filePath(QStringLiteral("WorkDir.DIR"));
    ASSERT_TRUE(WriteWorkingDirectoryFile(dirFile, QStringLiteral("/home/ann/Models")));
    EXPECT_EQ(ReadWorkingDirectoryFile(dirFile), QStringLiteral("/home/ann/Models"));
    // CR LF, a lone LF or a lone CR each end the first line, and only that line is returned.
    for (const char* firstLineThenMore : {"C:\\KOR\\DATA\r\nsecond line", "C:\\KOR\\DATA\nsecond", "C:\\KOR\\DATA\r\r"}) {
        WriteBytes(dirFile, firstLineThenMore);
        EXPECT_EQ(ReadWorkingDirectoryFile(dirFile), QStringLiteral("C:\\KOR\\DATA")) << firstLineThenMore;
    }
    WriteBytes(dirFile, "");
    // An empty file reads as an empty string, not as no result.
    EXPECT_EQ(ReadWorkingDirectoryFile(dirFile), QString());
}

// An installed program's folder cannot be written: both files then live in
// the user's configuration folder, and the default data folder is in the
// user's documents.
TEST(Preferences, AnUnwritableProgramFolderSendsTheFilesToTheUsersFolder)
{
    // Test mode points QStandardPaths at test locations, so the user's real folders are left
    // alone.
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir dir;
    const QString program = dir.path() + QStringLiteral("/");
    // While the program folder can be written, both files and the default data folder live inside
    // it.
    EXPECT_EQ(SettingsFolder(program), program);
    EXPECT_EQ(DefaultDataFolder(program), program + QStringLiteral("Data"));
    // Defaults installed with the program are read when the user has none.
    ASSERT_TRUE(WriteWorkingDirectoryFile(program + kWorkingDirectoryFileName, kFreshInstallation));

    korvane::testing::ReadOnlyFolder readOnly(dir.path());
    if (!readOnly.Active())
        GTEST_SKIP() << "cannot make a folder read-only here";
    // One name for the folder wherever it is shown: the program's.
    const QString config =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Korvane1/");
    // Any stale user copy is removed, so the read below must fall back to the copy installed with
    // the program.
    QFile::remove(config + kWorkingDirectoryFileName);
    EXPECT_EQ(SettingsFolder(program), config);
    // With no user copy, reading still uses the file installed with the program.
    EXPECT_EQ(SettingsFileToRead(program, kWorkingDirectoryFileName), program + kWorkingDirectoryFileName);
    EXPECT_EQ(DefaultDataFolder(program),
              QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/Korvane data"));
    ASSERT_TRUE(WriteWorkingDirectoryFile(SettingsFolder(program) + kWorkingDirectoryFileName, QStringLiteral("x")));
    // Once the user's folder has its own copy, that copy is read instead of the installed one.
    EXPECT_EQ(SettingsFileToRead(program, kWorkingDirectoryFileName), config + kWorkingDirectoryFileName);
    QFile::remove(config + kWorkingDirectoryFileName);
}

namespace {

// Both files, each written over an older one; false when the write failed.
bool WriteBoth(const QString& folder)
{
    const bool prf = WritePreferenceFile(folder + kPreferenceFileName, Records({{3, 9}, {10, 1}}));
    const bool dir = WriteWorkingDirectoryFile(folder + kWorkingDirectoryFileName, QString(3000, QLatin1Char('d')));
    // Returns false only when both writes failed.
    return prf || dir;
}

} // namespace

// Quitting on a full disk once replaced the preferences with an empty file.
TEST(Preferences, AWriteThatRunsOutOfRoomKeepsTheOldFiles)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/");
    const PreferenceRecords old = Records({{1, 1}, {3, 41}, {6, 1}});
    ASSERT_TRUE(WritePreferenceFile(folder + kPreferenceFileName, old));
    ASSERT_TRUE(WriteWorkingDirectoryFile(folder + kWorkingDirectoryFileName, QStringLiteral("/old")));
    {
        // The limit is scoped to this block, so the later writes run without it.
        korvane::testing::FileSizeLimit limit(20);
        ASSERT_TRUE(limit.Active());
        // Both writes must fail under the 20-byte limit: the 48-byte preference file and the
        // 3000-character folder name are both over it.
        EXPECT_FALSE(WriteBoth(folder));
    }
    EXPECT_EQ(ReadPreferenceFile(folder + kPreferenceFileName), old);
    EXPECT_EQ(ReadWorkingDirectoryFile(folder + kWorkingDirectoryFileName), QStringLiteral("/old"));
    // Two entries, hidden files included, means no half-written temporary was left beside the old
    // files.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 2);

    korvane::testing::SmallFileSystem fs(dir.path());
    if (!fs.Mounted())
        GTEST_SKIP() << fs.Reason();
    ASSERT_TRUE(WritePreferenceFile(folder + kPreferenceFileName, old));
    ASSERT_TRUE(WriteWorkingDirectoryFile(folder + kWorkingDirectoryFileName, QStringLiteral("/old")));
    const QByteArray prfBefore = Bytes(folder + kPreferenceFileName);
    // The small file system is filled to no free space, so each write fails for lack of room
    // rather than for size.
    ASSERT_TRUE(fs.FillLeaving(0));
    EXPECT_FALSE(WriteBoth(folder));
    // The raw bytes are compared, so even a rewrite that left the same records would be caught.
    EXPECT_EQ(Bytes(folder + kPreferenceFileName), prfBefore);
    EXPECT_EQ(ReadWorkingDirectoryFile(folder + kWorkingDirectoryFileName), QStringLiteral("/old"));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 3);
}
