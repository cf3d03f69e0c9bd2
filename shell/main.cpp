#include "MainWindow.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // The desktop knows the program by this name; no display name is set, as
    // Qt would append one to every window caption.
    QApplication::setApplicationName(QStringLiteral("KorVane"));
    korvane::MainWindow window;
    window.showMaximized();
    return app.exec();
}
