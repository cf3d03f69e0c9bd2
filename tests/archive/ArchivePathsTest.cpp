/*
 * Checks how ComputeArchivePaths turns an ArchivePlaces description into the program, data,
 * archive-root and archive folders, and when the data folder already is the archive. The inputs
 * are the program folder, whether it can be written, the documents and home folders, and the root
 * rule. A table of cases drives the main test. Further tests check that CanCreateFileIn leaves
 * nothing behind and fails for a missing folder, that PlacesFor feeds a real folder through the
 * same computation, and that RunningProgramFolder ends with a separator.
 */
#include "archive/ArchivePaths.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace korvane;

// The source is the simulator's data folder by its own rule; the archive goes
// to the root of the program's drive, or to the user's home folder where a
// drive's root is not the user's to write (Linux: "/").
TEST(ArchivePaths, FollowFromTheProgramFolderAndTheUser)
{
    // One row per expected outcome: the inputs copied into ArchivePlaces, then the three folders
    // ComputeArchivePaths must return for them.
    struct Case {
        const char* what;
        const char* programFolder;
        bool writable;
        ArchiveRootRule rule;
        const char* archiveRoot;
        const char* dataFolder;
        const char* archiveFolder;
    };
    // Program folders are given both with and without a trailing '/', so every row also checks how
    // separators are joined. For example "C:/KOR/" that can be written keeps its data in
    // "C:/KOR/Data", while a program folder that cannot be written moves the data under the
    // documents folder but still puts the archive at its drive root.
    const Case cases[] = {
        {"installed under /usr", "/usr/bin", false, ArchiveRootRule::HomeFolder, "/home/ann/",
         "/home/ann/Documents/Korvane data", "/home/ann/Korvane data"},
        {"unpacked in the home folder", "/home/ann/korvane/", true, ArchiveRootRule::HomeFolder, "/home/ann/",
         "/home/ann/korvane/Data", "/home/ann/Korvane data"},
        {"drive letter", "C:/KOR/", true, ArchiveRootRule::DriveOfProgram, "C:/", "C:/KOR/Data", "C:/Korvane data"},
        {"deep folder without its separator", "D:/Programs/Physics/Korvane", true, ArchiveRootRule::DriveOfProgram,
         "D:/", "D:/Programs/Physics/Korvane/Data", "D:/Korvane data"},
        {"program folder at the root", "E:/", true, ArchiveRootRule::DriveOfProgram, "E:/", "E:/Data",
         "E:/Korvane data"},
        {"read-only program on a drive", "C:/Program Files/Korvane/", false, ArchiveRootRule::DriveOfProgram, "C:/",
         "/home/ann/Documents/Korvane data", "C:/Korvane data"},
    };
    for (const Case& c : cases) {
        // Tags any failure inside this pass with the row's description.
        SCOPED_TRACE(c.what);
        ArchivePlaces places;
        places.programFolder = QString::fromUtf8(c.programFolder);
        places.programFolderWritable = c.writable;
        // The documents folder ends with '/' and the home folder does not, yet every expected path
        // has single separators, so the computation must join paths either way.
        places.documentsFolder = QStringLiteral("/home/ann/Documents/");
        places.homeFolder = QStringLiteral("/home/ann");
        places.rootRule = c.rule;
        const ArchivePaths p = ComputeArchivePaths(places);
        // Whatever form the input had, the returned program folder ends with '/'.
        EXPECT_TRUE(p.programFolder.endsWith(QLatin1Char('/')));
        EXPECT_EQ(p.archiveRoot, QString::fromUtf8(c.archiveRoot));
        EXPECT_EQ(p.dataFolder, QString::fromUtf8(c.dataFolder));
        EXPECT_EQ(p.archiveFolder, QString::fromUtf8(c.archiveFolder));
        // In every row the data folder and the archive folder differ.
        EXPECT_FALSE(p.DataIsTheArchive());
    }
}

// A user whose documents folder is the home folder keeps the data where the
// archive would go.
TEST(ArchivePaths, DataKeptInTheHomeFolderIsTheArchive)
{
    // The documents folder is the home folder without its trailing separator. Data and archive
    // then both come out as the same folder below home, so the comparison must ignore that
    // separator.
    ArchivePlaces places;
    places.programFolder = QStringLiteral("/usr/bin/");
    places.programFolderWritable = false;
    places.documentsFolder = QStringLiteral("/home/ann");
    places.homeFolder = QStringLiteral("/home/ann/");
    places.rootRule = ArchiveRootRule::HomeFolder;
    EXPECT_TRUE(ComputeArchivePaths(places).DataIsTheArchive());
}

TEST(ArchivePaths, TheProgramFolderIsWritableWhenAFileCanBeMadeInIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A fresh temporary folder can be written; the next check shows the probe file it made is gone
    // afterwards, hidden entries included.
    EXPECT_TRUE(CanCreateFileIn(dir.path()));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    // A folder that does not exist counts as not writable.
    EXPECT_FALSE(CanCreateFileIn(dir.filePath(QStringLiteral("missing"))));
    // A temporary folder can be written, so the data stays beside it as "<dir>/Data", while the
    // archive is expected in the real home folder.
    const ArchivePaths p = ComputeArchivePaths(PlacesFor(dir.path()));
    EXPECT_EQ(p.dataFolder, dir.path() + QStringLiteral("/Data"));
    EXPECT_EQ(p.archiveFolder, QDir::homePath() + QStringLiteral("/Korvane data"));
}

TEST(ArchivePaths, RunningProgramFolderEndsWithSeparator)
{
    // The result must end with '/' and name a folder that exists.
    const QString folder = RunningProgramFolder();
    EXPECT_TRUE(folder.endsWith(QLatin1Char('/')));
    EXPECT_TRUE(QDir(folder).exists());
}
