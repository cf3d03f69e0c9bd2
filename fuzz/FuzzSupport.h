#pragma once

#include "../tests/support/FileBytes.h"

#include <QDir>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace korvane::fuzz {

// A property of the code under test that an input broke: libFuzzer keeps
// the input as a crash.
#define KORVANE_FUZZ_REQUIRE(condition)                                                                      \
    do {                                                                                                      \
        if (!(condition)) {                                                                                   \
            std::fprintf(stderr, "fuzz property failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__);      \
            std::abort();                                                                                     \
        }                                                                                                     \
    } while (false)

// A private folder for the files one fuzzer writes, in memory where the
// machine has a tmpfs, removed when the fuzzer ends.
inline const std::string& ScratchFolder()
{
    // Never destroyed: the removal at exit still needs the name.
    static const std::string* folder = [] {
        const char* base = QDir("/dev/shm").exists() ? "/dev/shm" : "/tmp";
        auto* name = new std::string(std::string(base) + "/korvane-fuzz-XXXXXX");
        if (!mkdtemp(name->data()))
            std::abort();
        std::atexit([] { QDir(QString::fromStdString(ScratchFolder())).removeRecursively(); });
        return name;
    }();
    return *folder;
}

// Inputs go to disk the way the tests put files there.
using korvane::testing::Spit;

} // namespace korvane::fuzz
