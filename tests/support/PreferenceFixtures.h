#pragma once

#include "documents/Preferences.h"

#include <cstdint>
#include <initializer_list>
#include <utility>

namespace korvane::testing {

// Preference records with the given ones set and the rest zero, numbered
// from 1 as the file's layout is.
inline PreferenceRecords Records(std::initializer_list<std::pair<int, std::int32_t>> set)
{
    PreferenceRecords r{};
    for (const auto& [record, value] : set)
        r[static_cast<std::size_t>(record - 1)] = value;
    return r;
}

} // namespace korvane::testing
