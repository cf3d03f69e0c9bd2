#pragma once

#include "ModelFileNames.h"

#include "display/ViewSettings.h"
#include "model/ObjectTables.h"
#include "model/Selection.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace korvane {

inline constexpr std::int32_t kFileMarker = 999;
inline constexpr float kDataMarker = 999.0f;
inline constexpr int kSettingsRecords = 34;
// Appended to a target's name while it is being written.
inline constexpr const char* kTemporarySuffix = ".kvtmp";

// Everything a model's files hold, as plain values. Reading fills one of
// these completely before anything in the program's state changes.
struct ModelFileData {
    // Settings file (.FL2); table counts live in `tables`.
    std::int32_t originX = 0;
    std::int32_t originY = 0;
    GridSettings grid;
    Selection selection;
    std::int32_t fieldShown = 0;
    std::int32_t showDataMode = 0;
    std::int32_t verticalFieldIndex = -1;   // ListBox1
    std::int32_t horizontalFieldIndex = -1; // ListBox2
    std::int32_t fluxHigh = 0;
    std::int32_t fluxNormal = 1;
    std::int32_t fluxLow = 0;
    std::array<std::int32_t, 6> meshChecks{1, 0, 0, 0, 0, 0};
    std::int32_t W = 60;
    std::int32_t N = 50;
    std::int32_t S = 0; // drawing side when saved

    // Data file (.KVF / .MAG).
    float sx = 0;
    float sy = 0;
    float externalFieldStrength = 0;
    ObjectTables tables;
    std::vector<float> solution; // W × W values, no spare tail

    // Title file (.TLE), UTF-8.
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
// is subtracted from the coordinates). Every marker, the mesh pair, the table
// counts and the file lengths are checked; any failure gives an error and no
// data.
ModelReadResult ReadModelFile(const std::string& M);

// Writes the trio for M. Each file is written beside its target under a
// temporary name and all three are renamed into place only when every one is
// complete and none of the targets is a folder, so a failure leaves the
// previous model as it was (short of a rename refused part-way through).
ModelWriteResult WriteModelFile(const std::string& M, const ModelFileData& data);

// The byte images of the three files (exposed for tests and tools).
std::string EncodeSettingsFile(const ModelFileData& data);
std::string EncodeDataFile(const ModelFileData& data);
std::string EncodeTitleFile(const std::string& title);

} // namespace korvane
