#pragma once

#include <QString>

namespace korvane {

// Name of the folder that holds the user's models when the program cannot
// keep them beside itself.
inline constexpr const char* kUserDataFolderName = "Korvane data";

// The folder beside a program that keeps its models when it can.
inline constexpr const char* kDataFolderName = "Data";

// The name the user's settings go under, whatever the running program calls
// itself: the simulator's own name, as the README gives it.
inline constexpr const char* kUserSettingsName = "Korvane1";

// The user's own settings folder (~/.config/Korvane1/ on Linux), with a
// trailing separator. Nothing is created.
QString UserSettingsFolder();

// A folder's path with '/' separators and one at its end, ready for a file
// name to be appended.
QString WithSeparator(QString folder);

// Whether a file can be created in `folder`: a folder that exists but does
// not let this user write (a program installed under /usr) is not.
bool CanCreateFileIn(const QString& folder);

// The default data folder (the fresh installation's working directory):
// "Data" beside the program when the program folder is writable, otherwise
// the user's own "Korvane data" in `documentsFolder`.
QString ChooseDataFolder(const QString& programFolder, bool programFolderWritable, const QString& documentsFolder);

// ChooseDataFolder for this machine and user. Nothing is created.
QString DefaultDataFolder(const QString& programFolder);

// A file or folder the program ships (help, tutorial, examples), given by
// its path below the program folder: there in a build tree, or in the
// shared data folder of an installation. When neither exists the path below
// the program folder is returned, so that messages name the usual place.
QString FindProgramFile(const QString& programFolder, const QString& relative);

} // namespace korvane
