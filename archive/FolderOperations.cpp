#include "archive/FolderOperations.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>

#include <filesystem>
#include <system_error>

namespace korvane {

namespace {

std::filesystem::path FsPath(const QString& path)
{
    return std::filesystem::path(path.toStdU16String());
}

// Copies to a scratch name beside the target, then renames over the target,
// so an existing archived file is replaced only by a complete copy.
bool CopyOneFile(const QFileInfo& from, const QString& to)
{
    const QFileInfo toInfo(to);
    if (toInfo.isDir() && !toInfo.isSymLink())
        return false;
    const QString scratch = toInfo.absolutePath() + QStringLiteral("/.") + toInfo.fileName()
                            + QStringLiteral(".korvane-part");
    QFile::remove(scratch);
    if (!QFile::copy(from.absoluteFilePath(), scratch))
        return false;
    {
        QFile copy(scratch);
        if (copy.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
            copy.setFileTime(from.lastModified(), QFileDevice::FileModificationTime);
    }
    std::error_code error;
    std::filesystem::rename(FsPath(scratch), FsPath(to), error);
    if (error) {
        QFile::remove(scratch);
        return false;
    }
    return true;
}

bool CopyContents(const QString& source, const QString& target, const QString& relative,
                  QSet<QString>& visited, QStringList* failed)
{
    const auto fail = [&](const QString& entry) {
        if (failed)
            *failed << entry;
        return false;
    };
    const QFileInfo sourceInfo(source);
    if (!sourceInfo.isDir())
        return fail(relative);
    // A folder reached twice through symbolic links is copied once.
    const QString canonical = sourceInfo.canonicalFilePath();
    if (visited.contains(canonical))
        return true;
    visited.insert(canonical);

    if (!QDir().mkpath(target) || !QFileInfo(target).isDir())
        return fail(relative);
    bool allCopied = true;
    const QFileInfoList entries = QDir(source).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        const QString to = target + QLatin1Char('/') + entry.fileName();
        const QString entryRelative = relative == QLatin1String(".")
                                          ? entry.fileName()
                                          : relative + QLatin1Char('/') + entry.fileName();
        bool copied = false;
        if (entry.isDir())
            copied = CopyContents(entry.absoluteFilePath(), to, entryRelative, visited, failed);
        else if (!(copied = CopyOneFile(entry, to)))
            fail(entryRelative);
        allCopied = copied && allCopied;
    }
    return allCopied;
}

// Qt 6.4 reports a move to the home trash as done even when it could not set
// the trash up: the data then lands in "files" below the current folder,
// named by a relative path. Puts such data back where it came from.
QString PutBackStrayTrashMove(const QString& pathInTrash, const QString& original)
{
    const QString stray = QDir::cleanPath(QDir::current().absoluteFilePath(pathInTrash));
    // Only the trash's own layout, never an arbitrary folder, is moved back.
    if (QFileInfo(QFileInfo(stray).absolutePath()).fileName() != QLatin1String("files"))
        return stray;
    if (!QFileInfo::exists(stray) || QFileInfo::exists(original) || !QDir().rename(stray, original))
        return stray;
    const QString strayInfo = QFileInfo(stray).absolutePath() + QStringLiteral("/../info/")
                              + QFileInfo(stray).fileName() + QStringLiteral(".trashinfo");
    QFile::remove(strayInfo);
    QDir().rmdir(QFileInfo(strayInfo).absolutePath());
    QDir().rmdir(QFileInfo(stray).absolutePath());
    return {};
}

} // namespace

bool CopyFolderContents(const QString& source, const QString& target, QStringList* failed)
{
    QSet<QString> visited;
    return CopyContents(source, target, QStringLiteral("."), visited, failed);
}

ArchiveOutcome ArchiveDataFolder(const QString& dataFolder, const QString& archiveFolder)
{
    ArchiveOutcome outcome;
    if (!QFileInfo::exists(archiveFolder))
        QDir().mkpath(archiveFolder);
    outcome.folderReady = QFileInfo(archiveFolder).isDir();
    if (outcome.folderReady && QFileInfo::exists(dataFolder))
        CopyFolderContents(dataFolder, archiveFolder, &outcome.failed);
    return outcome;
}

EmptyOutcome EmptyDataFolder(const QString& dataFolder)
{
    EmptyOutcome outcome;
    const QFileInfo data(dataFolder);
    const bool hasContents =
        data.isDir() ? !QDir(dataFolder)
                            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                       | QDir::NoDotAndDotDot)
                            .isEmpty()
                     : data.exists() || data.isSymLink();
    if (hasContents) {
        // The home trash lives below the user's data folder, which a fresh
        // account may not have yet; without it Qt files the data in the
        // current folder and still reports success.
        const QString dataHome =
            QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        QString pathInTrash;
        if (!dataHome.isEmpty() && QDir().mkpath(dataHome)
            && QFile::moveToTrash(dataFolder, &pathInTrash)) {
            if (QFileInfo(pathInTrash).isAbsolute() && QFileInfo::exists(pathInTrash)
                && !QFileInfo::exists(dataFolder))
                outcome.trashed = true;
            else if (!pathInTrash.isEmpty() && QFileInfo(pathInTrash).isRelative())
                outcome.strayPath = PutBackStrayTrashMove(pathInTrash, dataFolder);
        }
        outcome.trashFailed = !outcome.trashed;
        if (outcome.trashFailed) {
            outcome.exists = QFileInfo(dataFolder).isDir();
            return outcome;
        }
    }
    if (!QFileInfo::exists(dataFolder))
        QDir().mkpath(dataFolder);
    outcome.exists = QFileInfo(dataFolder).isDir();
    return outcome;
}

} // namespace korvane
