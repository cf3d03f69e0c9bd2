/*
 * Google Benchmark cases for the analysis engine: whole solves at mesh sizes 50 and 300, the
 * multigrid hierarchy's build and cycle, one conjugate-gradient iteration, one matrix product, the
 * mesh set-up, the direct Gaussian solve, and a pass over the accuracy set. SetUpModel turns
 * object tables and an external field into ready grids once, outside any timing, and the 300
 * models are cached in function statics so every case that uses them shares one set-up. Each timed
 * solve first copies the prepared grids with timing paused, so only the solve is measured and each
 * pass starts from the same state.
 */
#include "analysis_accuracy_models.h"
#include "analysis_reference_model.h"
#include "repeated.h"

#include "analysis/ConjugateGradient.h"
#include "analysis/MeshSetup.h"
#include "analysis/Multigrid.h"
#include "analysis/Solvers.h"
#include "model/Grids.h"
#include "model/MeshGeometry.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <span>
#include <string>
#include <vector>

using namespace korvane;

namespace {

// Keeps its own copies of the tables and field, so SetUpMesh can be run again on them later, as
// BM_SetUpMesh300 does.
struct SetUpModel {
    SetUpModel(int N, const ObjectTables& objects, const ExternalField& external) : tables(objects), field(external)
    {
        // The mesh size comes first, then the geometry for the reference side, and SetUpMesh reads
        // the geometry these two calls fill in.
        SetMeshDimensions(geometry, N);
        ComputeGeometryForSide(geometry, bench::kReferenceSide);
        SetUpMesh(tables, geometry, field, grids);
    }
    ObjectTables tables;
    MeshGeometry geometry;
    ExternalField field;
    AnalysisGrids grids;
};

SetUpModel ReferenceModel(int N)
{
    ObjectTables tables;
    ExternalField field;
    bench::BuildReferenceModel(tables, field);
    return SetUpModel(N, tables, field);
}

const SetUpModel& Reference300()
{
    // Built on the first call only, so the set-up at 300 is paid once per process however many
    // cases use it.
    static const SetUpModel model = ReferenceModel(300);
    return model;
}

const SetUpModel& Ring300()
{
    static const SetUpModel model = [] {
        const bench::AccuracyModel ring = bench::RingModel(static_cast<float>(bench::kReferenceSide));
        return SetUpModel(300, ring.tables, ring.field);
    }();
    return model;
}

// A whole run as the window makes it: the hierarchy is built inside.
template <typename Solve>
void SolveOnce(benchmark::State& state, const SetUpModel& model, Solve solve)
{
    // Declared outside the loop so that each copy-assignment inside can reuse the vectors' storage
    // rather than allocate.
    AnalysisGrids grids = model.grids;
    SilentProgress quiet;
    SolveOutcome outcome;
    for (auto _ : state) {
        state.PauseTiming();
        grids = model.grids;
        state.ResumeTiming();
        outcome = solve(grids, kDefaultErrorTolerance, quiet);
        // Keeps the solve's result observable so it cannot be discarded as unused.
        benchmark::DoNotOptimize(grids.solution.data());
    }
    // Reports the iteration count of the last timed run.
    state.counters["iterations"] = outcome.iterations;
}

void SolveNormalOnce(benchmark::State& state, const SetUpModel& model)
{
    // SolveOnce calls its solver with the grids, a tolerance and a progress monitor; this lambda
    // passes those straight to SolveNormal.
    SolveOnce(state, model, [](AnalysisGrids& grids, float tolerance, ProgressMonitor& progress) {
        return SolveNormal(grids, tolerance, progress);
    });
}

} // namespace

static void BM_SolveNormal300Reference(benchmark::State& state)
{
    SolveNormalOnce(state, Reference300());
}
KORVANE_REPEATED(BENCHMARK(BM_SolveNormal300Reference)->Unit(benchmark::kMillisecond));

static void BM_SolveNormal300Ring(benchmark::State& state)
{
    SolveNormalOnce(state, Ring300());
}
KORVANE_REPEATED(BENCHMARK(BM_SolveNormal300Ring)->Unit(benchmark::kMillisecond));

