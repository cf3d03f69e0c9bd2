/*
 * Reads and writes a model's three files: a settings file of 32-bit integer records, a data file
 * of floats, and a one-line title. ReadModelFile takes the model's lock and lets unfinished saves
 * be finished or worked around. ReadTrioAt then reads the settings first, because their table
 * counts and W size the data file. It reads the data next and the title last, checking everything
 * before it returns a filled ModelFileData. The Encode functions write the same records in the
 * order the readers expect. Every read goes through ReadWholeFile, which refuses non-regular files
 * and oversized files.
 */
#include "ModelFile.h"

#include "BinaryRecords.h"
#include "ModelRecovery.h"
#include "WholeFiles.h"

#include "model/MeshGeometry.h"
#include "model/ObjectChecks.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korvane {

namespace {

// Grid style and visibility keep their fixed values in the settings file.
constexpr std::int32_t kGridDotsOn = 17;
constexpr std::int32_t kGridLinesOn = 18;
constexpr std::int32_t kGridShownOn = 19;

// A drawing side no screen has; beyond it the file is damaged.
constexpr std::int32_t kLargestSide = 1 << 15;

QString Q(const std::string& path)
{
    return QString::fromStdString(path);
}

// Messages quote only the file's own name, made one line, never the folders above it.
std::string BaseName(const std::string& path)
{
    return OneLine(QFileInfo(Q(path)).fileName());
}

// Reads a file only when it is a regular file no larger than `limit`: a
// named pipe would block the program, and a device or a huge file would be
// read into memory for nothing. Opened without waiting, so that a pipe is
// seen for what it is before anything is read from it.
bool ReadWholeFile(const std::string& path, std::size_t limit, std::string& bytes, std::string& error)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = "cannot open " + BaseName(path) + ": " + std::strerror(errno);
        return false;
    }
    // Each failure after the open goes through this, so the descriptor is closed on every early
    // return; the success path closes it below.
    auto fail = [&](std::string why) {
        ::close(fd);
        error = std::move(why);
        return false;
    };
    struct stat status;
    if (::fstat(fd, &status) != 0)
        return fail("cannot read " + BaseName(path) + ": " + std::strerror(errno));
    if (!S_ISREG(status.st_mode))
        return fail(BaseName(path) + " is not a regular file");
    if (static_cast<std::size_t>(status.st_size) > limit)
        return fail(BaseName(path) + " is larger than any model file can be");
    // Piece by piece, so that memory never holds more than `limit` bytes even
    // when the file grew since it was looked at.
    bytes.clear();
    bytes.reserve(std::min(static_cast<std::size_t>(status.st_size), limit));
    char piece[1 << 16];
    while (true) {
        const ssize_t got = ::read(fd, piece, sizeof piece);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return fail("cannot read " + BaseName(path) + ": " + std::strerror(errno));
        if (got == 0)
            break;
        // Checked before appending: with a limit of 4096 and 4000 bytes held, a 200-byte piece
        // fails rather than growing past the limit.
        if (bytes.size() + static_cast<std::size_t>(got) > limit)
            return fail(BaseName(path) + " is larger than any model file can be");
        bytes.append(piece, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return true;
}

ModelReadResult Fail(std::string error)
{
    return ModelReadResult{std::nullopt, std::move(error), {}};
}

struct SettingsRecords {
    std::int32_t gridLines = 0, gridDots = 0, gridShown = 0, centreLines = 0;
    std::int32_t selected = 0, fieldShown = 0, showDataMode = 0;
    std::int32_t fluxHigh = 0, fluxNormal = 0, fluxLow = 0;
    // Value counts of the six tables, in kTableOrder order, from records 14 to 19.
    std::array<std::int32_t, 6> counts{};
};

// Settings records 2..33 into the data; what needs checking is checked by
// the caller.
SettingsRecords DecodeSettings(const std::string& s, ModelFileData& d)
{
    // Records are numbered from 1 as in the file, so record 2 is the integer at index 1. Records 1
    // and 34 are the markers ReadTrioAt checks. The records between 24 and 31 are not read.
    auto rec = [&](int number) { return GetInt32(s, static_cast<std::size_t>(number - 1)); };
    SettingsRecords r;
    d.originX = rec(2);
    d.originY = rec(3);
    r.gridLines = rec(4);
    r.gridDots = rec(5);
    r.gridShown = rec(6);
    r.selected = rec(7);
    r.fieldShown = rec(8);
    r.centreLines = rec(9);
    d.selection.kind = rec(10);
    d.selection.index = rec(11);
    d.selection.hitPart = rec(12);
    r.showDataMode = rec(13);
    for (int i = 0; i < 6; ++i)
        r.counts[i] = rec(14 + i);
    d.externalField.verticalIndex = rec(20);
    d.externalField.horizontalIndex = rec(21);
    r.fluxHigh = rec(22);
    r.fluxNormal = rec(23);
    r.fluxLow = rec(24);
    d.W = rec(31);
    d.N = rec(32);
    d.S = rec(33);
    return r;
}

// Turns the settings' integers into the values the program keeps: one grid
// style (dots when a damaged file sets both, or neither), the flags, and the
// density whose flag is set (the last of them when several are).
void ApplySettings(const SettingsRecords& r, ModelFileData& d)
{
    // Lines only when the lines flag holds 18 and the dots flag does not hold 17: both set (17,
    // 18) or neither (0, 0) give Dots.
    d.grid.style = r.gridDots == kGridDotsOn || r.gridLines != kGridLinesOn ? GridStyle::Dots : GridStyle::Lines;
    d.grid.shown = r.gridShown != 0;
    // Only exactly 1 turns centre lines on, while the other flags take any nonzero value.
    d.grid.centreLines = r.centreLines == 1;
    d.selection.selected = r.selected != 0;
    d.fieldShown = r.fieldShown != 0;
    d.showDataMode = r.showDataMode != 0;
    // Cleared first, so a file with no density flag leaves it empty and the current density is
    // kept; later checks overwrite earlier ones, so low beats normal beats high.
    d.lineDensity.reset();
    if (r.fluxHigh == 1)
        d.lineDensity = kHighLineDensity;
    if (r.fluxNormal == 1)
        d.lineDensity = kNormalLineDensity;
    if (r.fluxLow == 1)
        d.lineDensity = kLowLineDensity;
}

// Legacy coordinates are relative to an older drawing origin.
void SubtractLegacyOrigin(ModelFileData& d)
{
    const float ox = static_cast<float>(d.originX);
    const float oy = static_cast<float>(d.originY);
    for (ObjectKind kind : kTableOrder) {
        ObjectTable& table = d.tables[kind];
        const int length = RecordLength(kind);
        // Rectangle records begin with four x,y pairs in slots 0 to 7, other kinds with one pair.
        // With origin (100, 50), a point at (130, 70) becomes (30, 20).
        const int pointSlots = IsRectangleKind(kind) ? 8 : 2;
        // Counts are in values and only whole records are visited: a count of 10 with record
        // length 5 shifts two records.
        for (int index = 0; index + length <= table.count; index += length)
            for (int slot = 0; slot < pointSlots; slot += 2) {
                table.values[index + slot] -= ox;
                table.values[index + slot + 1] -= oy;
            }
    }
}

std::string DecodeTitle(const std::string& bytes)
{
    // With no newline, npos makes substr take everything; the '\r' removed next is the one
    // EncodeTitleFile writes before '\n'.
    std::string line = bytes.substr(0, bytes.find('\n'));
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    const QByteArray raw(line.data(), static_cast<qsizetype>(line.size()));
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(raw);
    if (!utf8.hasError())
        return ClippedTitle(text.toStdString());
    // Bytes that are not valid UTF-8 are taken as Latin-1, where every byte is a character, so
    // such a title still reads.
    return ClippedTitle(QString::fromLatin1(raw).toStdString());
}

bool InList(std::int32_t index)
{
    // The external-field lists accept indices -1 to 2 inclusive.
    return index >= -1 && index <= 2;
}

} // namespace

