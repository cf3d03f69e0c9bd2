// Feeds the model reader three files cut from one input (FuzzBlob.h), as
// Open finds them on disk. Built twice: for the current .KVF trio and, with
// KORVANE_FUZZ_LEGACY, for the older .MAG/.FLG pair.
//
// Beyond "no crash", a model that opens must hold only what the program can
// keep, save and open again to the same files, be drawn, and be set up.

#include "FuzzBlob.h"
#include "FuzzSupport.h"

#include "documents/ModelDocument.h"
#include "documents/ModelPicture.h"
#include "model/MeshGeometry.h"

#include <QCoreApplication>

using namespace korvane;
using namespace korvane::fuzz;

namespace {

#ifdef KORVANE_FUZZ_LEGACY
constexpr const char* kModelName = "/f.mag";
#else
constexpr const char* kModelName = "/f.KVF";
#endif

// A small screen keeps drawing cheap; objects are rescaled to it as Open
// does on any screen.
constexpr int kDrawingSide = 160;

void RequireKeepable(const ModelFileData& d)
{
    KORVANE_FUZZ_REQUIRE(IsMeshPair(d.W, d.N));
    KORVANE_FUZZ_REQUIRE(d.solution.size() == static_cast<std::size_t>(d.W) * d.W);
    for (ObjectKind kind : kTableOrder) {
        const int count = d.tables[kind].count;
        KORVANE_FUZZ_REQUIRE(count >= 0 && count <= TableCapacity(kind) && count % RecordLength(kind) == 0);
    }
    if (d.selection.selected) {
        const auto kind = KindFromCode(d.selection.kind);
        KORVANE_FUZZ_REQUIRE(kind && d.selection.index >= 0 &&
                             d.selection.index <= d.tables[*kind].count - RecordLength(*kind));
    }
    KORVANE_FUZZ_REQUIRE(QString::fromStdString(d.title).size() <= kTitleLength);
    KORVANE_FUZZ_REQUIRE(d.title.find('\n') == std::string::npos);
}

void RequireSavedAlike(const ModelFileData& d)
{
    const std::string again = ScratchFolder() + "/again.KVF";
    const ModelWriteResult written = WriteModelFile(again, d);
    KORVANE_FUZZ_REQUIRE(written.written);
    const ModelReadResult reread = ReadModelFile(again);
    KORVANE_FUZZ_REQUIRE(reread.data);
    KORVANE_FUZZ_REQUIRE(EncodeSettingsFile(*reread.data) == EncodeSettingsFile(d));
    KORVANE_FUZZ_REQUIRE(EncodeDataFile(*reread.data) == EncodeDataFile(d));
    KORVANE_FUZZ_REQUIRE(reread.data->title == d.title);
}

// What the window does with a model it opened: draw it, field included, and
// set it up when asked. A model that does not fit the window's drawing is
// refused on one line; one that opens saves into a model that opens again
// there.
void OpenDrawAndSetUp(const std::string& M)
{
    ModelState state;
    InitialiseModelState(state, 50, kDrawingSide);
    const ReadModelResult opened = OpenModel(M, state, kDrawingSide);
    if (!opened.ok) {
        KORVANE_FUZZ_REQUIRE(!opened.error.empty() && opened.error.find('\n') == std::string::npos);
        return;
    }
    const std::string again = ScratchFolder() + "/saved.KVF";
    KORVANE_FUZZ_REQUIRE(WriteModel(again, state).written);
    ModelState reopened;
    InitialiseModelState(reopened, 50, kDrawingSide);
    KORVANE_FUZZ_REQUIRE(OpenModel(again, reopened, kDrawingSide).ok);
    // The field worked out and drawn as the window shows it: the map with
    // the lines and the currents' marks over it (no labels: text needs the
    // fonts of a graphical application).
    PictureRequest request;
    request.view.map = true;
    request.view.plusLines = true;
    request.view.currents = true;
    const QImage picture = DrawModelPicture(state, request);
    KORVANE_FUZZ_REQUIRE(picture.width() == state.geometry.S && picture.height() == state.geometry.S);
    SetUpModel(state);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    const std::string M = ScratchFolder() + kModelName;
    static const ModelFileNames names = *ModelFileNamesFor(M);
    const ModelBlob blob = SplitModelBlob(bytes, size);
    Spit(names.settings, blob.settings);
    Spit(names.title, blob.title);
    Spit(names.data, ExpandData(blob, LargestDataFileSize() + 4));

    const ModelReadResult read = ReadModelFile(M);
    if (!read.data) {
        KORVANE_FUZZ_REQUIRE(!read.error.empty() && read.error.find('\n') == std::string::npos);
        return 0;
    }
    RequireKeepable(*read.data);
    RequireSavedAlike(*read.data);
    OpenDrawAndSetUp(M);
    return 0;
}
