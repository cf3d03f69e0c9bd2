/*
 * Holds the dispatcher that every command goes through, the one-line refusal they all use, and the
 * model loader they start from.
 */
#include "BatchCommand.h"

#include "documents/ModelDocument.h"
#include "documents/ModelFile.h"

namespace korvane::batch {

int RunBatch(const std::vector<BatchCommand>& commands, QStringList args, QTextStream& out, QTextStream& err)
{
    // No arguments is an error, so the usage goes to err with kBadInput. --help or -h is a
    // request, so the usage goes to out with status 0.
    if (args.isEmpty() || args[0] == "--help" || args[0] == "-h") {
        QTextStream& to = args.isEmpty() ? err : out;
        to << "usage: korvane_batch COMMAND ...\n";
        for (const BatchCommand& command : commands)
            to << "  " << command.usage << "\n";
        return args.isEmpty() ? kBadInput : 0;
    }
    // The command name is removed, so the command sees only what follows it. Names compare
    // case-sensitively, and the first match in the list wins.
    const QString name = args.takeFirst();
    for (const BatchCommand& command : commands)
        if (name == QLatin1String(command.name))
            return command.run(args, out, err);
    return Refuse(err, "unknown command: " + name);
}

int Refuse(QTextStream& err, const QString& message)
{
    // One line whatever the message quotes: an argument or a file name can
    // hold line breaks.
    err << "korvane_batch: " << QString::fromStdString(OneLine(message)) << Qt::endl;
    return kBadInput;
}

bool LoadModel(const QString& path, ModelState& state, std::string& error, QTextStream& err)
{
    // The state is initialised before opening, so it is in a known state even when the open fails.
    InitialiseModelState(state, 50, kSideWhenNoneSaved);
    const ReadModelResult read = OpenModelAtItsSide(path.toStdString(), state, kSideWhenNoneSaved);
    if (!read.ok) {
        error = read.error;
        return false;
    }
    // A note does not fail the load, and it carries the same prefix as Refuse.
    if (!read.note.empty())
        err << "korvane_batch: note: " << QString::fromStdString(read.note) << Qt::endl;
    return true;
}

} // namespace korvane::batch
