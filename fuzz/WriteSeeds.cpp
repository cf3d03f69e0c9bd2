// Writes the fuzzers' seed inputs from the tests' own model fixtures into
// DIR/<target>/: korvane_fuzz_seeds DIR

#include "FuzzBlob.h"
#include "FuzzSupport.h"

#include "../tests/support/ModelFixtures.h"
#include "documents/BinaryRecords.h"
#include "documents/ModelDocument.h"
#include "model/MeshGeometry.h"

#include <QDir>

#include <cstdio>
#include <limits>
#include <vector>

using namespace korvane;
using namespace korvane::fuzz;

namespace {

// The model with its solution left to the blob's filling out (the data file
// cut after the tables and the end marker), and for small meshes also whole:
// libFuzzer's longest input is the longest seed, and mutating half a
// megabyte of solution finds nothing the compact form does not.
std::vector<std::string> ModelSeeds(const ModelFileData& d)
{
    const std::string settings = EncodeSettingsFile(d);
    const std::string title = EncodeTitleFile(d.title);
    const std::string data = EncodeDataFile(d);
    std::size_t tableValues = 0;
    for (ObjectKind kind : kTableOrder)
        tableValues += static_cast<std::size_t>(d.tables[kind].count);
    std::string compact = data.substr(0, (4 + tableValues) * 4);
    PutFloat(compact, kDataMarker);
    std::vector<std::string> seeds{JoinModelBlob(settings, title, compact, data.size())};
    if (d.W <= 96)
        seeds.push_back(JoinModelBlob(settings, title, data, data.size()));
    return seeds;
}

// Files crafted to reach the reader's edges: a selection whose index is
// next to the largest integer, a model that names no drawing side with a
// domain far out, and a stored field that is not a number.
std::vector<std::pair<std::string, ModelFileData>> EdgeModels()
{
    std::vector<std::pair<std::string, ModelFileData>> models;
    ModelFileData selection = korvane::testing::SmallModel();
    selection.selection = {true, 0, 2147483640, 0};
    models.push_back({"selection-at-the-largest-index", selection});
    ModelFileData noSide = korvane::testing::SmallModel();
    noSide.S = 0;
    noSide.tables[ObjectKind::RectDomain].values[0] = -300000.0f;
    noSide.tables[ObjectKind::RectDomain].values[2] = 300000.0f;
    models.push_back({"no-side-far-out", noSide});
    ModelFileData notANumber = korvane::testing::SmallModel();
    notANumber.fieldShown = true;
    notANumber.solution.assign(notANumber.solution.size(), 1.0f);
    notANumber.solution[notANumber.solution.size() / 2] = std::numeric_limits<float>::quiet_NaN();
    models.push_back({"field-not-a-number", notANumber});
    return models;
}

ModelFileData EmptyModel(int N)
{
    ModelState s;
    InitialiseModelState(s, N, 600);
    s.document.title = "N = " + std::to_string(N);
    return CaptureModel(s);
}

void Write(const QDir& folder, const std::string& name, const std::string& bytes)
{
    Spit(folder.filePath(QString::fromStdString(name)).toStdString(), bytes);
}

QDir Folder(const QString& root, const char* target)
{
    QDir dir(root);
    if (!dir.mkpath(target))
        std::abort();
    return QDir(dir.filePath(target));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: korvane_fuzz_seeds DIR\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);

    std::vector<std::pair<std::string, ModelFileData>> models{
        {"small", korvane::testing::SmallModel()},
        {"rich", CaptureModel(korvane::testing::RichModel())},
    };
    for (const MeshSize& size : kMeshSizes)
        models.push_back({"empty-" + std::to_string(size.N), EmptyModel(size.N)});
    for (auto& edge : EdgeModels())
        models.push_back(std::move(edge));

