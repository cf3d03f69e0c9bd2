#include "Preferences.h"

#include "documents/BinaryRecords.h"
#include "documents/ProgramFolders.h"
#include "documents/WholeFiles.h"
#include "model/MeshGeometry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace korvane {

namespace {

constexpr std::size_t kPreferenceFileSize = 4 * kPreferenceRecords;
// A folder path longer than this is no path any file system takes.
constexpr qint64 kLongestWorkingDirectoryFile = 64 * 1024;

enum Record {
    kGridStyleRecord = 0,
    kGridShownRecord = 1,
    kDensityRecord = 2,
    kFirstMeshRecord = 3, // six records, one per mesh size
    kShowTipsRecord = 9,
    kTipIndexRecord = 10,
    kStartCounterRecord = 11,
};

constexpr int kDensities[] = {kHighLineDensity, kNormalLineDensity, kLowLineDensity};

std::optional<int> DensityRow(int density)
{
    for (int row = 0; row < 3; ++row)
        if (kDensities[row] == density)
            return row;
    return std::nullopt;
}


} // namespace

StartupPreferences DefaultPreferences()
{
    StartupPreferences p;
    // Without a file the list shows the mesh in use.
    p.meshRow = 0;
    // A new user starts at the tip on entering objects: the first tip of
    // the cycle is about uninstalling.
    p.tipIndex = kFirstTipForNewUser;
    return p;
}

StartupPreferences InterpretPreferences(const PreferenceRecords& r)
{
    StartupPreferences p;
    if (r[kGridStyleRecord] == 1)
        p.gridStyle = GridStyle::Lines;
    if (r[kGridShownRecord] == 0)
        p.gridShown = false;
    p.densityRow = DensityRow(r[kDensityRecord]);
    if (!p.densityRow)
        p.densityRow = 1;
    p.lineDensity = kDensities[*p.densityRow];
    for (int i = 0; i < static_cast<int>(kMeshSizes.size()); ++i)
        if (r[kFirstMeshRecord + i] == 1)
            p.meshRow = i;
    // The mesh used follows the first larger size stored, the list the last.
    for (int i = 1; i < static_cast<int>(kMeshSizes.size()); ++i) {
        if (r[kFirstMeshRecord + i] == 1) {
            p.meshN = kMeshSizes[static_cast<std::size_t>(i)].N;
            break;
        }
    }
    p.showTips = r[kShowTipsRecord] == 1;
    p.tipIndex = std::min(r[kTipIndexRecord], kLastTipIndex);
    // A negative tip number names no tip; the first one stands in for it.
    p.tipIndex = std::max(p.tipIndex, 0);
    p.startCounter = r[kStartCounterRecord] > kLastStartCounter ? 0 : r[kStartCounterRecord];
    p.startCounter = std::max(p.startCounter, 0);
    return p;
}

int NextStartCounter(int counter)
{
    return counter + 1 > kLastStartCounter ? 0 : counter + 1;
}

PreferenceRecords EncodePreferences(const PreferenceChoices& c)
{
    PreferenceRecords r{};
    r[kGridStyleRecord] = c.linesSelected ? 1 : 0;
    r[kGridShownRecord] = c.gridTicked ? 1 : 0;
    r[kDensityRecord] = c.densityRow && *c.densityRow >= 0 && *c.densityRow < 3 ? kDensities[*c.densityRow]
                                                                                : kNormalLineDensity;
    for (int i = 0; i < static_cast<int>(kMeshSizes.size()); ++i)
        r[kFirstMeshRecord + i] = c.meshRow == i ? 1 : 0;
    r[kShowTipsRecord] = c.showTips ? 1 : 0;
    r[kTipIndexRecord] = c.tipIndex + 1 > kLastTipIndex ? 0 : c.tipIndex + 1;
    r[kStartCounterRecord] = NextStartCounter(c.startCounter);
    return r;
}

std::optional<PreferenceRecords> ReadPreferenceFile(const QString& path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.read(static_cast<qint64>(kPreferenceFileSize));
    if (static_cast<std::size_t>(bytes.size()) < kPreferenceFileSize)
        return std::nullopt;
    const std::string data(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    PreferenceRecords records{};
    for (int i = 0; i < kPreferenceRecords; ++i)
        records[static_cast<std::size_t>(i)] = GetInt32(data, static_cast<std::size_t>(i));
    return records;
}

bool WritePreferenceFile(const QString& path, const PreferenceRecords& records, QString& error)
{
    std::string bytes;
    for (const std::int32_t value : records)
        PutInt32(bytes, value);
    return ReplaceFileWhole(path, QByteArray::fromStdString(bytes), error);
}

bool WritePreferenceFile(const QString& path, const PreferenceRecords& records)
{
    QString ignored;
    return WritePreferenceFile(path, records, ignored);
}

std::optional<QString> ReadWorkingDirectoryFile(const QString& path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.read(kLongestWorkingDirectoryFile);
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    // A line may end in CR LF, LF or a lone CR; treating each CR as an end
    // keeps what is read the same after it is written back without one.
    const auto end = std::find_if(bytes.cbegin(), bytes.cend(), [](char c) { return c == '\n' || c == '\r'; });
    bytes.truncate(end - bytes.cbegin());
    return QString::fromUtf8(bytes);
}

bool WriteWorkingDirectoryFile(const QString& path, const QString& text, QString& error)
{
    return ReplaceFileWhole(path, text.toUtf8(), error);
}

bool WriteWorkingDirectoryFile(const QString& path, const QString& text)
{
    QString ignored;
    return WriteWorkingDirectoryFile(path, text, ignored);
}

QString SettingsFolder(const QString& programFolder)
{
    if (CanCreateFileIn(programFolder))
        return WithSeparator(programFolder);
    const QString config = UserSettingsFolder();
    QDir().mkpath(config);
    return config;
}

QString SettingsFileToRead(const QString& programFolder, const QString& fileName)
{
    const QString own = SettingsFolder(programFolder) + fileName;
    if (QFileInfo::exists(own))
        return own;
    return WithSeparator(programFolder) + fileName;
}

} // namespace korvane
