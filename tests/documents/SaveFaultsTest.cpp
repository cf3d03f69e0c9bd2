// A save that runs out of disk, meets a read-only folder or is stopped at any
// point must leave a folder from which Open reads the old model or the new
// one, whole, and nothing else.

#include "documents/ModelDocument.h"

#include "FileBytes.h"
#include "ModelFixtures.h"
#include "ScratchFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <sys/mount.h>
#include <unistd.h>

using namespace korvane;

namespace {

using Trio = korvane::testing::ModelTrio;
using korvane::testing::TrioOnDisk;

Trio TrioOf(const ModelFileData& d)
{
    return {EncodeDataFile(d), EncodeSettingsFile(d), EncodeTitleFile(d.title)};
}

// The real file system with faults: the writes together get `byteBudget`
// bytes, after which a write stops part-way for want of space; the step
// numbered `failingStep` (writes, renames and removals counted from 0)
// fails without doing anything; from step `lastStep` on the program is gone,
// so nothing at all happens any more.
class FaultySteps : public SaveSteps {
public:
    std::size_t byteBudget = SIZE_MAX;
    bool killedWhenFull = false;
    int failingStep = -1;
    int lastStep = INT_MAX;
    int steps = 0;

    bool WriteFile(const std::string& path, const std::string& bytes, std::string& reason) override
    {
        if (!Proceed(reason))
            return false;
        const std::size_t n = std::min(bytes.size(), byteBudget);
        byteBudget -= n;
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (!f) {
            reason = std::strerror(errno);
            return false;
        }
        std::fwrite(bytes.data(), 1, n, f);
        std::fclose(f);
        if (n < bytes.size()) {
            reason = std::strerror(ENOSPC);
            if (killedWhenFull)
                lastStep = steps;
            return false;
        }
        return true;
    }
    bool Rename(const std::string& from, const std::string& to, std::string& reason) override
    {
        return Proceed(reason) && SaveSteps::Rename(from, to, reason);
    }
    void Remove(const std::string& path) override
    {
        std::string ignored;
        if (Proceed(ignored))
            SaveSteps::Remove(path);
    }

private:
    bool Proceed(std::string& reason)
    {
        const int step = steps++;
        if (step >= lastStep) {
            reason = "killed";
            return false;
        }
        if (step == failingStep) {
            reason = std::strerror(EPERM);
            return false;
        }
        return true;
    }
};

class SaveFaults : public ::testing::Test {
protected:
    QTemporaryDir dir{korvane::testing::InMemoryFolderTemplate()};
    std::string stem = QDir(dir.path()).filePath("m").toStdString();
    std::string M = stem + ".KVF";
    ModelFileData old = korvane::testing::SmallModel();
    ModelFileData changed = Changed(old);
    const Trio oldTrio = TrioOf(old);
    const Trio changedTrio = TrioOf(changed);

    static ModelFileData Changed(ModelFileData d)
    {
        d.title = "changed";
        d.tables[ObjectKind::Wire].values[0] += 1;
        d.solution.assign(d.solution.size(), 0.5f);
        return d;
    }

    // The folder holds the old model, or none at all when there was none.
    void StartWith(bool oldModel)
    {
        QDir(dir.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(dir.path()));
        if (oldModel) {
            ASSERT_TRUE(WriteModelFile(M, old).written);
        }
    }

    QStringList Files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }

    // Opens the model as the window does; what it finds must be the old
    // model or the new one, whole, with no leftovers beside it. Gives which.
    enum class Found { Old, New, Nothing };
    Found OpenAndCheck(const std::string& what)
    {
        ModelState state;
        InitialiseModelState(state, 50, 600);
        const ReadModelResult r = OpenModel(M, state, 600);
        const Trio disk = TrioOnDisk(stem);
        if (!r.ok) {
            // Nothing was there before the save; what it wrote and never put
            // in place may stay, for the user to look at.
            for (const QString& file : Files())
                EXPECT_TRUE(file.endsWith(kTemporarySuffix) || file.endsWith(QStringLiteral(".kvlock")))
                    << what << ": " << r.error << "; left " << file.toStdString();
            return Found::Nothing;
        }
        EXPECT_EQ(Files().size(), 3) << what << ": " << Files().join(' ').toStdString();
        if (disk == oldTrio)
            return Found::Old;
        EXPECT_EQ(disk, changedTrio) << what << ": a mix of the old and the new model";
        return Found::New;
    }
};

std::size_t TotalBytes(const ModelFileData& d)
{
    const Trio t = TrioOf(d);
    return t.data.size() + t.settings.size() + t.title.size();
}

} // namespace

// The disk fills after any byte of the save: the save says so and the old
// model stays, with no temporary beside it; or the program dies right there,
// and the next Open clears up and reads the old model.
TEST_F(SaveFaults, ASaveCutShortAtAnyByteLeavesTheOldModel)
{
    const std::size_t total = TotalBytes(changed);
    for (const bool killed : {false, true}) {
        StartWith(true);
        for (std::size_t n = 0; n <= total; ++n) {
            const std::string what = (killed ? "killed at byte " : "disk full at byte ") + std::to_string(n);
            FaultySteps steps;
            steps.byteBudget = n;
            steps.killedWhenFull = killed;
            const ModelWriteResult w = WriteModelFile(M, changed, steps);
            if (n == total) {
                EXPECT_TRUE(w.written) << what;
                EXPECT_EQ(OpenAndCheck(what), Found::New);
            } else {
                EXPECT_FALSE(w.written) << what;
                if (!killed) {
                    EXPECT_NE(w.error.find(std::strerror(ENOSPC)), std::string::npos) << what << ": " << w.error;
                    EXPECT_EQ(Files().size(), 3) << what;
                }
                ASSERT_EQ(OpenAndCheck(what), Found::Old);
            }
        }
    }
}

