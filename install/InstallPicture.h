#pragma once

#include <QImage>
#include <QSize>

namespace korvane {

// Size of the background picture (GIFImage1).
inline constexpr QSize kInstallPictureSize{497, 313};

// The background picture of Install, drawn by the program: the product name,
// a bar magnet with its field lines, and a light band under the two question
// labels so their black text stays readable.
QImage DrawInstallPicture();

} // namespace korvane
