#pragma once

#include <cstdint>

namespace korvane {

// The one selected object: kind code and the index of its record's first
// value, plus which edge or ring of it was hit when it was picked.
struct Selection {
    bool selected = false;
    std::int32_t kind = 0;
    std::int32_t index = 0;
    std::int32_t hitPart = 0;
};

} // namespace korvane
