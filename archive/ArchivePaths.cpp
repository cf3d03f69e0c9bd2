#include "archive/ArchivePaths.h"

#include <QCoreApplication>
#include <QDir>

namespace korvane {

ArchivePaths ComputeArchivePaths(const QString& programFolder)
{
    ArchivePaths paths;
    paths.programFolder = QDir::fromNativeSeparators(programFolder);
    if (!paths.programFolder.endsWith(QLatin1Char('/')))
        paths.programFolder += QLatin1Char('/');
    const qsizetype firstSeparator = paths.programFolder.indexOf(QLatin1Char('/'));
    paths.driveRoot = paths.programFolder.left(firstSeparator + 1);
    paths.dataFolder = paths.programFolder + QLatin1String(kDataFolderName);
    paths.archiveFolder = paths.driveRoot + QLatin1String(kArchiveFolderName);
    return paths;
}

QString RunningProgramFolder()
{
    QString folder = QCoreApplication::applicationDirPath();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

} // namespace korvane
