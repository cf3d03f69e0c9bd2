#pragma once

#include <QtGui/qrgb.h>

namespace korvane {

// The named colours of the field display, as 24-bit RGB.
inline constexpr QRgb kWhite = 0xFFFFFF;
inline constexpr QRgb kBlack = 0x000000;
inline constexpr QRgb kGrey = 0x808080;
inline constexpr QRgb kGreen = 0x008000;
inline constexpr QRgb kRed = 0xFF0000;
inline constexpr QRgb kTeal = 0x008080;
inline constexpr QRgb kSilver = 0xC0C0C0;

} // namespace korvane
