#pragma once

#include <QString>

namespace korvane {

// The folders the archiver works on, all with '/' as separator.
struct ArchivePaths {
    QString programFolder; // with its trailing separator, e.g. C:/KOR/ or /opt/korvane/
    QString driveRoot;     // programFolder up to and including its first separator
    QString dataFolder;    // programFolder + "Data"
    QString archiveFolder; // driveRoot + "Korvane data"
};

inline constexpr const char* kDataFolderName = "Data";
inline constexpr const char* kArchiveFolderName = "Korvane data";

// Derives the other folders from the program folder (native or '/'
// separators; a missing trailing separator is added).
ArchivePaths ComputeArchivePaths(const QString& programFolder);

// The folder of the running program file with a trailing separator.
QString RunningProgramFolder();

} // namespace korvane
