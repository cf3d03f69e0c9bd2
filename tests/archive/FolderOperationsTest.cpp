/*
 * Exercises CopyFolderContents, ArchiveDataFolder and EmptyDataFolder directly on folders inside a
 * TrashSandbox, with data at "<sandbox>/KOR/Data" and the archive under "<sandbox>/drive/". Copy
 * tests cover depth, hidden files, modification times, replacement, failed-entry lists, links and
 * special files. Archiving tests cover folder creation, refusal and the folderReady and Complete
 * outcome. Emptying tests cover the trash contents, its info record, a data home that is missing
 * and a trash that cannot be used. Calls that could hang run under std::async with a time limit,
 * so a hang fails the test instead of stalling the run.
 */
#include "archive/FolderOperations.h"

#include "FolderFixtures.h"
#include "TrashSandbox.h"

#include <QDateTime>

#include <chrono>
#include <cstring>
#include <future>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace korvane;

namespace {

class FolderOperations : public ::testing::Test {
protected:
    // Every test needs an active sandbox before it touches any folder.
    void SetUp() override { ASSERT_TRUE(sandbox.IsActive()); }
    void TearDown() override
    {
        // previousCurrent is set only by WorkInScratchFolder, so only tests that changed the
        // current folder have it restored.
        if (!previousCurrent.isEmpty())
            QDir::setCurrent(previousCurrent);
    }

    // Makes an empty scratch folder the current one, to catch anything filed
    // relative to it.
    QString WorkInScratchFolder()
    {
        // The work folder starts empty, so anything filed relative to the current folder later
        // shows up in Tree(work).
        const QString work = sandbox.Root() + QStringLiteral("/work");
        previousCurrent = QDir::currentPath();
        EXPECT_TRUE(QDir().mkpath(work));
        EXPECT_TRUE(QDir::setCurrent(work));
        return work;
    }

    // Data and archive sit under different parents, so neither lies inside the other.
    QString Data() const { return sandbox.Root() + QStringLiteral("/KOR/Data"); }
    QString Archive() const { return sandbox.Root() + QStringLiteral("/drive/Korvane data"); }

    TrashSandbox sandbox;
    QString previousCurrent;
};

} // namespace

TEST_F(FolderOperations, CopyTakesEveryFileAtAnyDepthIncludingHiddenOnes)
{
    // A hidden file and an empty folder are added; Tree lists both kinds, so equal trees show both
    // were copied.
    FillDataFolder(Data());
    WriteFile(Data() + QStringLiteral("/.hidden"), "h");
    ASSERT_TRUE(QDir().mkpath(Data() + QStringLiteral("/empty")));
    EXPECT_TRUE(CopyFolderContents(Data(), Archive()));
    EXPECT_EQ(Tree(Archive()), Tree(Data()));
    EXPECT_EQ(ReadFile(Archive() + QStringLiteral("/class 3/coil.KVF")), QByteArray("coil model"));
    // The copy leaves the source as it was.
    EXPECT_EQ(ReadFile(Data() + QStringLiteral("/motor.KVF")), QByteArray("motor model"));
}

TEST_F(FolderOperations, CopyKeepsModificationTimes)
{
    const QString model = Data() + QStringLiteral("/old.KVF");
    WriteFile(model, "old");
    const QDateTime then = QDateTime(QDate(2001, 9, 1), QTime(10, 30, 0));
    {
        // The scope closes the file after its time is set and before the copy starts.
        QFile file(model);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(then, QFileDevice::FileModificationTime));
    }
    ASSERT_TRUE(CopyFolderContents(Data(), Archive()));
    EXPECT_EQ(QFileInfo(Archive() + QStringLiteral("/old.KVF")).lastModified(), then);
}

