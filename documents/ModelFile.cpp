#include "ModelFile.h"

#include "BinaryRecords.h"

#include "model/MeshGeometry.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace korvane {

namespace {

QString Q(const std::string& path)
{
    return QString::fromStdString(path);
}

std::string BaseName(const std::string& path)
{
    return QFileInfo(Q(path)).fileName().toStdString();
}

bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error)
{
    QFile file(Q(path));
    if (!file.open(QIODevice::ReadOnly)) {
        error = "cannot open " + BaseName(path) + ": " + file.errorString().toStdString();
        return false;
    }
    const QByteArray all = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        error = "cannot read " + BaseName(path) + ": " + file.errorString().toStdString();
        return false;
    }
    bytes.assign(all.constData(), static_cast<std::size_t>(all.size()));
    return true;
}

ModelReadResult Fail(std::string error)
{
    return ModelReadResult{std::nullopt, std::move(error)};
}

// Settings records 2..33 into the data; counts are checked by the caller.
void DecodeSettings(const std::string& s, ModelFileData& d, std::array<std::int32_t, 6>& counts)
{
    auto rec = [&](int number) { return GetInt32(s, static_cast<std::size_t>(number - 1)); };
    d.originX = rec(2);
    d.originY = rec(3);
    d.grid.gridLines = rec(4);
    d.grid.gridDots = rec(5);
    d.grid.gridShown = rec(6);
    d.selection.selected = rec(7);
    d.fieldShown = rec(8);
    d.grid.centreLinesShown = rec(9);
    d.selection.kind = rec(10);
    d.selection.index = rec(11);
    d.selection.hitPart = rec(12);
    d.showDataMode = rec(13);
    for (int i = 0; i < 6; ++i)
        counts[i] = rec(14 + i);
    d.verticalFieldIndex = rec(20);
    d.horizontalFieldIndex = rec(21);
    d.fluxHigh = rec(22);
    d.fluxNormal = rec(23);
    d.fluxLow = rec(24);
    for (int i = 0; i < 6; ++i)
        d.meshChecks[i] = rec(25 + i);
    d.W = rec(31);
    d.N = rec(32);
    d.S = rec(33);
}

// Legacy coordinates are relative to an older drawing origin.
void SubtractLegacyOrigin(ModelFileData& d)
{
    const float ox = static_cast<float>(d.originX);
    const float oy = static_cast<float>(d.originY);
    for (ObjectKind kind : kTableOrder) {
        ObjectTable& table = d.tables[kind];
        const int length = RecordLength(kind);
        const int pointSlots = IsRectangleKind(kind) ? 8 : 2;
        for (int index = 0; index + length <= table.count; index += length)
            for (int slot = 0; slot < pointSlots; slot += 2) {
                table.values[index + slot] -= ox;
                table.values[index + slot + 1] -= oy;
            }
    }
}

std::string DecodeTitle(const std::string& bytes)
{
    std::string line = bytes.substr(0, bytes.find('\n'));
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    const QByteArray raw(line.data(), static_cast<qsizetype>(line.size()));
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(raw);
    if (!utf8.hasError())
        return text.toStdString();
    return QString::fromLatin1(raw).toStdString();
}

} // namespace

std::string EncodeSettingsFile(const ModelFileData& d)
{
    std::string out;
    out.reserve(kSettingsRecords * 4);
    for (std::int32_t v : {kFileMarker, d.originX, d.originY, d.grid.gridLines, d.grid.gridDots, d.grid.gridShown,
                           d.selection.selected, d.fieldShown, d.grid.centreLinesShown, d.selection.kind,
                           d.selection.index, d.selection.hitPart, d.showDataMode})
        PutInt32(out, v);
    for (ObjectKind kind : kTableOrder)
        PutInt32(out, d.tables[kind].count);
    for (std::int32_t v : {d.verticalFieldIndex, d.horizontalFieldIndex, d.fluxHigh, d.fluxNormal, d.fluxLow})
        PutInt32(out, v);
    for (std::int32_t v : d.meshChecks)
        PutInt32(out, v);
    for (std::int32_t v : {d.W, d.N, d.S, kFileMarker})
        PutInt32(out, v);
    return out;
}

std::string EncodeDataFile(const ModelFileData& d)
{
    std::string out;
    for (float v : {kDataMarker, d.sx, d.sy, d.externalFieldStrength})
        PutFloat(out, v);
    for (ObjectKind kind : kTableOrder) {
        const ObjectTable& table = d.tables[kind];
        for (int i = 0; i < table.count; ++i)
            PutFloat(out, table.values[i]);
    }
    const std::size_t cells = static_cast<std::size_t>(d.W) * d.W;
    for (std::size_t i = 0; i < cells; ++i)
        PutFloat(out, i < d.solution.size() ? d.solution[i] : 0.0f);
    PutFloat(out, kDataMarker);
    return out;
}

std::string EncodeTitleFile(const std::string& title)
{
    return title + "\r\n";
}

