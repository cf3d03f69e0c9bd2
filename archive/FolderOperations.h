#pragma once

#include <QString>
#include <QStringList>

namespace korvane {

// Copies everything inside source (files, hidden files and sub-folders, at
// any depth) into target, creating target and any missing parents first.
// A file of the same name in target is replaced without a question; the old
// file stays whole until its replacement is complete. Files keep their
// modification time. Returns whether every entry was copied; a failed entry
// does not stop the others. When failed is given, the entries that were not
// copied are added to it, relative to source ("." for source itself).
bool CopyFolderContents(const QString& source, const QString& target,
                        QStringList* failed = nullptr);

struct ArchiveOutcome {
    bool folderReady = false; // the archive folder exists as a folder
    QStringList failed;       // data entries not copied, relative to the data folder

    // Only a complete archive makes it safe to empty the data folder.
    bool Complete() const { return folderReady && failed.isEmpty(); }
};

// Creates the archive folder (with parents) when it is missing, then copies
// the data folder's contents into it. A missing data folder has nothing to
// lose and counts as copied.
ArchiveOutcome ArchiveDataFolder(const QString& dataFolder, const QString& archiveFolder);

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
