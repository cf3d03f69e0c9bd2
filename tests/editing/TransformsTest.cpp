/*
 * Tests of selecting objects and transforming them with the mouse. Objects are written straight
 * into the tables, then selected by a redraw and a click. A command is then started and driven
 * with Move, Press and Release. Checks read the table values and compare the kept picture with a
 * fresh full redraw. They also confirm that one undo restores every table's count. Table counts
 * and selection indices are in values, not records: a magnet, coil, solenoid or domain record
 * takes 10 values and a wire takes 3, so two magnets make a count of 20. The pure geometry helpers
 * are also checked on their own.
 */
#include "EditorBench.h"

#include "editing/Transforms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

namespace korvane {
namespace {

using Command = Editor::Command;
using testing::EditorBench;

// A drag as a user makes it: to the object, press, through a few points,
// release.
void Drag(EditorBench& b, int x0, int y0, int x1, int y1)
{
    // Integer division gives quarter steps toward the end point. The step at i = 4 lands exactly
    // on the end point before the release.
    b.MoveTo(x0, y0);
    b.editor.Press(x0, y0);
    for (int i = 1; i <= 4; ++i)
        b.MoveTo(x0 + (x1 - x0) * i / 4, y0 + (y1 - y0) * i / 4);
    b.editor.Release(x1, y1);
}

void Add(EditorBench& b, ObjectKind kind, std::initializer_list<float> values)
{
    std::vector<float> record(values);
    // Short lists are padded with zeros to the kind's record length. For example, a rectangular
    // domain given 9 values takes 10 values in its table.
    record.resize(static_cast<std::size_t>(RecordLength(kind)), 0.0f);
    ASSERT_TRUE(AppendRecord(b.model.tables, kind, record));
}

// A horizontal magnet: its North edge runs from (100, 100) to (200, 100).
void AddMagnet(EditorBench& b)
{
    // The four corners come first, then two further values. The centre is (150, 125), and corners
    // 0 to 1 form the North edge.
    Add(b, ObjectKind::Magnet, {100, 100, 200, 100, 200, 150, 100, 150, 0, 10});
}

std::vector<float> Record(const EditorBench& b, ObjectKind kind, int index = 0)
{
    // index is the offset of the record in values, such as 10 for the second magnet.
    const auto r = RecordAt(b.model.tables, kind, index);
    return std::vector<float>(r.begin(), r.end());
}

void Select(EditorBench& b, int x, int y)
{
    // Add writes only the tables, so the surface is redrawn first. Otherwise the click would act
    // on a picture that lacks the new objects, and the check against Fresh would fail.
    b.Redraw();
    b.Click(x, y);
}

TEST(Transforms, QuadScoresPreferTheNearAndShortEdge)
{
    const Quad square{PointF{0, 0}, PointF{100, 0}, PointF{100, 100}, PointF{0, 100}};
    // Edges are named by the offset of their first corner in the eight corner values: 0 top, 2
    // right, 4 bottom and 6 left.
    EXPECT_EQ(ScoreQuad(square, {50, 10}).nearestEdge, 0);
    EXPECT_EQ(ScoreQuad(square, {90, 50}).nearestEdge, 2);
    EXPECT_EQ(ScoreQuad(square, {50, 95}).nearestEdge, 4);
    EXPECT_EQ(ScoreQuad(square, {3, 50}).nearestEdge, 6);
    // A corner is shared by two edges, and the one that comes first in order is reported. For
    // example, (0, 0) gives 0 rather than 6, and (100, 100) gives 2 rather than 4.
    for (const auto& [corner, edge] : {std::pair{PointF{0, 0}, 0}, std::pair{PointF{100, 0}, 0},
                                       std::pair{PointF{100, 100}, 2}, std::pair{PointF{0, 100}, 4}}) {
        const EdgeScore s = ScoreQuad(square, corner);
        EXPECT_TRUE(s.onCorner);
        EXPECT_EQ(s.nearestEdge, edge);
    }
    // Seen from the same point, the edge under the larger angle per length wins.
    EXPECT_GT(ScoreQuad(square, {50, 5}).score, ScoreQuad(square, {50, 40}).score);
}

TEST(Transforms, GeometryOfSizeFlipAndPoles)
{
    // A horizontal magnet, relative to its centre.
    const Quad initial{PointF{-50, -25}, PointF{50, -25}, PointF{50, 25}, PointF{-50, 25}};
    // Across doubles the height only: y goes from −25 to −50, and x stays at ±50. Along doubles
    // the length instead, so x goes from 50 to 100.
    const Quad across = SizedCorners(initial, 0.0f, 2.0f, true);
    EXPECT_EQ(across[0], (PointF{-50, -50}));
    EXPECT_EQ(across[2], (PointF{50, 50}));
    const Quad along = SizedCorners(initial, 0.0f, 2.0f, false);
    EXPECT_EQ(along[1], (PointF{100, -25}));

    const Quad corners{PointF{100, 100}, PointF{200, 100}, PointF{200, 150}, PointF{100, 150}};
    // Top to bottom: the North edge goes to the other side.
    const Quad flipped = FlippedCorners(corners, false);
    EXPECT_EQ(flipped[0], (PointF{100, 150}));
    EXPECT_EQ(flipped[1], (PointF{200, 150}));
    // Edge 4 (corners 2 to 3) becomes the North edge; the order goes round.
    const Quad switched = SwitchedPoles(corners, 4);
    EXPECT_EQ(switched[0], corners[2]);
    EXPECT_EQ(switched[1], corners[3]);
    EXPECT_EQ(switched[3], corners[1]);

    // Turned by a quarter anticlockwise on the screen (y points down).
    const Quad turned = RotatedCorners(initial, 1.5707963705062866f);
    EXPECT_NEAR(turned[0].x, -25, 1e-4);
    EXPECT_NEAR(turned[0].y, 50, 1e-4);
}

TEST(Transforms, SelectionHitsWiresThenRectanglesThenRings)
{
    struct Case {
        const char* what;
        int x, y;
        bool selected;
        ObjectKind kind;
        int index; // −1: any
    };
    const Case cases[] = {
        {"the wire's box", 302, 302, true, ObjectKind::Wire, 0},
        {"near the first domain's edge", 105, 150, true, ObjectKind::RectDomain, 0},
        {"inside the second domain only", 195, 150, true, ObjectKind::RectDomain, 10},
        {"a ring over both domains", 170, 150, true, ObjectKind::CircDomain, 0},
        {"the ring's hole", 150, 155, true, ObjectKind::RectDomain, -1},
        {"blank space", 450, 450, false, ObjectKind::RectDomain, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditorBench b;
        // The two domains overlap between x = 120 and 180. The ring is centred at (150, 150) with
        // radii 10 and 25, and the wire sits at (300, 300).
        Add(b, ObjectKind::RectDomain, {100, 100, 180, 100, 180, 200, 100, 200, 10});
        Add(b, ObjectKind::RectDomain, {120, 100, 200, 100, 200, 200, 120, 200, 10});
        Add(b, ObjectKind::CircDomain, {150, 150, 10, 25, 0, 0, 0, 0, 10});
        Add(b, ObjectKind::Wire, {300, 300, 1});
        // (195, 150) is past the first domain's right edge at 180, so only the second domain holds
        // it, at offset 10. (170, 150) is 20 from the ring's centre, between its radii. (150, 155)
        // is only 5 from the centre, inside the hole.
        Select(b, c.x, c.y);
        EXPECT_EQ(b.model.selection.selected, c.selected);
        if (c.selected) {
            EXPECT_EQ(b.model.selection.kind, static_cast<int>(c.kind));
            if (c.index >= 0) {
                EXPECT_EQ(b.model.selection.index, c.index);
            }
        }
        // The highlight drawn for the selection must leave exactly what a full redraw with that
        // selection draws.
        EXPECT_EQ(b.Picture(), b.Fresh());
        // A selection click counts as a change.
        EXPECT_TRUE(b.history.IsChanged(b.model));
    }
}

// On a corner the first object of that table is taken at once; the flag
// carries over, so a later table's first object holding the point wins.
TEST(Transforms, ACornerClickCarriesOverToLaterTables)
{
    EditorBench b;
    Add(b, ObjectKind::RectDomain, {100, 100, 200, 100, 200, 200, 100, 200, 10});
    Add(b, ObjectKind::RectDomain, {100, 100, 150, 100, 150, 150, 100, 150, 10});
    // The coil spans 50 to 250, so it holds (100, 100), which is a corner of both domains.
    Add(b, ObjectKind::Coil, {50, 50, 250, 50, 250, 250, 50, 250, 10, 1});
    Select(b, 100, 100);
    EXPECT_EQ(b.model.selection.kind, static_cast<int>(ObjectKind::Coil));
    EXPECT_EQ(b.model.selection.index, 0);

    EditorBench only;
    Add(only, ObjectKind::RectDomain, {100, 100, 200, 100, 200, 200, 100, 200, 10});
    Add(only, ObjectKind::RectDomain, {100, 100, 150, 100, 150, 150, 100, 150, 10});
    // Without a later table, the first domain keeps the corner click, even though the second
    // domain has a corner there too.
    Select(only, 100, 100);
    EXPECT_EQ(only.model.selection.index, 0);
}

// Each transform by mouse: the table holds the result and the picture is
// exactly what a full redraw of the tables shows.
TEST(Transforms, EveryTransformByMouseLeavesAPictureLikeAFreshRedraw)
{
    struct Case {
        const char* what;
        std::function<void(EditorBench&)> setUp; // adds an object and selects it
        Command command;
        std::function<void(EditorBench&)> act;
        std::function<void(EditorBench&)> check;
    };
    auto magnet = [](EditorBench& b) {
        AddMagnet(b);
        // (150, 101) lies just inside the North edge at y = 100.
        Select(b, 150, 101);
    };
    auto ring = [](EditorBench& b) {
        Add(b, ObjectKind::Solenoid, {250, 250, 30, 70, 0, 0, 0, 0, 10, -3});
        // (300, 250) is 50 from the centre, between the radii 30 and 70.
        Select(b, 300, 250);
    };
    auto wire = [](EditorBench& b) {
        Add(b, ObjectKind::Wire, {300, 300, -4});
        Select(b, 301, 301);
    };
    const Case cases[] = {
        {"move a magnet", magnet, Command::Move, [](EditorBench& b) { Drag(b, 150, 125, 350, 325); },
         [](EditorBench& b) {
             EXPECT_EQ(Record(b, ObjectKind::Magnet)[0], 300.0f);
             EXPECT_EQ(Record(b, ObjectKind::Magnet)[1], 300.0f);
         }},
        {"copy a magnet", magnet, Command::Copy, [](EditorBench& b) { Drag(b, 150, 125, 350, 325); },
         [](EditorBench& b) {
             EXPECT_EQ(b.model.tables[ObjectKind::Magnet].count, 20);
             EXPECT_EQ(b.model.selection.index, 10);
             EXPECT_EQ(Record(b, ObjectKind::Magnet, 10)[0], 300.0f);
         }},
        {"rotate a magnet a quarter", magnet, Command::Rotate, [](EditorBench& b) { Drag(b, 200, 125, 150, 50); },
         [](EditorBench& b) {
             const auto r = Record(b, ObjectKind::Magnet);
             EXPECT_NEAR(r[0], 125, 1e-3); // the North edge now runs up the left
             EXPECT_NEAR(r[1], 175, 1e-3);
         }},
        // Grabbed at its first corner, 55.9 pixels from the centre, and
        // drawn out to 111.8: a factor of 2.
        {"size a magnet across", magnet, Command::SizeH, [](EditorBench& b) { Drag(b, 100, 100, 50, 75); },
         [](EditorBench& b) {
             const auto r = Record(b, ObjectKind::Magnet);
             EXPECT_NEAR(r[2] - r[0], 100.0f, 1e-3); // the North edge keeps its length
             EXPECT_NEAR(r[5] - r[3], 100.0f, 0.01);
         }},
        {"size a magnet along", magnet, Command::SizeV, [](EditorBench& b) { Drag(b, 100, 100, 50, 75); },
         [](EditorBench& b) {
             const auto r = Record(b, ObjectKind::Magnet);
             // The looser tolerance allows for float rounding in the scale factor, which is
             // computed from lengths such as 55.9.
             EXPECT_NEAR(r[2] - r[0], 200.0f, 0.02);
             EXPECT_NEAR(r[5] - r[3], 50.0f, 1e-3);
         }},
        // Grabbed 20 pixels right of the centre and drawn 40 further out:
        // every corner moves 40 pixels out, whatever point was grabbed.
        {"size a magnet both ways from near its middle", magnet, Command::SizeBoth,
         [](EditorBench& b) { Drag(b, 170, 125, 210, 125); },
         [](EditorBench& b) {
             const auto r = Record(b, ObjectKind::Magnet);
             const float f = (55.9017f + 40) / 55.9017f;
             EXPECT_NEAR(r[2] - r[0], 100 * f, 0.01);
             EXPECT_NEAR(r[5] - r[3], 50 * f, 0.01);
         }},
        {"flip a magnet top to bottom", magnet, Command::FlipTopBottom, [](EditorBench&) {},
         [](EditorBench& b) { EXPECT_EQ(Record(b, ObjectKind::Magnet)[1], 150.0f); }},
        {"switch a magnet's poles", magnet, Command::SwitchPoles, [](EditorBench& b) { b.Click(199, 125); },
         [](EditorBench& b) {
             const auto r = Record(b, ObjectKind::Magnet);
             EXPECT_EQ(r[0], 200.0f);
             EXPECT_EQ(r[1], 100.0f);
             EXPECT_EQ(r[2], 200.0f);
             EXPECT_EQ(r[3], 150.0f);
         }},
        {"move a solenoid", ring, Command::Move, [](EditorBench& b) { Drag(b, 300, 250, 200, 300); },
         [](EditorBench& b) {
             EXPECT_EQ(Record(b, ObjectKind::Solenoid)[0], 200.0f);
             // Value 9 holds the strength −3 given in the ring's setup, and the move must keep it.
             EXPECT_EQ(Record(b, ObjectKind::Solenoid)[9], -3.0f);
         }},
        {"copy a solenoid", ring, Command::Copy, [](EditorBench& b) { Drag(b, 300, 250, 150, 350); },
         [](EditorBench& b) { EXPECT_EQ(b.model.tables[ObjectKind::Solenoid].count, 20); }},
        {"size a solenoid", ring, Command::SizeBoth, [](EditorBench& b) { Drag(b, 300, 250, 310, 250); },
         [](EditorBench& b) {
             // Both radii are scaled by the same factor: 30 becomes 60 and 70 becomes 140.
             EXPECT_NEAR(Record(b, ObjectKind::Solenoid)[2], 60.0f, 1e-3);
             EXPECT_NEAR(Record(b, ObjectKind::Solenoid)[3], 140.0f, 1e-3);
         }},
        {"move a wire", wire, Command::Move, [](EditorBench& b) { Drag(b, 301, 301, 100, 120); },
         [](EditorBench& b) {
             EXPECT_EQ(Record(b, ObjectKind::Wire)[0], 101.0f);
             EXPECT_EQ(Record(b, ObjectKind::Wire)[1], 121.0f);
         }},
        {"copy a wire", wire, Command::Copy, [](EditorBench& b) { Drag(b, 301, 301, 100, 120); },
         [](EditorBench& b) {
             // Two wires of three values each give a count of 6. The copy sits at offset 3 and
             // keeps the strength −4.
             EXPECT_EQ(b.model.tables[ObjectKind::Wire].count, 6);
             EXPECT_EQ(Record(b, ObjectKind::Wire, 3)[2], -4.0f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditorBench b;
        c.setUp(b);
        ASSERT_TRUE(b.model.selection.selected);
        // Only the counts of this copy are compared after the undo, which is enough to catch a
        // copy or clear that was not undone.
        const ObjectTables before = b.model.tables;
        // Start returns false when the command does not apply to the selected kind; see
        // CommandsOnTheWrongKindDoNothing.
        ASSERT_TRUE(b.editor.Start(c.command));
        c.act(b);
        // A finished command is no longer active. A refused step would leave it waiting, as the
        // beep tests show.
        EXPECT_FALSE(b.editor.Active());
        EXPECT_EQ(b.effects.beeps, 0);
        c.check(b);
        EXPECT_TRUE(b.model.selection.selected);
        EXPECT_EQ(b.Picture(), b.Fresh());
        // One step of the history puts everything back.
        ASSERT_TRUE(b.history.Undo(b.model));
        // kTableOrder is used to cover every table.
        for (ObjectKind kind : kTableOrder)
            EXPECT_EQ(b.model.tables[kind].count, before[kind].count);
    }
}

TEST(Transforms, RotationFollowsThePointerAngleAbsolutely)
{
    struct Case {
        const char* where;
        // The press is one pixel below the end point, so each case also tests that the angle comes
        // from the pointer's position, not from how far it moved.
        int dx, dy; // pointer from the centre (150, 125)
        float x0, y0;
    };
    const Case cases[] = {
        {"right: as it was", 60, 0, 100, 100},
        {"above: a quarter anticlockwise", 0, -60, 125, 175},
        {"on the centre: three quarters", 0, 0, 175, 75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        EditorBench b;
        AddMagnet(b);
        Select(b, 150, 101);
        b.editor.Start(Command::Rotate);
        Drag(b, 150 + c.dx, 125 + c.dy + 1, 150 + c.dx, 125 + c.dy);
        const auto r = Record(b, ObjectKind::Magnet);
        EXPECT_NEAR(r[0], c.x0, 1e-3);
        EXPECT_NEAR(r[1], c.y0, 1e-3);
        EXPECT_EQ(b.Picture(), b.Fresh());
    }
}

// Turned past the mesh edge, the outline stays at the last valid angle and
// the release beeps; the command waits for another try.
TEST(Transforms, ARotationPastTheMeshEdgeBeepsAndStays)
{
    EditorBench b;
    // 400 long near the bottom: upright it would reach far below the mesh.
    Add(b, ObjectKind::Magnet, {60, 480, 460, 480, 460, 500, 60, 500, 0, 10});
    Select(b, 260, 481);
    b.editor.Start(Command::Rotate);
    // The drag goes from straight right of the centre to straight above it, a quarter turn that
    // does not fit.
    Drag(b, 360, 490, 260, 400);
    EXPECT_GT(b.effects.beeps, 0);
    EXPECT_TRUE(b.editor.Active());
    // The table keeps the unrotated corners, and the command stays active for another try.
    EXPECT_EQ(Record(b, ObjectKind::Magnet)[0], 60.0f);
    // The outline is at the last angle that fitted; Escape repaints anyway.
}

TEST(Transforms, ClearOfTheFirstOfThreeKeepsTheOrderAndUndoPutsItBack)
{
    EditorBench b;
    for (float x : {50.0f, 200.0f, 350.0f})
        Add(b, ObjectKind::Magnet, {x, 100, x + 100, 100, x + 100, 150, x, 150, 0, x});
    const ObjectTables before = b.model.tables;
    Select(b, 100, 101);
    ASSERT_EQ(b.model.selection.index, 0);
    b.editor.ClearSelected();
    // Clearing the first magnet moves the other two down by one record each, to offsets 0 and 10,
    // keeping their order.
    EXPECT_EQ(b.model.tables[ObjectKind::Magnet].count, 20);
    EXPECT_EQ(Record(b, ObjectKind::Magnet, 0)[9], 200.0f);
    EXPECT_EQ(Record(b, ObjectKind::Magnet, 10)[9], 350.0f);
    EXPECT_FALSE(b.model.selection.selected);
    EXPECT_EQ(b.Picture(), b.Fresh());
    ASSERT_TRUE(b.history.Undo(b.model));
    // The undo restores all 30 values bit for bit, with the cleared magnet back at offset 0 and
    // selected again.
    EXPECT_EQ(std::memcmp(b.model.tables[ObjectKind::Magnet].values.data(),
                          before[ObjectKind::Magnet].values.data(), 30 * sizeof(float)),
              0);
    EXPECT_EQ(b.model.selection.index, 0);
}

TEST(Transforms, ACopyIntoAFullTableBeepsAndWaits)
{
    EditorBench b;
    for (int i = 0; i < 100; ++i)
        Add(b, ObjectKind::CircDomain, {250, 250, 10, 40, 0, 0, 0, 0, 5});
    // (280, 250) is 30 from the centre, between the radii 10 and 40.
    Select(b, 280, 250);
    ASSERT_TRUE(b.model.selection.selected);
    b.editor.Start(Command::Copy);
    Drag(b, 280, 250, 150, 150);
    EXPECT_EQ(b.effects.beeps, 1);
    EXPECT_TRUE(b.editor.Active());
    EXPECT_EQ(b.model.tables[ObjectKind::CircDomain].count, 1000);
}

TEST(Transforms, CommandsOnTheWrongKindDoNothing)
{
    EditorBench b;
    Add(b, ObjectKind::Wire, {300, 300, 1});
    Select(b, 301, 301);
    // None of these apply to a wire, so each Start is refused without a beep and without entering
    // the busy state. Move still applies to a wire.
    for (Command c : {Command::Rotate, Command::FlipLeftRight, Command::SizeH, Command::SizeV, Command::SizeBoth,
                      Command::SwitchPoles})
        EXPECT_FALSE(b.editor.Start(c));
    EXPECT_FALSE(b.effects.busy);
    EXPECT_EQ(b.effects.beeps, 0);
    EXPECT_TRUE(b.editor.Start(Command::Move));
}

} // namespace
} // namespace korvane
