/*
 * Checks how model objects are drawn. It covers highlight and unhighlight round trips, erasing a
 * selected object versus redrawing without it, the wire's up and down marks, the wire symbol's
 * size across mesh sizes, the wire preview, and coordinates far outside the drawing. EveryKind
 * builds a scene with one object of each kind overlapping the others and the grid, and
 * kEveryObject names each by kind and index. Most checks compare a surface changed in place
 * against a fresh RedrawModel of the matching model, so any leftover or missing pixel shows up.
 */
#include "display/Colours.h"
#include "display/ObjectFigures.h"

#include "DisplayFixtures.h"

#include <gtest/gtest.h>

using namespace korvane;
using namespace korvane::testing;

namespace {

// One object of every kind, overlapping each other and the grid.
SceneModel EveryKind()
{
    // Starts from a default model, whose grid settings are drawn along with the objects.
    SceneModel model;
    const float rect[10] = {95, 95, 305, 95, 305, 205, 95, 205, 1, 0};
    const float magnet[10] = {150, 150, 150, 300, 260, 300, 260, 150, 0, 5};
    const float coil[10] = {320, 340, 410, 300, 450, 390, 360, 430, 500, 7};
    const float circle[10] = {250, 250, 40, 90, 0, 0, 0, 0, 100, 0};
    const float solenoid[10] = {120, 380, 30, 70, 0, 0, 0, 0, 1, -5};
    const float up[3] = {250, 100, 3};
    // A second wire with the opposite current sign, placed near the first.
    const float down[3] = {265, 105, -3};
    EXPECT_TRUE(AppendRecord(model.tables, ObjectKind::RectDomain, rect));
    EXPECT_TRUE(AppendRecord(model.tables, ObjectKind::Magnet, magnet));
    EXPECT_TRUE(AppendRecord(model.tables, ObjectKind::Coil, coil));
    EXPECT_TRUE(AppendRecord(model.tables, ObjectKind::CircDomain, circle));
    EXPECT_TRUE(AppendRecord(model.tables, ObjectKind::Solenoid, solenoid));
    EXPECT_TRUE(AppendRecord(model.tables, ObjectKind::Wire, up));
    EXPECT_TRUE(AppendRecord(model.tables, ObjectKind::Wire, down));
    return model;
}

// One object to select, by kind and index.
struct Named {
    ObjectKind kind;
    int index;
};
const Named kEveryObject[] = {{ObjectKind::RectDomain, 0}, {ObjectKind::Magnet, 0}, {ObjectKind::Coil, 0},
                              {ObjectKind::CircDomain, 0}, {ObjectKind::Solenoid, 0}, {ObjectKind::Wire, 0},
                              {ObjectKind::Wire, 3}};

// Smallest rectangle holding every non-white pixel, ignoring alpha; an all-white image gives a
// null rectangle.
QRect NonWhiteBounds(const QImage& image)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFFu) != kWhite)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

} // namespace

TEST(ObjectFigures, SelectingAndDeselectingLeaveThePictureAsItWas)
{
    const MeshGeometry g = Geometry();
    SceneModel model = EveryKind();
    DrawingSurface surface = Surface(g);
    RedrawModel(ScreenTarget(surface, g), model.Scene());
    const QImage unselected = surface.area.Image().copy();

    // Each pass starts from the unselected picture, because the previous pass's unhighlight must
    // have restored it.
    for (const Named object : kEveryObject) {
        SCOPED_TRACE(static_cast<int>(object.kind));
        const auto record = RecordAt(model.tables, object.kind, object.index);
        model.selection = {true, static_cast<int>(object.kind), object.index, 0};

        // Highlighting in place must match a full redraw with this object selected, and the
        // highlight must use red.
        HighlightSelected(ScreenTarget(surface, g), object.kind, record);
        DrawingSurface redrawn = Surface(g);
        RedrawModel(ScreenTarget(redrawn, g), model.Scene());
        EXPECT_EQ(surface.area.Image(), redrawn.area.Image());
        EXPECT_GT(CountPixels(surface.area.Image(), kRed), 0);

        UnhighlightSelected(ScreenTarget(surface, g), object.kind, record);
        // Unhighlighting must give back the unselected picture pixel for pixel.
        EXPECT_EQ(surface.area.Image(), unselected);
    }
}

TEST(ObjectFigures, EraseSelectedLeavesTheModelWithoutIt)
{
    const MeshGeometry g = Geometry();
    for (const Named object : kEveryObject) {
        SCOPED_TRACE(static_cast<int>(object.kind));
        SceneModel model = EveryKind();
        model.selection = {true, static_cast<int>(object.kind), object.index, 0};
        DrawingSurface surface = Surface(g);
        RedrawModel(ScreenTarget(surface, g), model.Scene());
        // Keeps its own copy of the record's values for the erase.
        const std::vector<float> record(RecordAt(model.tables, object.kind, object.index).begin(),
                                        RecordAt(model.tables, object.kind, object.index).end());
        EraseSelected(ScreenTarget(surface, g), object.kind, record);

        // The model is brought in line with the erase, removed and deselected, so a fresh redraw
        // shows what the erased surface should hold.
        RemoveRecord(model.tables, object.kind, object.index);
        model.selection.selected = false;
        DrawingSurface without = Surface(g);
        RedrawModel(ScreenTarget(without, g), model.Scene());
        EXPECT_EQ(surface.area.Image(), without.area.Image());
    }
}

