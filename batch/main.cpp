// korvane_batch runs the engine's commands itself, linked with no more of Qt
// than its core: loading the GUI libraries would be most of the time of a
// solve. The picture commands need them, and fonts, so they go on in
// korvane_batch_pictures, which takes over this process with the command
// line as it came.
#include "BatchCommand.h"
#include "Commands.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#if defined(__GLIBC__) && __has_include(<sys/mman.h>)
#include <malloc.h>
#include <sys/mman.h>
#endif

namespace korvane::batch {
namespace {

char** commandLine = nullptr;

// A solve at the largest mesh size writes some 15 MB of fresh memory: the
// grids, the set-up's work, the solver's vectors, the model file's bytes.
// Page by page that is thousands of faults, which on some machines take
// longer than the solve itself. So the heap is grown in one piece that
// holds all of it, and the system is asked for large pages for it.
void GrowHeapInLargePages()
{
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE) && defined(M_TOP_PAD)
    constexpr std::size_t kLargePage = std::size_t{2} << 20;
    constexpr int kHeap = 32 << 20;
    // Blocks up to the largest grid come from the heap, not from mappings
    // of their own, and the heap is not given back between them.
    mallopt(M_MMAP_THRESHOLD, kHeap / 2);
    mallopt(M_TRIM_THRESHOLD, 2 * kHeap);
    mallopt(M_TOP_PAD, kHeap);
    void* probe = std::malloc(kLargePage / 2);
    if (!probe)
        return;
    const auto first = (reinterpret_cast<std::uintptr_t>(probe) + kLargePage - 1) & ~(kLargePage - 1);
    const auto top = reinterpret_cast<std::uintptr_t>(sbrk(0));
    if (top > first)
        (void)madvise(reinterpret_cast<void*>(first), top - first, MADV_HUGEPAGE);
    std::free(probe);
#endif
}

// The pictures program beside this one (a build), or where an installation
// keeps helper programs.
QString PicturesProgram()
{
    const QDir here(QCoreApplication::applicationDirPath());
    const QString name = QStringLiteral("korvane_batch_pictures");
    for (const QString& path : {here.filePath(name), here.filePath(QStringLiteral(KORVANE_LIBEXEC_FROM_PROGRAM) + name)})
        if (QFileInfo(path).isExecutable())
            return QDir::cleanPath(path);
    return here.filePath(name);
}

int ContinueInPicturesProgram(const QStringList&, QTextStream&, QTextStream& err)
{
    const QString program = PicturesProgram();
    const QByteArray path = QFile::encodeName(program);
    commandLine[0] = const_cast<char*>(path.constData());
    execv(path.constData(), commandLine);
    return Refuse(err, "cannot start " + program + " for the picture commands: " +
                           QString::fromLocal8Bit(std::strerror(errno)));
}

const std::vector<BatchCommand>& Commands()
{
    static const std::vector<BatchCommand> commands{
        {"info", kInfoUsage, RunInfo},
        {"setup", kSetupUsage, RunSetup},
        {"solve", kSolveUsage, RunSolve},
        {"render", kRenderUsage, ContinueInPicturesProgram},
        {"print", kPrintUsage, ContinueInPicturesProgram},
        {"measure", kMeasureUsage, RunMeasure},
    };
    return commands;
}

} // namespace
} // namespace korvane::batch

int main(int argc, char* argv[])
{
    korvane::batch::commandLine = argv;
    korvane::batch::GrowHeapInLargePages();
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return korvane::batch::RunBatch(korvane::batch::Commands(), QCoreApplication::arguments().mid(1), out, err);
}
