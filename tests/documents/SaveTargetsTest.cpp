// Where a save lands and what the saved files are: through links, with the
// old file's permissions, under the longest names, never over a pipe or a
// device; and a model that opens saves into one that opens again.

#include "documents/BinaryRecords.h"
#include "documents/ModelDocument.h"

#include "FileBytes.h"
#include "ModelFixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace korvane;
using korvane::testing::Slurp;
using korvane::testing::Spit;
using korvane::testing::SmallModel;

namespace {

class SaveTargets : public ::testing::Test {
protected:
    QTemporaryDir dir;
    std::string Path(const std::string& name) const
    {
        return QDir(dir.path()).filePath(QString::fromStdString(name)).toStdString();
    }
    static ModelFileData Changed()
    {
        ModelFileData d = SmallModel();
        d.title = "changed";
        d.tables[ObjectKind::Wire].values[0] += 1;
        return d;
    }
};

bool IsLink(const std::string& path)
{
    struct stat s;
    return lstat(path.c_str(), &s) == 0 && S_ISLNK(s.st_mode);
}

} // namespace

// Editors write through a link to the file it names; so does Save, for each
// file of the trio, and the folder of the links keeps nothing else.
TEST_F(SaveTargets, SavingOverLinksWritesTheFilesTheyName)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("real"));
    ASSERT_TRUE(QDir(dir.path()).mkdir("links"));
    ASSERT_TRUE(WriteModelFile(Path("real/model.KVF"), SmallModel()).written);
    for (const char* ext : {".KVF", ".FL2", ".TLE"})
        ASSERT_EQ(symlink(("../real/model" + std::string(ext)).c_str(), Path(std::string("links/m") + ext).c_str()), 0);

    const ModelFileData changed = Changed();
    const ModelWriteResult w = WriteModelFile(Path("links/m.KVF"), changed);
    ASSERT_TRUE(w.written) << w.error;
    for (const char* ext : {".KVF", ".FL2", ".TLE"})
        EXPECT_TRUE(IsLink(Path(std::string("links/m") + ext))) << ext;
    EXPECT_TRUE(Slurp(Path("real/model.KVF")) == EncodeDataFile(changed));
    EXPECT_TRUE(Slurp(Path("real/model.FL2")) == EncodeSettingsFile(changed));
    EXPECT_EQ(Slurp(Path("real/model.TLE")), EncodeTitleFile(changed.title));
    EXPECT_EQ(QDir(QString::fromStdString(Path("real"))).entryList(QDir::Files | QDir::Hidden).size(), 3);
    EXPECT_EQ(QDir(QString::fromStdString(Path("links"))).entryList(QDir::AllEntries | QDir::Hidden |
                                                                     QDir::NoDotAndDotDot | QDir::System).size(),
              3);
    const ModelReadResult r = ReadModelFile(Path("links/m.KVF"));
    ASSERT_TRUE(r.data) << r.error;
    EXPECT_EQ(r.data->title, "changed");
}

TEST_F(SaveTargets, ASaveKeepsThePermissionsOfTheFilesItReplaces)
{
    const std::string M = Path("m.KVF");
    ASSERT_TRUE(WriteModelFile(M, SmallModel()).written);
    const mode_t modes[] = {0600, 0640, 0604};
    const char* exts[] = {".KVF", ".FL2", ".TLE"};
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(chmod(Path(std::string("m") + exts[i]).c_str(), modes[i]), 0);
    ASSERT_TRUE(WriteModelFile(M, Changed()).written);
    for (int i = 0; i < 3; ++i) {
        struct stat s;
        ASSERT_EQ(stat(Path(std::string("m") + exts[i]).c_str(), &s), 0);
        EXPECT_EQ(s.st_mode & 07777, modes[i]) << exts[i];
    }
}

// The file system takes names of up to 255 bytes; a model named so saves,
// however long the names of the save's own files would have been.
TEST_F(SaveTargets, TheLongestNamesSaveAndOpen)
{
    for (const std::size_t length : {250u, 254u, 255u}) {
        const std::string name = std::string(length - 4, 'n') + ".KVF";
        const ModelWriteResult w = WriteModelFile(Path(name), Changed());
        ASSERT_TRUE(w.written) << length << ": " << w.error;
        const ModelReadResult r = ReadModelFile(Path(name));
        ASSERT_TRUE(r.data) << length << ": " << r.error;
        EXPECT_EQ(r.data->title, "changed");
        QDir(dir.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(dir.path()));
    }
}

