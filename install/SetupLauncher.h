#pragma once

#include <QString>

namespace korvane {

// The name of the product's setup program, looked for beside Install.
inline constexpr const char* kSetupProgramName = "setup.exe";

// programFolder (with its trailing separator) followed by "setup.exe".
QString SetupProgramPath(const QString& programFolder);

// The folder of the running program file with a trailing separator.
QString InstallProgramFolder();

// Starts the file at path the way the desktop shell "opens" it: an executable
// file is run with no arguments and no working folder of its own, anything
// else is handed to the desktop's opener. Does not wait. Returns false when
// the file is missing or could not be started.
bool StartSetupProgram(const QString& path);

} // namespace korvane
