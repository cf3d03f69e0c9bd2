/*
 * Checks that DrawFieldView, given a FieldPicture made of a scene, an optional field analysis and
 * a FieldView, draws the same pixels as calling the renderers by hand in order. With no field it
 * draws the model alone; otherwise it draws smoothed field lines over the model, or the flux map
 * under the model with lines optionally on top. RampScene supplies one rectangular domain and a
 * column-ramp solution, analysed at line density 9. The tests also check that drawing leaves the
 * analysis untouched and that the Current base keeps pixels already on the surface.
 */
#include "analysis/FluxDensity.h"
#include "analysis/Smoothing.h"
#include "display/Colours.h"
#include "display/FieldLines.h"
#include "display/FieldPicture.h"
#include "display/FluxMap.h"

#include "DisplayFixtures.h"

#include <gtest/gtest.h>

using namespace korvane;
using namespace korvane::testing;

namespace {

// A solved field rising by one per column under a rectangular domain.
struct RampScene : SceneModel {
    explicit RampScene(const MeshGeometry& g)
    {
        const float rect[10] = {95, 95, 305, 95, 305, 205, 95, 205, 1, 0};
        // The test fails at once if the record is refused, since every picture below depends on
        // this domain.
        EXPECT_TRUE(AppendRecord(tables, ObjectKind::RectDomain, rect));
        AllocateGrids(grids, g.W);
        grids.solution = ColumnRamp(g.W);
        FieldAnalysisOptions options;
        // Nine must match the level count that the hand-built pictures pass to FieldLineLevels, or
        // the compared images differ.
        options.lineDensity = 9;
        field = AnalyseField(grids.solution, g.W, g.m, options);
    }
    FieldPicture Picture(const FieldView& view, bool fieldShown = true)
    {
        // Passing nullptr is how these tests model a model whose field is not shown.
        return FieldPicture{Scene(), fieldShown ? field.get() : nullptr, view};
    }
    AnalysisGrids grids;
    std::shared_ptr<const FieldAnalysis> field;
};

// The field-line picture built step by step from the renderers.
QImage LinesByHand(const MeshGeometry& g, RampScene& scene)
{
    DrawingSurface surface = Surface(g);
    const DrawTarget target = ScreenTarget(surface, g);
    ClearDrawingArea(target);
    RedrawModel(target, scene.Scene());
    Grid smoothed;
    // The equality checks at the callers rely on DrawFieldView smoothing at the Normal level with
    // nine line levels.
    SmoothGrid(scene.grids.solution, g.W, g.m, SmoothingLevel::Normal, smoothed);
    DrawFieldLines(target, smoothed, FieldLineLevels(smoothed, g.W, g.m, 9));
    return surface.area.Image();
}

} // namespace

TEST(FieldPicture, WithoutAShownFieldThePictureIsTheModelInEitherView)
{
    const MeshGeometry g = Geometry();
    RampScene scene(g);
    DrawingSurface byHand = Surface(g);
    RedrawModel(ScreenTarget(byHand, g), scene.Scene());
    for (const bool map : {false, true}) {
        DrawingSurface surface = Surface(g);
        // Filling with an arbitrary colour first means equality proves DrawFieldView clears the
        // area itself, not that the surface happened to be blank.
        surface.area.Image().fill(0xFF123456u); // whatever was shown before
        FieldView view;
        view.map = map;
        EXPECT_TRUE(DrawFieldView(ScreenTarget(surface, g), scene.Picture(view, false)));
        EXPECT_EQ(surface.area.Image(), byHand.area.Image()) << map;
    }
}

