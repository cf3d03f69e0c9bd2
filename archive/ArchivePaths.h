#pragma once

#include <QString>

namespace korvane {

// The folders the archiver works on, all with '/' as separator.
struct ArchivePaths {
    QString programFolder; // with its trailing separator, e.g. C:/KOR/ or /usr/bin/
    QString archiveRoot;   // where the archive goes, with its trailing separator
    QString dataFolder;    // the simulator's data folder: the archive's source
    QString archiveFolder; // archiveRoot + "Korvane data"
    QString homeFolder;    // the user's home, which is never a data folder to empty

    // The data already lives where the archive would go (a user whose
    // documents folder is the home folder): there is nothing to copy, and
    // emptying it would lose it.
    bool DataIsTheArchive() const;
};

inline constexpr const char* kDataFolderName = "Data";
inline constexpr const char* kArchiveFolderName = "Korvane data";

// Where the archive goes: the root of the drive that holds the program, or
// the user's home folder where a drive root is no place a user can write
// (on Linux it is "/").
enum class ArchiveRootRule { DriveOfProgram, HomeFolder };

#ifdef Q_OS_WIN
inline constexpr ArchiveRootRule kPlatformArchiveRoot = ArchiveRootRule::DriveOfProgram;
#else
inline constexpr ArchiveRootRule kPlatformArchiveRoot = ArchiveRootRule::HomeFolder;
#endif

// What the folders are derived from.
struct ArchivePlaces {
    QString programFolder;           // native or '/' separators; a trailing one is added
    bool programFolderWritable = true;
    QString documentsFolder;         // the user's documents
    QString homeFolder;              // the user's home
    ArchiveRootRule rootRule = kPlatformArchiveRoot;
};

// The simulator's rule for its data folder, kept here too because the
// archiver links nothing of the simulator: "Data" beside a writable program,
// otherwise the user's "Korvane data" in the documents folder.
ArchivePaths ComputeArchivePaths(const ArchivePlaces& places);

// The places of this machine and user, for the program folder given.
ArchivePlaces PlacesFor(const QString& programFolder);

// Whether a file can be created in `folder`.
bool CanCreateFileIn(const QString& folder);

// The folder of the running program file with a trailing separator.
QString RunningProgramFolder();

} // namespace korvane
