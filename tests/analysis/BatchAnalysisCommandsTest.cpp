/*
 * Runs the batch setup and solve commands in-process through RunCommand on a model that SaveModel
 * writes into a temporary directory, then checks what they leave behind. The setup dump must match
 * a SetUpMesh run done here on the same file. Each solve must write a model that reopens with its
 * field shown and print a one-line JSON report. Every malformed argument list must end with status
 * 2 and one error line. A last test runs the built executable under a shell memory limit, where
 * the gauss method must report the shortage and exit with status 2.
 */
#include "analysis/MeshSetup.h"
#include "batch/Commands.h"
#include "documents/ModelDocument.h"

#include "BatchCommandRun.h"
#include "Sanitizers.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>

namespace korvane {
namespace {

using testing::CommandRun;
using testing::RunCommand;

// A coil and a wire saved from a window whose drawing side was 510 pixels,
// 10 pixels per cell at 50 × 50.
QString SaveModel(const QTemporaryDir& dir)
{
    ModelState s;
    // N = 50 on a 510-pixel side gives 510 / (50 + 1) = 10 pixels per cell, which the wire
    // position below depends on.
    InitialiseModelState(s, 50, 510);
    const float coil[10] = {105, 105, 305, 105, 305, 305, 105, 305, 100, 5};
    const float wire[3] = {255, 255, 2};
    EXPECT_TRUE(AppendRecord(s.tables, ObjectKind::Coil, coil));
    EXPECT_TRUE(AppendRecord(s.tables, ObjectKind::Wire, wire));
    s.externalField = {20, 1, 0};
    // The solve test expects selection.selected to be 0 after solving, so this nonzero selection
    // shows the command clears it.
    s.selection = {1, static_cast<int>(ObjectKind::Coil), 0, 1};
    const QString path = dir.filePath("coil.KVF");
    // EXPECT_TRUE is used because ASSERT_* cannot return from a function that returns a value; a
    // failed write surfaces when the command cannot read the file.
    EXPECT_TRUE(WriteModel(path.toStdString(), s).written);
    return path;
}

// Decodes the file as little-endian 32-bit floats, whatever the host byte order. A trailing
// partial word is dropped. An unreadable file gives an empty vector, which then fails the callers'
// size checks.
std::vector<float> ReadFloats(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    std::vector<float> values(bytes.size() / 4);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + 4 * i;
        // p[3] is widened to uint32 before the shift so the top byte is not shifted into an int's
        // sign bit.
        const std::uint32_t bits = p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24);
        // memcpy turns the assembled bits into a float without breaking aliasing rules.
        std::memcpy(&values[i], &bits, 4);
    }
    return values;
}

TEST(BatchSetup, DumpsTheGridsOfTheSavedDrawingSide)
{
    QTemporaryDir dir;
    const QString model = SaveModel(dir);
    // The nested dump/grids directory does not exist yet, so the command has to create it.
    const QString dump = dir.filePath("dump/grids");
    const CommandRun r = RunCommand(batch::RunSetup, {model, "--dump", dump});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();

    // The expected grids are rebuilt from the saved file with the same 510-pixel side the command
    // must use.
    ModelState expected;
    InitialiseModelState(expected, 50, 510);
    ASSERT_TRUE(ReadModel(model.toStdString(), expected).ok);
    ComputeGeometryForSide(expected.geometry, 510);
    SetUpMesh(expected.tables, expected.geometry, expected.externalField, expected.grids);

    for (const auto& [name, grid] : {std::pair<const char*, const Grid*>{"D.f32", &expected.grids.diagonal},
                                     {"E.f32", &expected.grids.east},
                                     {"S.f32", &expected.grids.south},
                                     {"src.f32", &expected.grids.source}}) {
        const std::vector<float> values = ReadFloats(QDir(dump).filePath(name));
        // 3600 = W² with W = 60 for N = 50, the width meta.json reports below.
        ASSERT_EQ(values.size(), 3600u) << name;
        EXPECT_TRUE(std::equal(values.begin(), values.end(), grid->begin())) << name;
    }
    // The wire at pixel (255, 255) is in cell (25, 25) only with 10 pixels a cell.
    EXPECT_EQ(ReadFloats(QDir(dump).filePath("src.f32"))[30 * 60 + 30], 8.0f);

    QFile meta(QDir(dump).filePath("meta.json"));
    ASSERT_TRUE(meta.open(QIODevice::ReadOnly));
    const QJsonObject j = QJsonDocument::fromJson(meta.readAll()).object();
    EXPECT_EQ(j["N"].toInt(), 50);
    EXPECT_EQ(j["W"].toInt(), 60);
    EXPECT_EQ(j["drawingSide"].toInt(), 510);
}

