/*
 * Turns the potential solution into a painted flux-density map. DrawFluxDensity sets the order:
 * ComputeFluxDensity fills both grids with signed neighbour differences, NormaliseMap rewrites
 * only the map grid's visible nodes into 0..1, PaintFluxMap colours them, and the model and
 * optional field lines are drawn over before the picture is saved. The flux grid keeps the raw
 * differences; only the map grid is rescaled.
 */
#include "FluxDensity.h"

#include "display/Colours.h"
#include "display/FieldLines.h"
#include "model/Numeric.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace korvane {

namespace {

// The weight of a difference across a diagonal, whose neighbour lies √2 away.
constexpr double kDiagonalWeight = 0.7071;
// The single-precision value nearest 1e34: the log of 1/g for g too small.
constexpr float kLogFloorArgument = 1e34f;

// Visits rows and columns m..W-1-m. For example, W = 10 and m = 2 gives indices 2..7, so 36 nodes;
// when 2m >= W nothing is visited.
template <typename F>
void ForEachVisible(Grid& grid, int W, int m, F&& f)
{
    for (int r = m; r <= W - 1 - m; ++r)
        for (int c = m; c <= W - 1 - m; ++c)
            f(grid[static_cast<std::size_t>(r) * W + c]);
}

float VisibleMaximum(Grid& grid, int W, int m)
{
    // Starting at 0 means no visible nodes, or none above 0, yields 0, which the callers below
    // treat as nothing to scale by.
    float max = 0.0f;
    ForEachVisible(grid, W, m, [&](float& v) { max = std::max(max, v); });
    return max;
}

// A field zero (or, in log spacing, uniform) everywhere has nothing to scale
// by; every node is then painted as 0.
void DivideVisible(Grid& grid, int W, int m, float max)
{
    if (max > 0.0f)
        ForEachVisible(grid, W, m, [&](float& v) { v = v / max; });
    else
        ForEachVisible(grid, W, m, [](float& v) { v = 0.0f; });
}

int Clamp(int value, int lo, int hi)
{
    return std::clamp(value, lo, hi);
}

} // namespace

float FilterLevelForPosition(int position)
{
    // Position 0 gives 1.0, which filters nothing since painted values never exceed 1; 25 gives
    // 0.75; 100 gives 0.0.
    return static_cast<float>(100 - position) / 100.0f;
}

void ComputeFluxDensity(const Grid& solution, int W, Grid& flux, Grid& map)
{
    const std::size_t length = GridLength(W);
    // The grids are grown before the checks below, so they reach this length even when nothing is
    // computed.
    if (flux.size() < length)
        flux.resize(length, 0.0f);
    if (map.size() < length)
        map.resize(length, 0.0f);
    // W*W in 64 bits so a large mesh width cannot overflow int.
    const std::int64_t total = static_cast<std::int64_t>(W) * W;
    if (W <= 0 || solution.size() < static_cast<std::size_t>(total))
        return;

    // Offsets are in the flat index, so at column 0 the -1 neighbour is the last node of the row
    // above.
    const std::array<std::int64_t, 8> offsets{-W - 1, -W, -W + 1, -1, 1, W - 1, W, W + 1};
    const std::array<bool, 8> diagonal{true, false, true, false, false, true, false, true};
    for (std::int64_t k = 0; k < total; ++k) {
        const float here = solution[k];
        float best = 0.0f;
        for (int n = 0; n < 8; ++n) {
            std::int64_t j = k + offsets[n];
            // A neighbour off either end of the grid becomes the node itself, whose difference of
            // 0 can never win.
            if (j < 0 || j >= total)
                j = k;
            float d = here - solution[j];
            if (diagonal[n])
                d = static_cast<float>(static_cast<double>(d) * kDiagonalWeight);
            // Strict comparison keeps the first of equal magnitudes. If here is 5 with left
            // neighbour 3 and right neighbour 7, the left gives 2 first, and the right's -2 does
            // not replace it.
            if (std::fabs(d) > std::fabs(best))
                best = d;
        }
        flux[k] = best;
        map[k] = best;
    }
}

