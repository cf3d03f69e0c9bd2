#include "archive/FolderOperations.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>

#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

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
    // A copy that a full disk cut short can still be reported as made: the
    // data folder is emptied after this, so only a copy of the full size
    // counts.
    if (!QFile::copy(from.absoluteFilePath(), scratch) || QFileInfo(scratch).size() != from.size()) {
        QFile::remove(scratch);
        return false;
    }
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

// What an entry that is not a regular file or a folder is, links followed.
QString KindOf(const QFileInfo& entry)
{
    if (entry.isSymLink() && !entry.exists())
        return QStringLiteral("a link to nothing");
#ifdef Q_OS_UNIX
    struct stat status;
    if (::stat(QFile::encodeName(entry.absoluteFilePath()).constData(), &status) == 0) {
        if (S_ISFIFO(status.st_mode))
            return QStringLiteral("a named pipe");
        if (S_ISSOCK(status.st_mode))
            return QStringLiteral("a socket");
        if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode))
            return QStringLiteral("a device");
    }
#endif
    return QStringLiteral("not a regular file");
}

// A folder's path with links followed; for a path not made yet, its nearest
// folder that is there with links followed, and the rest as written.
QString ResolvedPath(const QString& path)
{
    QString rest;
    QString at = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    while (!QFileInfo::exists(at)) {
        const QFileInfo info(at);
        if (info.path() == at)
            break;
        rest = QLatin1Char('/') + info.fileName() + rest;
        at = info.path();
    }
    const QString canonical = QFileInfo(at).canonicalFilePath();
    return QDir::cleanPath((canonical.isEmpty() ? at : canonical) + rest);
}

bool Inside(const QString& path, const QString& folder)
{
    return path == folder || path.startsWith(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'));
}

bool CopyContents(const QString& source, const QString& target, const QString& relative,
                  const QString& archive, QSet<QString>& visited, QStringList* failed)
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
        if (entry.isDir()) {
            const QString folder = entry.canonicalFilePath();
            if (folder == archive)
                fail(entryRelative + QStringLiteral(" (the copy itself)"));
            else if (entry.isSymLink() && Inside(archive, folder))
                fail(entryRelative + QStringLiteral(" (a link to a folder that holds the copy)"));
            else
                copied = CopyContents(entry.absoluteFilePath(), to, entryRelative, archive, visited, failed);
        } else if (entry.isFile()) {
            if (!(copied = CopyOneFile(entry, to)))
                fail(entryRelative);
        } else {
            fail(entryRelative + QStringLiteral(" (") + KindOf(entry) + QLatin1Char(')'));
        }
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
    return CopyContents(source, target, QStringLiteral("."), ResolvedPath(target), visited, failed);
}

QString DataFolderRefusal(const QString& dataFolder, const QString& archiveFolder, const QString& homeFolder)
{
    // A data folder that is not there has nothing in it to lose.
    if (!QFileInfo(dataFolder).isDir())
        return {};
    const QString data = ResolvedPath(dataFolder);
    const QString shown = QDir::toNativeSeparators(dataFolder);
    if (!homeFolder.isEmpty() && data == ResolvedPath(homeFolder))
        return QStringLiteral("The data folder %1 is your home folder.").arg(shown);
    if (Inside(ResolvedPath(archiveFolder), data))
        return QStringLiteral("The data folder %1 holds the archive folder %2.")
            .arg(shown, QDir::toNativeSeparators(archiveFolder));
    return {};
}

ArchiveOutcome ArchiveDataFolder(const QString& dataFolder, const QString& archiveFolder,
                                 const QString& homeFolder)
{
    ArchiveOutcome outcome;
    outcome.refusal = DataFolderRefusal(dataFolder, archiveFolder, homeFolder);
    if (!outcome.refusal.isEmpty())
        return outcome;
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