// The first object whose values no user could have given it, named as the
// data labels name it, counted from 1 within its kind.
std::string ObjectProblemAt(const ObjectTables& tables, float side)
{
    for (ObjectKind kind : kTableOrder) {
        std::string problem;
        int number = 0;
        // number counts every record of the kind, even after a problem is found, so the name
        // carries the record's position within its kind.
        ForEachRecord(tables, kind, [&](int, std::span<const float> record) {
            ++number;
            if (problem.empty()) {
                const std::string what = RecordProblem(kind, record, side);
                if (!what.empty()) {
                    const float permeability = Traits(kind).hasPermeability ? record[kPermeabilitySlot] : 1.0f;
                    problem = std::string(KindDisplayName(kind, permeability)) + " " + std::to_string(number) + " " +
                              what;
                }
            }
        });
        // Kinds are checked in kTableOrder, so an earlier table's problem is the one reported.
        if (!problem.empty())
            return problem;
    }
    return {};
}

std::string OneLine(const QString& text)
{
    QString line = text;
    line.replace('\n', QLatin1String("\\n")).replace('\r', QLatin1String("\\r"));
    return line.toStdString();
}

std::size_t LargestDataFileSize()
{
    std::size_t values = 0;
    for (ObjectKind kind : kTableOrder)
        values += static_cast<std::size_t>(TableCapacity(kind));
    const std::size_t W = static_cast<std::size_t>(kMeshSizes.back().W);
    // Four header floats, every table at capacity, a W×W field for the W of kMeshSizes' last
    // entry, and the end marker, four bytes each.
    return (4 + values + W * W + 1) * 4;
}

