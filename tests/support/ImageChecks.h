#pragma once

#include <QImage>

namespace korvane::testing {

// Pixels of exactly one colour (alpha ignored).
inline int CountPixels(const QImage& image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) & 0xFFFFFFu) == (colour & 0xFFFFFFu);
    return count;
}

} // namespace korvane::testing
