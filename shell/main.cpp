#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KorVane"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Korvane [UNTITLED]"));
    window.showMaximized();
    return app.exec();
}
