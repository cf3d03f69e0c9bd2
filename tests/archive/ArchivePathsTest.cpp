#include "archive/ArchivePaths.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace korvane;

// The archive goes to the root of the drive that holds the program, however
// deep the program folder is.
TEST(ArchivePaths, FollowFromTheProgramFolder)
{
    struct Case {
        const char* what;
        const char* given;
        const char* programFolder;
        const char* driveRoot;
        const char* dataFolder;
        const char* archiveFolder;
    };
    const Case cases[] = {
        {"unix program folder", "/opt/korvane/", "/opt/korvane/", "/", "/opt/korvane/Data", "/Korvane data"},
        {"drive letter", "C:/KOR/", "C:/KOR/", "C:/", "C:/KOR/Data", "C:/Korvane data"},
        {"deep program folder", "D:/Programs/Physics/Korvane/", "D:/Programs/Physics/Korvane/", "D:/",
         "D:/Programs/Physics/Korvane/Data", "D:/Korvane data"},
        {"missing trailing separator", "/usr/lib/korvane", "/usr/lib/korvane/", "/", "/usr/lib/korvane/Data",
         "/Korvane data"},
        {"program folder at the root", "E:/", "E:/", "E:/", "E:/Data", "E:/Korvane data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ArchivePaths p = ComputeArchivePaths(QString::fromUtf8(c.given));
        EXPECT_EQ(p.programFolder, QString::fromUtf8(c.programFolder));
        EXPECT_EQ(p.driveRoot, QString::fromUtf8(c.driveRoot));
        EXPECT_EQ(p.dataFolder, QString::fromUtf8(c.dataFolder));
        EXPECT_EQ(p.archiveFolder, QString::fromUtf8(c.archiveFolder));
    }
}

TEST(ArchivePaths, RunningProgramFolderEndsWithSeparator)
{
    const QString folder = RunningProgramFolder();
    EXPECT_TRUE(folder.endsWith(QLatin1Char('/')));
    EXPECT_TRUE(QDir(folder).exists());
}
