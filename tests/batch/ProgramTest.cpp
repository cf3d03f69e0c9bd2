// The korvane_batch program as a script runs it: the engine's commands in
// its own process, the picture commands handed over to the pictures
// program, with the command line, the output and the status as they were.
#include "batch/Commands.h"
#include "documents/ModelDocument.h"

#include "BatchCommandRun.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace korvane;
using korvane::testing::CommandRun;
using korvane::testing::RunCommand;

namespace {

struct ProgramRun {
    int status = -1;
    QByteArray out, err;
};

ProgramRun RunProgram(const QStringList& args)
{
    // Qt's GUI start-up warns on stderr where the session has no runtime
    // folder; a desktop always has one.
    static const QTemporaryDir runtime;
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(KORVANE_BATCH), args);
    ProgramRun r;
    if (!program.waitForFinished(120000) || program.exitStatus() != QProcess::NormalExit)
        return r;
    r.status = program.exitCode();
    r.out = program.readAllStandardOutput();
    r.err = program.readAllStandardError();
    return r;
}

// A wire and an iron square on a 50 × 50 mesh, saved from a side of 510
// pixels, in a folder whose name is not plain ASCII.
class BatchProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Feld ü")));
        folder = dir.filePath(QStringLiteral("Feld ü"));
        ModelState s;
        InitialiseModelState(s, 50, 510);
        const float wire[3] = {205, 255, 5};
        const float iron[10] = {300, 200, 400, 200, 400, 300, 300, 300, 500, 0};
        ASSERT_TRUE(AppendRecord(s.tables, ObjectKind::Wire, wire));
        ASSERT_TRUE(AppendRecord(s.tables, ObjectKind::RectDomain, iron));
        model = folder + QStringLiteral("/wire.KVF");
        ASSERT_TRUE(WriteModel(model.toStdString(), s).written);
    }

    QTemporaryDir dir;
    QString folder;
    QString model;
};

// The picture commands give what they give in a process of their own:
// the same picture, a page, and their refusals on one line with status 2.
TEST_F(BatchProgram, PictureCommandsAreHandedOverWhole)
{
    const QString byProgram = folder + QStringLiteral("/program.png");
    const ProgramRun render = RunProgram({"render", model, "--solve", "-o", byProgram, "--view", "both"});
    ASSERT_EQ(render.status, 0) << render.err.toStdString();
    const QString inProcess = folder + QStringLiteral("/in-process.png");
    const CommandRun expected = RunCommand(batch::RunRender, {model, "--solve", "-o", inProcess, "--view", "both"});
    ASSERT_EQ(expected.status, 0) << expected.err.toStdString();
    const QImage picture(byProgram);
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(picture == QImage(inProcess));

    const QString page = folder + QStringLiteral("/page.pdf");
    const ProgramRun print = RunProgram({"print", model, "-o", page});
    ASSERT_EQ(print.status, 0) << print.err.toStdString();
    QFile pdf(page);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");

    for (const QStringList& bad : {QStringList{"render", model}, QStringList{"print", model, "-o", page, "--view"}}) {
        const ProgramRun refused = RunProgram(bad);
        EXPECT_EQ(refused.status, 2) << bad.join(' ').toStdString();
        EXPECT_EQ(refused.err.count('\n'), 1) << refused.err.toStdString();
        EXPECT_TRUE(refused.err.startsWith("korvane_batch: ")) << refused.err.toStdString();
        EXPECT_TRUE(refused.out.isEmpty());
    }
}

// The engine's commands and the usage need nothing of the pictures program.
TEST_F(BatchProgram, EngineCommandsAndTheUsageRunInTheProgramItself)
{
    const QString solved = folder + QStringLiteral("/solved.KVF");
    const ProgramRun solve = RunProgram({"solve", model, "-o", solved});
    ASSERT_EQ(solve.status, 0) << solve.err.toStdString();
    EXPECT_TRUE(solve.out.contains("\"end\":\"converged\"")) << solve.out.toStdString();
    EXPECT_TRUE(QFile::exists(solved));

    const ProgramRun usage = RunProgram({"--help"});
    EXPECT_EQ(usage.status, 0);
    for (const char* text : {batch::kInfoUsage, batch::kSetupUsage, batch::kSolveUsage, batch::kRenderUsage,
                             batch::kPrintUsage})
        EXPECT_TRUE(usage.out.contains(text)) << text;
}

} // namespace