void NormaliseMap(Grid& map, int W, int m, const MapOptions& options)
{
    if (W <= 0 || map.size() < static_cast<std::size_t>(W) * W)
        return;
    ForEachVisible(map, W, m, [](float& v) { v = std::fabs(v); });
    DivideVisible(map, W, m, VisibleMaximum(map, W, m));

    if (options.log) {
        const float floorLog = static_cast<float>(std::log(static_cast<double>(kLogFloorArgument)));
        ForEachVisible(map, W, m, [&](float& g) {
            // After the first scaling g lies in 0..1, so log(1/g) is at least 0: g = 1 gives 0 and
            // g = 0.1 gives about 2.30. Values below 1e-37 take the floor, keeping log away from
            // 1/0.
            g = g >= 1e-37 ? static_cast<float>(std::log(1.0 / static_cast<double>(g))) : floorLog;
        });
        const float max = VisibleMaximum(map, W, m);
        if (max > 0.0f)
            ForEachVisible(map, W, m, [&](float& x) {
                // Reverses and scales the logs. With the largest log 4.61 (g = 0.01), g = 0.1
                // becomes |0.5 - 1| = 0.5, g = 1 becomes 1, and the smallest g becomes 0.
                x = static_cast<float>(std::fabs(static_cast<double>(x) / max - 1.0));
            });
        else
            ForEachVisible(map, W, m, [](float& x) { x = 0.0f; });
    } else {
        DivideVisible(map, W, m, VisibleMaximum(map, W, m));
    }

    ForEachVisible(map, W, m, [&](float& v) {
        // The filter runs on the spaced values, so with the default level of 1.0 nothing is
        // cleared.
        if (v > options.filterLevel)
            v = 0.0f;
    });

    float max = VisibleMaximum(map, W, m);
    // The floor keeps an all-zero map from dividing by zero. A small maximum such as 0.0005 is
    // stretched only to 0.5.
    if (max < 0.001)
        max = 0.001f;
    ForEachVisible(map, W, m, [&](float& v) { v = v / max; });
}

QRgb MapColour(float value, bool mono)
{
    const double v = value;
    if (mono) {
        const int grey = Clamp(Trunc(v * 255), 0, 255);
        return qRgb(grey, grey, grey);
    }
    // Each band of 0.2 sweeps one channel. For example, v = 0.7 falls in the 0.6 band, with red
    // Trunc(0.1 * 5 * 255) and green 255.
    if (v >= 0.8)
        return qRgb(255, Clamp(Trunc((1 - v) * 5 * 255), 0, 255), 0);
    if (v >= 0.6)
        return qRgb(Clamp(Trunc((v - 0.6) * 5 * 255), 0, 255), 255, 0);
    if (v >= 0.4)
        return qRgb(0, 255, Clamp(Trunc((0.6 - v) * 5 * 255), 0, 255));
    if (v >= 0.2)
        return qRgb(0, Clamp(Trunc((v - 0.2) * 5 * 255), 0, 255), 255);
    // Between 0.1 and 0.2 blue falls from 255 toward 100 while red rises to at most 60.
    if (v >= 0.1)
        return qRgb(Clamp(Trunc((0.2 - v) * 600), 0, 60), 0, Clamp(Trunc((v - 0.1) * 1550 + 100), 100, 255));
    // Below 0.1 the colour fades to black at 0; negative values are held at 0.
    return qRgb(std::max(Trunc(v * 600), 0), 0, std::max(Trunc(v * 1000), 0));
}

void PaintFluxMap(DrawingSurface& surface, const MeshGeometry& g, const Grid& map, bool mono)
{
    const int W = g.W;
    const int m = g.m;
    if (W <= 0 || map.size() < static_cast<std::size_t>(W) * W)
        return;
    Canvas& canvas = CurrentCanvas(surface);
    const MeshScale scale = CurrentScale(surface, g);
    const double sx = scale.sx;
    const double sy = scale.sy;
    for (int i = m; i <= W - 1 - m; ++i) {
        // Row i starts (i - m) cells below y0, so the first visible row lands at y0.
        const double top = i * sy + scale.y0 - m * sy;
        const int y1 = Trunc(top);
        const int y2 = Trunc(top + sy);
        for (int j = m; j <= W - 1 - m; ++j) {
            const double left = j * sx + scale.x0 - m * sx;
            // Keeps only the RGB bits, dropping the alpha byte qRgb sets.
            const QRgb colour = MapColour(map[static_cast<std::size_t>(i) * W + j], mono) & 0xFFFFFFu;
            canvas.SetBrush(colour, BrushStyle::Solid);
            // The pen takes the fill colour so outlines do not show between cells.
            canvas.SetPen(colour, 1, PenMode::Copy);
            canvas.Rectangle(Trunc(left), y1, Trunc(left + sx), y2);
        }
    }
}

bool DrawFluxDensity(DrawingSurface& surface, const MeshGeometry& g, AnalysisGrids& grids, const ModelScene& scene,
                     const MapOptions& options, std::optional<int> plusLinesDensity, ProgressMonitor* progress)
{
    // With no field shown, or a short solution, the grids and the surface are left untouched.
    if (!grids.fieldShown || g.W <= 0 || grids.solution.size() < static_cast<std::size_t>(g.W) * g.W)
        return false;
    ComputeFluxDensity(grids.solution, g.W, grids.fluxA, grids.fluxB);
    NormaliseMap(grids.fluxB, g.W, g.m, options);
    PaintFluxMap(surface, g, grids.fluxB, options.mono);
    RedrawModel(surface, g, scene);
    if (plusLinesDensity)
        DrawFieldLines(surface, g, grids, *plusLinesDensity, progress);
    // Saved last so the stored picture includes the model and any field lines.
    SaveDrawingArea(surface, g);
    return true;
}

} // namespace korvane
