#pragma once

#include "display/FluxPlot.h"
#include "model/Grids.h"
#include "model/MeshGeometry.h"

#include <optional>
#include <string>
#include <vector>

namespace korvane {

// The meter reads the flux density under the pointer in micro-tesla. A
// reading is |g| times the calibration factor, g the node's flux density:
// linear in the field, so twice the flux density reads twice the value and
// the meter agrees with the map.
inline constexpr float kMinCalibration = 1.0f;        // micro-tesla
inline constexpr float kMaxCalibration = 10000000.0f; // 10 T

// The meter box and the plot line drawn with it.
struct MeterState {
    bool shown = false;
    float factor = 0; // micro-tesla per unit of flux density
    bool lineStarted = false;
    bool lineDragging = false;
    bool plotShown = false;
    bool rubberShown = false;
    Cell start{};
    Cell end{};
    int pressX = 0, pressY = 0;
    int lastX = 0, lastY = 0; // where the rubber line was last drawn to
    std::vector<PlotSample> samples;
};

// The flux-density index of the visible node under a drawing-area pixel, or
// nothing outside the visible mesh.
std::optional<std::size_t> NodeUnderPointer(const MeshGeometry& g, int x, int y);

float MeterReading(const Grid& flux, std::size_t node, float factor);

// A reading as the meter shows it: the locale's thousands separators and two
// decimals, at most 8 significant digits (scientific beyond).
std::string FormatReading(float reading, int decimals = 2);

// The factor after a field-line drawing: the node under the mesh's centre
// pixel reads the value typed in the box, 1000 when that text is refused
// (`refused` then says so, for the beep) or out of range. A centre without flux keeps `previous`.
float DefaultCalibration(const Grid& flux, const MeshGeometry& g, const std::string& text, float previous,
                         bool& refused);

// A click that calibrates: the clicked point reads the typed value.
enum class CalibrationEnd { Calibrated, NoField, ZeroPoint, NotInteger, OutOfRange, NotANumber, OutsideMesh };
struct Calibration {
    CalibrationEnd end = CalibrationEnd::NoField;
    float factor = 0;
};
Calibration CalibrateAt(const Grid& flux, const MeshGeometry& g, bool fieldShown, int x, int y,
                        const std::string& text);

// The message a calibration that did not happen shows; empty for none.
std::string CalibrationMessage(CalibrationEnd end);

} // namespace korvane
