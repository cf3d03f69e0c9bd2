#include "FieldAnalysis.h"

#include "FluxDensity.h"
#include "Smoothing.h"

#include <algorithm>

namespace korvane {

std::shared_ptr<const FieldAnalysis> AnalyseField(const Grid& solution, int W, int m,
                                                  const FieldAnalysisOptions& options)
{
    auto field = std::make_shared<FieldAnalysis>();
    field->W = W;
    field->m = m;
    field->options = options;
    const std::size_t length = GridLength(W);
    field->solution.assign(length, 0.0f);
    std::copy_n(solution.begin(), std::min(solution.size(), static_cast<std::size_t>(W) * W),
                field->solution.begin());
    if (options.lines || options.meter) {
        SmoothGrid(field->solution, W, m, options.smoothing, field->smoothed);
        if (options.lines)
            field->levels = FieldLineLevels(field->smoothed, W, m, options.lineDensity);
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
