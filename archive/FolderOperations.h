#pragma once

#include <QString>
#include <QStringList>

namespace korvane {

// Copies everything inside source (files, hidden files and sub-folders, at
// any depth) into target, creating target and any missing parents first.
// Links are followed to what they name. Only regular files are copied: a
// named pipe would wait for a writer for ever, and a device or a socket has
// no contents to keep; they are named as not copied, with what they are.
// The target itself, should it lie inside source, is not copied into
// itself, nor is a linked folder that holds it. A file of the same name in
// target is replaced without a question; the old file stays whole until its
// replacement is complete. Files keep their modification time. Returns
// whether every entry was copied; a failed entry does not stop the others.
// When failed is given, the entries that were not copied are added to it,
// relative to source ("." for source itself), followed by what they are in
// brackets where that is why.
bool CopyFolderContents(const QString& source, const QString& target,
                        QStringList* failed = nullptr);

// Why a data folder must not be archived or emptied: it is the home folder
// (links followed), or it holds the archive folder, so that a copy would go
// into itself and emptying it would take the archive, and whatever else is
// there, with it. Empty when it may be.
QString DataFolderRefusal(const QString& dataFolder, const QString& archiveFolder,
                          const QString& homeFolder = QString());

struct ArchiveOutcome {
    QString refusal;          // why nothing was done, when that is so
    bool folderReady = false; // the archive folder exists as a folder
    QStringList failed;       // data entries not copied, relative to the data folder

    // Only a complete archive makes it safe to empty the data folder.
    bool Complete() const { return refusal.isEmpty() && folderReady && failed.isEmpty(); }
};

// Unless the data folder is refused (see DataFolderRefusal), creates the
// archive folder (with parents) when it is missing, then copies the data
// folder's contents into it. A missing data folder has nothing to lose and
// counts as copied.
ArchiveOutcome ArchiveDataFolder(const QString& dataFolder, const QString& archiveFolder,
                                 const QString& homeFolder = QString());

struct EmptyOutcome {
    bool trashed = false;     // the data folder went to the trash
    bool trashFailed = false; // the trash could not take it; nothing was deleted
    bool exists = false;      // the data folder exists afterwards
    QString strayPath;        // where a mis-filed trash move left the data, if not put back
};

// Moves the data folder itself, with its contents, to the desktop's trash,
// then creates it again, empty, if it no longer exists. Never deletes: when
// the trash cannot be used the data folder is left as it was.
EmptyOutcome EmptyDataFolder(const QString& dataFolder);

} // namespace korvane
