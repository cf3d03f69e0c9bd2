/*
 * Tests of DrawFieldLines on the default geometry, with a 10-pixel pitch. A column-ramp potential
 * must give one vertical dotted column per contour level, and dots must overwrite the background.
 * A constant field must draw nothing, progress must be reported per row, and a stop request must
 * end drawing early with a false result. RampGrids and RecordingProgress supply the inputs, and
 * BlackColumns collects every pixel column holding black ink.
 */
#include "display/Colours.h"
#include "analysis/Smoothing.h"
#include "display/FieldLines.h"

#include "DisplayFixtures.h"

#include <gtest/gtest.h>

#include <set>

using namespace korvane;
using namespace korvane::testing;

namespace {

AnalysisGrids RampGrids(const MeshGeometry& g)
{
    AnalysisGrids grids;
    AllocateGrids(grids, g.W);
    grids.solution = ColumnRamp(g.W);
    grids.solutionValid = true;
    return grids;
}

class RecordingProgress final : public ProgressMonitor {
public:
    explicit RecordingProgress(int stopAfter = -1) : stopAfter_(stopAfter) {}
    void ReportPosition(int position) override { positions.push_back(position); }
    // The call count rises on each poll, so with stopAfter 3 the fourth call is the first to
    // return true. A negative stopAfter never stops the drawing.
    bool StopRequested() override { return stopAfter_ >= 0 && ++asked_ > stopAfter_; }
    std::vector<int> positions;

private:
    int stopAfter_;
    int asked_ = 0;
};

std::set<int> BlackColumns(const QImage& image)
{
    std::set<int> columns;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFFu) == kBlack)
                columns.insert(x);
    return columns;
}

} // namespace



// A potential rising by one per column has vertical contours: each level is
// one column of dots at the pixel of its fractional node position. The row
// step 1/sy is a single-precision value a little above 0.1, so the dots
// skip one pixel row per cell, never more.
TEST(FieldLines, ARampGivesOneVerticalLinePerLevel)
{
    const MeshGeometry g = Geometry(); // pitch 10, margin 5
    AnalysisGrids grids = RampGrids(g);
    DrawingSurface surface = Surface(g);
    EXPECT_TRUE(DrawFieldLines(ScreenTarget(surface, g), grids.solution, FieldLineLevels(grids.solution, g.W, g.m, 9)));

    const std::vector<float> levels = FieldLineLevels(grids.solution, g.W, g.m, 9);
    std::set<int> expected;
    for (const float q : levels)
        expected.insert(Trunc(static_cast<double>(q) * 10 + 5 - 50));
    EXPECT_EQ(BlackColumns(surface.area.Image()), expected);
    EXPECT_EQ(*expected.begin(), 5); // the minimum level lies on the first visible node
    for (const int x : expected) {
        int black = 0;
        // Rows 10 to 495 span 486 rows. One skipped row per 10-pixel cell still leaves at least
        // nine tenths of them black, and no two consecutive rows may both be white.
        for (int y = 10; y <= 495; ++y) {
            black += Pixel(surface, x, y) == kBlack;
            ASSERT_TRUE(Pixel(surface, x, y) == kBlack || Pixel(surface, x, y + 1) == kBlack) << x << "," << y;
        }
        EXPECT_GE(black, 486 * 9 / 10) << x;
    }
    // Below row 495 the first level's column stays white.
    EXPECT_EQ(Pixel(surface, 5, 496), kWhite);
}

TEST(FieldLines, DotsAreOpaqueOverTheGrid)
{
    const MeshGeometry g = Geometry();
    AnalysisGrids grids = RampGrids(g);
    DrawingSurface surface = Surface(g);
    // A grey background shows that the dots are set to black outright rather than combined with
    // the pixel under them.
    surface.area.Image().fill(0xFF7F7F7Fu);
    DrawFieldLines(ScreenTarget(surface, g), grids.solution, FieldLineLevels(grids.solution, g.W, g.m, 9));
    EXPECT_EQ(Pixel(surface, 5, 100), kBlack);
}

TEST(FieldLines, AUniformFieldDrawsNothing)
{
    const MeshGeometry g = Geometry();
    AnalysisGrids grids;
    AllocateGrids(grids, g.W);
    std::fill(grids.solution.begin(), grids.solution.end(), 3.5f);
    DrawingSurface surface = Surface(g);
    EXPECT_TRUE(DrawFieldLines(ScreenTarget(surface, g), grids.solution, FieldLineLevels(grids.solution, g.W, g.m, 41)));
    // The whole S by S image stays white.
    EXPECT_EQ(CountPixels(surface.area.Image(), kWhite), g.S * g.S);
}

TEST(FieldLines, ProgressRunsFromZeroInRowSteps)
{
    const MeshGeometry g = Geometry();
    AnalysisGrids grids = RampGrids(g);
    DrawingSurface surface = Surface(g);
    RecordingProgress progress;
    DrawFieldLines(ScreenTarget(surface, g), grids.solution, FieldLineLevels(grids.solution, g.W, g.m, 21), &progress);
    // Positions advance by 1000 / (W − 1), using integer division, per row step.
    ASSERT_EQ(static_cast<int>(progress.positions.size()), g.N); // start, then N − 1 rows
    EXPECT_EQ(progress.positions.front(), 0);
    EXPECT_EQ(progress.positions[1], 1000 / (g.W - 1));
    EXPECT_EQ(progress.positions.back(), (g.N - 1) * (1000 / (g.W - 1)));
}

TEST(FieldLines, AStopRequestEndsTheDrawing)
{
    const MeshGeometry g = Geometry();
    AnalysisGrids grids = RampGrids(g);
    DrawingSurface surface = Surface(g);
    // The fourth StopRequested call returns true. By then five positions have been reported, and
    // DrawFieldLines returns false.
    RecordingProgress progress(3);
    EXPECT_FALSE(DrawFieldLines(ScreenTarget(surface, g), grids.solution, FieldLineLevels(grids.solution, g.W, g.m, 9), &progress));
    EXPECT_EQ(progress.positions.size(), 5u);
    EXPECT_EQ(Pixel(surface, 5, 495), kBlack);  // bottom rows come first
    // Row 100, higher up the image, was never reached before the stop.
    EXPECT_EQ(Pixel(surface, 5, 100), kWhite);
}