TEST_F(FolderOperations, CopyReplacesFilesOfTheSameNameAndKeepsTheOthers)
{
    FillDataFolder(Data());
    // The old archived file is longer than the new one, so reading back exactly "motor model"
    // shows no old tail was left behind.
    WriteFile(Archive() + QStringLiteral("/motor.KVF"), "an older motor model, longer than the new");
    WriteFile(Archive() + QStringLiteral("/kept.KVF"), "kept");
    EXPECT_TRUE(CopyFolderContents(Data(), Archive()));
    EXPECT_EQ(ReadFile(Archive() + QStringLiteral("/motor.KVF")), QByteArray("motor model"));
    EXPECT_EQ(ReadFile(Archive() + QStringLiteral("/kept.KVF")), QByteArray("kept"));
    // No scratch copies are left behind.
    QStringList expected = Tree(Data());
    expected << QStringLiteral("kept.KVF");
    expected.sort();
    EXPECT_EQ(Tree(Archive()), expected);
}

TEST_F(FolderOperations, CopyOfAMissingFolderFails)
{
    // No data folder was made in this test.
    EXPECT_FALSE(CopyFolderContents(Data(), Archive()));
}

TEST_F(FolderOperations, CopyCarriesOnPastAnEntryThatCannotBeReplaced)
{
    // Two blockers: a folder where a file must go, and a file where a folder must go.
    FillDataFolder(Data());
    // A folder where the file should go cannot be replaced by it.
    ASSERT_TRUE(QDir().mkpath(Archive() + QStringLiteral("/motor.TLE")));
    // So can a file where a sub-folder should go.
    WriteFile(Archive() + QStringLiteral("/class 3/week 2"), "a file");
    QStringList failed;
    EXPECT_FALSE(CopyFolderContents(Data(), Archive(), &failed));
    // Each blocked entry is named once by its relative path, in sorted order, and the files below
    // the blocked folder are not listed separately. Every other file is still copied.
    EXPECT_EQ(failed, (QStringList{QStringLiteral("class 3/week 2"), QStringLiteral("motor.TLE")}));
    EXPECT_EQ(ReadFile(Archive() + QStringLiteral("/motor.KVF")), QByteArray("motor model"));
    EXPECT_EQ(ReadFile(Archive() + QStringLiteral("/class 3/coil.KVF")), QByteArray("coil model"));
}

#ifdef Q_OS_UNIX
TEST_F(FolderOperations, CopyFollowsALinkedFolderOnceAndStopsAtLoops)
{
    FillDataFolder(Data());
    // A link from inside Data back to Data makes a loop; the copy must still finish, return true
    // and copy the real files.
    ASSERT_TRUE(QFile::link(Data(), Data() + QStringLiteral("/loop")));
    EXPECT_TRUE(CopyFolderContents(Data(), Archive()));
    EXPECT_EQ(ReadFile(Archive() + QStringLiteral("/motor.KVF")), QByteArray("motor model"));
}
#endif

TEST_F(FolderOperations, ArchivingCreatesTheArchiveFolderWithItsParents)
{
    FillDataFolder(Data());
    const QString deep = sandbox.Root() + QStringLiteral("/a/b/c/Korvane data");
    // None of a, b or c exists beforehand; archiving makes them all.
    EXPECT_TRUE(ArchiveDataFolder(Data(), deep).Complete());
    EXPECT_EQ(Tree(deep), Tree(Data()));
}

TEST_F(FolderOperations, ArchivingIsIncompleteWhenTheArchiveFolderCannotBeMade)
{
    FillDataFolder(Data());
    // A plain file stands where a parent folder of the archive must be.
    ASSERT_TRUE(WriteFile(sandbox.Root() + QStringLiteral("/drive"), "not a folder"));
    const ArchiveOutcome outcome = ArchiveDataFolder(Data(), Archive());
    EXPECT_FALSE(outcome.folderReady);
    EXPECT_FALSE(outcome.Complete());
}

TEST_F(FolderOperations, ArchivingAMissingDataFolderHasNothingToLose)
{
    // With no data folder there is nothing to lose, yet the archive folder is still made.
    EXPECT_TRUE(ArchiveDataFolder(Data(), Archive()).Complete());
    EXPECT_TRUE(QFileInfo(Archive()).isDir());
}

