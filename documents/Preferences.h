#pragma once

#include "display/ViewSettings.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace korvane {

// The preference file: twelve 4-byte little-endian records, no header.
inline constexpr int kPreferenceRecords = 12;
using PreferenceRecords = std::array<std::int32_t, kPreferenceRecords>;

inline const QString kPreferenceFileName = QStringLiteral("Pref.PRF");
inline const QString kWorkingDirectoryFileName = QStringLiteral("WorkDir.DIR");
// The content of the working-folder file of a fresh installation.
inline const QString kFreshInstallation = QStringLiteral("A");

inline constexpr int kLastTipIndex = 11;
inline constexpr int kLastStartCounter = 4;

// What the stored records start the program with. The grid, the density and
// the mesh each come with the row their list in the preferences box shows;
// no row means the list has no selection.
struct StartupPreferences {
    GridStyle gridStyle = GridStyle::Dots;
    bool gridShown = true;
    int lineDensity = kNormalLineDensity;
    std::optional<int> densityRow = 1; // "High", "Normal", "Low"
    int meshN = 50;                    // the mesh used: the first of the larger sizes stored
    std::optional<int> meshRow;        // the list and menu: the last size stored
    bool showTips = true;
    int tipIndex = 0;
    int startCounter = 0;
};

// The tip a start without a preferences file shows.
inline constexpr int kFirstTipForNewUser = 1;

// The start values, standing when nothing (or nothing whole) is stored.
StartupPreferences DefaultPreferences();

// The records read in order. A density other than 41, 21 and 9 is not used
// as read: a huge number of field lines would trace for ever, so it becomes
// Normal.
StartupPreferences InterpretPreferences(const PreferenceRecords& records);

// What the preferences box and the tip state hold at the time of writing.
struct PreferenceChoices {
    bool linesSelected = false; // "Lines" rather than "Dots"
    bool gridTicked = true;
    std::optional<int> densityRow; // "High", "Normal", "Low"
    std::optional<int> meshRow;
    bool showTips = true;
    int tipIndex = 0;     // the tip shown last
    int startCounter = 0; // as kept in memory
};

// The records to store: the tip after the one shown last, the counter
// advanced (wrapping after 4 and 11).
PreferenceRecords EncodePreferences(const PreferenceChoices& choices);
int NextStartCounter(int counter);

// Reading and writing the two files. A missing, short or unreadable file
// reads as nothing, leaving the start values; writes replace the file whole
// or leave the old one, and give the system's reason when they fail.
std::optional<PreferenceRecords> ReadPreferenceFile(const QString& path);
bool WritePreferenceFile(const QString& path, const PreferenceRecords& records, QString& error);
bool WritePreferenceFile(const QString& path, const PreferenceRecords& records);
// The first line, without its line end.
std::optional<QString> ReadWorkingDirectoryFile(const QString& path);
bool WriteWorkingDirectoryFile(const QString& path, const QString& text, QString& error);
bool WriteWorkingDirectoryFile(const QString& path, const QString& text);

// Where the two files live: beside the program when a file can be created
// there, else in the user's own settings folder (an installed program's
// folder is usually not writable). Both with a trailing separator.
QString SettingsFolder(const QString& programFolder);
// The file to read: the settings folder's copy, or the program folder's
// when the settings folder has none (defaults installed with the program).
QString SettingsFileToRead(const QString& programFolder, const QString& fileName);

} // namespace korvane
