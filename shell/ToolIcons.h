#pragma once

#include <QIcon>
#include <QPixmap>

namespace korvane {

// The glyph of tool button `number` (SpeedButton1 .. SpeedButton27) drawn at
// several sizes, with its own look for the disabled state, so that it stays
// crisp at any screen scale.
QIcon ToolIcon(int number);

// The picture of the start-up tip box, drawn for `devicePixelRatio`.
QPixmap TipPicture(int width, int height, qreal devicePixelRatio);

} // namespace korvane