std::string ClippedTitle(const std::string& title)
{
    QString text = QString::fromStdString(title);
    if (text.size() <= kTitleLength)
        return title;
    int length = kTitleLength;
    // Never half a character.
    if (text.at(length - 1).isHighSurrogate())
        --length;
    return text.left(length).toStdString();
}

std::string EncodeSettingsFile(const ModelFileData& d)
{
    std::string out;
    out.reserve(kSettingsRecords * 4);
    // The style is stored as two flags holding 18 or 17; only the chosen one is set, and
    // ApplySettings reads them back.
    const std::int32_t lines = d.grid.style == GridStyle::Lines ? kGridLinesOn : 0;
    const std::int32_t dots = d.grid.style == GridStyle::Dots ? kGridDotsOn : 0;
    for (std::int32_t v : {kFileMarker, d.originX, d.originY, lines, dots, d.grid.shown ? kGridShownOn : 0,
                           std::int32_t{d.selection.selected}, std::int32_t{d.fieldShown},
                           std::int32_t{d.grid.centreLines}, d.selection.kind, d.selection.index,
                           d.selection.hitPart, std::int32_t{d.showDataMode}})
        PutInt32(out, v);
    for (ObjectKind kind : kTableOrder)
        PutInt32(out, d.tables[kind].count);
    // An empty density becomes 0, which matches none of the three, so no flag is written and a
    // later read leaves the density empty again.
    const int density = d.lineDensity.value_or(0);
    for (std::int32_t v : {d.externalField.verticalIndex, d.externalField.horizontalIndex,
                           std::int32_t{density == kHighLineDensity}, std::int32_t{density == kNormalLineDensity},
                           std::int32_t{density == kLowLineDensity}})
        PutInt32(out, v);
    // One flag per mesh size, 1 where its N matches; the reader ignores these and takes W and N
    // from records 31 and 32.
    for (const MeshSize& size : kMeshSizes)
        PutInt32(out, size.N == d.N ? 1 : 0);
    for (std::int32_t v : {d.W, d.N, d.S, kFileMarker})
        PutInt32(out, v);
    return out;
}

std::string EncodeDataFile(const ModelFileData& d)
{
    std::string out;
    for (float v : {kDataMarker, d.sx, d.sy, d.externalField.strength})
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
    return ClippedTitle(title) + "\r\n";
}

