#pragma once

#include "ModelFileNames.h"

#include "display/ViewSettings.h"
#include "model/ExternalField.h"
#include "model/ObjectTables.h"
#include "model/Selection.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace korvane {

inline constexpr std::int32_t kFileMarker = 999;
inline constexpr float kDataMarker = 999.0f;
inline constexpr int kSettingsRecords = 34;
// Appended to a target's name while it is being written, and to an old file's
// name while the new one takes its place.
inline constexpr const char* kTemporarySuffix = ".kvtmp";
inline constexpr const char* kReplacedSuffix = ".kvold";
// The longest title a model has.
inline constexpr int kTitleLength = 32;
// Largest files that can belong to a model: every table full on the largest
// mesh; anything bigger is refused before it is read.
std::size_t LargestDataFileSize();
inline constexpr std::size_t kLargestSettingsFileSize = 4096;
inline constexpr std::size_t kLargestTitleFileSize = 4096;

// Everything a model's files hold, as plain values. Reading fills one of
// these completely, and checks it, before anything in the program's state
// changes.
struct ModelFileData {
    // Settings file (.FL2); table counts live in `tables`.
    std::int32_t originX = 0;
    std::int32_t originY = 0;
    GridSettings grid;
    Selection selection;
    bool fieldShown = false;
    bool showDataMode = false;
    ExternalField externalField; // indices from the settings, strength from the data file
    // The density whose flag the file sets; none keeps the current density.
    std::optional<int> lineDensity = kNormalLineDensity;
    std::int32_t W = 60;
    std::int32_t N = 50;
    std::int32_t S = 0; // drawing side when saved

    // Data file (.KVF / .MAG).
    float sx = 0;
    float sy = 0;
    ObjectTables tables;
    std::vector<float> solution; // W × W values, no spare tail

    // Title file (.TLE), UTF-8, at most kTitleLength characters.
    std::string title;
};

struct ModelReadResult {
    std::optional<ModelFileData> data;
    std::string error; // one line, set when data is empty
};

struct ModelWriteResult {
    bool written = false;
    bool nameAccepted = true; // false: nothing written, and nothing to report
    std::string error;        // one line with the system's reason
};

// Reads the trio named by M (or a legacy .MAG/.FLG pair, whose drawing origin
// is subtracted from the coordinates). Only regular files of a size a model
// can have are read. Every marker, the mesh pair, the table counts, the
// external-field lists and every object's values are checked; any failure
// gives an error and no data. A selection that names no record reads as
// nothing selected, a grid with both styles set as dots, a longer title is
// cut to its first 32 characters.
ModelReadResult ReadModelFile(const std::string& M);

// Text as the one-line messages quote it: line breaks in a file name or an
// argument are shown as \n and \r, so that a message stays one line.
std::string OneLine(const QString& text);

// The file-system steps of a save, so that a test can make any of them fail.
class SaveSteps {
public:
    virtual ~SaveSteps() = default;
    // Writes the whole file; false with the system's reason.
    virtual bool WriteFile(const std::string& path, const std::string& bytes, std::string& reason);
    virtual bool Rename(const std::string& from, const std::string& to, std::string& reason);
    virtual void Remove(const std::string& path);
    virtual bool Exists(const std::string& path);
};

// Writes the trio for M. Each file is written beside its target under a
// temporary name, the data file's first; then every old file is moved aside,
// the new ones are put in place, the data file first, and the old ones
// removed. When any step fails, what was done is undone, so the folder holds
// the old model or the new one, never a mix.
ModelWriteResult WriteModelFile(const std::string& M, const ModelFileData& data);
ModelWriteResult WriteModelFile(const std::string& M, const ModelFileData& data, SaveSteps& steps);

// Finishes or undoes a save of the trio that stopped half-way (the program
// was killed, the machine lost power), so that the folder holds one whole
// model again: while the new data file's temporary is still there the save
// had not taken effect and the old files come back; once it has gone every
// new file was complete and the rest of them take their places. Nothing is
// done when there are no leftovers. Reading and writing a model call it.
void FinishInterruptedSave(const ModelFileNames& names, SaveSteps& steps);

// The byte images of the three files (exposed for tests and tools).
std::string EncodeSettingsFile(const ModelFileData& data);
std::string EncodeDataFile(const ModelFileData& data);
std::string EncodeTitleFile(const std::string& title);

// The title as a model keeps it: its first kTitleLength characters.
std::string ClippedTitle(const std::string& title);

} // namespace korvane
