// korvane_archive: at removal, offers to copy the simulator's data folder to
// "Korvane data" at the archive root (the drive's root, or the user's home
// folder on Linux), then empties the data folder.
#include "archive/ArchivePaths.h"
#include "archive/ArchiveWindow.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("korvane_archive"));
    QApplication::setApplicationDisplayName(QLatin1String(korvane::kArchiveTitle));

    // Lives in the simulator's program folder: its own folder is taken as the
    // simulator's.
    korvane::ArchiveWindow window(
        korvane::ComputeArchivePaths(korvane::PlacesFor(korvane::RunningProgramFolder())));
    window.show();
    return app.exec();
}
