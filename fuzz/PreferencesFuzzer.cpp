// The preference file and the working-folder file, as any bytes may hold
// them: read as at start-up, interpreted, written back and read again.
// Input: the first byte splits the rest between the two files.

#include "FuzzSupport.h"

#include "documents/Preferences.h"
#include "model/MeshGeometry.h"

#include <QString>

#include <cstdint>

using namespace korvane;
using korvane::fuzz::ScratchFolder;
using korvane::fuzz::Spit;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::size_t split = std::min<std::size_t>(bytes[0], size - 1);
    const std::string preferences(reinterpret_cast<const char*>(bytes + 1), split);
    const std::string directory(reinterpret_cast<const char*>(bytes + 1 + split), size - 1 - split);
    const std::string prf = ScratchFolder() + "/Pref.PRF";
    const std::string dir = ScratchFolder() + "/WorkDir.DIR";
    Spit(prf, preferences);
    Spit(dir, directory);

    const auto records = ReadPreferenceFile(QString::fromStdString(prf));
    KORVANE_FUZZ_REQUIRE(records.has_value() == (preferences.size() >= 4u * kPreferenceRecords));
    const StartupPreferences p = records ? InterpretPreferences(*records) : DefaultPreferences();
    // Whatever was stored, the program starts with values it can use.
    KORVANE_FUZZ_REQUIRE(IsLineDensity(p.lineDensity));
    KORVANE_FUZZ_REQUIRE(MeshSizeForN(p.meshN).has_value());
    KORVANE_FUZZ_REQUIRE(!p.meshRow || (*p.meshRow >= 0 && *p.meshRow < static_cast<int>(kMeshSizes.size())));
    KORVANE_FUZZ_REQUIRE(p.densityRow && *p.densityRow >= 0 && *p.densityRow < 3);
    KORVANE_FUZZ_REQUIRE(p.tipIndex >= 0 && p.tipIndex <= kLastTipIndex);
    KORVANE_FUZZ_REQUIRE(p.startCounter >= 0 && p.startCounter <= kLastStartCounter);

    // Written from what the program started with, the records read back
    // as written.
    PreferenceChoices choices;
    choices.linesSelected = p.gridStyle == GridStyle::Lines;
    choices.gridTicked = p.gridShown;
    choices.densityRow = p.densityRow;
    choices.meshRow = p.meshRow;
    choices.showTips = p.showTips;
    choices.tipIndex = p.tipIndex;
    choices.startCounter = p.startCounter;
    const PreferenceRecords written = EncodePreferences(choices);
    KORVANE_FUZZ_REQUIRE(WritePreferenceFile(QString::fromStdString(prf), written));
    KORVANE_FUZZ_REQUIRE(ReadPreferenceFile(QString::fromStdString(prf)) == written);

    const auto folder = ReadWorkingDirectoryFile(QString::fromStdString(dir));
    KORVANE_FUZZ_REQUIRE(folder.has_value());
    KORVANE_FUZZ_REQUIRE(!folder->contains(QLatin1Char('\n')) && !folder->contains(QLatin1Char('\r')));
    KORVANE_FUZZ_REQUIRE(WriteWorkingDirectoryFile(QString::fromStdString(dir), *folder));
    KORVANE_FUZZ_REQUIRE(ReadWorkingDirectoryFile(QString::fromStdString(dir)) == folder);
    return 0;
}
