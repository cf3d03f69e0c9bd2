#include "WholeFiles.h"

#include <QFile>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korvane {

namespace {

std::string FolderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Hex(unsigned long long value)
{
    char text[24];
    std::snprintf(text, sizeof text, "%llx", value);
    return text;
}

// A rename is on the disk only once its folder is: after a power cut the
// folder must not name the old file again, or no file at all.
void SyncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

QString Reason(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// Where a file is written before it takes the place of `target`: hidden
// beside it, on the same file system, so that the rename cannot fail for
// being across devices.
std::string TemporaryBeside(const std::string& target)
{
    return FolderOf(target) + "/" + CompanionName("." + NameOf(target), "." + UniqueToken() + ".part");
}

std::optional<unsigned> ModeOf(const std::string& path)
{
    struct stat s;
    if (::stat(path.c_str(), &s) != 0 || !S_ISREG(s.st_mode))
        return std::nullopt;
    return static_cast<unsigned>(s.st_mode & 07777);
}

// What a writer that wants a file name writes into: a file in memory where
// the system has one, so that every byte it produces is kept whatever the
// disk holds, and the disk is then written, checked, from here.
class ScratchFile {
public:
    ScratchFile()
    {
#ifdef __linux__
        fd_ = ::memfd_create("korvane-output", MFD_CLOEXEC);
#endif
        if (fd_ < 0) {
            char name[] = "/tmp/korvane-output-XXXXXX";
            fd_ = ::mkstemp(name);
            if (fd_ >= 0)
                ::unlink(name);
        }
    }
    ~ScratchFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    bool Valid() const { return fd_ >= 0; }
    // A name that opens this very file.
    QString Name() const { return QStringLiteral("/proc/self/fd/%1").arg(fd_); }
    QByteArray Contents() const
    {
        QByteArray bytes;
        struct stat s;
        if (::fstat(fd_, &s) != 0)
            return bytes;
        bytes.resize(static_cast<qsizetype>(s.st_size));
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t got = ::pread(fd_, bytes.data() + done, static_cast<std::size_t>(bytes.size() - done),
                                        static_cast<off_t>(done));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            done += got;
        }
        bytes.truncate(done);
        return bytes;
    }
    // Why a writer may have stopped short: whether one more byte still goes
    // in (a memory or size limit says no, in the system's words).
    QString WhyCut() const
    {
        struct stat s;
        if (::fstat(fd_, &s) == 0 && ::pwrite(fd_, "", 1, s.st_size) != 1)
            return Reason(errno);
        return QStringLiteral("the output came out incomplete");
    }

private:
    int fd_ = -1;
};

// The number written at `at` (after blanks); -1 when there is none.
long long NumberAt(const QByteArray& bytes, qsizetype& at)
{
    while (at < bytes.size() && (bytes[at] == ' ' || bytes[at] == '\r' || bytes[at] == '\n'))
        ++at;
    long long value = -1;
    while (at < bytes.size() && bytes[at] >= '0' && bytes[at] <= '9') {
        value = (value < 0 ? 0 : value) * 10 + (bytes[at] - '0');
        if (value > bytes.size())
            return -1;
        ++at;
    }
    return value;
}

} // namespace

std::string ResolveLinks(const std::string& path)
{
    std::string at = path;
    // As many hops as the system itself follows.
    for (int hop = 0; hop < 40; ++hop) {
        struct stat s;
        if (::lstat(at.c_str(), &s) != 0 || !S_ISLNK(s.st_mode))
            return at;
        std::string target(static_cast<std::size_t>(s.st_size > 0 ? s.st_size : 4096) + 1, '\0');
        const ssize_t length = ::readlink(at.c_str(), target.data(), target.size());
        if (length < 0 || static_cast<std::size_t>(length) >= target.size())
            return at;
        target.resize(static_cast<std::size_t>(length));
        at = target.front() == '/' ? target : FolderOf(at) + "/" + target;
    }
    return at;
}

std::string NonFileKind(const std::string& path)
{
    struct stat s;
    if (::stat(path.c_str(), &s) != 0 || S_ISREG(s.st_mode))
        return {};
    if (S_ISDIR(s.st_mode))
        return "a folder";
    if (S_ISFIFO(s.st_mode))
        return "a named pipe";
    if (S_ISCHR(s.st_mode) || S_ISBLK(s.st_mode))
        return "a device";
    if (S_ISSOCK(s.st_mode))
        return "a socket";
    return "not a regular file";
}

