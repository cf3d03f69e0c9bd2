#pragma once

namespace korvane {

// Grid style and visibility use fixed non-boolean values, and are saved so.
inline constexpr int kGridDotsOn = 17;
inline constexpr int kGridLinesOn = 18;
inline constexpr int kGridShownOn = 19;

struct GridSettings {
    int gridLines = 0;        // 18 when the grid is drawn with lines
    int gridDots = kGridDotsOn; // 17 when drawn with dots
    int gridShown = kGridShownOn;
    int centreLinesShown = 1;
};

// The grid counts as shown for any non-zero value a settings file brings,
// not only for the value the command itself stores.
inline bool GridIsShown(const GridSettings& settings)
{
    return settings.gridShown != 0;
}

// Number of field-line levels and the ticks of the three density items.
struct FieldLineSettings {
    int lineDensity = 21;
    bool high = false;
    bool normal = true;
    bool low = false;
};

// Sets the density and ticks exactly one of the three items.
inline void SetLineDensity(FieldLineSettings& s, int density)
{
    s.lineDensity = density;
    s.high = density == 41;
    s.normal = density == 21;
    s.low = density == 9;
}

} // namespace korvane
