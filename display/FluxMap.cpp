#include "FluxMap.h"

#include "model/Numeric.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <vector>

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

constexpr std::array<int, 3> kWhiteStop{255, 255, 255};

QRgb ViridisColour(double v, bool fromWhite = false)
{
    const double position = std::clamp(v, 0.0, 1.0) * (kViridisStops.size() - 1);
    const int stop = std::min(Trunc(position), static_cast<int>(kViridisStops.size()) - 2);
    const double f = position - stop;
    const auto& a = stop == 0 && fromWhite ? kWhiteStop : kViridisStops[static_cast<std::size_t>(stop)];
    const auto& b = kViridisStops[static_cast<std::size_t>(stop) + 1];
    auto mix = [f](int from, int to) { return Trunc(from + f * (to - from) + 0.5); };
    return qRgb(mix(a[0], b[0]), mix(a[1], b[1]), mix(a[2], b[2]));
}

// Where a cell of the map lands along one axis: cell k covers
// [start[k], end[k]), after the later cells have taken what they share
// with it.
struct CellSpans {
    std::vector<int> start, end;
};

CellSpans SpansAlong(double origin, double step, int m, int first, int last)
{
    CellSpans spans;
    for (int k = first; k <= last; ++k) {
        const double from = k * step + origin - m * step;
        spans.start.push_back(Trunc(from));
        spans.end.push_back(Trunc(from + step));
    }
    for (std::size_t k = 0; k + 1 < spans.start.size(); ++k)
        spans.end[k] = std::max(spans.start[k], std::min(spans.end[k], spans.start[k + 1]));
    return spans;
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

QRgb MapColourOnWhite(float value, MapScale scale)
{
    const double v = value;
    if (scale == MapScale::Viridis)
        return ViridisColour(v, true);
    if (scale == MapScale::Mono) {
        const int grey = 255 - std::clamp(Trunc(v * 255), 0, 255);
        return qRgb(grey, grey, grey);
    }
    if (v >= 0.1)
        return MapColour(value, scale);
    // From white to the colour the scale reaches at 0.1, violet (60, 0, 100).
    const double f = std::max(v, 0.0) / 0.1;
    auto mix = [f](int to) { return Trunc(255 + f * (to - 255) + 0.5); };
    return qRgb(mix(60), mix(0), mix(100));
}

void PaintFluxMap(const DrawTarget& target, const Grid& map, MapScale scale, bool onWhite)
{
    const int W = target.mesh.W;
    const int m = target.mesh.m;
    if (W <= 0 || map.size() < static_cast<std::size_t>(W) * W)
        return;
    const CoordinateMap& cm = target.map;
    const int first = m;
    const int last = W - 1 - m;
    const CellSpans columns = SpansAlong(cm.x0, cm.sx, m, first, last);
    const CellSpans rows = SpansAlong(cm.y0, cm.sy, m, first, last);

    // Runs of one colour along each row, carried down while the next row
    // repeats them, and gathered by colour in the order colours appear.
    struct Run {
        int x1, x2;
        QRgb colour;
        int y1, y2;
    };
    std::unordered_map<QRgb, std::size_t> colourIndex;
    std::vector<QRgb> colours;
    std::vector<std::vector<QRect>> rects;
    auto finish = [&](const Run& run) {
        if (run.x2 <= run.x1 || run.y2 <= run.y1)
            return;
        const auto [at, added] = colourIndex.emplace(run.colour, colours.size());
        if (added) {
            colours.push_back(run.colour);
            rects.emplace_back();
        }
        rects[at->second].emplace_back(run.x1, run.y1, run.x2 - run.x1, run.y2 - run.y1);
    };
    std::vector<Run> open;
    std::vector<Run> row;
    QRgb lastColour = 0;
    for (int i = first; i <= last; ++i) {
        const std::size_t r = static_cast<std::size_t>(i - first);
        row.clear();
        for (int j = first; j <= last; ++j) {
            const std::size_t c = static_cast<std::size_t>(j - first);
            const float value = map[static_cast<std::size_t>(i) * W + j];
            lastColour = (onWhite ? MapColourOnWhite(value, scale) : MapColour(value, scale)) & 0xFFFFFFu;
            if (!row.empty() && row.back().colour == lastColour && row.back().x2 == columns.start[c])
                row.back().x2 = columns.end[c];
            else
                row.push_back(Run{columns.start[c], columns.end[c], lastColour, rows.start[r], rows.end[r]});
        }
        // Both lists run left to right: a run the row above ended exactly
        // as this one, right above it, grows down instead.
        std::size_t above = 0;
        for (Run& run : row) {
            while (above < open.size() && open[above].x1 < run.x1)
                finish(open[above++]);
            if (above < open.size() && open[above].x1 == run.x1 && open[above].x2 == run.x2 &&
                open[above].colour == run.colour && open[above].y2 == run.y1)
                run.y1 = open[above++].y1;
        }
        while (above < open.size())
            finish(open[above++]);
        std::swap(open, row);
    }
    for (const Run& run : open)
        finish(run);

    Canvas& canvas = target.canvas;
    for (std::size_t k = 0; k < colours.size(); ++k) {
        canvas.SetBrush(colours[k], BrushStyle::Solid);
        canvas.FillRects(rects[k]);
    }
    // The pen and brush of the last cell, as painting cell by cell leaves them.
    canvas.SetBrush(lastColour, BrushStyle::Solid);
    canvas.SetPen(lastColour, 1, PenMode::Copy);
}

} // namespace korvane
