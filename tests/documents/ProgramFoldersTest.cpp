/*
 * Checks where the program looks for its data folder and shipped files, and how it lists and
 * locates example models. Helper functions create empty files and write titled models into
 * temporary folders, and the tests compare the chosen paths with fixed cases.
 */
#include "documents/ExampleFolder.h"
#include "documents/ModelDocument.h"
#include "documents/ProgramFolders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace korvane;

namespace {

void Touch(const QString& path)
{
    // Creates any missing parent folders first, so the file can be created at nested paths.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

void WriteTitled(const QString& path, const std::string& title)
{
    ModelState s;
    InitialiseModelState(s, 50, 510);
    // The title is stored in the model, and the example listing reads it back.
    s.document.title = title;
    ASSERT_TRUE(WriteModel(path.toStdString(), s).written);
}

TEST(ProgramFolders, TheDataFolderIsBesideAWritableProgramOrInTheUsersDocuments)
{
    struct Case {
        const char* programFolder;
        bool writable;
        const char* documents;
        const char* dataFolder;
    };
    // A writable program folder gets Data beside it; otherwise a folder under documents is chosen,
    // and a trailing slash on documents does not double the separator.
    const Case cases[] = {
        {"/home/ann/korvane/", true, "/home/ann/Documents", "/home/ann/korvane/Data"},
        {"/usr/bin/", false, "/home/ann/Documents", "/home/ann/Documents/Korvane data"},
        {"/usr/bin/", false, "/home/ann/Documents/", "/home/ann/Documents/Korvane data"},
        {"C:/KOR/", true, "C:/Users/ann/Documents", "C:/KOR/Data"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseDataFolder(QString::fromUtf8(c.programFolder), c.writable, QString::fromUtf8(c.documents)),
                  QString::fromUtf8(c.dataFolder))
            << c.programFolder << " " << c.writable;
}

TEST(ProgramFolders, AFolderIsWritableWhenAFileCanBeMadeInIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_TRUE(CanCreateFileIn(dir.path()));
    // The probe leaves nothing behind.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_FALSE(CanCreateFileIn(dir.filePath("missing")));
    Touch(dir.filePath("file"));
    // A path that names a file is not a folder a file can be made in.
    EXPECT_FALSE(CanCreateFileIn(dir.filePath("file")));
    EXPECT_EQ(DefaultDataFolder(dir.path() + "/"), dir.path() + "/Data");
}

// The shipped files sit beside the program in a build tree and in
// share/korvane/ beside bin/ in an installation.
TEST(ProgramFolders, ShippedFilesAreFoundBesideTheProgramOrWhereTheyAreInstalled)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString build = dir.path() + "/build/bin/";
    Touch(build + "Help/index.html");
    EXPECT_EQ(FindProgramFile(build, "Help/"), build + "Help/");

    const QString installed = dir.path() + "/usr/bin/";
    QDir().mkpath(installed);
    Touch(dir.path() + "/usr/share/korvane/Tutorial/tutorial.pdf");
    QDir().mkpath(dir.path() + "/usr/share/korvane/examples");
    // From an installed bin folder, the search goes up to share/korvane beside it.
    EXPECT_EQ(FindProgramFile(installed, "Tutorial/tutorial.pdf"),
              dir.path() + "/usr/share/korvane/Tutorial/tutorial.pdf");
    EXPECT_EQ(FindProgramFile(installed, "examples"), dir.path() + "/usr/share/korvane/examples");

    // Found nowhere: the usual place, for the message that says so.
    EXPECT_EQ(FindProgramFile(installed, "Help/"), installed + "Help/");
}

TEST(ExampleFolder, ListsReadableModelsByFileNameWithTheirTitles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    WriteTitled(dir.filePath("02-second.KVF"), "Zebra comes second");
    // With an empty title, the listing falls back to the file name without its extension.
    WriteTitled(dir.filePath("01-first.KVF"), "");
    WriteTitled(dir.filePath("03-broken.KVF"), "Broken");
    // Removing the companion FL2 file makes this model unreadable, so the listing leaves it out,
    // just as it leaves out the text file.
    QFile::remove(dir.filePath("03-broken.FL2"));
    Touch(dir.filePath("notes.txt"));

    const std::vector<ExampleModel> listed = ListExampleModels(dir.path());
    ASSERT_EQ(listed.size(), 2u);
    // Entries are sorted by file name, so 01-first comes first even though the other title starts
    // with Z.
    EXPECT_EQ(listed[0].title, QStringLiteral("01-first")); // no title: the file's name
    EXPECT_EQ(listed[0].path, dir.filePath("01-first.KVF"));
    EXPECT_EQ(listed[1].title, QStringLiteral("Zebra comes second"));
    EXPECT_TRUE(ListExampleModels(dir.filePath("missing")).empty());
}

TEST(ExampleFolder, AFileLiesInAFolderOnlyDirectly)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString examples = dir.filePath("examples");
    QDir().mkpath(examples + "/deeper");
    struct Case {
        QString path;
        bool inside;
    };
    const Case cases[] = {
        {examples + "/a.KVF", true},
        {dir.path() + "/examples/../examples/a.KVF", true},
        {examples + "/new-name.KVF", true}, // need not exist yet
        {examples + "/deeper/a.KVF", false},
        {dir.filePath("a.KVF"), false},
        {QString(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LiesInFolder(c.path, examples), c.inside) << c.path.toStdString();
    EXPECT_FALSE(LiesInFolder(examples + "/a.KVF", dir.filePath("missing")));
}

} // namespace
