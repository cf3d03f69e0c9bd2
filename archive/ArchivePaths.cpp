/*
 * Derives the archiver's folders from the machine: PlacesFor gathers the program, documents and
 * home folders and probes whether the program folder is writable, then ComputeArchivePaths turns
 * those places into '/'-separated paths. Its archive root, data folder and archive folder are
 * joined from folders ending in a separator.
 */
#include "archive/ArchivePaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace korvane {

namespace {

// Native separators are converted first, so the trailing-slash test also works on Windows paths.
QString WithSeparator(QString folder)
{
    folder = QDir::fromNativeSeparators(folder);
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

} // namespace

bool ArchivePaths::DataIsTheArchive() const
{
    // cleanPath drops trailing separators and "..", so "C:/a/" and "C:/a" compare equal.
    return QDir::cleanPath(dataFolder) == QDir::cleanPath(archiveFolder);
}

ArchivePaths ComputeArchivePaths(const ArchivePlaces& places)
{
    ArchivePaths paths;
    paths.programFolder = WithSeparator(places.programFolder);
    if (places.rootRule == ArchiveRootRule::DriveOfProgram) {
        // WithSeparator guarantees a '/', so indexOf never returns -1: "C:/KOR/" gives 2 and a
        // root of "C:/", while "/usr/bin/" gives 0 and a root of "/".
        const qsizetype firstSeparator = paths.programFolder.indexOf(QLatin1Char('/'));
        paths.archiveRoot = paths.programFolder.left(firstSeparator + 1);
    } else {
        paths.archiveRoot = WithSeparator(QDir::cleanPath(QDir::fromNativeSeparators(places.homeFolder)));
    }
    paths.dataFolder = places.programFolderWritable
                           ? paths.programFolder + QLatin1String(kDataFolderName)
                           : WithSeparator(QDir::cleanPath(QDir::fromNativeSeparators(places.documentsFolder)))
                                 + QLatin1String(kArchiveFolderName);
    paths.archiveFolder = paths.archiveRoot + QLatin1String(kArchiveFolderName);
    paths.homeFolder = QDir::cleanPath(QDir::fromNativeSeparators(places.homeFolder));
    return paths;
}

bool CanCreateFileIn(const QString& folder)
{
    // Only creating a file tells: the permission bits say yes to root and on
    // a read-only mount.
    if (!QFileInfo(folder).isDir())
        return false;
    // QTemporaryFile fills in the Xs with a unique name and deletes the probe when it goes out of
    // scope.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".korvane-probe-XXXXXX")));
    return probe.open();
}

ArchivePlaces PlacesFor(const QString& programFolder)
{
    ArchivePlaces places;
    places.programFolder = programFolder;
    places.programFolderWritable = CanCreateFileIn(programFolder);
    places.documentsFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    places.homeFolder = QDir::homePath();
    return places;
}

QString RunningProgramFolder()
{
    return WithSeparator(QCoreApplication::applicationDirPath());
}

} // namespace korvane
