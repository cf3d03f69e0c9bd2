#include "AnalysisFixture.h"
#include "Sanitizers.h"

#include "analysis/AnalysisSettings.h"
#include "analysis/BandCholesky.h"
#include "analysis/ConjugateGradient.h"
#include "analysis/Smoothing.h"
#include "analysis/Solvers.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace korvane {
namespace {

using testing::Corners;
using testing::Model;

// Records what a solver reports and stops it at the given poll.
class RecordingProgress final : public ProgressMonitor {
public:
    explicit RecordingProgress(int stopAtPoll = 0) : stopAtPoll_(stopAtPoll) {}
    void ReportPosition(int position) override { positions.push_back(position); }
    bool StopRequested() override { return ++polls == stopAtPoll_; }

    std::vector<int> positions;
    int polls = 0;

private:
    int stopAtPoll_;
};

// Coils, a magnet, domains, an air gap, wires and an external field.
void BuildVariedModel(Model& model)
{
    model.Rectangle(ObjectKind::RectDomain, Corners(60, 300, 200, 300, 200, 420), 300);
    model.Rectangle(ObjectKind::RectDomain, Corners(150, 330, 190, 330, 190, 360), 0);
    model.Ring(ObjectKind::CircDomain, 380, 380, 15, 60, 999);
    model.Rectangle(ObjectKind::Magnet, Corners(100, 100, 220, 130, 200, 210), 1, 40);
    model.Rectangle(ObjectKind::Coil, Corners(300, 80, 430, 80, 430, 150), 50, 12);
    model.Ring(ObjectKind::Solenoid, 120, 250, 20, 45, 80, -9);
    model.Wire(260, 260, 7);
    model.Wire(330, 240, -4);
    model.field = {30, 1, 2};
    model.SetUp();
}

double MaxAbs(const std::vector<float>& v, int n)
{
    double m = 0;
    for (int i = 0; i < n; ++i)
        m = std::max(m, static_cast<double>(std::fabs(v[i])));
    return m;
}

// Magnitude of the potential's gradient at a cell, which is what the flux
// density display shows.
double FluxDensity(const std::vector<float>& A, int W, int i)
{
    const double bx = (static_cast<double>(A[i - W]) - A[i + W]) / 2;
    const double by = (static_cast<double>(A[i + 1]) - A[i - 1]) / 2;
    return std::hypot(bx, by);
}

TEST(Solvers, ConjugateGradientsAgreeWithElimination)
{
    Model model;
    BuildVariedModel(model);
    AnalysisGrids gauss = model.grids;
    SilentProgress quiet;
    ASSERT_EQ(SolveGaussian(gauss, quiet).end, SolveEnd::Converged);
    const int n = 60 * 60;
    const double peak = MaxAbs(gauss.solution, n);
    ASSERT_GT(peak, 1.0);

    for (bool high : {false, true}) {
        AnalysisGrids cg = model.grids;
        const SolveOutcome outcome = high ? SolveHighAccuracy(cg, kDefaultErrorTolerance, quiet)
                                          : SolveNormal(cg, kDefaultErrorTolerance, quiet);
        EXPECT_EQ(outcome.end, SolveEnd::Converged);
        EXPECT_TRUE(outcome.fieldReady);
        EXPECT_TRUE(cg.solutionValid);
        EXPECT_LT(outcome.iterations, 3600);
        double worst = 0;
        for (int i = 0; i < n; ++i)
            worst = std::max(worst, std::fabs(static_cast<double>(cg.solution[i]) - gauss.solution[i]));
        EXPECT_LT(worst, 2e-4 * peak) << (high ? "high accuracy" : "normal");
    }
}

TEST(Solvers, PermeableDiscInUniformFieldMatchesElimination)
{
    Model model(100);
    model.Ring(ObjectKind::CircDomain, 505, 505, 10, 250, 999);
    model.field = {100, 1, 0};
    model.SetUp();
    AnalysisGrids gauss = model.grids;
    AnalysisGrids cg = model.grids;
    SilentProgress quiet;
    ASSERT_EQ(SolveGaussian(gauss, quiet).end, SolveEnd::Converged);
    ASSERT_EQ(SolveNormal(cg, kDefaultErrorTolerance, quiet).end, SolveEnd::Converged);
    const int W = model.geometry.W;
    for (int offset : {0, 10}) {
        const int i = model.Cell(50, 50 + offset);
        const double expected = FluxDensity(gauss.solution, W, i);
        ASSERT_GT(expected, 1.0);
        EXPECT_NEAR(FluxDensity(cg.solution, W, i), expected, 0.01 * expected) << offset;
    }
}

// Every equation, the corner cell's and the last row's included, holds for
// the answer of both direct solvers: the elimination's band starts with all
// of the system's couplings, not with those of the first and last cells cut,
// and the double-precision factor, the reference of the iterative methods'
// tests, solves the same system.
TEST(Solvers, DirectSolutionsSatisfyEveryEquation)
{
    Model model;
    model.Rectangle(ObjectKind::Coil, Corners(380, 400, 480, 400, 480, 490), 20, 15);
    model.field = {100, 1, 2};
    model.SetUp();
    const AnalysisGrids& g = model.grids;
    const int W = g.W;
    const int n = W * W;
    double sourcePeak = 0;
    for (int i = 0; i < n; ++i)
        sourcePeak = std::max(sourcePeak, std::fabs(static_cast<double>(g.source[i])));

    for (bool elimination : {true, false}) {
        std::vector<double> x;
        if (elimination) {
            AnalysisGrids solved = g;
            SilentProgress quiet;
            ASSERT_EQ(SolveGaussian(solved, quiet).end, SolveEnd::Converged);
            x.assign(solved.solution.begin(), solved.solution.begin() + n);
        } else {
            x = SolveDirectly(g);
            ASSERT_EQ(x.size(), static_cast<std::size_t>(n));
        }
        const double tolerance = (elimination ? 1e-4 : 1e-9) * sourcePeak;
        for (int i = 0; i < n; ++i) {
            double lhs = g.diagonal[i] * x[i];
            if (i + W < n)
                lhs += g.south[i] * x[i + W];
            if (i + 1 < n)
                lhs += g.east[i] * x[i + 1];
            if (i >= 1)
                lhs += g.east[i - 1] * x[i - 1];
            if (i >= W)
                lhs += g.south[i - W] * x[i - W];
            ASSERT_NEAR(lhs, g.source[i], tolerance) << (elimination ? "elimination" : "factor") << " cell " << i;
        }
    }
}

// A last pivot of exactly 0 counts as 1, so the cells coupled to it still
// get a finite value.
TEST(Solvers, EliminationTakesAZeroLastPivotAsOne)
{
    const int W = 3;
    AnalysisGrids grids;
    AllocateGrids(grids, W);
    for (int i = 0; i < W * W; ++i) {
        grids.diagonal[i] = 4.0f;
        grids.east[i] = (i % W == W - 1) ? 0.0f : -1.0f;
        grids.south[i] = i < W * W - W ? -1.0f : 0.0f;
        grids.source[i] = 1.0f;
    }
    // The last cell is cut off from the others and has no diagonal.
    grids.diagonal[8] = 0.0f;
    grids.east[7] = 0.0f;
    grids.south[5] = 0.0f;
    grids.source[8] = 3.0f;
    grids.setUpValid = true;
    SilentProgress quiet;
    ASSERT_EQ(SolveGaussian(grids, quiet).end, SolveEnd::Converged);
    EXPECT_EQ(grids.solution[8], 3.0f);
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(std::isfinite(grids.solution[i])) << i;
    // Cell 0 of the remaining eight-cell system: 4·x0 − x1 − x3 = 1.
    EXPECT_NEAR(4 * grids.solution[0] - grids.solution[1] - grids.solution[3], 1.0, 1e-5);
}

TEST(Solvers, AllZeroSourceSolvesNothing)
{
    Model model;
    model.Rectangle(ObjectKind::RectDomain, Corners(105, 105, 305, 105, 305, 305), 300);
    model.SetUp();
    for (SolverMethod method : {SolverMethod::ConjugateGradientNormal, SolverMethod::ConjugateGradientHigh,
                                SolverMethod::Gaussian}) {
        AnalysisGrids grids = model.grids;
        RecordingProgress progress;
        AnalysisSettings settings;
        settings.method = method;
        const SolveOutcome outcome = RunSolver(settings, grids, progress);
        EXPECT_EQ(outcome.end, SolveEnd::ZeroSource);
        EXPECT_EQ(outcome.iterations, 0);
        EXPECT_EQ(progress.polls, 0);
        // Only the elimination draws the (empty) field.
        EXPECT_EQ(outcome.fieldReady, method == SolverMethod::Gaussian);
        EXPECT_EQ(MaxAbs(grids.solution, 3600), 0.0);
    }
}

TEST(Solvers, NothingRunsWithoutASetUp)
{
    AnalysisGrids grids;
    AllocateGrids(grids, 60);
    grids.source[100] = 1;
    SilentProgress quiet;
    EXPECT_EQ(SolveNormal(grids, kDefaultErrorTolerance, quiet).end, SolveEnd::NotSetUp);
    EXPECT_EQ(SolveHighAccuracy(grids, kDefaultErrorTolerance, quiet).end, SolveEnd::NotSetUp);
    EXPECT_EQ(SolveGaussian(grids, quiet).end, SolveEnd::NotSetUp);
    EXPECT_EQ(MaxAbs(grids.solution, 3600), 0.0);
}

TEST(Solvers, StoppedNormalRunKeepsItsLastIterate)
{
    Model model;
    BuildVariedModel(model);
    AnalysisGrids stopped = model.grids;
    RecordingProgress progress(5);
    const SolveOutcome outcome = SolveNormal(stopped, kDefaultErrorTolerance, progress);
    EXPECT_EQ(outcome.end, SolveEnd::Stopped);
    EXPECT_EQ(outcome.iterations, 5);
    EXPECT_FALSE(outcome.fieldReady);
    EXPECT_FALSE(stopped.solutionValid);

    // The grid holds the fifth iterate itself.
    std::vector<float> x(3600, 0.0f);
    Multigrid<float> hierarchy(model.grids);
    MultigridConjugateGradient<float> cg(model.grids, hierarchy, x,
                                         std::span<const float>(model.grids.source.data(), 3600));
    for (int i = 0; i < 5; ++i)
        cg.Iterate(false);
    EXPECT_GT(MaxAbs(x, 3600), 0.0);
    EXPECT_TRUE(std::equal(x.begin(), x.end(), stopped.solution.begin()));
    // Positions: 1 before the first iteration, then a tenth more per
    // iteration that went on.
    EXPECT_EQ(progress.positions, (std::vector<int>{1, 1, 1, 1, 1}));
}

TEST(Solvers, StoppedHighAccuracyRunLeavesTheSetUpZeros)
{
    Model model;
    BuildVariedModel(model);
    RecordingProgress progress(3);
    const SolveOutcome outcome = SolveHighAccuracy(model.grids, kDefaultErrorTolerance, progress);
    EXPECT_EQ(outcome.end, SolveEnd::Stopped);
    EXPECT_FALSE(outcome.fieldReady);
    EXPECT_EQ(MaxAbs(model.grids.solution, 3600), 0.0);
    EXPECT_EQ(progress.positions, (std::vector<int>{0, 0})); // nothing before the first iteration
}

TEST(Solvers, StoppedEliminationDrawsTheUnchangedGrid)
{
    Model model;
    BuildVariedModel(model);
    const Grid source = model.grids.source;
    RecordingProgress progress(100);
    const SolveOutcome outcome = SolveGaussian(model.grids, progress);
    EXPECT_EQ(outcome.end, SolveEnd::Stopped);
    EXPECT_EQ(outcome.iterations, 100);
    EXPECT_TRUE(outcome.fieldReady);
    EXPECT_EQ(MaxAbs(model.grids.solution, 3600), 0.0);
    EXPECT_EQ(model.grids.source, source);
}

TEST(Solvers, EliminationProgressPassesHalfWayBetweenItsTwoPhases)
{
    Model model;
    BuildVariedModel(model);
    RecordingProgress progress;
    const SolveOutcome outcome = SolveGaussian(model.grids, progress);
    const int n = 3600;
    ASSERT_EQ(outcome.iterations, n - 1);
    ASSERT_EQ(progress.polls, n - 1); // only elimination steps poll
    ASSERT_EQ(progress.positions.size(), static_cast<std::size_t>(2 * n - 2));
    EXPECT_EQ(progress.positions.front(), 0);
    EXPECT_EQ(progress.positions[n - 2], 49); // last elimination step
    EXPECT_EQ(progress.positions[n - 1], 50); // first back-substitution step
    EXPECT_TRUE(std::is_sorted(progress.positions.begin(), progress.positions.begin() + (n - 1)));
    // Back substitution climbs from 50 to where it reads 100, shown as 0.
    const auto back = std::vector<int>(progress.positions.begin() + (n - 1), progress.positions.end());
    const auto firstZero = std::find(back.begin(), back.end(), 0);
    ASSERT_NE(firstZero, back.end());
    EXPECT_TRUE(std::is_sorted(back.begin(), firstZero));
    EXPECT_EQ(*(firstZero - 1), 99);
    EXPECT_TRUE(std::all_of(firstZero, back.end(), [](int p) { return p == 0; }));
}

TEST(Solvers, HighAccuracyResultIsRoundedTo15DigitsBeforeSingle)
{
    // Just above the midpoint between 1 and the next single, but not within
    // 15 significant digits: rounding to 15 digits first lands below it.
    const double midpoint = 1.0 + std::ldexp(1.0, -24);
    const double value = midpoint + 2e-16;
    EXPECT_EQ(static_cast<float>(value), std::nextafter(1.0f, 2.0f));
    EXPECT_EQ(RoundTo15Digits(value), 1.0f);
    EXPECT_EQ(RoundTo15Digits(-0.1), -0.1f);
    EXPECT_EQ(RoundTo15Digits(0.0), 0.0f);
}

// A valid source far from 1 is solved like any other. The normal method's
// single-precision products of a strength of 1e-45 vanish, so the run must
// not end in a breakdown; both methods give the strength-1 field to scale.
TEST(Solvers, SourcesOfAnyMagnitudeAreSolvedToScale)
{
    Model unit;
    unit.Wire(255, 255, 1);
    unit.SetUp();
    SilentProgress quiet;
    AnalysisGrids reference = unit.grids;
    ASSERT_EQ(SolveHighAccuracy(reference, kDefaultErrorTolerance, quiet).end, SolveEnd::Converged);
    const double peak = MaxAbs(reference.solution, 3600);

    for (float strength : {1e-45f, 1e-30f, 1e30f}) {
        Model model;
        model.Wire(255, 255, strength);
        model.SetUp();
        for (SolverMethod method : {SolverMethod::ConjugateGradientNormal, SolverMethod::ConjugateGradientHigh}) {
            AnalysisGrids grids = model.grids;
            AnalysisSettings settings;
            settings.method = method;
            const SolveOutcome outcome = RunSolver(settings, grids, quiet);
            const bool normal = method == SolverMethod::ConjugateGradientNormal;
            ASSERT_EQ(outcome.end, SolveEnd::Converged) << strength << (normal ? " normal" : " high");
            EXPECT_TRUE(outcome.fieldReady);
            const double tolerance =
                1e-3 * peak * strength + 2.0 * std::numeric_limits<float>::denorm_min();
            for (int i = 0; i < 3600; ++i)
                ASSERT_NEAR(grids.solution[i], static_cast<double>(reference.solution[i]) * strength, tolerance)
                    << strength << (normal ? " normal" : " high") << " cell " << i;
        }
    }
}

// Run in a child process: the address space is limited to what the process
// already has and 64 MB more, then the elimination runs. 0 when it ends as
// OutOfMemory with nothing to draw.
int EliminateWithLittleRoom(AnalysisGrids& grids)
{
    long pages = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld", &pages) != 1)
            pages = 0;
        std::fclose(statm);
    }
    const rlim_t limit = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (64u << 20);
    const rlimit space{limit, limit};
    if (pages == 0 || setrlimit(RLIMIT_AS, &space) != 0)
        return 2;
    SilentProgress quiet;
    const SolveOutcome outcome = SolveGaussian(grids, quiet);
    return outcome.end == SolveEnd::OutOfMemory && !outcome.fieldReady && !grids.solutionValid ? 0 : 1;
}

