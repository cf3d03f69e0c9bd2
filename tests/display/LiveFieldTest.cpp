#include "DisplayFixtures.h"

#include "analysis/Solvers.h"
#include "display/LiveField.h"

#include <gtest/gtest.h>

#include <array>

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

} // namespace
} // namespace korvane
