#include "archive/ArchivePaths.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace korvane;

TEST(ArchivePaths, UnixProgramFolder)
{
    const ArchivePaths p = ComputeArchivePaths(QStringLiteral("/opt/korvane/"));
    EXPECT_EQ(p.programFolder, QStringLiteral("/opt/korvane/"));
    EXPECT_EQ(p.driveRoot, QStringLiteral("/"));
    EXPECT_EQ(p.dataFolder, QStringLiteral("/opt/korvane/Data"));
    EXPECT_EQ(p.archiveFolder, QStringLiteral("/Korvane data"));
}

TEST(ArchivePaths, DriveLetterProgramFolder)
{
    const ArchivePaths p = ComputeArchivePaths(QStringLiteral("C:/KOR/"));
    EXPECT_EQ(p.driveRoot, QStringLiteral("C:/"));
    EXPECT_EQ(p.dataFolder, QStringLiteral("C:/KOR/Data"));
    EXPECT_EQ(p.archiveFolder, QStringLiteral("C:/Korvane data"));
}

TEST(ArchivePaths, DeepProgramFolderStillArchivesAtTheRoot)
{
    const ArchivePaths p = ComputeArchivePaths(QStringLiteral("D:/Programs/Physics/Korvane/"));
    EXPECT_EQ(p.driveRoot, QStringLiteral("D:/"));
    EXPECT_EQ(p.dataFolder, QStringLiteral("D:/Programs/Physics/Korvane/Data"));
    EXPECT_EQ(p.archiveFolder, QStringLiteral("D:/Korvane data"));
}

TEST(ArchivePaths, MissingTrailingSeparatorIsAdded)
{
    const ArchivePaths p = ComputeArchivePaths(QStringLiteral("/usr/lib/korvane"));
    EXPECT_EQ(p.programFolder, QStringLiteral("/usr/lib/korvane/"));
    EXPECT_EQ(p.dataFolder, QStringLiteral("/usr/lib/korvane/Data"));
}

TEST(ArchivePaths, ProgramFolderAtTheRoot)
{
    const ArchivePaths p = ComputeArchivePaths(QStringLiteral("E:/"));
    EXPECT_EQ(p.driveRoot, QStringLiteral("E:/"));
    EXPECT_EQ(p.dataFolder, QStringLiteral("E:/Data"));
    EXPECT_EQ(p.archiveFolder, QStringLiteral("E:/Korvane data"));
}

TEST(ArchivePaths, RunningProgramFolderEndsWithSeparator)
{
    const QString folder = RunningProgramFolder();
    EXPECT_TRUE(folder.endsWith(QLatin1Char('/')));
    EXPECT_TRUE(QDir(folder).exists());
}
