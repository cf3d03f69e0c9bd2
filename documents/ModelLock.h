#pragma once

#include <chrono>
#include <string>

namespace korvane {

// How long a save or an Open waits for another program's save of the same
// model before it gives up.
inline constexpr std::chrono::milliseconds kModelLockWait{10000};

// What a save or an Open says when another program holds the model longer
// than that.
inline constexpr const char* kModelBusy = "the model is being saved by another program";

// The lock of one model's trio, a file beside its data file (m.KVF.kvlock),
// held for the length of a save, of a read, and of the clearing-up of a save
// that stopped half-way. The system lets go of it when its holder ends,
// however it ends, so a lock file left by a program that was killed is
// simply taken over. The holder removes the file when it lets go.
class ModelLock {
public:
    enum class Outcome {
        Taken,
        Busy,        // another program held it for the whole wait
        Unavailable, // no lock file can be made here (a folder that cannot be written)
    };

    // `dataFile`: the model's data file, links already followed.
    explicit ModelLock(const std::string& dataFile);
    ~ModelLock();
    ModelLock(const ModelLock&) = delete;
    ModelLock& operator=(const ModelLock&) = delete;

    Outcome Take(std::chrono::milliseconds wait, std::string& reason);
    bool Held() const { return fd_ >= 0; }
    // Whether the lock file could be opened for writing: a lock held only
    // for reading allows no change to the folder's files.
    bool Writable() const { return writable_; }

    // Lets go, removing the lock file.
    void Release();

    const std::string& Path() const { return path_; }

private:
    std::string path_;
    int fd_ = -1;
    bool writable_ = false;
};

} // namespace korvane
