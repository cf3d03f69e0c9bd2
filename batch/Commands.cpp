#include "BatchCommand.h"
#include "Commands.h"

namespace korvane::batch {

const std::vector<BatchCommand>& BatchCommands()
{
    static const std::vector<BatchCommand> commands{
        {"info", "info MODEL                 summary of a model as JSON", RunInfo},
        {"render", "render MODEL -o OUT.png [--view lines|map|both] [--mono] [--log] [--filter 0..100]\n"
                   "       [--density 9|21|41] [--smoothing none|normal|high] [--side S] [--solve]\n"
                   "                             the drawing area as the window shows it", RunRender},
    };
    return commands;
}

} // namespace korvane::batch