// A frame of a drag: the reference model with its magnet one pixel to the
// right of where the last frame solved it, started from that solution and
// stopped where a run from zero stops; the storage kept from frame to frame.
static void BM_SolveNormalWarm300Reference(benchmark::State& state)
{
    ObjectTables tables;
    ExternalField field;
    bench::BuildReferenceModel(tables, field);
    const SetUpModel before(300, tables, field);
    // Corners sit at even and odd slots as x and y, so adding 1 to slots 0, 2, 4 and 6 moves all
    // four corners one pixel in x.
    std::array<float, 10> magnet{};
    const auto record = RecordAt(tables, ObjectKind::Magnet, 0);
    std::copy(record.begin(), record.end(), magnet.begin());
    for (int corner = 0; corner < 4; ++corner)
        magnet[2 * corner] += 1.0f;
    OverwriteRecord(tables, ObjectKind::Magnet, 0, magnet);
    const SetUpModel after(300, tables, field);
    AnalysisGrids start = before.grids;
    SilentProgress quiet;
    // The previous frame's solution is computed once, untimed, and every timed run starts from it.
    SolveNormal(start, kDefaultErrorTolerance, quiet);
    SolverWorkspace workspace;
    AnalysisGrids grids = after.grids;
    SolveOutcome outcome;
    for (auto _ : state) {
        state.PauseTiming();
        grids = after.grids;
        state.ResumeTiming();
        // Same stop level as a cold run; the workspace persists across iterations, as it would
        // from frame to frame.
        outcome = SolveNormalWarm(grids, kDefaultErrorTolerance, quiet, &start.solution, &workspace);
        benchmark::DoNotOptimize(grids.solution.data());
    }
    state.counters["iterations"] = outcome.iterations;
}
KORVANE_REPEATED(BENCHMARK(BM_SolveNormalWarm300Reference)->Unit(benchmark::kMillisecond));

static void BM_SolveNormal50Reference(benchmark::State& state)
{
    static const SetUpModel model = ReferenceModel(50);
    SolveNormalOnce(state, model);
}
KORVANE_REPEATED(BENCHMARK(BM_SolveNormal50Reference)->Unit(benchmark::kMicrosecond));

static void BM_SolveHighAccuracy300Reference(benchmark::State& state)
{
    SolveOnce(state, Reference300(), SolveHighAccuracy);
}
KORVANE_REPEATED(BENCHMARK(BM_SolveHighAccuracy300Reference)->Unit(benchmark::kMillisecond));

// The parts of a run: the hierarchy, one cycle, one iteration.
static void BM_MultigridBuild300(benchmark::State& state)
{
    const AnalysisGrids& grids = Reference300().grids;
    for (auto _ : state) {
        Multigrid<float> hierarchy(grids);
        benchmark::DoNotOptimize(&hierarchy);
    }
}
KORVANE_REPEATED(BENCHMARK(BM_MultigridBuild300)->Unit(benchmark::kMicrosecond));

static void BM_MultigridCycle300(benchmark::State& state)
{
    const AnalysisGrids& grids = Reference300().grids;
    Multigrid<float> hierarchy(grids);
    // A float copy of the right-hand side, matching the float hierarchy's Apply.
    const std::vector<float> r(grids.source.begin(), grids.source.end());
    std::vector<float> z(GridLength(grids.W));
    for (auto _ : state) {
        hierarchy.Apply(r.data(), z.data());
        benchmark::DoNotOptimize(z.data());
    }
}
KORVANE_REPEATED(BENCHMARK(BM_MultigridCycle300)->Unit(benchmark::kMicrosecond));