TEST_F(FolderOperations, ArchivingTwiceKeepsOneArchiveFolderWithTheNewestFiles)
{
    FillDataFolder(Data());
    ASSERT_TRUE(ArchiveDataFolder(Data(), Archive()).Complete());
    WriteFile(Data() + QStringLiteral("/motor.KVF"), "motor model, second version");
    ASSERT_TRUE(ArchiveDataFolder(Data(), Archive()).Complete());
    // The archive's parent holds only the one archive folder, with no second or renamed copy.
    EXPECT_EQ(QDir(Archive() + QStringLiteral("/..")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Korvane data")});
    EXPECT_EQ(ReadFile(Archive() + QStringLiteral("/motor.KVF")),
              QByteArray("motor model, second version"));
}

TEST_F(FolderOperations, EmptyingSendsTheDataToTheTrashAndLeavesAnEmptyFolder)
{
    FillDataFolder(Data());
    const QStringList before = Tree(Data());
    // Both flags hold: the contents went to the trash and an empty Data folder exists again.
    const EmptyOutcome outcome = EmptyDataFolder(Data());
    EXPECT_TRUE(outcome.trashed);
    EXPECT_TRUE(outcome.exists);
    EXPECT_TRUE(QFileInfo(Data()).isDir());
    EXPECT_TRUE(Tree(Data()).isEmpty());
    ASSERT_EQ(sandbox.Trashed(), QStringList{QStringLiteral("Data")});
    EXPECT_EQ(Tree(sandbox.TrashFiles() + QStringLiteral("/Data")), before);
    // The trash can put it back: it knows where the folder came from.
    const QByteArray info = ReadFile(sandbox.DataHome() + QStringLiteral("/Trash/info/Data.trashinfo"));
    EXPECT_TRUE(info.contains("Path=")) << info.constData();
}

TEST_F(FolderOperations, EmptyingTwiceKeepsBothTrashedFolders)
{
    FillDataFolder(Data());
    ASSERT_TRUE(EmptyDataFolder(Data()).trashed);
    WriteFile(Data() + QStringLiteral("/later.KVF"), "later");
    ASSERT_TRUE(EmptyDataFolder(Data()).trashed);
    // Trashing a second folder of the same name keeps both entries.
    EXPECT_EQ(sandbox.Trashed().size(), 2);
    EXPECT_TRUE(Tree(Data()).isEmpty());
}

TEST_F(FolderOperations, EmptyingAMissingOrEmptyDataFolderLeavesItEmptyAndTheTrashAlone)
{
    // Data is never filled here, so the first pass sees it missing and the second sees a folder
    // just made empty. Each pass removes Data afterwards.
    for (const bool present : {false, true}) {
        if (present) {
            ASSERT_TRUE(QDir().mkpath(Data()));
        }
        const EmptyOutcome outcome = EmptyDataFolder(Data());
        EXPECT_FALSE(outcome.trashed) << present;
        EXPECT_FALSE(outcome.trashFailed) << present;
        EXPECT_TRUE(outcome.exists) << present;
        EXPECT_TRUE(QFileInfo(Data()).isDir()) << present;
        EXPECT_TRUE(sandbox.Trashed().isEmpty()) << present;
        QDir(Data()).removeRecursively();
    }
}

// Qt files a trashed folder in the current folder, and reports success, when
// the user's data folder is missing; a fresh account has none.
TEST_F(FolderOperations, EmptyingMakesAMissingUserDataFolderSoTheTrashIsReal)
{
    FillDataFolder(Data());
    const QStringList before = Tree(Data());
    const QString freshDataHome = sandbox.Root() + QStringLiteral("/fresh/share");
    // The data home does not exist yet, and the current folder is an empty scratch folder. The
    // trashed Data must land in the new data home's trash, and nothing may appear in the work
    // folder.
    qputenv("XDG_DATA_HOME", QFile::encodeName(freshDataHome));
    const QString work = WorkInScratchFolder();
    const EmptyOutcome outcome = EmptyDataFolder(Data());

    EXPECT_TRUE(outcome.trashed);
    EXPECT_TRUE(Tree(Data()).isEmpty());
    EXPECT_EQ(Tree(freshDataHome + QStringLiteral("/Trash/files/Data")), before);
    EXPECT_TRUE(Tree(work).isEmpty()) << Tree(work).join(QLatin1Char(' ')).toStdString();
}

TEST_F(FolderOperations, EmptyingWithoutAUsableTrashDeletesNothing)
{
    FillDataFolder(Data());
    const QStringList before = TreeWithContents(Data());
    // No trash can be made below a plain file.
    const QString file = sandbox.Root() + QStringLiteral("/file");
    ASSERT_TRUE(WriteFile(file, "not a folder"));
    // The trash would lie below a plain file, so trashing fails: trashFailed is set, the folder
    // still exists with its contents, and nothing is left in the work folder.
    qputenv("XDG_DATA_HOME", QFile::encodeName(file + QStringLiteral("/share")));
    const QString work = WorkInScratchFolder();
    const EmptyOutcome outcome = EmptyDataFolder(Data());

    EXPECT_FALSE(outcome.trashed);
    EXPECT_TRUE(outcome.trashFailed);
    EXPECT_TRUE(outcome.exists);
    EXPECT_EQ(TreeWithContents(Data()), before);
    EXPECT_TRUE(Tree(work).isEmpty()) << Tree(work).join(QLatin1Char(' ')).toStdString();
}

TEST_F(FolderOperations, EmptyingSaysSoWhenTheFolderCannotBeMadeAgain)
{
    // The program "folder" is a file, so no Data folder can be made in it.
    const QString file = sandbox.Root() + QStringLiteral("/KOR");
    ASSERT_TRUE(WriteFile(file, "not a folder"));
    // The program "folder" is a plain file, so the data folder can neither be trashed nor made,
    // and both flags are false.
    const EmptyOutcome outcome = EmptyDataFolder(file + QStringLiteral("/Data"));
    EXPECT_FALSE(outcome.trashed);
    EXPECT_FALSE(outcome.exists);
}

#ifdef Q_OS_UNIX
namespace {

// A socket file bound at path; false where none can be made.
bool MakeSocket(const QString& path)
{
    // The path must fit in sun_path with room left for a terminating zero; address is zeroed, so
    // memcpy leaves that zero after the name.
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // >= rejects a name that would fill sun_path with no zero after it.
    if (static_cast<std::size_t>(name.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
    const int s = socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound = bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    // The socket file stays in the folder after the socket is closed, which is all the copy test
    // needs.
    close(s);
    return bound;
}

} // namespace

// Opening a named pipe waits for a writer that never comes; a device or a
// socket has no contents to keep. Only regular files are copied, the rest
// is named as not copied, and the copy ends.
TEST_F(FolderOperations, CopyTakesRegularFilesOnlyAndNamesTheRest)
{
    FillDataFolder(Data());
    // A named pipe, a link to a device, a dangling link, a socket below class 3 and a link to a
    // regular file sit beside the fixture.
    ASSERT_EQ(mkfifo(QFile::encodeName(Data() + QStringLiteral("/pipe")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), Data() + QStringLiteral("/zero")));
    ASSERT_TRUE(QFile::link(Data() + QStringLiteral("/gone"), Data() + QStringLiteral("/dangling")));
    const bool socketMade = MakeSocket(Data() + QStringLiteral("/class 3/socket"));
    ASSERT_TRUE(WriteFile(Data() + QStringLiteral("/target.KVF"), "linked model"));
    ASSERT_TRUE(QFile::link(Data() + QStringLiteral("/target.KVF"), Data() + QStringLiteral("/link.KVF")));

    QStringList failed;
    // Runs the copy on its own thread with a 10 second limit. If it is stuck opening the pipe,
    // opening the pipe for writing and closing it ends that wait, so the thread can be joined.
    auto copy = std::async(std::launch::async, [&] { return CopyFolderContents(Data(), Archive(), &failed); });
    if (copy.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        // Lets the stuck copy go, so the test can end.
        QFile pipe(Data() + QStringLiteral("/pipe"));
        pipe.open(QIODevice::WriteOnly);
        pipe.close();
        copy.wait();
        FAIL() << "the copy waited on the named pipe";
    }
    EXPECT_FALSE(copy.get());
    // Expected names in sorted order; the socket is expected only when it could be made.
    QStringList expected{QStringLiteral("dangling"), QStringLiteral("pipe"), QStringLiteral("zero")};
    if (socketMade)
        expected.prepend(QStringLiteral("class 3/socket"));
    QStringList names;
    // Each failed entry may carry a reason after " ("; only the name before it is compared.
    for (const QString& entry : failed)
        names << entry.section(QStringLiteral(" ("), 0, 0);
    EXPECT_EQ(names, expected) << failed.join(QLatin1Char('|')).toStdString();
    // The pipe's entry gives "named pipe" as its reason.
    EXPECT_TRUE(failed.filter(QStringLiteral("pipe")).first().contains(QStringLiteral("named pipe")));
    EXPECT_EQ(ReadFile(Archive() + QStringLiteral("/motor.KVF")), QByteArray("motor model"));
    // A link to a regular file is copied as the file it names.
    EXPECT_EQ(ReadFile(Archive() + QStringLiteral("/link.KVF")), QByteArray("linked model"));
    // The link to a regular file arrives as a plain copy, not as a link.
    EXPECT_FALSE(QFileInfo(Archive() + QStringLiteral("/link.KVF")).isSymLink());
}

// An archive inside the folder being copied would be copied into itself.
TEST_F(FolderOperations, CopyNeverCopiesAFolderIntoItself)
{
    FillDataFolder(Data());
    // The archive lies inside the data folder being copied.
    const QString inside = Data() + QStringLiteral("/class 3/Korvane data");
    QStringList failed;
    auto copy = std::async(std::launch::async, [&] { return CopyFolderContents(Data(), inside, &failed); });
    // A copy that kept copying itself would not finish within the 20 second limit.
    ASSERT_EQ(copy.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    copy.get();
    EXPECT_EQ(ReadFile(inside + QStringLiteral("/motor.KVF")), QByteArray("motor model"));
    // The archive holds the data files but no copy of itself, while the other files in class 3 are
    // still copied.
    EXPECT_FALSE(QFileInfo::exists(inside + QStringLiteral("/class 3/Korvane data")));
    EXPECT_EQ(ReadFile(inside + QStringLiteral("/class 3/week 2/magnet.KVF")), QByteArray("magnet model"));
}

// The data folder a link to the home folder, which holds the archive: the
// archive would be copied into itself, and emptying would trash the home
// folder's contents. Nothing is copied.
TEST_F(FolderOperations, ArchivingRefusesADataFolderThatHoldsTheArchive)
{
    // Home holds the fixture under Documents, and the data folder is a link to home, which also
    // holds the archive.
    FillDataFolder(sandbox.HomeFolder() + QStringLiteral("/Documents"));
    const QString link = sandbox.Root() + QStringLiteral("/KOR/Data");
    ASSERT_TRUE(QDir().mkpath(sandbox.Root() + QStringLiteral("/KOR")));
    ASSERT_TRUE(QFile::link(sandbox.HomeFolder(), link));
    const QString archive = sandbox.HomeFolder() + QStringLiteral("/Korvane data");
    const QStringList home = TreeWithContents(sandbox.HomeFolder());

    ArchiveOutcome outcome;
    // outcome is written on the worker thread and read only after get() has returned.
    auto archiving = std::async(std::launch::async, [&] { outcome = ArchiveDataFolder(link, archive); });
    ASSERT_EQ(archiving.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    archiving.get();
    // Archiving reports a refusal text, is not Complete, and leaves home exactly as it was.
    EXPECT_FALSE(outcome.Complete());
    EXPECT_FALSE(outcome.refusal.isEmpty());
    EXPECT_EQ(TreeWithContents(sandbox.HomeFolder()), home);
}
#endif