ModelReadResult ReadTrioAt(const TrioPaths& paths, const ModelFileNames& shown)
{
    const std::string settingsName = BaseName(shown.settings);
    const std::string dataName = BaseName(shown.data);

    std::string error;
    std::string settings;
    // The settings come first: their counts and W fix how long the data file must be.
    if (!ReadWholeFile(paths[kSettingsFile], kLargestSettingsFileSize, settings, error))
        return Fail(error);
    if (settings.size() < kSettingsRecords * 4)
        return Fail(settingsName + " is too short for a settings file");
    if (GetInt32(settings, 0) != kFileMarker || GetInt32(settings, kSettingsRecords - 1) != kFileMarker)
        return Fail(settingsName + " does not carry the model file markers");

    ModelFileData d;
    const SettingsRecords stored = DecodeSettings(settings, d);
    ApplySettings(stored, d);
    if (!IsMeshPair(d.W, d.N))
        return Fail(settingsName + " names an unknown mesh size (W " + std::to_string(d.W) + ", N " +
                    std::to_string(d.N) + ")");
    if (d.S < 0 || d.S > kLargestSide)
        return Fail(settingsName + " names an impossible drawing side (" + std::to_string(d.S) + ")");
    if (!InList(d.externalField.verticalIndex) || !InList(d.externalField.horizontalIndex))
        return Fail(settingsName + " names an external field the lists do not offer (vertical " +
                    std::to_string(d.externalField.verticalIndex) + ", horizontal " +
                    std::to_string(d.externalField.horizontalIndex) + ")");
    std::size_t tableValues = 0;
    for (int i = 0; i < 6; ++i) {
        const ObjectKind kind = kTableOrder[i];
        const std::int32_t c = stored.counts[i];
        // Counts are in values: with record length 5, counts of 0, 5 and 10 pass up to capacity,
        // while 7 fails.
        if (c < 0 || c > TableCapacity(kind) || c % RecordLength(kind) != 0)
            return Fail(settingsName + " holds an impossible object count (" + std::to_string(c) + " values of " +
                        std::string(KindIdentifier(kind)) + ")");
        d.tables[kind].count = c;
        tableValues += static_cast<std::size_t>(c);
    }

    std::string data;
    if (!ReadWholeFile(paths[kDataFile], LargestDataFileSize(), data, error))
        return Fail(error);
    const std::size_t cells = static_cast<std::size_t>(d.W) * d.W;
    const std::size_t records = 4 + tableValues + cells + 1;
    // A longer file passes and its tail is ignored. Counts summing to 20 on W 60 need (4 + 20 +
    // 3600 + 1) × 4 = 14500 bytes.
    if (data.size() < records * 4)
        return Fail(dataName + " is shorter than its object counts and mesh size require");
    if (GetFloat(data, 0) != kDataMarker)
        return Fail(dataName + " does not start with the model file marker");
    d.sx = GetFloat(data, 1);
    d.sy = GetFloat(data, 2);
    d.externalField.strength = GetFloat(data, 3);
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
        return Fail(dataName + " does not end with the model file marker");
    if (shown.layout == ModelLayout::Legacy)
        SubtractLegacyOrigin(d);
    // Written as a negated range test so that NaN, which fails every comparison, is refused too.
    if (!(d.externalField.strength >= 0.0f && d.externalField.strength <= 999.0f))
        return Fail(dataName + " holds an external field strength outside 0 to 999");
    if (const std::string problem = ObjectProblemAt(d.tables, static_cast<float>(d.S > 0 ? d.S : kLargestSide));
        !problem.empty())
        return Fail(dataName + ": " + problem);

    // A selection that names no record of the tables selects nothing. The
    // index comes from the file, so nothing is added to it.
    const auto kind = KindFromCode(d.selection.kind);
    // The index must start a whole record within the count: with length 5 and count 10, only 0 and
    // 5 select, while 3 or 10 clear the selection, as does an unknown kind code.
    if (d.selection.selected &&
        (!kind || d.selection.index < 0 || d.selection.index % RecordLength(*kind) != 0 ||
         d.selection.index > d.tables[*kind].count - RecordLength(*kind)))
        d.selection.selected = false;

    // A stored field that is not all numbers would be drawn and measured as
    // if it were one.
    std::string note;
    if (!std::all_of(d.solution.begin(), d.solution.end(), [](float v) { return std::isfinite(v); })) {
        // Zeroed rather than refused, so the model still opens; fieldShown is turned off so the
        // zeros are not drawn.
        std::fill(d.solution.begin(), d.solution.end(), 0.0f);
        d.fieldShown = false;
        note = dataName + " held a field with values that are not numbers; the model opens without a field";
    }

    std::string title;
    // The title is read last, yet a failure here still discards everything decoded so far.
    if (!ReadWholeFile(paths[kTitleFile], kLargestTitleFileSize, title, error))
        return Fail(error);
    d.title = DecodeTitle(title);
    return ModelReadResult{std::move(d), {}, note};
}