TEST(FieldPicture, FieldLinesOverTheModel)
{
    const MeshGeometry g = Geometry();
    RampScene scene(g);
    DrawingSurface surface = Surface(g);
    surface.area.Image().fill(0xFF123456u);
    // A copy taken before drawing lets the checks below show that drawing changed neither the
    // smoothed grid nor the map values.
    const FieldAnalysis before = *scene.field;
    EXPECT_TRUE(DrawFieldView(ScreenTarget(surface, g), scene.Picture(FieldView{})));
    EXPECT_EQ(surface.area.Image(), LinesByHand(g, scene));
    // The analysis gives the meter one unit of flux density per column of
    // the ramp, and drawing changes nothing of it.
    EXPECT_EQ(scene.field->fieldStrength[static_cast<std::size_t>(20) * g.W + 20], 1.0f);
    EXPECT_EQ(scene.field->smoothed, before.smoothed);
    EXPECT_EQ(scene.field->mapValues, before.mapValues);
    // Drawing from an analysis does not mark the raw grids as solved.
    EXPECT_FALSE(scene.grids.solutionValid);
}

TEST(FieldPicture, FieldLinesLaidOverThePictureKeepWhatIsThere)
{
    const MeshGeometry g = Geometry();
    RampScene scene(g);
    DrawingSurface surface = Surface(g);
    const DrawTarget target = ScreenTarget(surface, g);
    RedrawModel(target, scene.Scene());
    // A guideline is pixels only.
    target.canvas.SetPen(0x808000, 1, PenMode::NotXor);
    target.canvas.MoveTo(400, 20);
    target.canvas.LineTo(480, 20);
    const QRgb mark = Pixel(surface, 420, 20);
    // Drawing over the Current base must leave the guideline pixel as it was, and it must not be
    // white, so the check means something.
    EXPECT_TRUE(DrawFieldView(target, scene.Picture(FieldView{}), nullptr, PictureBase::Current));
    EXPECT_EQ(Pixel(surface, 420, 20), mark);
    EXPECT_NE(mark, kWhite);
    // The default base redraws everything, so the guideline is gone and the result equals the
    // hand-built lines picture.
    EXPECT_TRUE(DrawFieldView(target, scene.Picture(FieldView{})));
    EXPECT_EQ(surface.area.Image(), LinesByHand(g, scene));
}

TEST(FieldPicture, TheMapUnderTheModelAndOptionallyTheLines)
{
    const MeshGeometry g = Geometry();
    RampScene scene(g);
    FieldView view;
    view.map = true;
    DrawingSurface alone = Surface(g);
    EXPECT_TRUE(DrawFieldView(ScreenTarget(alone, g), scene.Picture(view), nullptr, PictureBase::Current));
    // A uniform gradient paints every cell red; grid and objects lie on top.
    EXPECT_EQ(Pixel(alone, 13, 17), kRed);
    EXPECT_EQ(Pixel(alone, 5, 17), kRed);
    // Grid dots are XORed over the map, so red combined with grey shows where the grid lies on
    // top.
    EXPECT_EQ(Pixel(alone, 10, 10), kRed ^ kGrey); // a grid dot on the map

    view.plusLines = true;
    DrawingSurface both = Surface(g);
    EXPECT_TRUE(DrawFieldView(ScreenTarget(both, g), scene.Picture(view)));
    EXPECT_EQ(Pixel(both, 5, 17), kBlack); // the first field line
    EXPECT_EQ(Pixel(both, 13, 17), kRed);

    // The same, built from the renderers.
    DrawingSurface byHand = Surface(g);
    const DrawTarget target = ScreenTarget(byHand, g);
    Grid flux, map, smoothed;
    // Built layer by layer: flux density, a linear normalisation with filter level 1, the map,
    // then the model, then the lines, because each later layer paints over the earlier ones.
    ComputeFluxDensity(scene.grids.solution, g.W, flux, map);
    NormaliseMap(map, g.W, g.m, false, 1.0f);
    PaintFluxMap(target, map, MapScale::Colour);
    RedrawModel(target, scene.Scene());
    SmoothGrid(scene.grids.solution, g.W, g.m, SmoothingLevel::Normal, smoothed);
    DrawFieldLines(target, smoothed, FieldLineLevels(smoothed, g.W, g.m, 9));
    EXPECT_EQ(both.area.Image(), byHand.area.Image());
}
