#pragma once

#include <cstdint>
#include <cstring>
#include <string>

namespace korvane {

// Model files are flat runs of 4-byte little-endian records. These helpers do
// the byte order by hand so the format never depends on the host.
inline void PutInt32(std::string& out, std::int32_t value)
{
    const auto u = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((u >> shift) & 0xFF));
}

inline void PutFloat(std::string& out, float value)
{
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    PutInt32(out, static_cast<std::int32_t>(bits));
}

inline std::uint32_t GetUInt32(const std::string& in, std::size_t record)
{
    const auto* p = reinterpret_cast<const unsigned char*>(in.data()) + record * 4;
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}

inline std::int32_t GetInt32(const std::string& in, std::size_t record)
{
    return static_cast<std::int32_t>(GetUInt32(in, record));
}

inline float GetFloat(const std::string& in, std::size_t record)
{
    const std::uint32_t bits = GetUInt32(in, record);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

} // namespace korvane
