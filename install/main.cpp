// Install: shows the licence agreement and starts setup.exe from its own
// folder once the agreement is accepted.
#include "install/InstallWindow.h"
#include "install/SetupLauncher.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Install"));
    QApplication::setApplicationDisplayName(QLatin1String(korvane::kInstallTitle));

    korvane::InstallWindow window(korvane::InstallProgramFolder());
    window.show();
    return app.exec();
}
