#pragma once

// How one fuzz input stands for a model's three files: a header of three
// little-endian lengths, then the settings and title bytes, then the data
// file's bytes. A data file announced longer than the bytes given is filled
// out by repeating its last four bytes, so that a few hundred bytes can
// stand for a model on the largest mesh (a solution of one repeated value
// ending in the marker) and for a file past the size limit.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

namespace korvane::fuzz {

struct ModelBlob {
    std::string settings;
    std::string title;
    std::string data;
    std::size_t dataSize = 0; // announced size of the data file
};

inline constexpr std::size_t kHeaderSize = 8;

inline std::uint32_t Little(const std::uint8_t* p, int bytes)
{
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

inline ModelBlob SplitModelBlob(const std::uint8_t* p, std::size_t n)
{
    ModelBlob blob;
    if (n < kHeaderSize)
        return blob;
    const std::size_t settingsSize = Little(p, 2);
    const std::size_t titleSize = Little(p + 2, 2);
    blob.dataSize = Little(p + 4, 4);
    std::size_t at = kHeaderSize;
    auto take = [&](std::size_t want) {
        const std::size_t got = std::min(want, n - at);
        std::string bytes(reinterpret_cast<const char*>(p + at), got);
        at += got;
        return bytes;
    };
    blob.settings = take(settingsSize);
    blob.title = take(titleSize);
    blob.data = take(n - at);
    return blob;
}

// The data file's bytes, filled out to the announced size but never beyond
// `cap`.
inline std::string ExpandData(const ModelBlob& blob, std::size_t cap)
{
    std::string bytes = blob.data;
    const std::size_t want = std::min(blob.dataSize, cap);
    if (bytes.size() >= want)
        return bytes;
    const std::string tail = bytes.size() >= 4 ? bytes.substr(bytes.size() - 4) : std::string(4, '\0');
    std::string run;
    for (int i = 0; i < 1024; ++i)
        run += tail;
    bytes.reserve(want);
    while (bytes.size() < want)
        bytes.append(run, 0, std::min(run.size(), want - bytes.size()));
    return bytes;
}

inline std::string JoinModelBlob(const std::string& settings, const std::string& title, const std::string& data,
                                 std::size_t dataSize)
{
    std::string out;
    auto put = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    put(static_cast<std::uint32_t>(settings.size()), 2);
    put(static_cast<std::uint32_t>(title.size()), 2);
    put(static_cast<std::uint32_t>(dataSize), 4);
    return out + settings + title + data;
}

} // namespace korvane::fuzz
