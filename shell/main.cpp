#include "MainWindow.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KorVane"));
    QApplication::setApplicationDisplayName(QStringLiteral("KorVane"));
    korvane::MainWindow window;
    window.showMaximized();
    return app.exec();
}
