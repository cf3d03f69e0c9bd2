#pragma once

namespace korvane {

// The grid has exactly one style at a time; the settings file keeps the
// style and the visibility as the integers 17, 18 and 19 (see the model file).
enum class GridStyle { Dots, Lines };

struct GridSettings {
    GridStyle style = GridStyle::Dots;
    bool shown = true;
    bool centreLines = true;
};

// The three field-line densities: High, Normal and Low.
inline constexpr int kHighLineDensity = 41;
inline constexpr int kNormalLineDensity = 21;
inline constexpr int kLowLineDensity = 9;

constexpr bool IsLineDensity(int density)
{
    return density == kHighLineDensity || density == kNormalLineDensity || density == kLowLineDensity;
}

// Number of field-line levels; the ticks of the three density items follow it.
struct FieldLineSettings {
    int lineDensity = kNormalLineDensity;
};

// The colour scales of the flux-density map, in the order of the list that
// offers them: the rainbow scale, grey levels, and a scale whose lightness
// rises evenly and whose hues stay apart for colour-blind readers.
enum class MapScale { Colour, Mono, Viridis };

// The choices of the flux-density map.
struct MapOptions {
    MapScale scale = MapScale::Colour;
    bool log = false;         // logarithmic instead of linear spacing
    float filterLevel = 1.0f; // values above it are painted as 0
};

// How a solved field is shown: as field lines, or as the flux-density map
// (alone or with the field lines over it).
struct FieldView {
    bool map = false;
    MapOptions options;
    bool plusLines = false;
    // Arrowheads on the field lines, the way B points.
    bool arrows = false;
    // Where the sources' currents run: dots and crosses, arrows on rings.
    bool currents = false;
    // The map on white paper: its scale starts from white (a print choice;
    // the screen always shows the scale as it is).
    bool mapOnWhite = false;
};

} // namespace korvane
