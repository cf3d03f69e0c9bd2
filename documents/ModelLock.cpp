#include "ModelLock.h"

#include "WholeFiles.h"

#include <cerrno>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korvane {

namespace {

constexpr const char* kLockSuffix = ".kvlock";

// Whether `fd` is still the file named `path`: a holder that let go may have
// removed it after this one opened it, and a lock on a removed file locks
// nothing.
bool StillNamed(int fd, const std::string& path)
{
    struct stat held, named;
    return ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

} // namespace

ModelLock::ModelLock(const std::string& dataFile)
{
    const auto slash = dataFile.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : dataFile.substr(0, slash + 1);
    const std::string name = dataFile.substr(folder.size());
    path_ = folder + CompanionName(name, kLockSuffix);
}

ModelLock::~ModelLock()
{
    if (fd_ >= 0)
        ::close(fd_);
}

ModelLock::Outcome ModelLock::Take(std::chrono::milliseconds wait, std::string& reason)
{
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (true) {
        int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        bool writable = fd >= 0;
        if (fd < 0) {
            const int created = errno;
            // Someone else's lock file, or a folder that cannot be written:
            // a lock held for reading still keeps saves out while the model
            // is read.
            fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0) {
                reason = std::strerror(created);
                return Outcome::Unavailable;
            }
        }
        while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK && errno != EINTR) {
                reason = std::strerror(errno);
                ::close(fd);
                return Outcome::Unavailable;
            }
            if (std::chrono::steady_clock::now() >= deadline) {
                ::close(fd);
                reason = kModelBusy;
                return Outcome::Busy;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (StillNamed(fd, path_)) {
            fd_ = fd;
            writable_ = writable;
            return Outcome::Taken;
        }
        ::close(fd);
    }
}

void ModelLock::Release()
{
    if (fd_ < 0)
        return;
    // Removed while still held, so that whoever waits on this file finds it
    // gone and makes a new one rather than locking a file no one else sees.
    if (writable_)
        ::unlink(path_.c_str());
    ::close(fd_);
    fd_ = -1;
}

} // namespace korvane
