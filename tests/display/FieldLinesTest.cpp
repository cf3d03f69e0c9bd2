#include "display/Colours.h"
#include "display/FieldLines.h"
#include "display/FluxDensity.h"

#include "DisplayFixtures.h"

#include <gtest/gtest.h>

#include <set>

using namespace korvane;
using namespace korvane::test;

namespace {

AnalysisGrids RampGrids(const MeshGeometry& g)
{
    AnalysisGrids grids;
    AllocateGrids(grids, g.W);
    grids.solution = ColumnRamp(g.W);
    grids.smoothed = grids.solution;
    grids.solutionValid = true;
    return grids;
}

class RecordingProgress final : public ProgressMonitor {
public:
    explicit RecordingProgress(int stopAfter = -1) : stopAfter_(stopAfter) {}
    void ReportPosition(int position) override { positions.push_back(position); }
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

TEST(FieldLines, NineLevelsFromTheMinimumWithoutOneAtTheMaximum)
{
    const MeshGeometry g = Geometry();
    const Grid ramp = ColumnRamp(g.W); // visible values 5 .. 54
    const std::vector<float> levels = FieldLineLevels(ramp, g.W, g.m, 9);
    ASSERT_EQ(levels.size(), 9u);
    const float delta = (54.0f - 5.0f) / 9.0f;
    EXPECT_EQ(levels[0], 5.0f);
    EXPECT_EQ(levels[1], 5.0f + delta);
    EXPECT_NEAR(levels[8], 5.0f + 8 * delta, 1e-4);
    EXPECT_LT(levels[8], 54.0f - delta / 2);
}

TEST(FieldLines, AnAllNegativeGridStillReachesUpToZero)
{
    const MeshGeometry g = Geometry();
    Grid grid(GridLength(g.W), 0.0f);
    for (int i = 0; i < g.W * g.W; ++i)
        grid[i] = -100.0f - static_cast<float>(i % g.W); // visible: −154 .. −105
    const std::vector<float> levels = FieldLineLevels(grid, g.W, g.m, 21);
    ASSERT_EQ(levels.size(), 21u);
    EXPECT_EQ(levels[0], -154.0f);
    EXPECT_EQ(levels[1], -154.0f + 154.0f / 21.0f);
}

// A potential rising by one per column has vertical contours: each level is
// one column of dots at the pixel of its fractional node position. The row
// step 1/sy is a single-precision value a little above 0.1, so the dots
// skip one pixel row per cell, never more.
TEST(FieldLines, ARampGivesOneVerticalLinePerLevel)
{
    const MeshGeometry g = Geometry(); // pitch 10, margin 5
    AnalysisGrids grids = RampGrids(g);
    DrawingSurface surface = Surface(g);
    EXPECT_TRUE(DrawFieldLines(surface, g, grids, 9));
    EXPECT_EQ(grids.fieldShown, 1);

    const std::vector<float> levels = FieldLineLevels(grids.smoothed, g.W, g.m, 9);
    std::set<int> expected;
    for (const float q : levels)
        expected.insert(Trunc(static_cast<double>(q) * 10 + 5 - 50));
    EXPECT_EQ(BlackColumns(surface.area.Image()), expected);
    EXPECT_EQ(*expected.begin(), 5); // the minimum level lies on the first visible node
    for (const int x : expected) {
        int black = 0;
        for (int y = 10; y <= 495; ++y) {
            black += Pixel(surface, x, y) == kBlack;
            ASSERT_TRUE(Pixel(surface, x, y) == kBlack || Pixel(surface, x, y + 1) == kBlack) << x << "," << y;
        }
        EXPECT_GE(black, 486 * 9 / 10) << x;
    }
    EXPECT_EQ(Pixel(surface, 5, 496), kWhite);
    // The picture is saved and the flux density is ready for the meter.
    EXPECT_EQ(surface.backingBitmap.copy(0, 0, g.S, g.S), surface.area.Image());
    EXPECT_EQ(grids.fluxA[static_cast<std::size_t>(20) * g.W + 20], 1.0f);
}

TEST(FieldLines, DotsAreOpaqueOverTheGrid)
{
    const MeshGeometry g = Geometry();
    AnalysisGrids grids = RampGrids(g);
    DrawingSurface surface = Surface(g);
    surface.area.Image().fill(0xFF7F7F7Fu);
    DrawFieldLines(surface, g, grids, 9);
    EXPECT_EQ(Pixel(surface, 5, 100), kBlack);
}

TEST(FieldLines, AUniformFieldDrawsNothing)
{
    const MeshGeometry g = Geometry();
    AnalysisGrids grids;
    AllocateGrids(grids, g.W);
    std::fill(grids.smoothed.begin(), grids.smoothed.end(), 3.5f);
    DrawingSurface surface = Surface(g);
    EXPECT_TRUE(DrawFieldLines(surface, g, grids, 41));
    EXPECT_EQ(CountPixels(surface.area.Image(), kWhite), g.S * g.S);
}

TEST(FieldLines, ProgressRunsFromZeroInRowSteps)
{
    const MeshGeometry g = Geometry();
    AnalysisGrids grids = RampGrids(g);
    DrawingSurface surface = Surface(g);
    RecordingProgress progress;
    DrawFieldLines(surface, g, grids, 21, &progress);
    ASSERT_EQ(static_cast<int>(progress.positions.size()), g.N); // start, then N − 1 rows
    EXPECT_EQ(progress.positions.front(), 0);
    EXPECT_EQ(progress.positions[1], 1000 / (g.W - 1));
    EXPECT_EQ(progress.positions.back(), (g.N - 1) * (1000 / (g.W - 1)));
}

TEST(FieldLines, AStopRequestEndsTheDrawingButLeavesTheFluxDensity)
{
    const MeshGeometry g = Geometry();
    AnalysisGrids grids = RampGrids(g);
    DrawingSurface surface = Surface(g);
    RecordingProgress progress(3);
    EXPECT_FALSE(DrawFieldLines(surface, g, grids, 9, &progress));
    EXPECT_EQ(progress.positions.size(), 5u);
    EXPECT_EQ(Pixel(surface, 5, 495), kBlack);  // bottom rows come first
    EXPECT_EQ(Pixel(surface, 5, 100), kWhite);
    EXPECT_EQ(grids.fluxA[static_cast<std::size_t>(20) * g.W + 20], 1.0f);
}

TEST(FieldLines, ChangingTheDensityRedrawsOnlyAShownField)
{
    const MeshGeometry g = Geometry();
    const SceneModel empty;
    const ModelScene scene = empty.Scene();
    AnalysisGrids grids = RampGrids(g);
    FieldLineSettings settings;

    DrawingSurface surface = Surface(g);
    ChooseLineDensity(surface, g, scene, grids, settings, 41, SmoothingLevel::None);
    EXPECT_EQ(settings.lineDensity, 41);
    EXPECT_TRUE(settings.high && !settings.normal && !settings.low);
    EXPECT_EQ(CountPixels(surface.area.Image(), kWhite), g.S * g.S);

    grids.fieldShown = 1;
    surface.area.Image().fill(0xFF123456u); // whatever was shown before
    ChooseLineDensity(surface, g, scene, grids, settings, 9, SmoothingLevel::None);
    DrawingSurface fresh = Surface(g);
    RedrawModel(fresh, g, scene);
    DrawFieldLines(fresh, g, grids, 9);
    EXPECT_EQ(surface.area.Image(), fresh.area.Image());
    EXPECT_EQ(grids.fieldShown, 1);
    EXPECT_TRUE(settings.low);
}