// The elimination's band at 300 × 300 is (W + 1)·W² singles, 184 MB. When
// it cannot be had, the run must end as OutOfMemory instead of on an
// exception.
TEST(SolversDeathTest, EliminationWithoutRoomForItsBandEndsOutOfMemory)
{
    if (korvane::testing::kAddressSanitizer)
        GTEST_SKIP() << "the address sanitizer reserves more address space than the limit allows";
    Model model(300);
    model.Wire(1505, 1505, 5);
    model.SetUp();
    EXPECT_EXIT(std::exit(EliminateWithLittleRoom(model.grids)), ::testing::ExitedWithCode(0), "");
}

// A system the hierarchy cannot see: one chain of W² cells whose strongest
// links run across the ends of the rows, where a five-point coarse level
// has no coupling to hold them. Far too slow for W² iterations to reach a
// level no arithmetic reaches anyway.
TEST(Solvers, ConjugateGradientsStopAfterWSquaredIterations)
{
    const int W = 12;
    AnalysisGrids grids;
    AllocateGrids(grids, W);
    for (int i = 0; i < W * W; ++i) {
        const bool rowEnd = i % W == W - 1;
        grids.east[i] = i + 1 < W * W ? (rowEnd ? -1e4f : -1.0f) : 0.0f;
        grids.source[i] = static_cast<float>((i * 7919) % 13) - 6.0f;
    }
    for (int i = 0; i < W * W; ++i)
        grids.diagonal[i] = 0.001f - grids.east[i] - (i >= 1 ? grids.east[i - 1] : 0.0f);
    grids.setUpValid = true;
    for (bool high : {false, true}) {
        AnalysisGrids g = grids;
        RecordingProgress progress;
        const SolveOutcome outcome = high ? SolveHighAccuracy(g, 1e-30f, progress) : SolveNormal(g, 1e-30f, progress);
        EXPECT_EQ(outcome.end, SolveEnd::IterationCap) << high;
        EXPECT_EQ(outcome.iterations, W * W) << high;
        EXPECT_TRUE(outcome.fieldReady) << high;
    }
}

