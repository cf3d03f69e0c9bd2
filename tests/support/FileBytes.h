#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace korvane::testing {

// The bytes of a file exactly as they lie on disk; empty when it cannot be read.
inline std::string Slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces a file's contents with the given bytes, no translation.
inline void Spit(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The bytes of a model's three files, named by their common stem.
struct ModelTrio {
    std::string data, settings, title; // .KVF, .FL2, .TLE
    bool operator==(const ModelTrio&) const = default;
};

inline ModelTrio TrioOnDisk(const std::string& stem)
{
    return {Slurp(stem + ".KVF"), Slurp(stem + ".FL2"), Slurp(stem + ".TLE")};
}

} // namespace korvane::testing