ModelReadResult ReadModelFile(const std::string& M)
{
    const auto names = ModelFileNamesFor(M);
    if (!names)
        return Fail("not a model file name (expected .KVF, .kvf, .MAG or .mag): " + M);

    std::string error;
    std::string settings;
    if (!ReadWholeFile(names->settings, settings, error))
        return Fail(error);
    if (settings.size() < kSettingsRecords * 4)
        return Fail(BaseName(names->settings) + " is too short for a settings file");
    if (GetInt32(settings, 0) != kFileMarker || GetInt32(settings, kSettingsRecords - 1) != kFileMarker)
        return Fail(BaseName(names->settings) + " does not carry the model file markers");

    ModelFileData d;
    std::array<std::int32_t, 6> counts{};
    DecodeSettings(settings, d, counts);
    if (!IsMeshPair(d.W, d.N))
        return Fail(BaseName(names->settings) + " names an unknown mesh size (W " + std::to_string(d.W) +
                    ", N " + std::to_string(d.N) + ")");
    std::size_t tableValues = 0;
    for (int i = 0; i < 6; ++i) {
        const ObjectKind kind = kTableOrder[i];
        const std::int32_t c = counts[i];
        if (c < 0 || c > TableCapacity(kind) || c % RecordLength(kind) != 0)
            return Fail(BaseName(names->settings) + " holds an impossible object count (" + std::to_string(c) +
                        " values of " + std::string(KindIdentifier(kind)) + ")");
        d.tables[kind].count = c;
        tableValues += static_cast<std::size_t>(c);
    }

    std::string data;
    if (!ReadWholeFile(names->data, data, error))
        return Fail(error);
    const std::size_t cells = static_cast<std::size_t>(d.W) * d.W;
    const std::size_t records = 4 + tableValues + cells + 1;
    if (data.size() < records * 4)
        return Fail(BaseName(names->data) + " is shorter than its object counts and mesh size require");
    if (GetFloat(data, 0) != kDataMarker)
        return Fail(BaseName(names->data) + " does not start with the model file marker");
    d.sx = GetFloat(data, 1);
    d.sy = GetFloat(data, 2);
    d.externalFieldStrength = GetFloat(data, 3);
    std::size_t at = 4;
    for (ObjectKind kind : kTableOrder) {
        ObjectTable& table = d.tables[kind];
        for (int i = 0; i < table.count; ++i)
            table.values[i] = GetFloat(data, at++);
    }
    d.solution.resize(cells);
    for (std::size_t i = 0; i < cells; ++i)
        d.solution[i] = GetFloat(data, at++);
    if (GetFloat(data, at) != kDataMarker)
        return Fail(BaseName(names->data) + " does not end with the model file marker");
    if (names->layout == ModelLayout::Legacy)
        SubtractLegacyOrigin(d);

    std::string title;
    if (!ReadWholeFile(names->title, title, error))
        return Fail(error);
    d.title = DecodeTitle(title);
    return ModelReadResult{std::move(d), {}};
}

namespace {

// A file written completely under a temporary name next to its target.
struct PendingFile {
    std::string target;
    std::string temporary;
};

std::string SystemReason(int code)
{
    return std::strerror(code);
}

bool WriteTemporary(const std::string& target, const std::string& bytes, PendingFile& pending, std::string& error)
{
    pending.target = target;
    pending.temporary = target + kTemporarySuffix;
    std::FILE* f = std::fopen(pending.temporary.c_str(), "wb");
    if (!f) {
        error = "cannot write " + BaseName(target) + ": " + SystemReason(errno);
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    int code = ok ? 0 : errno;
    if (std::fflush(f) != 0 && ok) {
        ok = false;
        code = errno;
    }
    if (std::fclose(f) != 0 && ok) {
        ok = false;
        code = errno;
    }
    if (!ok) {
        std::remove(pending.temporary.c_str());
        error = "cannot write " + BaseName(target) + ": " + SystemReason(code ? code : EIO);
    }
    return ok;
}

} // namespace

ModelWriteResult WriteModelFile(const std::string& M, const ModelFileData& data)
{
    const auto names = ModelFileNamesFor(M);
    if (!names || names->layout != ModelLayout::Current)
        return ModelWriteResult{false, false, {}};

    const std::pair<std::string, std::string> files[] = {
        {names->settings, EncodeSettingsFile(data)},
        {names->data, EncodeDataFile(data)},
        {names->title, EncodeTitleFile(data.title)},
    };
    // A rename cannot put a file over a folder; finding that out after the
    // first rename would leave a trio that is half old, half new.
    for (const auto& [target, bytes] : files) {
        const QFileInfo existing(QString::fromStdString(target));
        if (existing.exists() && !existing.isFile())
            return ModelWriteResult{false, true, "cannot replace " + BaseName(target) + ": " + SystemReason(EISDIR)};
    }
    std::vector<PendingFile> pending;
    std::string error;
    for (const auto& [target, bytes] : files) {
        PendingFile p;
        if (!WriteTemporary(target, bytes, p, error)) {
            for (const PendingFile& done : pending)
                std::remove(done.temporary.c_str());
            return ModelWriteResult{false, true, error};
        }
        pending.push_back(p);
    }
    for (std::size_t i = 0; i < pending.size(); ++i) {
        if (std::rename(pending[i].temporary.c_str(), pending[i].target.c_str()) != 0) {
            const int code = errno;
            for (std::size_t j = i; j < pending.size(); ++j)
                std::remove(pending[j].temporary.c_str());
            return ModelWriteResult{false, true, "cannot replace " + BaseName(pending[i].target) + ": " + SystemReason(code)};
        }
    }
    return ModelWriteResult{true, true, {}};
}

} // namespace korvane