TEST(Solvers, TheDefaultLevelIsOneThousandthOfAPercent)
{
    const AnalysisSettings settings;
    EXPECT_EQ(settings.errorTolerance, 1e-10f);
    EXPECT_TRUE(settings.defaultErrorLevel);
    EXPECT_EQ(settings.method, SolverMethod::ConjugateGradientNormal);
    EXPECT_EQ(settings.smoothing, SmoothingLevel::Normal);
    // The caption and the box's start text say the same level.
    EXPECT_EQ(kDefaultErrorCaption, "&" + std::string(kDefaultErrorPercent) + "%");
    const std::optional<float> typed = ErrorToleranceForPercent(kDefaultErrorPercent);
    ASSERT_TRUE(typed.has_value());
    EXPECT_FLOAT_EQ(*typed, kDefaultErrorTolerance);
}

struct LevelCase {
    const char* text;
    bool accepted;
    float tolerance;
};

TEST(Solvers, ErrorLevelBoxAcceptsOnlyLevelsUpToTenPercent)
{
    for (const LevelCase& c : std::vector<LevelCase>{{"10", true, 0.1f * 0.1f},
                                                     {"0.2", true, 0.002f * 0.002f},
                                                     {" 1e-1 ", true, 0.001f * 0.001f},
                                                     {"10.5", false, 0},
                                                     {"0", false, 0},
                                                     {"-1", false, 0},
                                                     {"abc", false, 0},
                                                     {"2x", false, 0},
                                                     {"", false, 0},
                                                     {"nan", false, 0},
                                                     {"inf", false, 0}}) {
        AnalysisSettings settings;
        EXPECT_EQ(SetErrorLevel(settings, c.text), c.accepted) << c.text;
        EXPECT_EQ(settings.defaultErrorLevel, !c.accepted) << c.text;
        EXPECT_EQ(settings.errorTolerance, c.accepted ? c.tolerance : kDefaultErrorTolerance) << c.text;
        UseDefaultErrorLevel(settings);
        EXPECT_TRUE(settings.defaultErrorLevel);
        EXPECT_EQ(settings.errorTolerance, kDefaultErrorTolerance);
    }
}

