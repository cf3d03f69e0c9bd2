#pragma once

#include <cmath>
#include <limits>

namespace korvane {

// The one real-to-integer conversion of the system: toward zero. Values that
// do not fit an int (or NaN) are pinned instead of being undefined behaviour,
// so corrupted model values can never crash a renderer.
inline int Trunc(long double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<long double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<long double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

} // namespace korvane
