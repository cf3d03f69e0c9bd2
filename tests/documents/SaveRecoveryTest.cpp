// What an interrupted save leaves beside a model, in every combination, and
// what reading the model then makes of it: the model that opens is one that
// was whole, and no copy of the model the user had is lost on the way.

#include "documents/ModelDocument.h"

#include "FileBytes.h"
#include "FolderPermissions.h"
#include "ModelFixtures.h"
#include "ScratchFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>

using namespace korvane;
using korvane::testing::Slurp;
using korvane::testing::Spit;

namespace {

enum Role { kData, kSettings, kTitle };
constexpr Role kRoles[] = {kData, kSettings, kTitle};

struct Trio {
    std::array<std::string, 3> bytes;
    bool operator==(const Trio&) const = default;
};

Trio TrioOf(const ModelFileData& d)
{
    return {{EncodeDataFile(d), EncodeSettingsFile(d), EncodeTitleFile(d.title)}};
}

// The names of a model's files and of what an interrupted save leaves beside
// them.
struct Names {
    std::array<std::string, 3> target, temporary, old;
};

// A save's files, as that save names them. Saves made before saves had
// tokens used the names m.KVF.kvtmp and m.KVF.kvold.
Names NamesOf(const std::string& stem, const std::string& token)
{
    const SaveFileNames files = SaveFileNamesFor(*ModelFileNamesFor(stem + ".KVF"), token);
    return {files.target, files.temporary, files.old};
}

// Every file of the folder with its bytes.
std::map<std::string, std::string> Contents(const QString& folder)
{
    std::map<std::string, std::string> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden);
    while (it.hasNext()) {
        const QString path = it.next();
        files[QFileInfo(path).fileName().toStdString()] = Slurp(path.toStdString());
    }
    return files;
}

bool Holds(const std::map<std::string, std::string>& files, const std::string& bytes)
{
    for (const auto& [name, content] : files)
        if (content == bytes)
            return true;
    return false;
}

class SaveRecovery : public ::testing::Test {
protected:
    QTemporaryDir dir{korvane::testing::InMemoryFolderTemplate()};
    std::string stem = QDir(dir.path()).filePath("m").toStdString();

    // Lays out one combination: for each file of the trio whether the file
    // itself, the save's temporary and the old copy are there. Temporaries
    // hold the new model and old copies the old one, the last temporary
    // written cut short when `cut`. A file in its place holds the new model
    // when its old copy is aside, or once the new data file has left its
    // temporary name for its place, each old copy then having its new file
    // in place or beside it (a save stopped between its steps); else the old
    // one (a save that had not taken effect, or whose undo could not put an
    // old file back).
    void LayOut(const Names& n, int combination, bool cut, const Trio& oldTrio, const Trio& newTrio)
    {
        QDir(dir.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(dir.path()));
        auto present = [&](int which, Role r) { return (combination >> (3 * r + which) & 1) != 0; };
        bool leftovers = false;
        for (Role r : kRoles)
            leftovers = leftovers || present(1, r) || present(2, r);
        bool tookEffect = leftovers && present(0, kData) && !present(1, kData);
        for (Role r : kRoles)
            tookEffect = tookEffect && (!present(2, r) || present(0, r) || present(1, r));
        int lastTemporary = -1;
        for (Role r : kRoles)
            if (present(1, r))
                lastTemporary = r;
        for (Role r : kRoles) {
            if (present(0, r))
                Spit(n.target[r], present(2, r) || tookEffect ? newTrio.bytes[r] : oldTrio.bytes[r]);
            if (present(1, r)) {
                const std::string& b = newTrio.bytes[r];
                Spit(n.temporary[r], cut && r == lastTemporary ? b.substr(0, b.size() / 2) : b);
            }
            if (present(2, r))
                Spit(n.old[r], oldTrio.bytes[r]);
        }
    }
};

