/*
 * Turns a solved W × W grid into per-node flux density, 0..1 map values and a gradient magnitude.
 * ComputeFluxDensity writes the same values into the flux and map grids. NormaliseMap then
 * rewrites only the visible nodes of the map, those inside margin m, in stages: magnitude,
 * normalise, optional log spacing, filter, stretch. ComputeFieldStrength works on its own, from
 * the smoothed solution.
 */
#include "FluxDensity.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace korvane {

namespace {

// The weight of a difference across a diagonal, whose neighbour lies √2 away.
constexpr double kDiagonalWeight = 0.7071;
// The single-precision value nearest 1e34: the log of 1/g for g too small.
constexpr float kLogFloorArgument = 1e34f;

template <typename F>
void ForEachVisible(Grid& grid, int W, int m, F&& f)
{
    // Rows and columns m..W-1-m: W = 10, m = 2 visits 6 × 6 nodes; nothing when 2m ≥ W.
    for (int r = m; r <= W - 1 - m; ++r)
        for (int c = m; c <= W - 1 - m; ++c)
            f(grid[static_cast<std::size_t>(r) * W + c]);
}

float VisibleMaximum(Grid& grid, int W, int m)
{
    float max = 0.0f;
    // Starting at 0 means negative values never raise the maximum.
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

} // namespace

float FilterLevelForPosition(int position)
{
    // Position 0 gives 1.0, so no value above it is filtered; 25 gives 0.75; 100 gives 0.
    return static_cast<float>(100 - position) / 100.0f;
}

void ComputeFluxDensity(const Grid& solution, int W, Grid& flux, Grid& map)
{
    const std::size_t length = GridLength(W);
    // Outputs only grow, so a longer grid with a spare tail keeps its length.
    if (flux.size() < length)
        flux.resize(length, 0.0f);
    if (map.size() < length)
        map.resize(length, 0.0f);
    const std::int64_t total = static_cast<std::int64_t>(W) * W;
    // A too-short solution leaves the outputs resized but unwritten.
    if (W <= 0 || solution.size() < static_cast<std::size_t>(total))
        return;

    const std::array<std::int64_t, 8> offsets{-W - 1, -W, -W + 1, -1, 1, W - 1, W, W + 1};
    const std::array<bool, 8> diagonal{true, false, true, false, false, true, false, true};
    for (std::int64_t k = 0; k < total; ++k) {
        const float here = solution[k];
        float best = 0.0f;
        for (int n = 0; n < 8; ++n) {
            std::int64_t j = k + offsets[n];
            // A neighbour beyond the array falls back to the node itself and so contributes a
            // difference of 0.
            if (j < 0 || j >= total)
                j = k;
            float d = here - solution[j];
            if (diagonal[n])
                d = static_cast<float>(static_cast<double>(d) * kDiagonalWeight);
            // Strict comparison: among equal magnitudes the earlier offset in the array wins.
            if (std::fabs(d) > std::fabs(best))
                best = d;
        }
        flux[k] = best;
        map[k] = best;
    }
}

void ComputeFieldStrength(const Grid& smoothed, int W, Grid& strength)
{
    // Resetting everything first is what leaves the edge nodes at 0.
    strength.assign(GridLength(std::max(W, 0)), 0.0f);
    if (W < 3 || smoothed.size() < static_cast<std::size_t>(W) * W)
        return;
    const auto A = [&](std::size_t k) { return static_cast<double>(smoothed[k]); };
    const std::size_t w = static_cast<std::size_t>(W);
    for (std::size_t r = 1; r + 1 < w; ++r)
        for (std::size_t c = 1; c + 1 < w; ++c) {
            const std::size_t k = r * w + c;
            // Centred differences of the node's row and column, and of the
            // rows and columns beside them at a quarter of the weight.
            const double across = (A(k - w + 1) - A(k - w - 1)) + 4 * (A(k + 1) - A(k - 1)) + (A(k + w + 1) - A(k + w - 1));
            const double down = (A(k + w - 1) - A(k - w - 1)) + 4 * (A(k + w) - A(k - w)) + (A(k + w + 1) - A(k - w + 1));
            // The weights 1 + 4 + 1 span two cells, so 12 undoes them: A rising 1 per column gives
            // across = 2 + 8 + 2 = 12, and a strength of 1.
            strength[k] = static_cast<float>(std::sqrt(across * across + down * down) / 12);
        }
}

void NormaliseMap(Grid& map, int W, int m, bool log, float filterLevel)
{
    if (W <= 0 || map.size() < static_cast<std::size_t>(W) * W)
        return;
    ForEachVisible(map, W, m, [](float& v) { v = std::fabs(v); });
    DivideVisible(map, W, m, VisibleMaximum(map, W, m));

    if (log) {
        const float floorLog = static_cast<float>(std::log(static_cast<double>(kLogFloorArgument)));
        ForEachVisible(map, W, m, [&](float& g) {
            g = g >= 1e-37 ? static_cast<float>(std::log(1.0 / static_cast<double>(g))) : floorLog;
        });
        const float max = VisibleMaximum(map, W, m);
        if (max > 0.0f)
            ForEachVisible(map, W, m, [&](float& x) {
                // A normalised g of 1 has log 0 and becomes 1; the node with the largest log
                // becomes 0, so strong fields stay bright.
                x = static_cast<float>(std::fabs(static_cast<double>(x) / max - 1.0));
            });
        else
            ForEachVisible(map, W, m, [](float& x) { x = 0.0f; });
    } else {
        // The first division already scaled the maximum to 1, so this changes values only when
        // that maximum is nonzero but not exactly 1.
        DivideVisible(map, W, m, VisibleMaximum(map, W, m));
    }

    ForEachVisible(map, W, m, [&](float& v) {
        // The strongest values are removed, so the stretch below brightens what remains.
        if (v > filterLevel)
            v = 0.0f;
    });

    float max = VisibleMaximum(map, W, m);
    // The floor avoids division by zero when the filter cleared every node; the map then stays all
    // 0.
    if (max < 0.001)
        max = 0.001f;
    ForEachVisible(map, W, m, [&](float& v) { v = v / max; });
}

} // namespace korvane
