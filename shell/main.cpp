#include "MainWindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // The desktop knows the program by this name; no display name is set, as
    // Qt would append one to every window caption. The user's settings folder
    // does not follow it: it has the simulator's own name (ProgramFolders.h).
    QApplication::setApplicationName(QStringLiteral("KorVane"));
    // The desktop entry and icon an installation puts in place: docks and
    // task bars show the window under them.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.korvane.Korvane"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("org.korvane.Korvane")));

    // A model named on the command line (what the desktop passes for a
    // double-clicked file) opens in place of the empty model.
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Korvane: two-dimensional magnetostatics"));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("model"), QStringLiteral("A model (.KVF) to open at start-up."),
                                 QStringLiteral("[MODEL.KVF]"));
    parser.process(app);
    const QStringList models = parser.positionalArguments();

    korvane::MainWindow window(QString(), nullptr, models.isEmpty() ? QString() : models.constFirst());
    window.showMaximized();
    return app.exec();
}
