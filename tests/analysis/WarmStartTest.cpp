#include "AnalysisFixture.h"

#include "analysis/AnalysisSettings.h"
#include "analysis/BandCholesky.h"
#include "analysis/Solvers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace korvane {
namespace {

using testing::Corners;
using testing::Model;

// Stops a run at the given poll.
class StopAtPoll final : public ProgressMonitor {
public:
    explicit StopAtPoll(int poll) : poll_(poll) {}
    void ReportPosition(int) override {}
    bool StopRequested() override { return ++polls_ == poll_; }

private:
    int poll_;
    int polls_ = 0;
};

// A magnet dragged past an iron disc in a uniform field, `step` pixels to
// the right of where the drag began; the same drawing at every mesh size,
// ten pixels to a cell.
Model DragFrame(int step, int N)
{
    Model model(N);
    const float s = (N + 1) / 51.0f;
    model.Ring(ObjectKind::CircDomain, 330 * s, 250 * s, 0, 70 * s, 999);
    const float x = 80 * s + static_cast<float>(step);
    model.Rectangle(ObjectKind::Magnet, Corners(x, 200 * s, x + 90 * s, 200 * s, x + 90 * s, 260 * s), 1, 40);
    model.field = {20, 1, 0};
    model.SetUp();
    return model;
}

// The error of a solution in the flux density it shows: the largest
// gradient of its difference from the reference over the visible mesh,
// against the largest flux density of the reference there.
double FluxErrorOfPeak(const Grid& A, const std::vector<double>& reference, const MeshGeometry& g)
{
    const int W = g.W;
    double worst = 0;
    double peak = 0;
    for (int r = g.m; r < W - g.m; ++r)
        for (int c = g.m; c < W - g.m; ++c) {
            const int i = r * W + c;
            auto gradient = [&](auto value) {
                return std::hypot((value(i - W) - value(i + W)) / 2, (value(i + 1) - value(i - 1)) / 2);
            };
            peak = std::max(peak, gradient([&](int k) { return reference[k]; }));
            worst = std::max(worst, gradient([&](int k) { return static_cast<double>(A[k]) - reference[k]; }));
        }
    return worst / peak;
}

bool SameBits(const Grid& a, const Grid& b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

// A drag of one pixel at a time, each frame started from the one before:
// every frame shows the field of a run from zero (both within half a
// percent of the flux density's peak of a direct solve, the cold run's own
// guarantee), and the drag costs far fewer iterations than cold frames.
TEST(WarmStart, DragFramesShowTheColdFieldForFewerIterations)
{
    SilentProgress quiet;
    SolverWorkspace workspace;
    Grid previous;
    int coldTotal = 0;
    int warmTotal = 0;
    for (int step = 0; step <= 12; ++step) {
        const Model model = DragFrame(step, 100);
        const std::vector<double> reference = SolveDirectly(model.grids);
        ASSERT_FALSE(reference.empty());
        AnalysisGrids cold = model.grids;
        const SolveOutcome coldRun = SolveNormal(cold, kDefaultErrorTolerance, quiet);
        AnalysisGrids warm = model.grids;
        const SolveOutcome warmRun = SolveNormalWarm(warm, kDefaultErrorTolerance, quiet,
                                                     previous.empty() ? nullptr : &previous, &workspace);
        ASSERT_EQ(coldRun.end, SolveEnd::Converged) << step;
        ASSERT_EQ(warmRun.end, SolveEnd::Converged) << step;
        EXPECT_TRUE(warmRun.fieldReady) << step;
        EXPECT_TRUE(warm.solutionValid) << step;
        EXPECT_LE(warmRun.iterations, coldRun.iterations) << step;
        EXPECT_LT(FluxErrorOfPeak(cold.solution, reference, model.geometry), 0.005) << step;
        EXPECT_LT(FluxErrorOfPeak(warm.solution, reference, model.geometry), 0.005) << step;
        if (step > 0) {
            coldTotal += coldRun.iterations;
            warmTotal += warmRun.iterations;
        }
        previous = warm.solution;
    }
    EXPECT_LE(2 * warmTotal, coldTotal) << warmTotal << " warm, " << coldTotal << " cold";
}

// The stop rule measures the residual against the source, not against the
// start's own: a start that already solves the system is kept as it is,
// with no iteration, also where the source is solved scaled to the range of
// single precision.
TEST(WarmStart, AStartThatSolvesTheSystemIsKept)
{
    struct Case {
        const char* name;
        float strength;
    };
    for (const Case& c : {Case{"unit wire", 1.0f}, Case{"tiny wire", 1e-30f}, Case{"huge wire", 1e30f}}) {
        Model model;
        model.Wire(255, 255, c.strength);
        model.Rectangle(ObjectKind::RectDomain, Corners(300, 200, 400, 200, 400, 300), 500);
        model.SetUp();
        SilentProgress quiet;
        AnalysisGrids cold = model.grids;
        ASSERT_EQ(SolveNormal(cold, kDefaultErrorTolerance, quiet).end, SolveEnd::Converged) << c.name;
        const Grid start = cold.solution;
        AnalysisGrids warm = model.grids;
        const SolveOutcome outcome = SolveNormalWarm(warm, kDefaultErrorTolerance, quiet, &start);
        EXPECT_EQ(outcome.end, SolveEnd::Converged) << c.name;
        EXPECT_EQ(outcome.iterations, 0) << c.name;
        EXPECT_TRUE(outcome.fieldReady) << c.name;
        EXPECT_TRUE(warm.solutionValid) << c.name;
        EXPECT_TRUE(SameBits(warm.solution, start)) << c.name;
    }
}

// Runs and releases stay cold: a run given the workspace that served warm
// frames, at this size and another, and a warm run without a usable start,
// are bit for bit the run of a fresh solver.
TEST(WarmStart, ColdRunsAfterWarmFramesAreBitForBitColdRuns)
{
    SilentProgress quiet;
    SolverWorkspace workspace;
    for (int N : {100, 50}) {
        Grid previous;
        for (int step = 0; step <= 20; step += 5) {
            AnalysisGrids grids = DragFrame(step, N).grids;
            ASSERT_EQ(SolveNormalWarm(grids, kDefaultErrorTolerance, quiet, previous.empty() ? nullptr : &previous,
                                      &workspace)
                          .end,
                      SolveEnd::Converged);
            previous = grids.solution;
        }
    }
    const Model release = DragFrame(23, 100);
    AnalysisGrids fresh = release.grids;
    const SolveOutcome expected = SolveNormal(fresh, kDefaultErrorTolerance, quiet);
    ASSERT_EQ(expected.end, SolveEnd::Converged);

    const Grid wrongSize(GridLength(60), 1.0f);
    struct Case {
        const char* name;
        std::function<SolveOutcome(AnalysisGrids&)> solve;
    };
    const std::vector<Case> cases{
        {"kept workspace", [&](AnalysisGrids& g) { return SolveNormal(g, kDefaultErrorTolerance, quiet, workspace); }},
        {"no start", [&](AnalysisGrids& g) {
             return SolveNormalWarm(g, kDefaultErrorTolerance, quiet, nullptr, &workspace);
         }},
        {"start of another size", [&](AnalysisGrids& g) {
             return SolveNormalWarm(g, kDefaultErrorTolerance, quiet, &wrongSize, &workspace);
         }},
    };
    for (const Case& c : cases) {
        AnalysisGrids grids = release.grids;
        const SolveOutcome outcome = c.solve(grids);
        EXPECT_EQ(outcome.end, expected.end) << c.name;
        EXPECT_EQ(outcome.iterations, expected.iterations) << c.name;
        EXPECT_TRUE(SameBits(grids.solution, fresh.solution)) << c.name;
    }
}

// Escape during a warm run leaves the last iterate, as in a cold one: not
// the start, no field to draw.
TEST(WarmStart, StoppedWarmRunKeepsItsLastIterate)
{
    SilentProgress quiet;
    AnalysisGrids first = DragFrame(0, 100).grids;
    ASSERT_EQ(SolveNormal(first, kDefaultErrorTolerance, quiet).end, SolveEnd::Converged);
    AnalysisGrids grids = DragFrame(40, 100).grids;
    StopAtPoll escape(1);
    const SolveOutcome outcome = SolveNormalWarm(grids, kDefaultErrorTolerance, escape, &first.solution);
    EXPECT_EQ(outcome.end, SolveEnd::Stopped);
    EXPECT_EQ(outcome.iterations, 1);
    EXPECT_FALSE(outcome.fieldReady);
    EXPECT_FALSE(grids.solutionValid);
    EXPECT_FALSE(SameBits(grids.solution, first.solution));
}

} // namespace
} // namespace korvane
