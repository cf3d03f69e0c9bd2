#include "analysis_reference_model.h"

#include "analysis/ConjugateGradient.h"
#include "analysis/MeshSetup.h"
#include "analysis/Solvers.h"
#include "model/Grids.h"
#include "model/MeshGeometry.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <span>
#include <vector>

using namespace korvane;

namespace {

struct SetUpModel {
    explicit SetUpModel(int N)
    {
        SetMeshDimensions(geometry, N);
        ComputeGeometryForSide(geometry, bench::kReferenceSide);
        bench::BuildReferenceModel(tables, field);
        SetUpMesh(tables, geometry, field, grids);
    }
    ObjectTables tables;
    MeshGeometry geometry;
    ExternalField field;
    AnalysisGrids grids;
};

const SetUpModel& Model300()
{
    static const SetUpModel model(300);
    return model;
}

// Arrays of one CG iteration: the three coefficient grids and x, r, z, p, q.
constexpr int kCgArrays = 8;
// Array passes of one iteration: p update with A·p (reads z, p, D, E, S;
// writes p, q) and the residual update (reads x, p, q, r, D; writes x, r, z).
constexpr int kCgStreams = 15;

void Triad(float* a, const float* b, const float* c, std::size_t n, float s)
{
    for (std::size_t i = 0; i < n; ++i)
        a[i] = b[i] + s * c[i];
}

// Bytes per second of a triad over three arrays that together are as large
// as the CG's working set; the best of several runs.
double TriadBandwidth(int W)
{
    const std::size_t n = static_cast<std::size_t>(kCgArrays) * W * W / 3;
    std::vector<float> a(n, 1.0f), b(n, 2.0f), c(n, 3.0f);
    double best = 1e30;
    for (int run = 0; run < 200; ++run) {
        const auto start = std::chrono::steady_clock::now();
        Triad(a.data(), b.data(), c.data(), n, 0.5f);
        benchmark::ClobberMemory();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    benchmark::DoNotOptimize(a.data());
    return 3.0 * 4.0 * static_cast<double>(n) / best;
}

} // namespace

static void BM_ApplyMatrix300(benchmark::State& state)
{
    const AnalysisGrids& grids = Model300().grids;
    std::vector<float> x(GridLength(grids.W), 1.0f), y(GridLength(grids.W));
    for (auto _ : state) {
        ApplyMatrix(grids, x, y);
        benchmark::DoNotOptimize(y.data());
    }
    state.SetBytesProcessed(state.iterations() * 5LL * 4 * grids.W * grids.W);
}
BENCHMARK(BM_ApplyMatrix300)->Unit(benchmark::kMicrosecond);

static void BM_Triad300WorkingSet(benchmark::State& state)
{
    const int W = Model300().grids.W;
    const std::size_t n = static_cast<std::size_t>(kCgArrays) * W * W / 3;
    std::vector<float> a(n, 1.0f), b(n, 2.0f), c(n, 3.0f);
    for (auto _ : state) {
        Triad(a.data(), b.data(), c.data(), n, 0.5f);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 3LL * 4 * static_cast<long long>(n));
}
BENCHMARK(BM_Triad300WorkingSet)->Unit(benchmark::kMicrosecond);

// One iteration of the single-precision method, next to the time the triad's
// bandwidth allows for the bytes it must move.
static void BM_CgIteration300(benchmark::State& state)
{
    const SetUpModel& model = Model300();
    const int W = model.grids.W;
    const std::size_t n = static_cast<std::size_t>(W) * W;
    const double boundSeconds = kCgStreams * 4.0 * static_cast<double>(n) / TriadBandwidth(W);

    std::vector<float> x(n, 0.0f);
    std::span<const float> b(model.grids.source.data(), n);
    auto cg = std::make_unique<JacobiConjugateGradient<float>>(model.grids, x, b);
    int sinceStart = 0;
    std::vector<double> times;
    times.reserve(1 << 16);
    for (auto _ : state) {
        // Start afresh now and then so that the vectors never shrink towards
        // subnormal values.
        if (++sinceStart == 200) {
            state.PauseTiming();
            std::fill(x.begin(), x.end(), 0.0f);
            cg = std::make_unique<JacobiConjugateGradient<float>>(model.grids, x, b);
            sinceStart = 0;
            state.ResumeTiming();
        }
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(cg->Iterate(false));
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    // The triad's bound is its best run; on shared cores the fair partner is
    // the best iterations, so the median is compared too.
    std::sort(times.begin(), times.end());
    const double best = times.front();
    const double median = times[times.size() / 2];
    state.counters["bound_us"] = boundSeconds * 1e6;
    state.counters["best_us"] = best * 1e6;
    state.counters["median_us"] = median * 1e6;
    state.counters["best_x_bound"] = best / boundSeconds;
    state.counters["median_x_bound"] = median / boundSeconds;
}
BENCHMARK(BM_CgIteration300)->Unit(benchmark::kMicrosecond);

static void BM_SolveNormal300(benchmark::State& state)
{
    const SetUpModel& model = Model300();
    AnalysisGrids grids = model.grids;
    SilentProgress quiet;
    SolveOutcome outcome;
    for (auto _ : state) {
        state.PauseTiming();
        grids = model.grids;
        state.ResumeTiming();
        outcome = SolveNormal(grids, kDefaultErrorTolerance, quiet);
    }
    state.counters["iterations"] = outcome.iterations;
}
BENCHMARK(BM_SolveNormal300)->Unit(benchmark::kMillisecond);

static void BM_SetUpMesh300(benchmark::State& state)
{
    SetUpModel model(300);
    for (auto _ : state)
        SetUpMesh(model.tables, model.geometry, model.field, model.grids);
}
BENCHMARK(BM_SetUpMesh300)->Unit(benchmark::kMillisecond);

static void BM_SolveGaussian(benchmark::State& state)
{
    const SetUpModel model(static_cast<int>(state.range(0)));
    AnalysisGrids grids = model.grids;
    SilentProgress quiet;
    for (auto _ : state) {
        state.PauseTiming();
        grids = model.grids;
        state.ResumeTiming();
        SolveGaussian(grids, quiet);
    }
}
BENCHMARK(BM_SolveGaussian)->Arg(50)->Arg(80)->Unit(benchmark::kMillisecond);
