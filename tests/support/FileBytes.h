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

} // namespace korvane::testing
