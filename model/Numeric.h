#pragma once

#include <cmath>

namespace korvane {

// Beyond anything a drawing, a grid or a progress bar ever needs, and small
// enough that adding, subtracting or doubling a pinned value stays inside an
// int.
inline constexpr int kTruncLimit = 1 << 29;

// The one real-to-integer conversion of the system: toward zero. Values out
// of range (and NaN) are pinned instead of being undefined behaviour, so a
// damaged model value can never make the arithmetic that follows overflow.
inline int Trunc(long double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<long double>(kTruncLimit))
        return kTruncLimit;
    if (value <= static_cast<long double>(-kTruncLimit))
        return -kTruncLimit;
    return static_cast<int>(value);
}

} // namespace korvane