// The program dies after any step of the save, or after any step of undoing
// a save whose step failed; the model was there before, or it is the first
// save. Open then finds one whole model: the new one as soon as the new data
// file was in place, the old one (or none) before.
TEST_F(SaveFaults, ASaveStoppedAfterAnyStepOpensAsOneWholeModel)
{
    // The steps of a save that goes through.
    FaultySteps counter;
    StartWith(true);
    ASSERT_TRUE(WriteModelFile(M, changed, counter).written);
    const int stepsOfASave = counter.steps;
    ASSERT_GE(stepsOfASave, 12);

    for (const bool oldModel : {true, false})
        for (int failing = -1; failing < stepsOfASave; ++failing)
            for (int last = 0; last <= 2 * stepsOfASave; ++last) {
                const std::string what = std::string(oldModel ? "over a model" : "first save") + ", step " +
                                         std::to_string(failing) + " failing, stopped after " +
                                         std::to_string(last) + " steps";
                StartWith(oldModel);
                FaultySteps steps;
                steps.failingStep = failing;
                steps.lastStep = last;
                const ModelWriteResult w = WriteModelFile(M, changed, steps);
                const Found found = OpenAndCheck(what);
                if (w.written) {
                    EXPECT_EQ(found, Found::New) << what;
                } else if (steps.steps <= last) {
                    // Not stopped: the failure was undone in full.
                    EXPECT_EQ(found, oldModel ? Found::Old : Found::Nothing) << what;
                }
                EXPECT_NE(found, oldModel ? Found::Nothing : Found::Old) << what;
            }
}

// An earlier save's leftovers are finished before a new save starts, so
// they cannot be taken for the new save's own.
TEST_F(SaveFaults, LeftoversOfAnEarlierSaveAreFinishedBeforeTheNextOne)
{
    StartWith(true);
    // Stopped while the old files were being removed: the new model is in
    // place, two old files are still beside it.
    FaultySteps steps;
    steps.lastStep = 10;
    WriteModelFile(M, changed, steps);
    ASSERT_EQ(QDir(dir.path()).entryList({QStringLiteral("m.TLE.*") + kReplacedSuffix}, QDir::Files).size(), 1);
    // The next save stops once its data file is written: undone, it must not
    // bring those old files back beside the new data file.
    ModelFileData third = changed;
    third.title = "third";
    FaultySteps stopsEarly;
    stopsEarly.byteBudget = EncodeDataFile(third).size();
    stopsEarly.killedWhenFull = true;
    EXPECT_FALSE(WriteModelFile(M, third, stopsEarly).written);
    EXPECT_EQ(OpenAndCheck("after two stopped saves"), Found::New);
}

namespace {

// A tmpfs of a few pages mounted over the test's folder, for as long as the
// test runs.
class SmallFileSystem {
public:
    explicit SmallFileSystem(const QString& folder) : folder_(folder.toStdString())
    {
        if (mount("tmpfs", folder_.c_str(), "tmpfs", 0, "size=64k") == 0)
            mounted_ = true;
        else
            reason_ = std::strerror(errno);
    }
    ~SmallFileSystem()
    {
        if (mounted_)
            umount2(folder_.c_str(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    const std::string& reason() const { return reason_; }
    bool MakeReadOnly() { return mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0; }

private:
    std::string folder_;
    bool mounted_ = false;
    std::string reason_;
};

// Fills the file system with one file, then gives back `spare` bytes.
bool FillLeaving(const std::string& path, off_t spare)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const std::string block(4096, 'x');
    while (std::fwrite(block.data(), 1, block.size(), f) == block.size() && std::fflush(f) == 0) {
    }
    std::fclose(f);
    std::FILE* g = std::fopen(path.c_str(), "rb");
    std::fseek(g, 0, SEEK_END);
    const off_t size = ftello(g);
    std::fclose(g);
    return truncate(path.c_str(), std::max<off_t>(0, size - spare)) == 0;
}

} // namespace

TEST_F(SaveFaults, AFullOrReadOnlyFileSystemKeepsTheOldModel)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "mounting a small file system needs the super-user";
    SmallFileSystem fs(dir.path());
    if (!fs.mounted())
        GTEST_SKIP() << "cannot mount a tmpfs here: " << fs.reason();

    ASSERT_TRUE(WriteModelFile(M, old).written);
    const std::string filler = QDir(dir.path()).filePath("filler").toStdString();
    // From no room at all to room for all but the last file.
    for (const off_t spare : {0, 4096, 8192, 12288, 16384}) {
        const std::string what = std::to_string(spare) + " bytes free";
        ASSERT_TRUE(FillLeaving(filler, spare)) << what;
        const ModelWriteResult w = WriteModelFile(M, changed);
        EXPECT_FALSE(w.written) << what;
        EXPECT_NE(w.error.find(std::strerror(ENOSPC)), std::string::npos) << what << ": " << w.error;
        EXPECT_EQ(TrioOnDisk(stem), TrioOf(old)) << what;
        EXPECT_EQ(Files().size(), 4) << what << ": " << Files().join(' ').toStdString();
        ASSERT_EQ(std::remove(filler.c_str()), 0);
    }

    ASSERT_TRUE(fs.MakeReadOnly());
    const ModelWriteResult w = WriteModelFile(M, changed);
    EXPECT_FALSE(w.written);
    EXPECT_NE(w.error.find(std::strerror(EROFS)), std::string::npos) << w.error;
    EXPECT_EQ(OpenAndCheck("read-only"), Found::Old);
}
