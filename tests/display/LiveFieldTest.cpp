#include "DisplayFixtures.h"

#include "analysis/Solvers.h"
#include "display/LiveField.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <mutex>
#include <vector>

namespace korvane {
namespace {

// A magnet dragged past an iron disc in a uniform field, `step` pixels to
// the right of where the drag began, at ten pixels to a cell. The magnet is
// the object in hand: solved, not drawn.
LiveFrameRequest DragRequest(int step, int N = 50, bool warm = true)
{
    LiveFrameRequest request;
    request.geometry = testing::Geometry(N, 10 * (N + 1));
    ClearAllTables(request.tables);
    const float s = (N + 1) / 51.0f;
    const std::array<float, 10> disc{330 * s, 250 * s, 0, 70 * s, 0, 0, 0, 0, 999, 0};
    EXPECT_TRUE(AppendRecord(request.tables, ObjectKind::CircDomain, disc));
    request.shownTables = request.tables;
    const float x = 80 * s + static_cast<float>(step);
    const std::array<float, 10> magnet{x, 200 * s, x + 90 * s, 200 * s, x + 90 * s, 260 * s, x, 260 * s, 1, 40};
    EXPECT_TRUE(AppendRecord(request.tables, ObjectKind::Magnet, magnet));
    request.field = {20, 1, 0};
    request.warmStart = warm;
    return request;
}

// Frames of a drag start from the frame before and need fewer iterations
// than the cold frame of the same position; the frame of the release, cold,
// is the picture a fresh renderer draws, whatever the drag drew before it.
TEST(LiveField, WarmDragFramesAndAColdRelease)
{
    SilentProgress quiet;
    LiveFrameRenderer renderer;
    ASSERT_TRUE(renderer.Render(DragRequest(0, 50, false), quiet));
    const int coldIterations = renderer.LastSolve().iterations;
    ASSERT_GT(coldIterations, 0);
    int warmTotal = 0;
    for (int step = 1; step <= 10; ++step) {
        ASSERT_TRUE(renderer.Render(DragRequest(step), quiet)) << step;
        EXPECT_EQ(renderer.LastSolve().end, SolveEnd::Converged) << step;
        EXPECT_LE(renderer.LastSolve().iterations, coldIterations) << step;
        warmTotal += renderer.LastSolve().iterations;
    }
    EXPECT_LE(warmTotal, 10 * coldIterations / 2);

    const std::optional<QImage> release = renderer.Render(DragRequest(11, 50, false), quiet);
    LiveFrameRenderer fresh;
    const std::optional<QImage> expected = fresh.Render(DragRequest(11, 50, false), quiet);
    ASSERT_TRUE(release && expected);
    EXPECT_EQ(renderer.LastSolve().iterations, fresh.LastSolve().iterations);
    EXPECT_TRUE(*release == *expected);
}

// A start is only taken from a frame of the same mesh size; after a change
// of size the first frame is solved from zero even when it is marked warm.
TEST(LiveField, AWarmFrameAfterAChangeOfMeshSizeIsCold)
{
    SilentProgress quiet;
    LiveFrameRenderer renderer;
    ASSERT_TRUE(renderer.Render(DragRequest(0, 50, false), quiet));
    const std::optional<QImage> frame = renderer.Render(DragRequest(1, 80), quiet);
    LiveFrameRenderer fresh;
    const std::optional<QImage> expected = fresh.Render(DragRequest(1, 80, false), quiet);
    ASSERT_TRUE(frame && expected);
    EXPECT_EQ(renderer.LastSolve().iterations, fresh.LastSolve().iterations);
    EXPECT_TRUE(*frame == *expected);
}

// A drag drawn on two cores gives the frames a drag on one core gives, in
// the order asked for, each as soon as it is drawn; a frame whose drawing is
// stopped is left out and the next one still comes.
TEST(LiveField, FramesDrawnBesideTheSolveAreTheFramesOfOneThread)
{
    SilentProgress quiet;
    LiveFrameRenderer single;
    std::vector<QImage> expected;
    std::vector<int> expectedIterations;
    for (int step = 0; step <= 6; ++step) {
        const std::optional<QImage> frame = single.Render(DragRequest(2 * step, 50, step > 0), quiet);
        ASSERT_TRUE(frame) << step;
        expected.push_back(*frame);
        expectedIterations.push_back(single.LastSolve().iterations);
    }

    std::mutex mutex;
    std::vector<std::pair<std::uint64_t, QImage>> delivered;
    auto deliver = [&](std::uint64_t generation, QImage picture) {
        std::lock_guard lock(mutex);
        delivered.emplace_back(generation, std::move(picture));
    };
    LiveFrameRenderer beside;
    for (int step = 0; step <= 6; ++step) {
        LiveFrameRequest request = DragRequest(2 * step, 50, step > 0);
        request.generation = static_cast<std::uint64_t>(100 + step);
        const bool dropped = step == 3;
        ASSERT_TRUE(beside.RenderBeside(request, quiet, deliver, [dropped] { return dropped; })) << step;
        EXPECT_EQ(beside.LastSolve().iterations, expectedIterations[step]) << step;
    }
    beside.Finish();
    ASSERT_EQ(delivered.size(), 6u);
    for (std::size_t k = 0; k < delivered.size(); ++k) {
        const int step = k < 3 ? static_cast<int>(k) : static_cast<int>(k) + 1;
        EXPECT_EQ(delivered[k].first, static_cast<std::uint64_t>(100 + step)) << k;
        EXPECT_TRUE(delivered[k].second == expected[step]) << step;
    }
}

// A solve that is stopped, or a model without a field, hands nothing over.
TEST(LiveField, NothingIsDrawnBesideAStoppedSolve)
{
    class StopAtOnce final : public ProgressMonitor {
    public:
        void ReportPosition(int) override {}
        bool StopRequested() override { return true; }
    } stop;
    std::atomic<int> deliveries = 0;
    LiveFrameRenderer renderer;
    EXPECT_FALSE(renderer.RenderBeside(DragRequest(0), stop, [&](std::uint64_t, QImage) { ++deliveries; }));
    LiveFrameRequest empty = DragRequest(0);
    ClearAllTables(empty.tables);
    empty.field = {};
    SilentProgress quiet;
    EXPECT_FALSE(renderer.RenderBeside(empty, quiet, [&](std::uint64_t, QImage) { ++deliveries; }));
    renderer.Finish();
    EXPECT_EQ(deliveries.load(), 0);
}

} // namespace
} // namespace korvane
