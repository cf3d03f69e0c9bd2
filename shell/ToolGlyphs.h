#pragma once

#include <QPainter>

namespace korvane {

// The side of the grid the glyphs are drawn on.
inline constexpr qreal kGlyphGrid = 20.0;

// Draws the glyph of tool button `number` on a 20 × 20 grid; the painter's
// transform scales it to the picture it paints on.
void DrawGlyph(QPainter& p, int number);

} // namespace korvane