// 512 combinations of nine files present or missing, with whole or cut
// temporaries, for two kinds of change: one that keeps the object counts (a
// mix of old and new files reads as a model) and one that adds a wire.
TEST_F(SaveRecovery, TheModelThatOpensWasWholeAndNoCopyOfItIsLost)
{
    const ModelFileData old = korvane::testing::SmallModel();
    ModelFileData sameCounts = old;
    sameCounts.title = "changed";
    sameCounts.tables[ObjectKind::Wire].values[0] += 1;
    sameCounts.grid.shown = !old.grid.shown;
    sameCounts.solution.assign(sameCounts.solution.size(), 0.5f);
    ModelFileData moreObjects = sameCounts;
    const float wire[3] = {200, 200, 3};
    ASSERT_TRUE(AppendRecord(moreObjects.tables, ObjectKind::Wire, wire));

    const Trio oldTrio = TrioOf(old);
    for (const std::string token : {"", "1f2e-3a-0"})
    for (const ModelFileData* changed : {&sameCounts, &moreObjects}) {
        const Names n = NamesOf(stem, token);
        const Trio newTrio = TrioOf(*changed);
        for (int combination = 0; combination < 512; ++combination)
            for (const bool cut : {false, true}) {
                const std::string what = "combination " + std::to_string(combination) + (cut ? ", cut" : "") +
                                         (changed == &sameCounts ? ", same counts" : ", a wire more") +
                                         (token.empty() ? ", names without a token" : ", names with a token");
                LayOut(n, combination, cut, oldTrio, newTrio);
                const auto before = Contents(dir.path());

                const ModelReadResult r = ReadModelFile(n.target[kData]);
                const auto after = Contents(dir.path());
                Trio onDisk;
                for (Role role : kRoles)
                    onDisk.bytes[role] = Slurp(n.target[role]);

                auto has = [&](const std::map<std::string, std::string>& files, const std::string& name) {
                    return files.count(QFileInfo(QString::fromStdString(name)).fileName().toStdString()) > 0;
                };
                // The new model was in place once its data file had left its
                // temporary name; whole when every new file is there, whole.
                const bool newInEffect = has(before, n.target[kData]) && !has(before, n.temporary[kData]) &&
                                         before.at("m.KVF") == newTrio.bytes[kData];
                bool newWhole = newInEffect, oldWhole = true;
                for (Role role : kRoles) {
                    newWhole = newWhole && Holds(before, newTrio.bytes[role]);
                    oldWhole = oldWhole && Holds(before, oldTrio.bytes[role]);
                }
                const bool openedNew = r.data && onDisk == newTrio;
                const bool openedOld = r.data && onDisk == oldTrio;
                if (r.data) {
                    EXPECT_TRUE(openedNew || openedOld) << what << ": a mix of the old and the new model opened";
                    // Once a whole model is in place, nothing is left beside it.
                    EXPECT_EQ(after.size(), 3u) << what;
                }
                if (openedNew) {
                    EXPECT_TRUE(newInEffect) << what << ": a save that had not taken effect was completed";
                }
                if (newInEffect && newWhole) {
                    EXPECT_TRUE(openedNew) << what << ": " << r.error;
                } else if (oldWhole) {
                    EXPECT_TRUE(openedOld) << what << ": " << r.error;
                }
                // Nothing of the old model goes unless the new one replaced it.
                if (!openedNew) {
                    for (Role role : kRoles)
                        if (Holds(before, oldTrio.bytes[role])) {
                            EXPECT_TRUE(Holds(after, oldTrio.bytes[role])) << what << ": old file " << role << " lost";
                        }
                }
                // A read that fails deletes nothing at all.
                if (!r.data) {
                    EXPECT_EQ(after.size(), before.size()) << what << ": " << r.error;
                    EXPECT_FALSE(r.error.empty());
                }
            }
    }
}

// The case a fault campaign found: the old data file aside and nothing in
// its place. Reading must bring it back, not delete it.
TEST_F(SaveRecovery, AnOldCopyWithoutItsFileComesBack)
{
    const ModelFileData old = korvane::testing::SmallModel();
    const Names n = NamesOf(stem, "");
    const Trio oldTrio = TrioOf(old);
    for (const bool allThreeAside : {false, true}) {
        QDir(dir.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(dir.path()));
        for (Role r : kRoles)
            Spit(allThreeAside || r == kData ? n.old[r] : n.target[r], oldTrio.bytes[r]);
        const ModelReadResult read = ReadModelFile(n.target[kData]);
        ASSERT_TRUE(read.data) << read.error;
        for (Role r : kRoles)
            EXPECT_EQ(Slurp(n.target[r]), oldTrio.bytes[r]) << allThreeAside << " " << r;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3) << allThreeAside;
    }
}

// A save stopped half-way in a folder that cannot be written: nothing can be
// finished there, so the model is read from the copies where they lie, and
// the user is told so; where no whole model is left, the message names what
// the save left.
TEST(SaveRecoveryReadOnly, CopiesInAFolderThatCannotBeWrittenAreReadWhereTheyLie)
{
    QTemporaryDir dir;
    const std::string stem = QDir(dir.path()).filePath("m").toStdString();
    const ModelFileData old = korvane::testing::SmallModel();
    const Names n = NamesOf(stem, "");
    const Trio oldTrio = TrioOf(old);
    Spit(n.old[kData], oldTrio.bytes[kData]);
    Spit(n.target[kSettings], oldTrio.bytes[kSettings]);
    Spit(n.target[kTitle], oldTrio.bytes[kTitle]);
    const auto before = Contents(dir.path());
    {
        korvane::testing::ReadOnlyFolder readOnly(dir.path());
        if (!readOnly.Active())
            GTEST_SKIP() << "cannot make a folder read-only here";
        const ModelReadResult r = ReadModelFile(n.target[kData]);
        ASSERT_TRUE(r.data) << r.error;
        EXPECT_EQ(r.data->title, old.title);
        EXPECT_NE(r.note.find("m.KVF.kvold"), std::string::npos) << r.note;
        EXPECT_EQ(r.note.find('\n'), std::string::npos);
        EXPECT_EQ(Contents(dir.path()), before);
    }
    // Without its settings anywhere, the old model is not whole.
    ASSERT_TRUE(QFile::remove(QString::fromStdString(n.target[kSettings])));
    {
        korvane::testing::ReadOnlyFolder readOnly(dir.path());
        const ModelReadResult r = ReadModelFile(n.target[kData]);
        EXPECT_FALSE(r.data);
        EXPECT_NE(r.error.find("m.KVF.kvold"), std::string::npos) << r.error;
    }
}

} // namespace
