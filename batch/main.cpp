#include "BatchCommand.h"

#include <QGuiApplication>

#include <cstdio>

using namespace korvane::batch;

int main(int argc, char* argv[])
{
    // Pictures and pages need fonts, which need a GUI application; a tool run
    // from scripts must not need a display for it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = QCoreApplication::arguments().mid(1);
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
