/*
 * Checks how the setup program's path is built and how it is started: the path is the program
 * folder with setup.exe appended, and StartSetupProgram must report false for each way the start
 * can fail and true for a runnable script, without waiting for it to finish.
 */
#include "install/SetupLauncher.h"

#include "FakeSetup.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace korvane;

TEST(SetupLauncher, PathIsProgramFolderFollowedBySetupExe)
{
    EXPECT_EQ(SetupProgramPath(QStringLiteral("/media/cdrom/")),
              QStringLiteral("/media/cdrom/setup.exe"));
    // No separator is inserted, so the folder must already end with one; the next test checks that
    // InstallProgramFolder gives such a folder.
    EXPECT_EQ(SetupProgramPath(QStringLiteral("D:/")), QStringLiteral("D:/setup.exe"));
}

TEST(SetupLauncher, ProgramFolderEndsWithSeparator)
{
    const QString folder = InstallProgramFolder();
    EXPECT_TRUE(folder.endsWith(QLatin1Char('/')));
    EXPECT_TRUE(QDir(folder).exists());
}

#ifdef Q_OS_UNIX
// Every way setup.exe can fail to start must come back as false, or Install
// would end as if setup were running.
TEST(SetupLauncher, SetupProgramThatCannotStartIsReported)
{
    // Each case carries a name for the failure message and a function that prepares the temporary
    // folder.
    struct Case {
        const char* what;
        void (*make)(const QString& folder);
    };
    const Case cases[] = {
        {"missing", [](const QString&) {}},
        {"a folder", [](const QString& folder) { QDir(folder).mkdir(QStringLiteral("setup.exe")); }},
        {"interpreter missing",
         [](const QString& folder) { WriteFakeSetup(folder, "#!/nonexistent/interpreter\n"); }},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        c.make(dir.path());
        // Each case gets a fresh temporary folder, so one case's setup.exe cannot affect the next.
        EXPECT_FALSE(StartSetupProgram(dir.filePath(QStringLiteral("setup.exe")))) << c.what;
    }
}

TEST(SetupLauncher, ExecutableSetupProgramIsStartedWithoutWaiting)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString setup = WriteFakeSetup(dir.path());
    EXPECT_TRUE(StartSetupProgram(setup));
    // Only the marker file shows the script really ran.
    EXPECT_TRUE(WaitForFile(dir.filePath(QStringLiteral("started"))));
}
#endif
