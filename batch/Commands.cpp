#include "BatchCommand.h"
#include "Commands.h"

namespace korvane::batch {

const std::vector<BatchCommand>& BatchCommands()
{
    static const std::vector<BatchCommand> commands{
        {"info", "info MODEL                 summary of a model as JSON", RunInfo},
        {"setup", "setup MODEL --dump DIR     coefficient and source grids as raw float32", RunSetup},
        {"solve", "solve MODEL [--method cg|cg-high|gauss] [--error PERCENT] -o OUT.KVF\n"
                  "                             set up, solve and save the solved model", RunSolve},
        {"render", "render MODEL -o OUT.png [--view lines|map|both] [--scale color|mono|viridis] [--mono]\n"
                   "       [--log] [--filter 0..100] [--density 9|21|41] [--smoothing none|normal|high]\n"
                   "       [--side S] [--solve] [--data]\n"
                   "                             the drawing area as the window shows it", RunRender},
        {"print", "print MODEL -o OUT.pdf [--view lines|map|both] [--scale color|mono|viridis] [--mono]\n"
                  "      [--log] [--filter 0..100] [--density 9|21|41] [--smoothing none|normal|high] [--data]\n"
                  "                             the page Print gives, solving first when there is no field",
         RunPrint},
        {"measure", "measure MODEL [--mesh-width-mm W] [--depth-mm D] [--amperes-per-unit I0] [--point X,Y]...\n"
                    "        [--flux X1,Y1,X2,Y2]... [--force KIND:NUMBER]...\n"
                    "                             fields, flux, forces, energy and currents in SI, as JSON;\n"
                    "                             solving first when there is no field",
         RunMeasure},
    };
    return commands;
}

int RunBatch(QStringList args, QTextStream& out, QTextStream& err)
{
    if (args.isEmpty() || args[0] == "--help" || args[0] == "-h") {
        QTextStream& to = args.isEmpty() ? err : out;
        to << "usage: korvane_batch COMMAND ...\n";
        for (const BatchCommand& command : BatchCommands())
            to << "  " << command.usage << "\n";
        return args.isEmpty() ? kBadInput : 0;
    }
    const QString name = args.takeFirst();
    for (const BatchCommand& command : BatchCommands())
        if (name == QLatin1String(command.name))
            return command.run(args, out, err);
    return Refuse(err, "unknown command: " + name);
}

} // namespace korvane::batch
