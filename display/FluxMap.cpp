#include "FluxMap.h"

#include "model/Numeric.h"

#include <algorithm>

namespace korvane {

QRgb MapColour(float value, bool mono)
{
    auto clamp = [](int v, int lo, int hi) { return std::clamp(v, lo, hi); };
    const double v = value;
    if (mono) {
        const int grey = clamp(Trunc(v * 255), 0, 255);
        return qRgb(grey, grey, grey);
    }
    if (v >= 0.8)
        return qRgb(255, clamp(Trunc((1 - v) * 5 * 255), 0, 255), 0);
    if (v >= 0.6)
        return qRgb(clamp(Trunc((v - 0.6) * 5 * 255), 0, 255), 255, 0);
    if (v >= 0.4)
        return qRgb(0, 255, clamp(Trunc((0.6 - v) * 5 * 255), 0, 255));
    if (v >= 0.2)
        return qRgb(0, clamp(Trunc((v - 0.2) * 5 * 255), 0, 255), 255);
    if (v >= 0.1)
        return qRgb(clamp(Trunc((0.2 - v) * 600), 0, 60), 0, clamp(Trunc((v - 0.1) * 1550 + 100), 100, 255));
    return qRgb(std::max(Trunc(v * 600), 0), 0, std::max(Trunc(v * 1000), 0));
}

void PaintFluxMap(const DrawTarget& target, const Grid& map, bool mono)
{
    const int W = target.mesh.W;
    const int m = target.mesh.m;
    if (W <= 0 || map.size() < static_cast<std::size_t>(W) * W)
        return;
    Canvas& canvas = target.canvas;
    const CoordinateMap& cm = target.map;
    const double sx = cm.sx;
    const double sy = cm.sy;
    for (int i = m; i <= W - 1 - m; ++i) {
        const double top = i * sy + cm.y0 - m * sy;
        const int y1 = Trunc(top);
        const int y2 = Trunc(top + sy);
        for (int j = m; j <= W - 1 - m; ++j) {
            const double left = j * sx + cm.x0 - m * sx;
            const QRgb colour = MapColour(map[static_cast<std::size_t>(i) * W + j], mono) & 0xFFFFFFu;
            canvas.SetBrush(colour, BrushStyle::Solid);
            canvas.SetPen(colour, 1, PenMode::Copy);
            canvas.Rectangle(Trunc(left), y1, Trunc(left + sx), y2);
        }
    }
}

} // namespace korvane
