#pragma once

// A tmpfs of a few pages mounted over a test's folder for as long as the
// object lives, so that a writer meets a full disk for real. Mounting needs
// the super-user; Mounted() says whether it worked, so a test can skip.

#include <QString>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

namespace korvane::testing {

class SmallFileSystem {
public:
    explicit SmallFileSystem(const QString& folder, const char* size = "size=64k") : folder_(folder.toStdString())
    {
        if (geteuid() != 0)
            reason_ = "mounting a small file system needs the super-user";
        else if (mount("tmpfs", folder_.c_str(), "tmpfs", 0, size) == 0)
            mounted_ = true;
        else
            reason_ = std::string("cannot mount a tmpfs here: ") + std::strerror(errno);
    }
    ~SmallFileSystem()
    {
        // Detached, so that a file a failed test left open cannot keep the
        // mount in place.
        if (mounted_)
            umount2(folder_.c_str(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool Mounted() const { return mounted_; }
    const std::string& Reason() const { return reason_; }
    bool MakeReadOnly() { return mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0; }

    // Fills the file system with one file, then gives back `spare` bytes.
    bool FillLeaving(off_t spare) const
    {
        const std::string path = folder_ + "/filler";
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (!f)
            return false;
        const std::string block(4096, 'x');
        while (std::fwrite(block.data(), 1, block.size(), f) == block.size() && std::fflush(f) == 0) {
        }
        std::fclose(f);
        std::FILE* g = std::fopen(path.c_str(), "rb");
        if (!g)
            return false;
        std::fseek(g, 0, SEEK_END);
        const off_t size = ftello(g);
        std::fclose(g);
        return truncate(path.c_str(), std::max<off_t>(0, size - spare)) == 0;
    }
    bool RemoveFiller() const { return std::remove((folder_ + "/filler").c_str()) == 0; }

private:
    std::string folder_;
    bool mounted_ = false;
    std::string reason_;
};

} // namespace korvane::testing
