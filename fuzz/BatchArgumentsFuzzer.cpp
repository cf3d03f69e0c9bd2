// korvane_batch's command line: the input is the arguments, separated by NUL
// bytes, run in a scratch folder that holds two valid models (m.KVF, small;
// r.KVF, every kind on an 80 mesh). Bad input must end in status 2 with one
// line on stderr, never a crash.

#include "FuzzSupport.h"

#include "../tests/support/ModelFixtures.h"
#include "batch/BatchCommand.h"
#include "documents/ModelDocument.h"

#include <QDir>

using namespace korvane;
using namespace korvane::fuzz;

namespace {

// Larger pictures are valid but only cost time.
constexpr int kLargestSideTried = 512;

void WriteModels()
{
    static const ModelFileData small = korvane::testing::SmallModel();
    static const ModelFileData rich = CaptureModel(korvane::testing::RichModel());
    if (!WriteModelFile("m.KVF", small).written || !WriteModelFile("r.KVF", rich).written)
        std::abort();
}

// Everything the command wrote goes, and the models are as they were: a
// command may have solved into them.
void ResetFolder()
{
    QDir folder(QDir::currentPath());
    for (const QFileInfo& entry : folder.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (entry.isDir() && !entry.isSymLink())
            QDir(entry.filePath()).removeRecursively();
        else
            QFile::remove(entry.filePath());
    }
    WriteModels();
}

// Arguments that would reach outside the scratch folder, or draw needlessly
// large pictures, are not tried.
bool Tried(const QStringList& args)
{
    for (int i = 0; i < args.size(); ++i) {
        if (args[i].contains('/') || args[i].startsWith(".."))
            return false;
        if (args[i] == "--side" && i + 1 < args.size()) {
            bool ok = false;
            const int side = args[i + 1].toInt(&ok);
            if (ok && side > kLargestSideTried && side <= 4096)
                return false;
        }
    }
    return true;
}

// The commands run inside the scratch folder, and libFuzzer outside it, so
// that relative corpus paths on its command line keep their meaning.
class InScratchFolder {
public:
    InScratchFolder() : before_(QDir::currentPath())
    {
        if (!QDir::setCurrent(QString::fromStdString(ScratchFolder())))
            std::abort();
    }
    ~InScratchFolder() { QDir::setCurrent(before_); }

private:
    QString before_;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // As the tool runs: pictures and pages need the GUI application.
    static const auto app = batch::MakeBatchApplication(*argc, *argv);
    InScratchFolder scratch;
    WriteModels();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    QStringList args;
    const char* text = reinterpret_cast<const char*>(bytes);
    std::size_t start = 0;
    for (std::size_t i = 0; i <= size; ++i)
        if (i == size || bytes[i] == 0) {
            if (i > start || i < size)
                args << QString::fromUtf8(text + start, static_cast<qsizetype>(i - start));
            start = i + 1;
        }
    if (!Tried(args))
        return -1;
    InScratchFolder scratch;

    QString out, err;
    int status = 0;
    {
        QTextStream outStream(&out), errStream(&err);
        status = batch::RunBatch(args, outStream, errStream);
    }
    KORVANE_FUZZ_REQUIRE(status == 0 || status == batch::kBadInput);
    if (status == batch::kBadInput && !args.isEmpty()) {
        KORVANE_FUZZ_REQUIRE(err.count('\n') == 1 && err.endsWith('\n'));
        KORVANE_FUZZ_REQUIRE(out.isEmpty());
    }
    ResetFolder();
    return 0;
}