ModelReadResult ReadModelFile(const std::string& M)
{
    SaveSteps steps;
    return ReadModelFile(M, steps);
}

ModelReadResult ReadModelFile(const std::string& M, SaveSteps& steps)
{
    const auto names = ModelFileNamesFor(M);
    if (!names)
        return Fail("not a model file name (expected .KVF, .kvf, .MAG or .mag): " + OneLine(Q(M)));
    // Legacy models are never written, so nothing of a save can be beside them.
    if (names->layout == ModelLayout::Legacy)
        return ReadTrioAt({names->data, names->settings, names->title}, *names);

    const ModelFileNames resolved = ResolvedNames(*names);
    ModelLock lock(resolved.data);
    std::string reason;
    // Waits up to steps.lockWait. Busy fails the read, while Unavailable lets it go on without any
    // right to change files.
    const ModelLock::Outcome held = lock.Take(steps.lockWait, reason);
    if (held == ModelLock::Outcome::Busy)
        return Fail(kModelBusy);
    // Without a lock file no save can be running: saves make one first.
    const bool canChange = held == ModelLock::Outcome::Taken && lock.Writable();
    const RecoveryResult recovered = FinishUnfinishedSaves(resolved, canChange, steps);

    TrioPaths paths{resolved.data, resolved.settings, resolved.title};
    std::string note;
    std::string left;
    for (const std::string& name : recovered.left)
        left += (left.empty() ? "" : ", ") + BaseName(name);
    if (!recovered.clean) {
        if (!recovered.wholeAt) {
            // Released before failing; Release also removes the lock file when it was opened for
            // writing.
            lock.Release();
            return Fail(BaseName(names->data) + ": a save that stopped half-way left no whole model (" + left + ")" +
                        (recovered.reason.empty() ? "" : "; " + recovered.reason));
        }
        paths = *recovered.wholeAt;
        const TrioPaths targets{resolved.data, resolved.settings, resolved.title};
        std::string copies;
        // Only files read from somewhere other than their target are named as copies.
        for (int file : {kDataFile, kSettingsFile, kTitleFile})
            if (paths[file] != targets[file])
                copies += (copies.empty() ? "" : ", ") + BaseName(paths[file]);
        // Recovery's own reason comes first, then the lock's, then a general one.
        const std::string why = !recovered.reason.empty() ? recovered.reason
                                : !reason.empty()          ? reason
                                                           : std::string("the folder cannot be changed");
        note = "a save that stopped half-way could not be finished here (" + why + "): the model was read from " +
               (copies.empty() ? std::string("its own files") : "the copies the save left (" + copies + ")") +
               (left == copies ? std::string() : "; what the save left (" + left + ") stays as it is") +
               "; save the model in another folder to keep it";
    }
    ModelReadResult read = ReadTrioAt(paths, *names);
    // Held until the trio is read, so no save can replace the files mid-read.
    lock.Release();
    // The recovery note comes first, then ReadTrioAt's own note, joined by "; ".
    if (read.data && !note.empty())
        read.note = read.note.empty() ? note : note + "; " + read.note;
    if (!read.data && !left.empty())
        read.error += "; a save that stopped half-way left " + left;
    return read;
}

} // namespace korvane
