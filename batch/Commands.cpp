#include "BatchCommand.h"
#include "Commands.h"

namespace korvane::batch {

const std::vector<BatchCommand>& BatchCommands()
{
    static const std::vector<BatchCommand> commands{
        {"info", "info MODEL                 summary of a model as JSON", RunInfo},
    };
    return commands;
}

} // namespace korvane::batch