static void BM_CgIteration300(benchmark::State& state)
{
    const SetUpModel& model = Reference300();
    const int W = model.grids.W;
    const std::size_t n = static_cast<std::size_t>(W) * W;
    std::vector<float> x(n, 0.0f);
    std::span<const float> b(model.grids.source.data(), n);
    Multigrid<float> hierarchy(model.grids);
    auto cg = std::make_unique<MultigridConjugateGradient<float>>(model.grids, hierarchy, x, b);
    // Counts iterations since the last fresh start; the first solver runs 7 iterations (passes 1
    // to 7), and every later one runs 8 (the reset pass plus the next seven).
    int sinceStart = 0;
    for (auto _ : state) {
        // Start afresh before the iteration reaches the level of rounding,
        // where its vectors would shrink towards subnormal values.
        if (++sinceStart == 8) {
            state.PauseTiming();
            std::fill(x.begin(), x.end(), 0.0f);
            // A new solver over the zeroed x, built while timing is paused.
            cg = std::make_unique<MultigridConjugateGradient<float>>(model.grids, hierarchy, x, b);
            sinceStart = 0;
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(cg->Iterate(false));
    }
}
KORVANE_REPEATED(BENCHMARK(BM_CgIteration300)->Unit(benchmark::kMicrosecond));

static void BM_ApplyMatrix300(benchmark::State& state)
{
    const AnalysisGrids& grids = Reference300().grids;
    std::vector<float> x(GridLength(grids.W), 1.0f), y(GridLength(grids.W));
    for (auto _ : state) {
        ApplyMatrix(grids, x, y);
        benchmark::DoNotOptimize(y.data());
    }
    // Counts 20 bytes per cell of the W × W grid per product: five 4-byte values.
    state.SetBytesProcessed(state.iterations() * 5LL * 4 * grids.W * grids.W);
}
BENCHMARK(BM_ApplyMatrix300)->Unit(benchmark::kMicrosecond);

// Every model of the accuracy set at one mesh size, solved as the window
// does; the counter is the largest iteration count of the set, which must
// stay flat across the sizes.
static void BM_AccuracySet(benchmark::State& state)
{
    const int N = static_cast<int>(state.range(0));
    // All 51 models (50 random plus the ring) are set up once, before timing.
    std::vector<SetUpModel> models;
    for (const bench::AccuracyModel& m : bench::AccuracySet())
        models.emplace_back(N, m.tables, m.field);
    int most = 0;
    double sum = 0;
    int solved = 0;
    for (auto _ : state) {
        // Reset on every pass, so the counters describe the last pass over the set.
        most = 0;
        sum = 0;
        solved = 0;
        for (const SetUpModel& model : models) {
            state.PauseTiming();
            AnalysisGrids grids = model.grids;
            state.ResumeTiming();
            SilentProgress quiet;
            const SolveOutcome outcome = SolveNormal(grids, kDefaultErrorTolerance, quiet);
            most = std::max(most, outcome.iterations);
            sum += outcome.iterations;
            ++solved;
        }
    }
    state.counters["max_iterations"] = most;
    // Guards the mean against a run with no passes.
    state.counters["mean_iterations"] = solved ? sum / solved : 0;
    state.counters["models"] = solved;
}
BENCHMARK(BM_AccuracySet)->Arg(50)->Arg(80)->Arg(100)->Arg(150)->Arg(200)->Arg(300)->Unit(benchmark::kMillisecond);

static void BM_SetUpMesh300(benchmark::State& state)
{
    SetUpModel model = ReferenceModel(300);
    // Only the set-up is timed; each call rewrites the same grids from the same tables.
    for (auto _ : state)
        SetUpMesh(model.tables, model.geometry, model.field, model.grids);
}
BENCHMARK(BM_SetUpMesh300)->Unit(benchmark::kMillisecond);

static void BM_SolveGaussian(benchmark::State& state)
{
    const SetUpModel model = ReferenceModel(static_cast<int>(state.range(0)));
    AnalysisGrids grids = model.grids;
    SilentProgress quiet;
    for (auto _ : state) {
        state.PauseTiming();
        grids = model.grids;
        state.ResumeTiming();
        SolveGaussian(grids, quiet);
    }
}
// Only the small sizes: the direct solve grows too costly above them.
BENCHMARK(BM_SolveGaussian)->Arg(50)->Arg(80)->Unit(benchmark::kMillisecond);
