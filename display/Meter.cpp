#include "Meter.h"

#include "model/Numeric.h"

#include <QLocale>
#include <QString>

#include <cmath>

namespace korvane {

namespace {

// The number check of a typed value: digits with an optional leading sign.
bool WholeNumberText(const std::string& text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if ((c == '+' || c == '-') ? i > 0 : !(c >= '0' && c <= '9'))
            return false;
    }
    return true;
}

std::optional<float> Number(const std::string& text)
{
    bool ok = false;
    const float v = QString::fromStdString(text).toFloat(&ok);
    return ok ? std::optional<float>(v) : std::nullopt;
}

} // namespace

std::optional<std::size_t> NodeUnderPointer(const MeshGeometry& g, int x, int y)
{
    if (g.sx <= 0 || g.sy <= 0)
        return std::nullopt;
    const Cell cell = PixelToCell(g, static_cast<float>(x), static_cast<float>(y));
    if (x < g.x0 || y < g.y0 || cell.col < 0 || cell.col >= g.N || cell.row < 0 || cell.row >= g.N)
        return std::nullopt;
    return static_cast<std::size_t>(CellIndex(g, cell.col, cell.row));
}

float MeterReading(const Grid& flux, std::size_t node, float factor)
{
    if (node >= flux.size())
        return 0.0f;
    return std::fabs(flux[node]) * factor;
}

std::string FormatReading(float reading, int decimals)
{
    const double v = reading;
    if (std::fabs(v) >= 1e8)
        return QLocale().toString(v, 'e', 7).toStdString();
    // Rounded to 8 significant digits, then shown with the decimals asked.
    const int integerDigits = v == 0 ? 1 : std::max(1, static_cast<int>(std::floor(std::log10(std::fabs(v)))) + 1);
    const int kept = std::max(0, 8 - integerDigits);
    const double rounded = std::round(v * std::pow(10.0, kept)) / std::pow(10.0, kept);
    return QLocale().toString(rounded, 'f', decimals).toStdString();
}

float DefaultCalibration(const Grid& flux, const MeshGeometry& g, const std::string& text, float previous,
                         bool& refused)
{
    refused = !WholeNumberText(text);
    std::optional<float> v = refused ? std::optional<float>(1000.0f) : Number(text);
    if (!v || *v < kMinCalibration || *v > kMaxCalibration)
        v = 1000.0f;
    // The node the meter reads with the pointer on the mesh's centre pixel.
    // The middle of the grid, row and column W / 2, is one cell off it at
    // most drawing sides (the centre pixel is truncated to just left of and
    // above a cell corner), and the centre then read 49.86 after a
    // calibration to 50.
    const auto centre = NodeUnderPointer(g, g.cx, g.cy);
    if (!centre || *centre >= flux.size())
        return previous;
    const float magnitude = std::fabs(flux[*centre]);
    if (magnitude == 0.0f || !std::isfinite(magnitude))
        return previous;
    return *v / magnitude;
}

Calibration CalibrateAt(const Grid& flux, const MeshGeometry& g, bool fieldShown, int x, int y,
                        const std::string& text)
{
    if (!fieldShown)
        return {CalibrationEnd::NoField, 0};
    const auto node = NodeUnderPointer(g, x, y);
    if (!node)
        return {CalibrationEnd::OutsideMesh, 0};
    const float magnitude = *node < flux.size() ? std::fabs(flux[*node]) : 0.0f;
    if (magnitude == 0.0f)
        return {CalibrationEnd::ZeroPoint, 0};
    if (!WholeNumberText(text))
        return {CalibrationEnd::NotInteger, 0};
    const auto v = Number(text);
    if (!v)
        return {CalibrationEnd::NotANumber, 0};
    if (*v < kMinCalibration || *v > kMaxCalibration)
        return {CalibrationEnd::OutOfRange, 0};
    return {CalibrationEnd::Calibrated, *v / magnitude};
}

std::string CalibrationMessage(CalibrationEnd end)
{
    switch (end) {
    case CalibrationEnd::NoField: return "No magnetic field plot to calibrate!";
    case CalibrationEnd::ZeroPoint: return "Calibration not possible at this point.";
    case CalibrationEnd::NotInteger: return "Integer numbers only.";
    case CalibrationEnd::OutOfRange: return "Max 10T, min 1 micro-T.";
    case CalibrationEnd::NotANumber: return "Type a whole number of micro-tesla from 1 to 10000000.";
    case CalibrationEnd::Calibrated:
    case CalibrationEnd::OutsideMesh: break;
    }
    return {};
}

} // namespace korvane
