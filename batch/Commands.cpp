/*
 * Lists the six commands with their names, usage lines and runners, in the order the help text
 * prints them, and gives the default RunBatch over that list.
 */
#include "BatchCommand.h"
#include "Commands.h"

namespace korvane::batch {

const std::vector<BatchCommand>& BatchCommands()
{
    static const std::vector<BatchCommand> commands{
        {"info", kInfoUsage, RunInfo},       {"setup", kSetupUsage, RunSetup}, {"solve", kSolveUsage, RunSolve},
        {"render", kRenderUsage, RunRender}, {"print", kPrintUsage, RunPrint}, {"measure", kMeasureUsage, RunMeasure},
    };
    return commands;
}

int RunBatch(QStringList args, QTextStream& out, QTextStream& err)
{
    return RunBatch(BatchCommands(), std::move(args), out, err);
}

} // namespace korvane::batch