std::string CompanionName(const std::string& name, const std::string& suffix)
{
    if (name.size() + suffix.size() <= kLongestFileName)
        return name + suffix;
    // FNV-1a: names that share their first part still differ in the mark.
    unsigned long long hash = 1469598103934665603ull;
    for (const char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    char mark[20];
    std::snprintf(mark, sizeof mark, "~%016llx", hash);
    std::size_t keep = kLongestFileName - suffix.size() - std::strlen(mark);
    // Never half a character.
    while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80)
        --keep;
    return name.substr(0, keep) + mark + suffix;
}

std::string UniqueToken()
{
    // The process number tells processes apart; a random part tells this
    // process from an earlier one that had the same number and left files.
    static const unsigned long long start = std::random_device{}() & 0xFFFFu;
    static std::atomic<unsigned long long> next{0};
    return Hex(static_cast<unsigned long long>(::getpid())) + "-" + Hex(start) + "-" + Hex(next++);
}

bool WriteNewFile(const std::string& path, const std::string& bytes, std::optional<unsigned> mode,
                  std::string& reason)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    int code = 0;
    if (mode)
        ::fchmod(fd, static_cast<mode_t>(*mode));
    for (std::size_t done = 0; done < bytes.size() && code == 0;) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            code = wrote < 0 ? errno : EIO;
        else
            done += static_cast<std::size_t>(wrote);
    }
    // On the disk before it replaces anything: after a power cut the folder
    // must not hold a new name with no contents.
    if (code == 0 && ::fsync(fd) != 0)
        code = errno;
    if (::close(fd) != 0 && code == 0)
        code = errno;
    if (code != 0)
        reason = std::strerror(code);
    return code == 0;
}

bool ReplaceFileWhole(const QString& path, const QByteArray& bytes, QString& error)
{
    const std::string target = ResolveLinks(path.toStdString());
    if (const std::string kind = NonFileKind(target); !kind.empty()) {
        error = QStringLiteral("it is %1, not a file").arg(QString::fromStdString(kind));
        return false;
    }
    const std::string temporary = TemporaryBeside(target);
    std::string reason;
    if (!WriteNewFile(temporary, bytes.toStdString(), ModeOf(target), reason)) {
        ::unlink(temporary.c_str());
        error = QString::fromLocal8Bit(reason.c_str());
        return false;
    }
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        error = Reason(errno);
        ::unlink(temporary.c_str());
        return false;
    }
    SyncFolder(FolderOf(target));
    return true;
}

bool ReplaceFileThrough(const QString& path, const std::function<bool(const QString& temporary)>& produce,
                        const std::function<bool(const QByteArray& bytes)>& whole, QString& error)
{
    const std::string target = ResolveLinks(path.toStdString());
    if (const std::string kind = NonFileKind(target); !kind.empty()) {
        error = QStringLiteral("it is %1, not a file").arg(QString::fromStdString(kind));
        return false;
    }
    ScratchFile scratch;
    if (!scratch.Valid()) {
        error = Reason(errno);
        return false;
    }
    if (!produce(scratch.Name())) {
        error = QStringLiteral("the output could not be produced");
        return false;
    }
    const QByteArray bytes = scratch.Contents();
    if (!whole(bytes)) {
        error = scratch.WhyCut();
        return false;
    }
    return ReplaceFileWhole(path, bytes, error);
}

bool IsWholePdf(const QByteArray& bytes)
{
    const QByteArray end = bytes.trimmed();
    if (!bytes.startsWith("%PDF-") || !end.endsWith("%%EOF"))
        return false;
    qsizetype at = end.lastIndexOf("startxref");
    if (at < 0)
        return false;
    at += 9;
    const long long table = NumberAt(end, at);
    if (table < 0 || bytes.mid(static_cast<qsizetype>(table), 4) != "xref")
        return false;
    at = static_cast<qsizetype>(table) + 4;
    const long long first = NumberAt(bytes, at);
    const long long count = NumberAt(bytes, at);
    if (first < 0 || count < 1)
        return false;
    while (at < bytes.size() && (bytes[at] == ' ' || bytes[at] == '\r' || bytes[at] == '\n'))
        ++at;
    // Entries of exactly 20 bytes each: ten digits of offset, five of
    // generation, and whether the object is in use.
    for (long long i = 0; i < count; ++i) {
        const QByteArray entry = bytes.mid(at + static_cast<qsizetype>(i) * 20, 20);
        if (entry.size() != 20)
            return false;
        if (entry[17] != 'n')
            continue;
        bool ok = false;
        const long long offset = entry.left(10).toLongLong(&ok);
        const QByteArray header = QByteArray::number(first + i) + " 0 obj";
        if (!ok || offset < 0 || bytes.mid(static_cast<qsizetype>(offset), header.size()) != header)
            return false;
    }
    return true;
}

} // namespace korvane