    const QDir model = Folder(root, "model_file");
    const QDir legacy = Folder(root, "legacy_file");
    for (auto& [name, d] : models) {
        const auto seeds = ModelSeeds(d);
        for (std::size_t i = 0; i < seeds.size(); ++i)
            Write(model, name + "-" + std::to_string(i), seeds[i]);
        // Older files keep their coordinates from another drawing origin.
        d.originX = 10;
        d.originY = 40;
        const auto legacySeeds = ModelSeeds(d);
        for (std::size_t i = 0; i < legacySeeds.size(); ++i)
            Write(legacy, name + "-" + std::to_string(i), legacySeeds[i]);
    }

    // Flags (air gap allowed), vertical and horizontal rows, then the text.
    const QDir entry = Folder(root, "data_entry");
    const char* texts[] = {"12", "-5", "+7", "a", "A", "1.5", "1,5", "", "-", "+", "999", "1000", "0", "-0",
                           "00012", "1e3", " 12", "99999999999999999999999999999999999999999"};
    int n = 0;
    for (const char* text : texts)
        for (const std::string& head : {std::string("\x01\x00\xff", 3), std::string("\x00\xff\x02", 3)})
            Write(entry, "text-" + std::to_string(n++), head + text);

    // A split byte, the preference records, then the working folder's text.
    const QDir preferences = Folder(root, "preferences");
    auto recordsOf = [](std::initializer_list<std::int32_t> values) {
        std::string out;
        for (const std::int32_t v : values)
            for (int shift = 0; shift < 32; shift += 8)
                out.push_back(static_cast<char>((static_cast<std::uint32_t>(v) >> shift) & 0xFF));
        return out;
    };
    const std::string stored[] = {
        recordsOf({1, 0, 9, 0, 0, 0, 0, 1, 0, 0, 11, 4}), recordsOf({0, 1, 21, 0, 1, 0, 0, 0, 1, 1, 3, 2}),
        recordsOf({0, 1, 1000000, 0, 0, 0, 0, 0, 0, 1, -3, 99}), recordsOf({1, 1, 41}), std::string()};
    const char* folders[] = {"A", "/home/ann/Models", "C:\\KOR\\DATA\r\nrest", ""};
    n = 0;
    for (const std::string& records : stored)
        for (const char* folder : folders)
            Write(preferences, "prefs-" + std::to_string(n++),
                  std::string(1, static_cast<char>(records.size())) + records + folder);

    // Command lines of the batch tool's tests, arguments separated by NUL.
    const QDir batch = Folder(root, "batch_arguments");
    const std::vector<std::vector<std::string>> lines{
        {"info", "m.KVF"},
        {"info", "r.KVF"},
        {"info", "missing.KVF"},
        {"info", "no-extension"},
        {"setup", "m.KVF", "--dump", "grids"},
        {"solve", "m.KVF", "--method", "cg", "-o", "out.KVF"},
        {"solve", "r.KVF", "--method", "gauss", "--error", "0.5", "-o", "out.KVF"},
        {"solve", "m.KVF", "--method", "cg-high", "-o", "out.kvf"},
        {"render", "r.KVF", "-o", "out.png", "--view", "both", "--mono", "--log", "--filter", "30"},
        {"render", "m.KVF", "-o", "out.png", "--view", "lines", "--density", "9", "--smoothing", "high",
         "--side", "64", "--solve"},
        {"render", "r.KVF", "-o", "out.png", "--view", "contours"},
        {"render", "r.KVF", "-o", "out.png", "--side", "4097"},
        {"render", "r.KVF", "m.KVF", "-o", "out.png"},
        {"render", "r.KVF", "-o", "out.png", "--view", "map", "--scale", "viridis", "--data"},
        {"print", "m.KVF", "-o", "out.pdf", "--data"},
        {"print", "r.KVF", "-o", "out.pdf", "--view", "both", "--scale", "mono"},
        {"--help"},
        {"frobnicate"},
    };
    n = 0;
    for (const auto& line : lines) {
        std::string bytes;
        for (std::size_t i = 0; i < line.size(); ++i)
            bytes += (i ? std::string(1, '\0') : std::string()) + line[i];
        Write(batch, "line-" + std::to_string(n++), bytes);
    }
    return 0;
}
