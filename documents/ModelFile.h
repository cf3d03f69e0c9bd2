#pragma once

#include "ModelFileNames.h"
#include "ModelLock.h"

#include "display/ViewSettings.h"
#include "model/ExternalField.h"
#include "model/ObjectTables.h"
#include "model/Selection.h"

#include <QString>

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace korvane {

inline constexpr std::int32_t kFileMarker = 999;
inline constexpr float kDataMarker = 999.0f;
inline constexpr int kSettingsRecords = 34;
// Ends the name of a file of the trio while it is being written, and of an
// old file while the new one takes its place.
inline constexpr const char* kTemporarySuffix = ".kvtmp";
inline constexpr const char* kReplacedSuffix = ".kvold";
// Ends the name of what a save wrote but could not put in place, kept for
// the user where no whole model was left to put it beside.
inline constexpr const char* kKeptSuffix = ".kvpart";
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
    std::string note;  // one line the user should see though the model was read, or empty
};

struct ModelWriteResult {
    bool written = false;
    bool nameAccepted = true; // false: nothing written, and nothing to report
    std::string error;        // one line with the system's reason
};

class SaveSteps;

// Reads the trio named by M (or a legacy .MAG/.FLG pair, whose drawing origin
// is subtracted from the coordinates). Only regular files of a size a model
// can have are read. Every marker, the mesh pair, the table counts, the
// external-field lists and every object's values are checked; any failure
// gives an error and no data. A selection that names no record reads as
// nothing selected, a grid with both styles set as dots, a longer title is
// cut to its first 32 characters, a stored field that is not all numbers as
// no field (with a note).
//
// The model's lock is held while it is read, and a save that stopped
// half-way is finished or undone first: while its data temporary is there
// it had not taken effect, and the old files come back; once its data file
// is in place the rest of its new files take their places. Nothing is
// removed until the model it leaves is whole, and an old copy whose file is
// missing always comes back. Where that cannot be done (a folder that cannot
// be written), the files that make one whole model are read where they lie,
// with a note saying so; where no whole model is left, the read fails and
// names what the save left.
ModelReadResult ReadModelFile(const std::string& M);
ModelReadResult ReadModelFile(const std::string& M, SaveSteps& steps);

// What of the objects cannot stand on a drawing of side `side`, named as the
// data labels name it; empty when everything can.
std::string ObjectProblemAt(const ObjectTables& tables, float side);

// Text as the one-line messages quote it: line breaks in a file name or an
// argument are shown as \n and \r, so that a message stays one line.
std::string OneLine(const QString& text);

// The file-system steps of a save, so that a test can make any of them fail.
class SaveSteps {
public:
    virtual ~SaveSteps() = default;
    // Writes the whole file, which does not exist yet; false with the
    // system's reason.
    virtual bool WriteFile(const std::string& path, const std::string& bytes, std::string& reason);
    virtual bool Rename(const std::string& from, const std::string& to, std::string& reason);
    virtual void Remove(const std::string& path);
    virtual bool Exists(const std::string& path);

    // How long to wait for another program's hold on the model.
    std::chrono::milliseconds lockWait = kModelLockWait;
};

// Writes the trio for M, each file through the links that lead to it, with
// the permissions of the file it replaces. Under the model's lock, each file
// is written beside its target under a temporary name of this save's own,
// the data file's first; then every old file is moved aside, the new ones
// are put in place, the data file first, and the old ones removed. When any
// step fails, what was done is undone, so the folder holds the old model or
// the new one, never a mix. What earlier saves left unfinished is finished
// or undone first, and what they left is gone once this save is complete.
ModelWriteResult WriteModelFile(const std::string& M, const ModelFileData& data);
ModelWriteResult WriteModelFile(const std::string& M, const ModelFileData& data, SaveSteps& steps);

// The files of one save beside the trio (each name of the trio with its
// links followed): the three targets, their temporaries and their old
// copies, data, settings and title in that order. `token` tells one save's
// files from another's; an empty one names the files of saves made before
// saves had tokens (m.KVF.kvtmp, m.KVF.kvold).
struct SaveFileNames {
    std::array<std::string, 3> target, temporary, old;
};
SaveFileNames SaveFileNamesFor(const ModelFileNames& names, const std::string& token);

// The byte images of the three files (exposed for tests and tools).
std::string EncodeSettingsFile(const ModelFileData& data);
std::string EncodeDataFile(const ModelFileData& data);
std::string EncodeTitleFile(const std::string& title);

// The title as a model keeps it: its first kTitleLength characters.
std::string ClippedTitle(const std::string& title);

} // namespace korvane
