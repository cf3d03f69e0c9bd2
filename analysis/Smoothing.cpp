/*
 * Smooths a W × W solution with a nine-point weighted average that reads only the unsmoothed
 * input, and derives evenly spaced contour levels from the visible range of a smoothed grid.
 */
#include "Smoothing.h"

#include <algorithm>

namespace korvane {

void SmoothGrid(const Grid& solution, int W, int m, SmoothingLevel level, Grid& smoothed)
{
    const int n = W * W;
    // Zero-filled to full length first, so every early return still hands back a grid of the
    // expected size.
    smoothed.assign(GridLength(std::max(W, 0)), 0.0f);
    if (W <= 0 || solution.size() < static_cast<std::size_t>(n))
        return;
    std::copy_n(solution.begin(), n, smoothed.begin());
    if (level == SmoothingLevel::None || m < 1)
        return;
    // The nine weights sum to 1 + 8e: 1.8 for Normal, 3.0 for High.
    const float e = level == SmoothingLevel::High ? 0.25f : 0.1f;
    const long double el = e;
    // Only the sum is rounded to single before the division; the divisor stays
    // wide, as 1 + 8e rounded to single would sit half an ulp off 1.8.
    const long double divisor = 1.0L + 8.0L * el;
    const float* A = solution.data();
    // Only rows and columns m to W − 1 − m are averaged; m ≥ 1 here, so every neighbour index
    // stays inside the grid.
    for (int r = m; r <= W - 1 - m; ++r)
        for (int c = m; c <= W - 1 - m; ++c) {
            const int i = r * W + c;
            // Summed in extended precision, in this order, then stored single.
            long double sum = A[i];
            sum += el * A[i - W - 1];
            sum += el * A[i - W];
            sum += el * A[i - W + 1];
            sum += el * A[i - 1];
            sum += el * A[i + 1];
            sum += el * A[i + W - 1];
            sum += el * A[i + W];
            sum += el * A[i + W + 1];
            smoothed[i] = static_cast<float>(static_cast<float>(sum) / divisor);
        }
}

std::vector<float> FieldLineLevels(const Grid& smoothed, int W, int m, int density)
{
    std::vector<float> levels;
    if (density <= 0 || W <= 0 || smoothed.size() < static_cast<std::size_t>(W) * W)
        return levels;
    float max = 0.0f;
    for (int r = m; r <= W - 1 - m; ++r)
        for (int c = m; c <= W - 1 - m; ++c)
            max = std::max(max, smoothed[static_cast<std::size_t>(r) * W + c]);
    float min = max;
    for (int r = m; r <= W - 1 - m; ++r)
        for (int c = m; c <= W - 1 - m; ++c)
            min = std::min(min, smoothed[static_cast<std::size_t>(r) * W + c]);
    // Example: min 0, max 10, density 4 gives delta 2.5 and levels 0, 2.5, 5, 7.5. An empty
    // visible area leaves every level at 0.
    const float delta = (max - min) / static_cast<float>(density);
    levels.resize(density);
    levels[0] = min;
    for (int k = 1; k < density; ++k)
        levels[k] = levels[k - 1] + delta;
    return levels;
}

} // namespace korvane
