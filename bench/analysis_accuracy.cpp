// How far the conjugate-gradient methods end from a direct solve on the
// accuracy set, at every mesh size and at a list of stop levels: the measure
// behind the default level. Not a timing: the direct solve in double takes
// seconds per model at 300 × 300.
//
//   analysis_accuracy [--sizes 50,80,...] [--levels 1e-8,1e-10,...] [--high]
//
// For each size and level it prints the worst error in percent of the peak
// flux density, the model it belongs to, and the largest iteration count.

#include "analysis_accuracy_models.h"

#include "analysis/AnalysisSettings.h"
#include "analysis/BandCholesky.h"
#include "analysis/MeshSetup.h"
#include "analysis/Solvers.h"
#include "model/Grids.h"
#include "model/MeshGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

using namespace korvane;

namespace {

std::vector<double> ParseList(const std::string& text)
{
    std::vector<double> values;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ','))
        values.push_back(std::atof(item.c_str()));
    return values;
}

// The flux density is the gradient of the potential; the error is the
// largest gradient of the difference over the visible mesh, against the
// largest flux density of the direct solve there.
template <typename Solution>
double ErrorPercent(const Solution& A, const std::vector<double>& reference, int W, int m)
{
    double worst = 0;
    double peak = 0;
    for (int r = m; r < W - m; ++r)
        for (int c = m; c < W - m; ++c) {
            const int i = r * W + c;
            auto gradient = [&](auto value) {
                return std::hypot((value(i - W) - value(i + W)) / 2, (value(i + 1) - value(i - 1)) / 2);
            };
            peak = std::max(peak, gradient([&](int k) { return reference[k]; }));
            worst = std::max(worst, gradient([&](int k) { return static_cast<double>(A[k]) - reference[k]; }));
        }
    return peak > 0 ? 100.0 * worst / peak : 0.0;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<double> sizes{50, 80, 100, 150, 200, 300};
    std::vector<double> levels{kDefaultErrorTolerance};
    bool high = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--sizes" && i + 1 < argc)
            sizes = ParseList(argv[++i]);
        else if (arg == "--levels" && i + 1 < argc)
            levels = ParseList(argv[++i]);
        else if (arg == "--high")
            high = true;
        else {
            std::fprintf(stderr, "usage: %s [--sizes 50,80] [--levels 1e-8,1e-10] [--high]\n", argv[0]);
            return 2;
        }
    }

    const auto set = bench::AccuracySet();
    std::printf("%s method; error in %% of peak flux density against a direct solve in double\n",
                high ? "high-accuracy" : "normal");
    for (double sizeValue : sizes) {
        const int N = static_cast<int>(sizeValue);
        MeshGeometry geometry;
        SetMeshDimensions(geometry, N);
        ComputeGeometryForSide(geometry, bench::kReferenceSide);
        std::vector<double> worst(levels.size(), 0.0);
        std::vector<std::string> worstModel(levels.size());
        std::vector<int> iterations(levels.size(), 0);
        std::vector<std::string> slowestModel(levels.size());
        for (const auto& model : set) {
            AnalysisGrids grids;
            SetUpMesh(model.tables, geometry, model.field, grids);
            const std::vector<double> reference = SolveDirectly(grids);
            if (reference.empty()) {
                std::printf("N %d %s: no direct solve\n", N, model.name.c_str());
                continue;
            }
            for (std::size_t k = 0; k < levels.size(); ++k) {
                AnalysisGrids run = grids;
                SilentProgress quiet;
                const float tolerance = static_cast<float>(levels[k]);
                const SolveOutcome outcome =
                    high ? SolveHighAccuracy(run, tolerance, quiet) : SolveNormal(run, tolerance, quiet);
                if (outcome.end == SolveEnd::ZeroSource)
                    continue;
                const double error = ErrorPercent(run.solution, reference, geometry.W, geometry.m);
                if (error > worst[k]) {
                    worst[k] = error;
                    worstModel[k] = model.name;
                }
                if (outcome.iterations > iterations[k]) {
                    iterations[k] = outcome.iterations;
                    slowestModel[k] = model.name;
                }
                if (std::getenv("ACCURACY_VERBOSE"))
                    std::printf("  N %d level %g %s: %.4f%% %d iterations (%s)\n", N, levels[k], model.name.c_str(),
                                error, outcome.iterations, std::string(SolveEndName(outcome.end)).c_str());
            }
        }
        for (std::size_t k = 0; k < levels.size(); ++k)
            std::printf("N %3d level %-8g worst %.4f%% (%s)  most iterations %d (%s)\n", N, levels[k], worst[k],
                        worstModel[k].c_str(), iterations[k], slowestModel[k].c_str());
        std::fflush(stdout);
    }
    return 0;
}
