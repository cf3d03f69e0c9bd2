#include "BatchCommand.h"

#include <QGuiApplication>

int main(int argc, char* argv[])
{
    // Pictures and pages need fonts, which need a GUI application; a tool run
    // from scripts must not need a display for it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return korvane::batch::RunBatch(QCoreApplication::arguments().mid(1), out, err);
}