TEST(Solvers, PerformanceTipsFollowMethodAndMeshSize)
{
    EXPECT_EQ(PerformanceTipText(SolverMethod::ConjugateGradientNormal, 300), 0);
    EXPECT_EQ(PerformanceTipText(SolverMethod::ConjugateGradientNormal, 150), 0);
    EXPECT_EQ(PerformanceTipText(SolverMethod::ConjugateGradientHigh, 50), 25);
    EXPECT_EQ(PerformanceTipText(SolverMethod::Gaussian, 80), 0);
    EXPECT_EQ(PerformanceTipText(SolverMethod::Gaussian, 100), 24);
}

TEST(Smoothing, ConstantFieldStaysConstant)
{
    // Not Normal: 1.8 is not a single, so 1.0 comes back as 0.99999994 there.
    for (SmoothingLevel level : {SmoothingLevel::None, SmoothingLevel::High}) {
        AnalysisGrids grids;
        AllocateGrids(grids, 60);
        std::fill(grids.solution.begin(), grids.solution.begin() + 3600, 1.0f);
        Grid smoothed;
        SmoothGrid(grids.solution, 60, 5, level, smoothed);
        for (int i = 0; i < 3600; ++i)
            ASSERT_EQ(smoothed[i], 1.0f) << i;
    }
}