// A rename would put a file in place of a pipe, a device or a socket; the
// save says what stands there instead, and leaves it.
TEST_F(SaveTargets, APipeADeviceOrASocketIsNoPlaceForAModel)
{
    const std::string M = Path("m.KVF");
    struct Case {
        const char* what;
        std::function<bool(const std::string&)> make;
        const char* said;
    };
    const Case cases[] = {
        {"a named pipe", [](const std::string& p) { return mkfifo(p.c_str(), 0600) == 0; }, "named pipe"},
        {"a link to /dev/null", [](const std::string& p) { return symlink("/dev/null", p.c_str()) == 0; }, "device"},
        {"a folder", [](const std::string& p) { return mkdir(p.c_str(), 0700) == 0; }, "folder"},
        {"a socket",
         [](const std::string& p) {
             const int s = socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             if (p.size() >= sizeof address.sun_path)
                 return false;
             std::strcpy(address.sun_path, p.c_str());
             const bool bound = bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
             close(s);
             return bound;
         },
         "socket"},
    };
    for (const Case& c : cases)
        for (const char* ext : {".KVF", ".TLE"}) {
            QDir(dir.path()).removeRecursively();
            ASSERT_TRUE(QDir().mkpath(dir.path()));
            const std::string target = Path(std::string("m") + ext);
            if (!c.make(target)) {
                ADD_FAILURE() << "cannot make " << c.what << " here";
                continue;
            }
            const ModelWriteResult w = WriteModelFile(M, SmallModel());
            EXPECT_FALSE(w.written) << c.what;
            EXPECT_NE(w.error.find(c.said), std::string::npos) << c.what << ": " << w.error;
            EXPECT_NE(w.error.find(std::string("m") + ext), std::string::npos) << c.what << ": " << w.error;
            struct stat s;
            EXPECT_EQ(lstat(target.c_str(), &s), 0) << c.what << " is still there";
            EXPECT_FALSE(S_ISREG(s.st_mode)) << c.what;
        }
}

// A crafted selection index next to the largest integer must be checked
// without adding to it.
TEST_F(SaveTargets, ASelectionIndexAtTheEndOfTheIntegersSelectsNothing)
{
    const ModelFileData d = SmallModel();
    for (const std::int32_t index : {2147483640, 2147483647, 2147483646 - 9}) {
        std::string settings = EncodeSettingsFile(d);
        for (const auto& [record, value] : {std::pair{7, 1}, std::pair{10, 0}, std::pair{11, index}}) {
            std::string v;
            PutInt32(v, value);
            settings.replace(static_cast<std::size_t>(record - 1) * 4, 4, v);
        }
        Spit(Path("s.FL2"), settings);
        Spit(Path("s.KVF"), EncodeDataFile(d));
        Spit(Path("s.TLE"), EncodeTitleFile(d.title));
        const ModelReadResult r = ReadModelFile(Path("s.KVF"));
        ASSERT_TRUE(r.data) << r.error;
        EXPECT_FALSE(r.data->selection.selected) << index;
    }
}

// What Open accepts at a drawing side, Save writes so that Open accepts it
// again there: a file that names no side keeps its coordinates as they are,
// so they must fit the side it is opened at.
TEST_F(SaveTargets, AModelThatOpensSavesIntoOneThatOpens)
{
    struct Case {
        const char* what;
        std::int32_t savedSide;
        float farthest; // a domain from -farthest to +farthest
    };
    const Case cases[] = {
        {"no side, in the drawing", 0, 500.0f},
        {"no side, three hundred thousand out", 0, 300000.0f},
        {"no side, just past ten sides", 0, 6001.0f},
        {"side 600, at the edge of reach", 600, 6000.0f},
        {"side 600, in the drawing", 600, 500.0f},
        {"side 7, ten sides out", 7, 70.0f},
    };
    for (const Case& c : cases)
        for (const int side : {600, 599, 601, 1000, 160}) {
            const std::string what = std::string(c.what) + ", opened at side " + std::to_string(side);
            ModelFileData d = SmallModel();
            d.S = c.savedSide;
            d.tables[ObjectKind::RectDomain].values[0] = -c.farthest;
            d.tables[ObjectKind::RectDomain].values[2] = c.farthest;
            Spit(Path("r.FL2"), EncodeSettingsFile(d));
            Spit(Path("r.KVF"), EncodeDataFile(d));
            Spit(Path("r.TLE"), EncodeTitleFile(d.title));
            ModelState state;
            InitialiseModelState(state, 50, side);
            const ReadModelResult opened = OpenModel(Path("r.KVF"), state, side);
            if (!opened.ok)
                continue;
            ASSERT_TRUE(WriteModel(Path("again.KVF"), state).written) << what;
            ModelState again;
            InitialiseModelState(again, 50, side);
            const ReadModelResult reopened = OpenModel(Path("again.KVF"), again, side);
            EXPECT_TRUE(reopened.ok) << what << ": opened, saved, and then refused: " << reopened.error;
        }
}

// A stored field that is not a number would be drawn and measured as if it
// were one: the model opens without it.
TEST_F(SaveTargets, AStoredFieldOfNotANumberOpensAsNoField)
{
    for (const float bad : {NAN, INFINITY, -INFINITY}) {
        ModelFileData d = SmallModel();
        d.fieldShown = true;
        d.solution.assign(d.solution.size(), 1.0f);
        d.solution[d.solution.size() / 2] = bad;
        Spit(Path("f.FL2"), EncodeSettingsFile(d));
        Spit(Path("f.KVF"), EncodeDataFile(d));
        Spit(Path("f.TLE"), EncodeTitleFile(d.title));
        const ModelReadResult r = ReadModelFile(Path("f.KVF"));
        ASSERT_TRUE(r.data) << r.error;
        EXPECT_FALSE(r.data->fieldShown) << bad;
        EXPECT_NE(r.note.find("not numbers"), std::string::npos) << r.note;
        for (const float v : r.data->solution)
            ASSERT_EQ(v, 0.0f) << bad;
    }
}
