// What the tool writes is written whole or not at all: on a full disk every
// command says why, keeps the file that was there and leaves nothing cut off;
// and several tools saving one model at once leave a model that opens.

#include "QtFileBytes.h"
#include "batch/Commands.h"
#include "documents/ModelDocument.h"

#include "BatchCommandRun.h"
#include "FileSizeLimit.h"
#include "ModelFixtures.h"
#include "SmallFileSystem.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <vector>

using namespace korvane;
using korvane::testing::CommandRun;
using korvane::testing::RunCommand;

namespace {

using korvane::testing::Bytes;
using korvane::testing::WriteBytes;

// Every file below a folder with its bytes.
std::map<QString, QByteArray> Contents(const QString& folder)
{
    std::map<QString, QByteArray> files;
    QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden))
        files[name] = Bytes(dir.filePath(name));
    for (const QString& sub : dir.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
        for (const auto& [name, bytes] : Contents(dir.filePath(sub)))
            files[sub + QLatin1Char('/') + name] = bytes;
    return files;
}

// The outputs of each command, written over files that were there.
struct Output {
    const char* what;
    QStringList (*args)(const QString& model, const QString& folder);
    QStringList files; // relative to the folder
};

const std::vector<Output>& Outputs()
{
    static const std::vector<Output> outputs{
        {"render", [](const QString& m, const QString& f) { return QStringList{"render", m, "-o", f + "/p.png"}; },
         {"p.png"}},
        {"print", [](const QString& m, const QString& f) { return QStringList{"print", m, "-o", f + "/p.pdf"}; },
         {"p.pdf"}},
        {"setup --dump",
         [](const QString& m, const QString& f) { return QStringList{"setup", m, "--dump", f + "/grids"}; },
         {"grids/D.f32", "grids/E.f32", "grids/S.f32", "grids/src.f32", "grids/meta.json"}},
        {"solve", [](const QString& m, const QString& f) { return QStringList{"solve", m, "-o", f + "/s.KVF"}; },
         {"s.KVF", "s.FL2", "s.TLE"}},
    };
    return outputs;
}

int RunAll(const QStringList& args, QTextStream& out, QTextStream& err)
{
    const QString command = args.first();
    const QStringList rest = args.mid(1);
    if (command == "render")
        return batch::RunRender(rest, out, err);
    if (command == "print")
        return batch::RunPrint(rest, out, err);
    if (command == "setup")
        return batch::RunSetup(rest, out, err);
    return batch::RunSolve(rest, out, err);
}

class OutputFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(source.isValid());
        model = source.filePath("m.KVF");
        ModelState s = korvane::testing::RichModel();
        ASSERT_TRUE(WriteModel(model.toStdString(), s).written);
    }

    // Puts an older version of every output in place.
    void PlaceOldOutputs(const QString& folder, const Output& o)
    {
        for (const QString& file : o.files) {
            QDir().mkpath(QFileInfo(folder + "/" + file).path());
            WriteBytes(folder + "/" + file, "older " + file.toUtf8());
        }
    }

    QTemporaryDir source;
    QString model;
};

} // namespace

TEST_F(OutputFiles, AWriteThatRunsOutOfRoomSaysWhyAndKeepsTheOldFiles)
{
    for (const Output& o : Outputs()) {
        QTemporaryDir out;
        PlaceOldOutputs(out.path(), o);
        const auto before = Contents(out.path());
        CommandRun r;
        {
            korvane::testing::FileSizeLimit limit(1024);
            ASSERT_TRUE(limit.Active());
            r = RunCommand(RunAll, o.args(model, out.path()));
        }
        EXPECT_NE(r.status, 0) << o.what;
        EXPECT_TRUE(r.err.contains(QString::fromLocal8Bit(std::strerror(EFBIG)))) << o.what << ": " << r.err.toStdString();
        // Each file is the old one or a whole new one; a file that could not
        // be written is the old one.
        const auto after = Contents(out.path());
        EXPECT_EQ(after.size(), before.size()) << o.what;
        for (const auto& [name, bytes] : after)
            if (bytes.size() > 1024 || bytes == before.at(name))
                continue;
            else
                ADD_FAILURE() << o.what << ": " << name.toStdString() << " was cut to " << bytes.size() << " bytes";
    }
}

TEST_F(OutputFiles, AFullDiskSaysWhyAndKeepsTheOldFiles)
{
    QTemporaryDir out;
    korvane::testing::SmallFileSystem fs(out.path(), "size=256k");
    if (!fs.Mounted())
        GTEST_SKIP() << fs.Reason();
    for (const Output& o : Outputs())
        for (const off_t spare : {0, 8192}) {
            PlaceOldOutputs(out.path(), o);
            const auto before = Contents(out.path());
            ASSERT_TRUE(fs.FillLeaving(spare));
            const CommandRun r = RunCommand(RunAll, o.args(model, out.path()));
            EXPECT_NE(r.status, 0) << o.what << ", " << spare;
            EXPECT_TRUE(r.err.contains(QString::fromLocal8Bit(std::strerror(ENOSPC))))
                << o.what << ", " << spare << ": " << r.err.toStdString();
            auto after = Contents(out.path());
            after.erase(QStringLiteral("filler"));
            auto expected = before;
            expected.erase(QStringLiteral("filler"));
            EXPECT_EQ(after.size(), expected.size()) << o.what << ", " << spare;
            for (const auto& [name, bytes] : after)
                EXPECT_EQ(bytes.left(6), QByteArray("older ")) << o.what << ", " << spare << ": " << name.toStdString();
            ASSERT_TRUE(fs.RemoveFiller());
        }
}

// Several tools solving into one model at once, as a script run twice in
// parallel does: every round leaves a model that opens.
TEST_F(OutputFiles, SolvesIntoOneModelAtOnceLeaveAModelThatOpens)
{
    QTemporaryDir out;
    const QString target = out.filePath("m.KVF");
    for (const int tools : {2, 3})
        for (int round = 0; round < 6; ++round) {
            std::vector<std::unique_ptr<QProcess>> runs;
            for (int n = 0; n < tools; ++n) {
                runs.push_back(std::make_unique<QProcess>());
                runs.back()->start(QStringLiteral(KORVANE_BATCH), {"solve", model, "-o", target});
            }
            for (auto& run : runs) {
                ASSERT_TRUE(run->waitForFinished(60000));
                EXPECT_EQ(run->exitCode(), 0) << run->readAllStandardError().toStdString();
            }
            const ModelReadResult r = ReadModelFile(target.toStdString());
            EXPECT_TRUE(r.data) << tools << " tools, round " << round << ": " << r.error;
            EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);
        }
}