TEST(Smoothing, NormalDividesBy1Point8KeptWide)
{
    // 1 + 8 x 0.1f rounded to single is 1.79999995; dividing by it would give
    // 0.555555582 for the peak and 1.0 for the constant.
    AnalysisGrids grids;
    AllocateGrids(grids, 60);
    grids.solution[20 * 60 + 20] = 1.0f;
    std::fill(grids.solution.begin() + 40 * 60, grids.solution.begin() + 50 * 60, 1.0f);
    Grid smoothed;
    SmoothGrid(grids.solution, 60, 5, SmoothingLevel::Normal, smoothed);
    EXPECT_EQ(smoothed[20 * 60 + 20], 0.555555522f);
    EXPECT_EQ(smoothed[45 * 60 + 30], 0.99999994f);
}

TEST(Smoothing, SpreadsAPeakOverItsNeighboursInsideTheVisibleMesh)
{
    AnalysisGrids grids;
    AllocateGrids(grids, 60);
    const int W = 60;
    grids.solution[20 * W + 20] = 18.0f;
    grids.solution[5 * W + 5] = 9.0f; // first visible cell
    grids.solution[4 * W + 30] = 5.0f; // margin
    Grid smoothed;
    SmoothGrid(grids.solution, W, 5, SmoothingLevel::High, smoothed);
    EXPECT_EQ(smoothed[20 * W + 20], 6.0f);
    EXPECT_EQ(smoothed[21 * W + 21], 1.5f);
    EXPECT_EQ(smoothed[20 * W + 22], 0.0f);
    EXPECT_EQ(smoothed[5 * W + 5], 3.0f);
    EXPECT_EQ(smoothed[4 * W + 4], 0.0f);  // margin cells are copied, not smoothed
    EXPECT_EQ(smoothed[4 * W + 30], 5.0f);
    EXPECT_EQ(smoothed[5 * W + 30], 1.25f / 3.0f); // but still count as neighbours

    SmoothGrid(grids.solution, W, 5, SmoothingLevel::None, smoothed);
    EXPECT_TRUE(std::equal(smoothed.begin(), smoothed.begin() + 3600, grids.solution.begin()));
}

} // namespace
} // namespace korvane
