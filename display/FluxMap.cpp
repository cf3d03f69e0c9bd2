#include "FluxMap.h"

#include "model/Numeric.h"

#include <algorithm>
#include <array>

namespace korvane {

namespace {

// Nine evenly spaced stops of the viridis scale (public domain). Between
// stops the colour is interpolated in RGB; the stops lie close enough for
// the lightness to keep rising evenly.
constexpr std::array<std::array<int, 3>, 9> kViridisStops{{
    {68, 1, 84},
    {71, 44, 122},
    {59, 81, 139},
    {44, 113, 142},
    {33, 144, 141},
    {39, 173, 129},
    {92, 200, 99},
    {170, 220, 50},
    {253, 231, 37},
}};

QRgb ViridisColour(double v)
{
    const double position = std::clamp(v, 0.0, 1.0) * (kViridisStops.size() - 1);
    const int stop = std::min(Trunc(position), static_cast<int>(kViridisStops.size()) - 2);
    const double f = position - stop;
    const auto& a = kViridisStops[static_cast<std::size_t>(stop)];
    const auto& b = kViridisStops[static_cast<std::size_t>(stop) + 1];
    auto mix = [f](int from, int to) { return Trunc(from + f * (to - from) + 0.5); };
    return qRgb(mix(a[0], b[0]), mix(a[1], b[1]), mix(a[2], b[2]));
}

} // namespace

QRgb MapColour(float value, MapScale scale)
{
    auto clamp = [](int v, int lo, int hi) { return std::clamp(v, lo, hi); };
    const double v = value;
    if (scale == MapScale::Viridis)
        return ViridisColour(v);
    if (scale == MapScale::Mono) {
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

void PaintFluxMap(const DrawTarget& target, const Grid& map, MapScale scale)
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
            const QRgb colour = MapColour(map[static_cast<std::size_t>(i) * W + j], scale) & 0xFFFFFFu;
            canvas.SetBrush(colour, BrushStyle::Solid);
            canvas.SetPen(colour, 1, PenMode::Copy);
            canvas.Rectangle(Trunc(left), y1, Trunc(left + sx), y2);
        }
    }
}

} // namespace korvane
