/*
 * Works out the folders the program reads and writes. WithSeparator normalises a path to '/'
 * separators with one at its end, and the other functions append names to paths built this way.
 * Writability is tested by really creating a file, and the data-folder choice depends on that
 * test. Shipped files are looked for beside the program first, then under the shared folder
 * relative to it.
 */
#include "ProgramFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#ifndef KORVANE_SHARED_FROM_PROGRAM
// Appended to the program folder as it stands, so that folder needs its trailing separator.
#define KORVANE_SHARED_FROM_PROGRAM "../share/korvane/"
#endif

namespace korvane {

QString WithSeparator(QString folder)
{
    folder = QDir::fromNativeSeparators(folder);
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

bool CanCreateFileIn(const QString& folder)
{
    // Asking for write permission is not enough: root may write anywhere,
    // and a read-only mount says yes to the permission bits. Creating a
    // file is the one answer that holds.
    if (!QFileInfo(folder).isDir())
        return false;
    // QTemporaryFile removes the probe when it goes out of scope, so nothing is left behind.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".korvane-probe-XXXXXX")));
    return probe.open();
}

QString UserSettingsFolder()
{
    return WithSeparator(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)) +
           QLatin1String(kUserSettingsName) + QLatin1Char('/');
}

QString ChooseDataFolder(const QString& programFolder, bool programFolderWritable, const QString& documentsFolder)
{
    if (programFolderWritable)
        return programFolder + QLatin1String(kDataFolderName);
    return QDir::cleanPath(documentsFolder) + QLatin1Char('/') + QLatin1String(kUserDataFolderName);
}

QString DefaultDataFolder(const QString& programFolder)
{
    return ChooseDataFolder(programFolder, CanCreateFileIn(programFolder),
                            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

QString FindProgramFile(const QString& programFolder, const QString& relative)
{
    const QString beside = programFolder + relative;
    if (QFileInfo::exists(beside))
        return beside;
    const QString installed =
        QDir::cleanPath(programFolder + QStringLiteral(KORVANE_SHARED_FROM_PROGRAM) + relative);
    if (QFileInfo::exists(installed))
        return relative.endsWith(QLatin1Char('/')) ? installed + QLatin1Char('/') : installed;
    return beside;
}

} // namespace korvane
