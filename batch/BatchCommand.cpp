#include "BatchCommand.h"

#include "documents/ModelDocument.h"
#include "documents/ModelFile.h"

namespace korvane::batch {

std::unique_ptr<QGuiApplication> MakeBatchApplication(int& argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}

namespace {
// Side used for a model whose settings do not name a usable one.
constexpr int kFallbackSide = 600;
} // namespace

int Refuse(QTextStream& err, const QString& message)
{
    // One line whatever the message quotes: an argument or a file name can
    // hold line breaks.
    err << "korvane_batch: " << QString::fromStdString(OneLine(message)) << Qt::endl;
    return kBadInput;
}

bool LoadModel(const QString& path, ModelState& state, std::string& error, QTextStream& err)
{
    InitialiseModelState(state, 50, kFallbackSide);
    const ReadModelResult read = OpenModelAtItsSide(path.toStdString(), state, kFallbackSide);
    if (!read.ok) {
        error = read.error;
        return false;
    }
    if (!read.note.empty())
        err << "korvane_batch: note: " << QString::fromStdString(read.note) << Qt::endl;
    return true;
}

} // namespace korvane::batch
