#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <string>

namespace korvane {

// Every file the program writes is written whole or not at all: the bytes go
// to a new file beside the target, every write and the flush to the disk are
// checked, and only then does the new file take the target's place. On any
// failure the old file stays as it was, nothing is left beside it, and the
// reason is given in the system's words.

// The longest file name the file systems the program runs on take.
inline constexpr std::size_t kLongestFileName = 255;

// The path a write lands on: symbolic links are followed to the file they
// name (which need not exist yet), so that a save keeps the link and changes
// the file, as editors do.
std::string ResolveLinks(const std::string& path);

// What stands at `path` (links followed) when it is something a file cannot
// replace: "a folder", "a named pipe", "a device", "a socket". Empty for a
// regular file or nothing at all.
std::string NonFileKind(const std::string& path);

// The name of a file of the program's own beside the file named `name` (a
// name without its folder): `name` + `suffix`, or, where that would be longer
// than a name can be, `name` cut short and marked with a hash of the whole
// of it, so that models with the longest names still have their companions.
std::string CompanionName(const std::string& name, const std::string& suffix);

// A short text that no other call, in this process or any other, gives.
std::string UniqueToken();

// Creates `path`, which must not exist, and writes `bytes` into it, flushed
// to the disk; permissions `mode` when given, else the usual ones for a new
// file. False with the system's reason; the file may then be left part-way,
// for the caller to remove.
bool WriteNewFile(const std::string& path, const std::string& bytes, std::optional<unsigned> mode,
                  std::string& reason);

// Replaces the file at `path` (through links) with `bytes`, keeping its
// permissions. False with the reason, the old file untouched.
bool ReplaceFileWhole(const QString& path, const QByteArray& bytes, QString& error);

// For files that only a writer that wants a file name of its own can make
// (a printer): `produce` writes the file at the name it is given, beside the
// target; `whole` checks that what was written is complete before it takes
// the target's place. False with the reason, the old file untouched.
bool ReplaceFileThrough(const QString& path, const std::function<bool(const QString& temporary)>& produce,
                        const std::function<bool(const QByteArray& bytes)>& whole, QString& error);

// Whether `bytes` are a complete PDF file: the end-of-file mark at the end,
// the cross-reference table where the trailer says, and every object where
// the table says. A file cut short anywhere fails one of these.
bool IsWholePdf(const QByteArray& bytes);

} // namespace korvane