TEST(BatchSolve, WritesTheSolvedModelWithItsFieldShown)
{
    QTemporaryDir dir;
    const QString model = SaveModel(dir);
    std::vector<std::vector<float>> solutions;
    for (const char* method : {"cg", "cg-high", "gauss"}) {
        const QString out = dir.filePath(QString("solved-%1.KVF").arg(method));
        const CommandRun r = RunCommand(batch::RunSolve, {model, "--method", method, "--error", "0.5", "-o", out});
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        // Stdout must be exactly one newline-terminated line, the JSON report.
        ASSERT_EQ(r.out.count('\n'), 1);
        const QJsonObject j = QJsonDocument::fromJson(r.out.toUtf8()).object();
        EXPECT_EQ(j["end"].toString(), "converged") << method;
        EXPECT_GT(j["iterations"].toInt(), 0) << method;
        EXPECT_TRUE(j["seconds"].isDouble()) << method;

        ModelState solved;
        InitialiseModelState(solved, 50, 510);
        ASSERT_TRUE(ReadModel(out.toStdString(), solved).ok);
        EXPECT_TRUE(FieldShown(solved)) << method;
        EXPECT_EQ(solved.selection.selected, 0) << method;
        EXPECT_EQ(solved.tables[ObjectKind::Coil].count, 10);
        solutions.push_back(solved.grids.solution);
    }
    // The gauss solution is the reference. A zero peak would make the tolerance zero and demand
    // exact equality, so it is asserted positive first.
    float peak = 0;
    for (float v : solutions[2])
        peak = std::max(peak, std::fabs(v));
    ASSERT_GT(peak, 0.0f);
    for (int m = 0; m < 2; ++m)
        for (std::size_t i = 0; i < solutions[2].size(); ++i)
            ASSERT_NEAR(solutions[m][i], solutions[2][i], 0.01f * peak) << m << " at " << i;
}

TEST(BatchSolve, BadInputGivesOneLineAndStatusTwo)
{
    QTemporaryDir dir;
    const QString model = SaveModel(dir);
    const QString out = dir.filePath("out.KVF");
    // The cases are an unknown method, an error of 0, 12 or non-numeric, no -o, -o without a
    // value, a missing input, a non-KVF output and an unknown option.
    for (const QStringList& args : std::vector<QStringList>{
             {model, "--method", "lu", "-o", out},
             {model, "--error", "0", "-o", out},
             {model, "--error", "12", "-o", out},
             {model, "--error", "x", "-o", out},
             {model},
             {model, "-o"},
             {dir.filePath("missing.KVF"), "-o", out},
             {model, "-o", dir.filePath("out.txt")},
             {model, "--verbose", "-o", out},
         }) {
        const CommandRun r = RunCommand(batch::RunSolve, args);
        EXPECT_EQ(r.status, 2) << args.join(' ').toStdString();
        EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
    // None of the failed runs may have created the output file.
    EXPECT_FALSE(QFile::exists(out));
    // Setup fails without --dump, with --dump lacking a value, and on a missing input.
    for (const QStringList& args : std::vector<QStringList>{{model}, {model, "--dump"}, {"missing.KVF", "--dump", dir.path()}}) {
        const CommandRun r = RunCommand(batch::RunSetup, args);
        EXPECT_EQ(r.status, 2) << args.join(' ').toStdString();
        EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
    }
}

} // namespace
} // namespace korvane

namespace korvane {
namespace {

// The elimination's band at N = 300 takes about 184 million bytes; under a
// smaller address-space limit the tool says so instead of ending on an
// allocation failure.
TEST(BatchSolve, EliminationWithoutRoomForItsBandSaysSo)
{
    if (korvane::testing::kAddressSanitizer)
        GTEST_SKIP() << "the address sanitizer reserves more address space than the limit allows";
    QTemporaryDir dir;
    ModelState s;
    InitialiseModelState(s, 300, 903);
    const float wire[3] = {450, 450, 2};
    ASSERT_TRUE(AppendRecord(s.tables, ObjectKind::Wire, wire));
    const QString model = dir.filePath("big.KVF");
    ASSERT_TRUE(WriteModel(model.toStdString(), s).written);

    QProcess shell;
    // $0, $1 and $2 are the arguments after the -c script. exec replaces the shell with the tool,
    // so the exit code read is the tool's. ulimit -v counts KiB, so 150000 allows about 154
    // million bytes, below the band's 184 million.
    shell.start(QStringLiteral("/bin/sh"),
                {QStringLiteral("-c"), QStringLiteral("ulimit -v 150000; exec \"$0\" solve \"$1\" --method gauss -o \"$2\""),
                 QStringLiteral(KORVANE_BATCH), model, dir.filePath("out.KVF")});
    // Allows up to 60 seconds before the run counts as hung.
    ASSERT_TRUE(shell.waitForFinished(60000));
    const QString err = QString::fromUtf8(shell.readAllStandardError());
    EXPECT_EQ(shell.exitCode(), 2) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("not enough memory for the gauss method"))) << err.toStdString();
    // A refused solve must not leave an output file.
    EXPECT_FALSE(QFile::exists(dir.filePath("out.KVF")));
}

} // namespace
} // namespace korvane
