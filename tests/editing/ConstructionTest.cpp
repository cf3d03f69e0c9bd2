/*
 * Tests building objects in the editor, each through an EditorBench that takes the clicks, pointer
 * moves and typed data a student would give, and then reads back the model tables, the selection,
 * the picture, the prompts, the beeps and the undo history. A shared list of build cases drives
 * two of the tests: the first checks each finished object, the second builds twice and undoes. The
 * remaining tests cover refused releases, the prompt of each step, numbers typed into frames,
 * guidelines, a full table, the third-corner geometry and object descriptions.
 */
#include "EditorBench.h"

#include "editing/Construction.h"
#include "editing/DataEntry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

namespace korvane {
namespace {

using Command = Editor::Command;
using testing::EditorBench;

using testing::Values;

// One build: a callback that drives a fresh bench from Start to the finished object, the table it
// must land in, and the leading slots of its record; slots past record.size() go unchecked.
struct BuildCase {
    const char* what;
    std::function<void(EditorBench&)> build;
    ObjectKind kind;
    std::vector<float> record; // slots checked, from 0
};

// One object of each kind, built by its clicks and data as a student makes it.
const std::vector<BuildCase>& BuildCases()
{
    // Built once on first use and shared by both tests below; the lambdas capture nothing, so each
    // build acts only on the bench it is handed.
    static const std::vector<BuildCase> cases = {
        {"a coil, permeability then strength",
         [](EditorBench& b) {
             // Three points give four stored corners, the fourth being first + (third − second):
             // (100,100) + (0,150) = (100,250), as the expected record shows.
             b.Rectangle(Command::Coil, 100, 100, 200, 100, 200, 250);
             b.editor.AcceptPermeability("50");
             // Accepting the coil's permeability opens the strength frame next rather than storing
             // the record.
             EXPECT_EQ(b.effects.open, DataFrame::Strength);
             b.editor.AcceptStrength("5");
         },
         ObjectKind::Coil, {100, 100, 200, 100, 200, 250, 100, 250, 50, 5}},
        {"an air gap",
         [](EditorBench& b) {
             b.Rectangle(Command::RectDomain, 100, 100, 300, 100, 300, 200);
             // "A" stores a permeability of 0 in slot 8, which is what makes the rectangle an air
             // gap.
             b.editor.AcceptPermeability("A");
         },
         ObjectKind::RectDomain, {100, 100, 300, 100, 300, 200, 100, 200, 0}},
        {"a magnet",
         [](EditorBench& b) {
             b.Rectangle(Command::Magnet, 300, 300, 300, 400, 250, 400);
             b.editor.AcceptStrength("20");
         },
         ObjectKind::Magnet, {300, 300, 300, 400, 250, 400, 250, 300}},
        {"a counterclockwise solenoid",
         [](EditorBench& b) {
             b.Ring(Command::Solenoid, 250, 250, 40, 100);
             // Only the centre and two radii are checked here;
             // TheSolenoidsDirectionIsTheSignOfItsStrength shows that direction 1 stores the
             // strength negated.
             b.editor.AcceptSolenoid("20", "5", 1);
         },
         ObjectKind::Solenoid, {250, 250, 40, 100}},
        {"a circular domain",
         [](EditorBench& b) {
             b.Ring(Command::CircDomain, 250, 250, 30, 80);
             b.editor.AcceptPermeability("999");
         },
         ObjectKind::CircDomain, {250, 250, 30, 80, 0, 0, 0, 0, 999}},
        {"a wire carrying 7 down",
         [](EditorBench& b) {
             // The pointer is moved first, yet the wire is stored at the clicked point (305,305),
             // not at (300,310).
             b.editor.Start(Command::Wire);
             b.MoveTo(300, 310);
             b.Click(305, 305);
             b.editor.AcceptStrength("7");
             EXPECT_EQ(b.effects.open, DataFrame::Direction);
             // Choosing true turns strength 7 into the stored −7 of the case's name.
             b.editor.ChooseDirection(true);
         },
         ObjectKind::Wire, {305, 305, -7}},
    };
    return cases;
}

// Each kind built: the record in the table, the new object selected, and
// the picture exactly what a full redraw of the tables shows.
TEST(Construction, EveryKindIsBuiltByClicksAndData)
{
    for (const BuildCase& c : BuildCases()) {
        // A fresh bench per case, so no case sees another's records or history.
        EditorBench b;
        c.build(b);
        SCOPED_TRACE(c.what);
        EXPECT_EQ(b.effects.beeps, 0);
        EXPECT_FALSE(b.editor.Active());
        EXPECT_FALSE(b.effects.busy);
        // count is in values, not records, so equalling RecordLength means exactly one record was
        // stored.
        ASSERT_EQ(b.model.tables[c.kind].count, RecordLength(c.kind));
        const std::vector<float> stored = Values(b.model, c.kind);
        for (std::size_t i = 0; i < c.record.size(); ++i)
            EXPECT_EQ(stored[i], c.record[i]) << "slot " << i;
        EXPECT_TRUE(b.model.selection.selected);
        EXPECT_EQ(b.model.selection.kind, static_cast<int>(c.kind));
        // The picture drawn step by step must equal a full redraw from the tables.
        EXPECT_EQ(b.Picture(), b.Fresh());
        EXPECT_TRUE(b.history.IsChanged(b.model));
    }
}

// Undoing an addition gives back the selection the model had before it:
// here none, after a click on empty paper, although the previous object of
// the same kind was selected once and its record still exists.
TEST(Construction, UndoingAnAdditionLeavesNothingSelectedWhenNothingWas)
{
    for (const BuildCase& c : BuildCases()) {
        SCOPED_TRACE(c.what);
        EditorBench b;
        c.build(b);
        // A click on empty paper clears the selection that the first build left.
        b.Click(20, 490);
        ASSERT_FALSE(b.model.selection.selected);
        c.build(b);
        ASSERT_TRUE(b.model.selection.selected);
        // Undo removes only the second record, leaving the first one's RecordLength values.
        ASSERT_TRUE(b.history.Undo(b.model));
        EXPECT_EQ(b.model.tables[c.kind].count, RecordLength(c.kind));
        EXPECT_FALSE(b.model.selection.selected);
    }
}

TEST(Construction, TheSolenoidsDirectionIsTheSignOfItsStrength)
{
    EditorBench b;
    b.Ring(Command::Solenoid, 250, 250, 40, 100);
    // No direction chosen: Clockwise is chosen for the user, with a beep,
    // and nothing is stored until OK again.
    b.editor.AcceptSolenoid("20", "5", -1);
    EXPECT_EQ(b.effects.beeps, 1);
    EXPECT_EQ(b.effects.frames.back().direction, 0);
    EXPECT_EQ(b.model.tables[ObjectKind::Solenoid].count, 0);
    b.editor.AcceptSolenoid("20", "5", 1);
    // The first argument is permeability (slot 8) and the second strength (slot 9), negated for
    // direction 1.
    EXPECT_EQ(Values(b.model, ObjectKind::Solenoid)[9], -5.0f);
    EXPECT_EQ(Values(b.model, ObjectKind::Solenoid)[8], 20.0f);
}

// Every rejection is a beep, and the step, points and picture stay. The
// pointer is brought to the place first; only the release is refused.
TEST(Construction, RejectedClicksBeepAndKeepTheStep)
{
    struct Case {
        const char* what;
        std::function<void(EditorBench&)> upTo; // brings the command to the step and the pointer to the place
        int x, y;                               // the refused release
    };
    const Case cases[] = {
        {"second point on the first",
         [](EditorBench& b) {
             // Moving away and back puts the pointer on the first point, so the release would make
             // a zero-length side.
             b.editor.Start(Command::Coil);
             b.Click(100, 100);
             b.MoveTo(101, 100);
             b.MoveTo(100, 100);
         },
         100, 100},
        {"third point before moving",
         [](EditorBench& b) {
             // The second point is set at (200,100); releasing there again before any move is
             // refused.
             b.editor.Start(Command::Coil);
             b.Click(100, 100);
             b.MoveTo(150, 100);
             b.Click(200, 100);
         },
         200, 100},
        {"a side of exactly two units",
         [](EditorBench& b) {
             // The side from (200,100) to (200,120) is 20 pixels, the length
             // ASecondPointExactlyTwoUnitsAwayIsAccepted accepts for a coil's first side, yet it
             // is refused here.
             b.editor.Start(Command::Magnet);
             b.Click(100, 100);
             b.MoveTo(150, 100);
             b.Click(200, 100);
             b.MoveTo(200, 120);
         },
         200, 120},
        {"a corner outside the mesh",
         [](EditorBench& b) {
             b.editor.Start(Command::RectDomain);
             b.Click(100, 480);
             b.MoveTo(150, 480);
             b.Click(200, 480);
             b.MoveTo(200, 515);
         },
         200, 515},
        {"a ring narrower than two units",
         [](EditorBench& b) {
             // Inner radius 30 (280 − 250); outer 49 at x = 299 leaves a ring 19 pixels wide,
             // under two units.
             b.editor.Start(Command::Solenoid);
             b.Click(250, 250);
             b.MoveTo(270, 250);
             b.Click(280, 250);
             b.MoveTo(290, 250);
             b.MoveTo(299, 250);
         },
         299, 250},
        {"an inner circle leaving no room",
         [](EditorBench& b) {
             b.editor.Start(Command::CircDomain);
             b.Click(40, 250);
             b.MoveTo(60, 250);
             b.MoveTo(65, 250);
         },
         65, 250},
        {"an inner radius below one unit",
         [](EditorBench& b) {
             // 259 − 250 = 9 pixels, below one unit of 10.
             b.editor.Start(Command::CircDomain);
             b.Click(250, 250);
             b.MoveTo(259, 250);
         },
         259, 250},
        {"a wire outside the mesh",
         [](EditorBench& b) {
             b.editor.Start(Command::Wire);
             b.MoveTo(300, 600);
         },
         300, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditorBench b;
        c.upTo(b);
        // The whole edit state is compared byte for byte, so step, points and command must all be
        // untouched by the refusal.
        const EditState before = b.editing.edit;
        // copy() detaches the snapshot from the live image, which the release might draw into.
        const QImage picture = b.Picture().copy();
        const int beeps = b.effects.beeps;
        // Only the release is sent; upTo has already put the pointer at this place.
        b.editor.Release(c.x, c.y);
        EXPECT_EQ(b.effects.beeps, beeps + 1);
        EXPECT_EQ(std::memcmp(&before, &b.editing.edit, sizeof before), 0);
        EXPECT_EQ(b.Picture(), picture);
        EXPECT_TRUE(b.editor.Active());
    }
}

TEST(Construction, ASecondPointExactlyTwoUnitsAwayIsAccepted)
{
    EditorBench b;
    b.editor.Start(Command::Coil);
    b.Click(100, 100);
    b.MoveTo(110, 100);
    b.Click(120, 100);
    EXPECT_EQ(b.effects.beeps, 0);
    // Two accepted points advance to step 3, waiting for the last point.
    EXPECT_EQ(b.editing.edit.step, 3);
}

// The prompt of every step, the coil's quiet step 4 among them.
TEST(Construction, PromptsFollowTheSteps)
{
    EditorBench b;
    b.editor.Start(Command::Coil);
    EXPECT_EQ(b.effects.prompt, "Add Coil: Click on first point ");
    b.Click(100, 100);
    EXPECT_EQ(b.effects.prompt, "Add Coil: Click on second point ");
    b.MoveTo(150, 100);
    b.Click(200, 100);
    EXPECT_EQ(b.effects.prompt, "Add Coil: Click on last point ");
    b.MoveTo(200, 150);
    // Moving after the second point enters step 4 without changing the prompt.
    EXPECT_EQ(b.editing.edit.step, 4);
    EXPECT_EQ(b.effects.prompt, "Add Coil: Click on last point ");
    b.Click(200, 250);
    EXPECT_EQ(b.effects.prompt, "Add Coil: Set permeability and strength");

    EditorBench m;
    m.Rectangle(Command::Magnet, 300, 300, 300, 400, 250, 400);
    EXPECT_EQ(m.effects.prompt, "Add Permanent magnet: Set strength");
    m.editor.AcceptStrength("20");
    // ChangeData on the selected magnet opens its frame filled with the stored strength.
    m.editor.Start(Command::ChangeData);
    EXPECT_EQ(m.effects.prompt, "Change Strength Data");
    EXPECT_EQ(m.editing.edit.command, Command::ChangeData);
    EXPECT_EQ(m.effects.frames.back().strength, "20");

    EditorBench w;
    w.editor.Start(Command::Wire);
    EXPECT_EQ(w.effects.prompt, "Add Wire: Click on position");
    w.Click(200, 200);
    EXPECT_EQ(w.effects.prompt, "Add Wire: Set strength");
    w.editor.AcceptStrength("3");
    EXPECT_EQ(w.effects.prompt, "Add wire: Set current direction");
}

TEST(Construction, NumbersTypedIntoTheFrames)
{
    struct Case {
        const char* text;
        // Two beeps: refused before any range check; one beep: passed the character check but out
        // of range or empty.
        int beeps;           // 2: refused by the character check, 1: out of range
        bool notANumber;
        bool stored;
    };
    // "-5" passes the character check but is out of range; "" and "-" are reported as not numbers;
    // "+7" and "999" are stored, "1000" is not.
    const Case cases[] = {
        {"1.5", 2, false, false}, {"5-", 2, false, false}, {"-5", 1, false, false},
        {"+7", 0, false, true},   {"", 1, true, false},    {"-", 1, true, false},
        {"1000", 1, false, false}, {"999", 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EditorBench b;
        b.Rectangle(Command::RectDomain, 100, 100, 200, 100, 200, 250);
        const int before = b.effects.beeps;
        b.editor.AcceptPermeability(c.text);
        EXPECT_EQ(b.effects.beeps - before, c.beeps);
        EXPECT_EQ(!b.effects.notNumbers.empty(), c.notANumber);
        // 10 values is one rectangular-domain record.
        EXPECT_EQ(b.model.tables[ObjectKind::RectDomain].count, c.stored ? 10 : 0);
        // A refused entry keeps the frame open, with nothing half-stored.
        EXPECT_EQ(b.effects.frameOpen, !c.stored);
        EXPECT_FALSE(b.editing.edit.inputRejected);
        if (!c.stored) {
            EXPECT_EQ(b.effects.focused.back(), DataField::Permeability);
            EXPECT_TRUE(b.editor.Active());
        }
    }
    // "A" is an air gap only while a rectangular domain is being added.
    EditorBench ring;
    ring.Ring(Command::CircDomain, 250, 250, 30, 80);
    // For a circular domain "A" is refused and nothing is stored.
    ring.editor.AcceptPermeability("A");
    EXPECT_EQ(ring.model.tables[ObjectKind::CircDomain].count, 0);
}

TEST(Construction, AGuidelineIsPixelsOnlyAndLeavesTheModelAsItWas)
{
    EditorBench b;
    const QImage before = b.Picture().copy();
    b.editor.Start(Command::Guideline);
    EXPECT_EQ(b.effects.prompt, "Guideline: Click on the first point");
    b.Click(100, 100);
    b.MoveTo(200, 150);
    b.MoveTo(300, 200);
    b.Click(300, 200);
    EXPECT_FALSE(b.editor.Active());
    EXPECT_FALSE(b.history.IsChanged(b.model));
    EXPECT_NE(b.Picture(), before);
    // From (100,100) to (300,200) the angle is atan(100/200) ≈ 26.57 degrees.
    EXPECT_EQ(b.effects.readouts[2], "Rot: 26.57\u00B0");
    // Olive, two pixels wide, along the line.
    EXPECT_GT(testing::CountPixels(b.Picture(), 0x808000), 300);
    // Not in the finished picture a box would put back.
    EXPECT_EQ(b.surface.backingBitmap.copy(0, 0, 510, 510), before);
}

// A full table refuses the first click of an add: nothing is written past
// it, and the command waits for Escape.
TEST(Construction, AFullTableBeepsAtTheFirstClick)
{
    EditorBench b;
    const float wire[3] = {100, 100, 1};
    // Appends until AppendRecord refuses, which here leaves 900 values, 300 wires of 3.
    while (AppendRecord(b.model.tables, ObjectKind::Wire, wire)) {
    }
    b.editor.Start(Command::Wire);
    // The first click of an add is refused because no record can follow.
    b.Click(300, 300);
    EXPECT_EQ(b.effects.beeps, 1);
    EXPECT_EQ(b.editing.edit.step, 1);
    EXPECT_EQ(b.model.tables[ObjectKind::Wire].count, 900);
    EXPECT_TRUE(b.editor.Active());
}

TEST(Construction, ThirdCornerFollowsThePointersSide)
{
    // Corners 2 and 3 lie at the pointer's distance from the first edge: pointer y 160 gives both
    // corners y 160, and a pointer above gives y 30.
    const auto [below2, below3] = ThirdCorner({100, 100}, {200, 100}, {150, 160});
    EXPECT_EQ(below2, (PointF{200, 160}));
    EXPECT_EQ(below3, (PointF{100, 160}));
    const auto [above2, above3] = ThirdCorner({100, 100}, {200, 100}, {170, 30});
    EXPECT_EQ(above2, (PointF{200, 30}));
    EXPECT_EQ(above3, (PointF{100, 30}));
    // A vertical first edge.
    const auto [side2, side3] = ThirdCorner({100, 100}, {100, 200}, {40, 170});
    EXPECT_NEAR(side2.x, 40, 1e-3);
    EXPECT_NEAR(side2.y, 200, 1e-3);
    EXPECT_NEAR(side3.y, 100, 1e-3);
}

TEST(Construction, DescriptionsOfEveryKind)
{
    const float coil[10] = {0, 0, 0, 0, 0, 0, 0, 0, 500, 7};
    const float gap[10] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 3};
    // 1.1f widened to double and printed with 15 significant digits gives 1.10000002384186.
    const float solenoid[10] = {0, 0, 1, 2, 0, 0, 0, 0, 1.1f, -5};
    const float wire[3] = {0, 0, -7};
    EXPECT_EQ(DescribeObject(ObjectKind::Coil, coil), (Description{"Coil", "Permeability = 500", "Strength = 7"}));
    // A rectangular domain with permeability 0 is described as an air gap, and its strength of 3
    // is not shown.
    EXPECT_EQ(DescribeObject(ObjectKind::RectDomain, gap), (Description{"Air gap", "", " "}));
    EXPECT_EQ(DescribeObject(ObjectKind::Solenoid, solenoid),
              (Description{"Solenoid", "Permeability = 1.10000002384186", "Strength = -5"}));
    EXPECT_EQ(DescribeObject(ObjectKind::Wire, wire), (Description{"Wire", "Strength = -7", " "}));
}

} // namespace
} // namespace korvane
