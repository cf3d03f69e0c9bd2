/*
 * Checks the batch info command end to end: each test builds a model in memory, saves it with
 * WriteModel into a temporary folder, runs RunInfo on the path through RunCommand and inspects the
 * captured status, stdout and stderr. A readable model must come back as a JSON object on stdout
 * with status 0. Missing, empty or extension-less paths, and files holding values the model checks
 * reject, must give status 2, an empty stdout and a single stderr line that names the reason.
 */
#include "batch/Commands.h"
#include "documents/ModelDocument.h"

#include "BatchCommandRun.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

using namespace korvane;

using korvane::testing::CommandRun;

namespace {
// Runs RunInfo with the path as its only argument and returns the captured status, stdout and
// stderr.
CommandRun Info(const QString& path)
{
    return korvane::testing::RunCommand(batch::RunInfo, {path});
}
} // namespace

TEST(BatchInfo, SummarisesAModel)
{
    QTemporaryDir dir;
    ModelState s;
    InitialiseModelState(s, 100, 720);
    // A wire record is three floats; the test later reads the third one back as values[2] of the
    // wire table's first object.
    const float wire[3] = {300, 200, 4};
    ASSERT_TRUE(AppendRecord(s.tables, ObjectKind::Wire, wire));
    // A rectangular domain is ten floats: four corner pairs followed by two more values.
    const float gap[10] = {10, 10, 90, 10, 90, 50, 10, 50, 0, 0};
    ASSERT_TRUE(AppendRecord(s.tables, ObjectKind::RectDomain, gap));
    // The test reads horizontalIndex back as 1, which is the third braced value here.
    s.externalField = {25, 0, 1};
    s.document.title = "Two wires";
    const QString path = dir.filePath("w.KVF");
    ASSERT_TRUE(WriteModel(path.toStdString(), s).written);

    const CommandRun r = Info(path);
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // If stdout is not JSON this yields an empty object, so the checks below fail instead of
    // crashing.
    const QJsonObject j = QJsonDocument::fromJson(r.out.toUtf8()).object();
    EXPECT_EQ(j["N"].toInt(), 100);
    EXPECT_EQ(j["W"].toInt(), 120);
    EXPECT_EQ(j["drawingSide"].toInt(), 720);
    EXPECT_EQ(j["title"].toString(), "Two wires");
    EXPECT_EQ(j["externalField"].toObject()["horizontalIndex"].toInt(), 1);
    const QJsonArray tables = j["tables"].toArray();
    // Asserted rather than expected so that indexing tables[5] below stays in range.
    ASSERT_EQ(tables.size(), 6);
    EXPECT_EQ(tables[0].toObject()["kind"].toString(), "RectDomain");
    EXPECT_EQ(tables[0].toObject()["objects"].toArray()[0].toObject()["name"].toString(), "Air gap");
    const QJsonObject wires = tables[5].toObject();
    EXPECT_EQ(wires["kind"].toString(), "Wire");
    EXPECT_EQ(wires["objects"].toArray()[0].toObject()["values"].toArray()[2].toDouble(), 4.0);
}

TEST(BatchInfo, UnreadableInputGivesOneLineAndStatusTwo)
{
    QTemporaryDir dir;
    std::ofstream(dir.filePath("junk.FL2").toStdString()) << "not a settings file";
    // An empty model file, so that reading fails on a file that exists.
    std::ofstream(dir.filePath("junk.KVF").toStdString()) << "";
    // Covers three kinds of failure: a file that does not exist, an empty file and a path with no
    // extension.
    for (const QString& path : {dir.filePath("missing.KVF"), dir.filePath("junk.KVF"), QString("no-extension")}) {
        const CommandRun r = Info(path);
        EXPECT_EQ(r.status, 2) << path.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        // Exactly one newline means the refusal is a single line.
        EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
    }
}

// Files no window could have written are refused with the reason, so a
// teacher scripting over a folder of models sees which one is damaged.
TEST(BatchInfo, CraftedFilesAreRefusedWithTheirReason)
{
    QTemporaryDir dir;
    struct Case {
        const char* what;
        // Changes a freshly initialised model before it is saved.
        std::function<void(ModelState&)> change;
        const char* reason;
    };
    const Case cases[] = {
        {"field list item 3", [](ModelState& s) { s.externalField.verticalIndex = 3; }, "external field"},
        {"a coil corner at -1e30",
         [](ModelState& s) {
             // A coil whose first corner has x at -1e30; the error must name the object as Coil 1.
             const float coil[10] = {-1e30f, 100, 200, 100, 200, 150, 100, 150, 1, 5};
             (void)AppendRecord(s.tables, ObjectKind::Coil, coil);
         },
         "Coil 1"},
        {"permeability 1001",
         [](ModelState& s) {
             const float rect[10] = {100, 100, 200, 100, 200, 150, 100, 150, 1001, 0};
             (void)AppendRecord(s.tables, ObjectKind::RectDomain, rect);
         },
         "permeability 1001"},
    };
    for (const Case& c : cases) {
        // A new model for each case, so one case's change never carries into the next; all cases
        // overwrite the same file.
        ModelState s;
        InitialiseModelState(s, 50, 600);
        c.change(s);
        const QString path = dir.filePath("crafted.KVF");
        ASSERT_TRUE(WriteModel(path.toStdString(), s).written);
        const CommandRun r = Info(path);
        EXPECT_EQ(r.status, 2) << c.what;
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.reason))) << c.what << ": " << r.err.toStdString();
    }
}