TEST(ObjectFigures, WireMarksUpAndDown)
{
    const MeshGeometry g = Geometry();
    auto draw = [&](float current) {
        DrawingSurface surface = Surface(g);
        // Every wire drawing starts with the unselected pen on a fresh surface.
        SetUnselectedPen(ScreenTarget(surface, g));
        const float wire[3] = {200, 200, current};
        DrawWire(ScreenTarget(surface, g), wire);
        return surface;
    };
    // The vertical arm of the cross runs through column 199, about 3.7
    // pixels either side of row 199; the dot stays next to the wire.
    const DrawingSurface down = draw(-4);
    const DrawingSurface up = draw(4);
    const DrawingSurface zero = draw(0);
    // A negative current draws the cross: pixels about three rows above and three columns left of
    // (199, 199) are inked.
    EXPECT_NE(Pixel(down, 199, 196), kWhite);
    EXPECT_NE(Pixel(down, 196, 199), kWhite);
    // A positive current leaves those cross pixels white and marks the centre pixel instead.
    EXPECT_EQ(Pixel(up, 199, 196), kWhite);
    EXPECT_EQ(Pixel(up, 196, 199), kWhite);
    EXPECT_NE(Pixel(up, 199, 199), kWhite);
    EXPECT_EQ(up.area.Image(), zero.area.Image()); // a current of 0 counts as Up
}

TEST(ObjectFigures, WireSymbolKeepsItsSizeAtEveryMeshSize)
{
    QRect first;
    for (int N : {50, 80, 100, 150, 200, 300}) {
        // The side stays 600 while N changes, so the pitch changes but the symbol must not.
        const MeshGeometry g = Geometry(N, 600);
        DrawingSurface surface = Surface(g);
        SetUnselectedPen(ScreenTarget(surface, g));
        const float wire[3] = {300, 300, -1};
        DrawWire(ScreenTarget(surface, g), wire);
        const QRect bounds = NonWhiteBounds(surface.area.Image());
        if (first.isNull())
            first = bounds;
        // Widths and heights may differ from the first mesh size by at most 2 pixels.
        EXPECT_NEAR(bounds.width(), first.width(), 2) << N;
        EXPECT_NEAR(bounds.height(), first.height(), 2) << N;
    }
}

TEST(ObjectFigures, WirePreviewMovesOnlyTheCircle)
{
    const MeshGeometry g = Geometry();
    DrawingSurface surface = Surface(g);
    const float wire[3] = {100, 100, -2};
    SetRubberBandPen(ScreenTarget(surface, g));
    // The extra point draws the circle at the pointer while the cross stays at the wire.
    DrawWire(ScreenTarget(surface, g), wire, PointF{300, 300});
    // The cross stays at the wire, narrower than a circle; the circle is at
    // the pointer, with no mark inside it.
    const QRect atWire = NonWhiteBounds(surface.area.Image().copy(0, 0, 200, 200));
    const QRect atPointer = NonWhiteBounds(surface.area.Image().copy(200, 200, 200, 200));
    // The cross reaches at least three pixels left of the wire's centre column.
    EXPECT_TRUE(atWire.contains(99 - 3, 99));
    EXPECT_LT(atWire.width(), atPointer.width());
    EXPECT_GE(atPointer.width(), 10);
    // The circle's centre pixel stays white: nothing is drawn inside it.
    EXPECT_EQ(Pixel(surface, 299, 299), kWhite);
}

// Coordinates pinned at the far end of the integer range (a damaged model)
// draw nothing and never overflow on the way.
TEST(ObjectFigures, FiguresFarOutsideTheDrawingDrawNothing)
{
    const MeshGeometry g = Geometry();
    SceneModel model;
    // Huge values such as ±1e30 stand for coordinates pinned far outside the drawing; only the
    // coil's first corner is out there.
    const float coil[10] = {-1e30f, 100, 200, 100, 200, 150, 100, 150, 1, 5};
    const float ring[10] = {250, 1e20f, 20, 60, 0, 0, 0, 0, 1, 0};
    const float wire[3] = {1e30f, -1e30f, -5};
    const float hugeRing[10] = {250, 250, 1e25f, 1e30f, 0, 0, 0, 0, 1, 0};
    ASSERT_TRUE(AppendRecord(model.tables, ObjectKind::Coil, coil));
    ASSERT_TRUE(AppendRecord(model.tables, ObjectKind::CircDomain, ring));
    ASSERT_TRUE(AppendRecord(model.tables, ObjectKind::CircDomain, hugeRing));
    ASSERT_TRUE(AppendRecord(model.tables, ObjectKind::Wire, wire));
    // With the grid hidden, any ink on the surface can only come from the figures.
    model.grid.shown = false;
    DrawingSurface surface = Surface(g);
    RedrawModel(ScreenTarget(surface, g), model.Scene());
    // Only the coil's edges that stay on the drawing can show.
    const QRect inked = NonWhiteBounds(surface.area.Image());
    // Either nothing is inked or all ink lies in the band the coil's on-drawing corners span.
    EXPECT_TRUE(inked.isNull() || QRect(0, 95, 210, 65).contains(inked)) << inked.x() << "," << inked.y() << " "
                                                                           << inked.width() << "x" << inked.height();
}
