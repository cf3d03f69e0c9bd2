/*
 * Builds an immutable FieldAnalysis from a solution grid, computing only what the options ask for.
 * The smoothed grid is made when field lines or the meter are on, and the line levels and field
 * strength come from it. The flux density and map values come from the unsmoothed solution.
 * Reanalyse repeats the work on a stored analysis's own solution with new options, so a change of
 * options needs no new solve.
 */
#include "FieldAnalysis.h"

#include "FluxDensity.h"
#include "Smoothing.h"

#include <algorithm>
#include <cmath>

namespace korvane {

namespace {

// The multiples of `step` within the visible range of the smoothed grid; a
// step so small that it would give more lines than pixels is widened.
std::vector<float> FixedStepLevels(const Grid& smoothed, int W, int m, double step)
{
    // The range is taken over the visible cells only, rows and columns m..W−1−m.
    float min = smoothed[static_cast<std::size_t>(m) * W + m], max = min;
    for (int r = m; r <= W - 1 - m; ++r)
        for (int c = m; c <= W - 1 - m; ++c) {
            const float v = smoothed[static_cast<std::size_t>(r) * W + c];
            min = std::min(min, v);
            max = std::max(max, v);
        }
    constexpr double kMostLines = 500;
    // With a range of 1 and a step of 0.001, the step becomes 1/500 = 0.002, so there are at most
    // about 500 levels.
    step = std::max(step, (static_cast<double>(max) - min) / kMostLines);
    std::vector<float> levels;
    if (!(step > 0) || !std::isfinite(step))
        return levels;
    // For min −0.25, max 0.35 and step 0.1, k runs from −2 to 3, giving −0.2 up to 0.3. A level
    // equal to max is left out, so an empty range gives no levels.
    for (double k = std::ceil(min / step); k * step < max; ++k)
        levels.push_back(static_cast<float>(k * step));
    return levels;
}

} // namespace

std::shared_ptr<const FieldAnalysis> AnalyseField(const Grid& solution, int W, int m,
                                                  const FieldAnalysisOptions& options)
{
    auto field = std::make_shared<FieldAnalysis>();
    field->W = W;
    field->m = m;
    field->options = options;
    const std::size_t length = GridLength(W);
    field->solution.assign(length, 0.0f);
    // Only the first W² values are copied. The rest of the GridLength(W) grid, and any cells a
    // shorter solution lacks, stay 0.
    std::copy_n(solution.begin(), std::min(solution.size(), static_cast<std::size_t>(W) * W),
                field->solution.begin());
    if (options.lines || options.meter) {
        SmoothGrid(field->solution, W, m, options.smoothing, field->smoothed);
        if (options.lines)
            field->levels = options.fluxStep > 0 ? FixedStepLevels(field->smoothed, W, m, options.fluxStep)
                                                 : FieldLineLevels(field->smoothed, W, m, options.lineDensity);
        if (options.meter)
            ComputeFieldStrength(field->smoothed, W, field->fieldStrength);
    }
    if (options.map || options.meter) {
        ComputeFluxDensity(field->solution, W, field->fluxDensity, field->mapValues);
        if (options.map)
            NormaliseMap(field->mapValues, W, m, options.mapLog, options.mapFilter);
    }
    return field;
}

std::shared_ptr<const FieldAnalysis> Reanalyse(const std::shared_ptr<const FieldAnalysis>& field,
                                               const FieldAnalysisOptions& options)
{
    if (!field)
        return nullptr;
    return AnalyseField(field->solution, field->W, field->m, options);
}

} // namespace korvane
