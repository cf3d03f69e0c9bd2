// Saves of one model from several threads at once: each save is whole on
// its own, so the model that is left opens, and is one of those saved.

#include "documents/ModelDocument.h"

#include "FileBytes.h"
#include "ModelFixtures.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <barrier>
#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace korvane;

namespace {

// The model saved by writer `n`: its own title and a wire count of its own,
// so that a file of one writer never fits another's.
ModelFileData Version(int n)
{
    ModelFileData d = korvane::testing::SmallModel();
    d.title = "writer " + std::to_string(n);
    for (int i = 0; i < n; ++i) {
        const float wire[3] = {100.0f + 10 * i, 100, 1};
        EXPECT_TRUE(AppendRecord(d.tables, ObjectKind::Wire, wire));
    }
    return d;
}

} // namespace

TEST(ConcurrentSaves, TwoAndThreeSavesAtOnceLeaveAModelThatOpens)
{
    QTemporaryDir dir;
    const std::string M = QDir(dir.path()).filePath("m.KVF").toStdString();
    for (const int writers : {2, 3}) {
        std::vector<ModelFileData> versions;
        std::set<std::string> titles;
        for (int n = 0; n < writers; ++n) {
            versions.push_back(Version(n));
            titles.insert(versions.back().title);
        }
        for (int round = 0; round < 20; ++round) {
            const std::string what = std::to_string(writers) + " writers, round " + std::to_string(round);
            std::barrier start(writers);
            std::atomic<int> written{0};
            std::vector<std::string> errors(static_cast<std::size_t>(writers));
            std::vector<std::thread> threads;
            for (int n = 0; n < writers; ++n)
                threads.emplace_back([&, n] {
                    start.arrive_and_wait();
                    const ModelWriteResult w = WriteModelFile(M, versions[static_cast<std::size_t>(n)]);
                    if (w.written)
                        ++written;
                    else
                        errors[static_cast<std::size_t>(n)] = w.error;
                });
            for (std::thread& t : threads)
                t.join();
            for (const std::string& e : errors)
                EXPECT_TRUE(e.empty()) << what << ": " << e;
            const ModelReadResult r = ReadModelFile(M);
            ASSERT_TRUE(r.data) << what << ": " << r.error;
            EXPECT_EQ(titles.count(r.data->title), 1u) << what;
            const auto& saved = versions[static_cast<std::size_t>(r.data->tables[ObjectKind::Wire].count / 3 - 1)];
            EXPECT_EQ(r.data->title, saved.title) << what << ": a mix of two saves";
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3)
                << what << ": " << QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).join(' ').toStdString();
        }
    }
}

// A reader while saves go on sees one whole model every time, and never
// makes a save fail by clearing up what the save is still writing.
TEST(ConcurrentSaves, OpeningDuringSavesNeitherFailsNorSpoilsThem)
{
    QTemporaryDir dir;
    const std::string M = QDir(dir.path()).filePath("m.KVF").toStdString();
    ASSERT_TRUE(WriteModelFile(M, Version(0)).written);
    std::atomic<bool> saving{true};
    std::vector<std::string> saveErrors;
    std::thread saver([&] {
        for (int round = 0; round < 40; ++round) {
            const ModelWriteResult w = WriteModelFile(M, Version(1 + round % 2));
            if (!w.written)
                saveErrors.push_back(w.error);
        }
        saving = false;
    });
    int reads = 0;
    std::vector<std::string> readErrors;
    while (saving) {
        const ModelReadResult r = ReadModelFile(M);
        ++reads;
        if (!r.data)
            readErrors.push_back(r.error);
        else if (r.data->title != "writer " + std::to_string(r.data->tables[ObjectKind::Wire].count / 3 - 1))
            readErrors.push_back("a mix: " + r.data->title);
    }
    saver.join();
    EXPECT_TRUE(saveErrors.empty()) << saveErrors.size() << " saves failed, first: " << saveErrors.front();
    EXPECT_TRUE(readErrors.empty()) << readErrors.size() << " of " << reads << " reads failed, first: "
                                    << readErrors.front();
}

// A save that holds the model longer than the wait: the second one says so
// in the words users see, and changes nothing. A lock file that a killed
// program left holds nothing and is taken over.
TEST(ConcurrentSaves, AModelHeldByAnotherSaveIsSaidToBeBeingSaved)
{
    QTemporaryDir dir;
    const std::string M = QDir(dir.path()).filePath("m.KVF").toStdString();
    ASSERT_TRUE(WriteModelFile(M, Version(0)).written);
    const auto before = korvane::testing::TrioOnDisk(QDir(dir.path()).filePath("m").toStdString());
    SaveSteps steps;
    steps.lockWait = std::chrono::milliseconds(200);
    {
        ModelLock held(M);
        std::string reason;
        ASSERT_EQ(held.Take(std::chrono::milliseconds(0), reason), ModelLock::Outcome::Taken) << reason;
        const ModelWriteResult w = WriteModelFile(M, Version(1), steps);
        EXPECT_FALSE(w.written);
        EXPECT_EQ(w.error, kModelBusy);
        const ModelReadResult r = ReadModelFile(M, steps);
        EXPECT_FALSE(r.data);
        EXPECT_EQ(r.error, kModelBusy);
        EXPECT_TRUE(korvane::testing::TrioOnDisk(QDir(dir.path()).filePath("m").toStdString()) == before);
    }
    // What a killed holder leaves: the file, with no one holding it.
    korvane::testing::Spit(M + ".kvlock", "");
    ASSERT_TRUE(WriteModelFile(M, Version(1), steps).written);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);
}
