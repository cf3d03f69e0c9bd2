// Objects given by their values (as the Python module gives them) are taken
// as the add commands take their clicks and typed data, and refused with a
// reason where the window would beep.
#include "EditorBench.h"

#include "editing/ObjectEntry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace korvane {
namespace {

using Command = Editor::Command;
using testing::EditorBench;

using testing::Values;

// Builds the entry for a four-cornered kind, with the corners in the order they are clicked.
// Strength stays empty for kinds that take only a permeability, such as a rectangular domain.
ObjectEntry Rectangle(ObjectKind kind, Quad corners, std::string permeability, std::string strength = "")
{
    ObjectEntry e;
    e.kind = kind;
    e.corners = corners;
    e.permeability = std::move(permeability);
    e.strength = std::move(strength);
    return e;
}

// reversed is the direction flag. For a solenoid it corresponds to the 1 passed to AcceptSolenoid,
// which gives the counterclockwise case.
ObjectEntry Ring(ObjectKind kind, PointF centre, float inner, float outer, std::string permeability,
                 std::string strength = "", bool reversed = false)
{
    ObjectEntry e;
    e.kind = kind;
    e.centre = centre;
    e.inner = inner;
    e.outer = outer;
    e.permeability = std::move(permeability);
    e.strength = std::move(strength);
    e.reversed = reversed;
    return e;
}

// For a wire, reversed holds the direction, set as ChooseDirection(true) sets it for current going
// down.
ObjectEntry Wire(PointF at, std::string strength, bool down)
{
    ObjectEntry e;
    e.kind = ObjectKind::Wire;
    e.centre = at;
    e.strength = std::move(strength);
    e.reversed = down;
    return e;
}

// Pairs the clicks and typed data that make an object with the entry that should make the same
// table values.
struct SameObject {
    const char* what;
    std::function<void(EditorBench&)> clicks;
    ObjectEntry entry;
};

TEST(ObjectEntry, TakesWhatTheClicksAndDataMake)
{
    // An entry gives all four corners, while the clicks give only three. The fourth corner is
    // corner 0 plus corner 2 minus corner 1. For the coil, the fourth corner follows from (100,
    // 100) + (200, 250) − (200, 100) = (100, 250).
    const std::vector<SameObject> cases = {
        {"a coil",
         [](EditorBench& b) {
             b.Rectangle(Command::Coil, 100, 100, 200, 100, 200, 250);
             b.editor.AcceptPermeability("50");
             b.editor.AcceptStrength("5");
         },
         Rectangle(ObjectKind::Coil, {{{100, 100}, {200, 100}, {200, 250}, {100, 250}}}, "50", "5")},
        {"an air gap",
         [](EditorBench& b) {
             b.Rectangle(Command::RectDomain, 100, 100, 300, 100, 300, 200);
             b.editor.AcceptPermeability("a");
         },
         Rectangle(ObjectKind::RectDomain, {{{100, 100}, {300, 100}, {300, 200}, {100, 200}}}, "a")},
        {"a magnet with its North pole on a slant",
         [](EditorBench& b) {
             // Fourth corner: (300 + 344 − 380, 300 + 408 − 360) = (264, 348), matching the entry
             // below.
             b.Rectangle(Command::Magnet, 300, 300, 380, 360, 344, 408);
             b.editor.AcceptStrength("20");
         },
         Rectangle(ObjectKind::Magnet, {{{300, 300}, {380, 360}, {344, 408}, {264, 348}}}, "", "20")},
        {"a counterclockwise solenoid",
         [](EditorBench& b) {
             b.Ring(Command::Solenoid, 250, 250, 40, 100);
             // The first string is the permeability and the second is the strength, matching the
             // "20" and "5" in the entry.
             b.editor.AcceptSolenoid("20", "5", 1);
         },
         Ring(ObjectKind::Solenoid, {250, 250}, 40, 100, "20", "5", true)},
        {"a circular domain",
         [](EditorBench& b) {
             b.Ring(Command::CircDomain, 250, 250, 30, 80);
             b.editor.AcceptPermeability("999");
         },
         Ring(ObjectKind::CircDomain, {250, 250}, 30, 80, "999")},
        {"a wire carrying 7 down",
         [](EditorBench& b) {
             b.editor.Start(Command::Wire);
             b.Click(305, 305);
             b.editor.AcceptStrength("7");
             b.editor.ChooseDirection(true);
         },
         Wire({305, 305}, "7", true)},
    };
    for (const SameObject& c : cases) {
        SCOPED_TRACE(c.what);
        // Each side gets its own fresh bench, so both models start from the same empty tables.
        EditorBench clicked;
        c.clicks(clicked);
        // A beep would mean the clicks were refused, which would make the comparison below
        // meaningless.
        ASSERT_EQ(clicked.effects.beeps, 0);
        EditorBench given;
        const ObjectAdded added = AddObject(given.model, c.entry);
        EXPECT_EQ(added.error, "");
        // Objects are numbered from 1 within their kind, and this is the first of its kind.
        EXPECT_EQ(added.number, 1);
        // Values compares only the values up to each table's count.
        EXPECT_EQ(Values(given.model, c.entry.kind), Values(clicked.model, c.entry.kind));
        // Nothing is selected: a picture drawn now shows every object plain.
        EXPECT_FALSE(given.model.selection.selected);
    }
}

// S = 510 at N = 50: ten pixels a cell, the drawing 0 .. 520 across and
// 0 .. 510 down.
TEST(ObjectEntry, RefusesWithTheReason)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Quad square{{{100, 100}, {200, 100}, {200, 200}, {100, 200}}};
    const struct {
        ObjectEntry entry;
        const char* reason;
    } cases[] = {
        {Rectangle(ObjectKind::Magnet, {{{450, 100}, {550, 100}, {550, 200}, {450, 200}}}, "", "5"),
         "the corner (550, 100) lies outside the mesh"},
        {Rectangle(ObjectKind::Magnet, {{{100, 100}, {120, 100}, {120, 200}, {100, 200}}}, "", "5"),
         "the side from (100, 100) to (120, 100) is not longer than two cells (20 pixels)"},
        {Rectangle(ObjectKind::Coil, {{{100, 100}, {200, 100}, {230, 200}, {100, 200}}}, "1", "5"),
         "the corners do not make a rectangle: after (100, 100), (200, 100) and (230, 200) the fourth corner is "
         "(100, 200)"},
        {Rectangle(ObjectKind::Coil, {{{100, 100}, {200, 100}, {200, 200}, {100, nan}}}, "1", "5"),
         "a corner is not a number or lies far outside the drawing"},
        {Ring(ObjectKind::CircDomain, {250, 250}, 5, 80, "10"), "the inner radius 5 is less than one cell (10 pixels)"},
        {Ring(ObjectKind::CircDomain, {30, 250}, 15, 80, "10"),
         "there is no room on the drawing for an outer circle two cells wider than the inner one"},
        {Ring(ObjectKind::Solenoid, {250, 250}, 40, 55, "10", "5"),
         "the outer radius 55 is less than two cells beyond the inner one"},
        {Ring(ObjectKind::Solenoid, {250, 250}, 40, 300, "10", "5"), "the outer circle reaches outside the mesh"},
        {Wire({530, 100}, "5", false), "the wire at (530, 100) lies outside the mesh"},
        {Rectangle(ObjectKind::Coil, square, "1000", "5"),
         "permeability: \"1000\" is out of range. Type a whole number from 1 to 999."},
        {Rectangle(ObjectKind::RectDomain, square, "2.5"),
         "permeability: \"2.5\" is not a whole number. Type a whole number from 1 to 999, or A for an air gap."},
        {Ring(ObjectKind::CircDomain, {250, 250}, 30, 80, "A"),
         "permeability: \"A\" is not a whole number. Type a whole number from 1 to 999."},
        {Rectangle(ObjectKind::Coil, square, "-", "5"),
         "permeability: \"-\" is not a number. Type a whole number from 1 to 999."},
        {Rectangle(ObjectKind::Magnet, square, "", "100"),
         "strength: \"100\" is out of range. Type a whole number from 0 to 99."},
        {Rectangle(ObjectKind::Magnet, square, "", "-1"),
         "strength: \"-1\" is out of range. Type a whole number from 0 to 99."},
    };
    // A fresh bench for each case ensures that any object left by an earlier case cannot affect
    // the count check.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        EditorBench b;
        const ObjectAdded added = AddObject(b.model, c.entry);
        EXPECT_EQ(added.error, c.reason);
        // A refused entry gets number 0 and adds no values at all.
        EXPECT_EQ(added.number, 0);
        EXPECT_EQ(b.model.tables[c.entry.kind].count, 0);
    }
}

TEST(ObjectEntry, AFullTableTakesNoMore)
{
    EditorBench b;
    // x runs from 10 to 309, so every wire lies inside the mesh. Each wire is numbered by its
    // place in the table, from 1 to 300.
    for (int i = 0; i < 300; ++i)
        ASSERT_EQ(AddObject(b.model, Wire({static_cast<float>(10 + i), 100}, "1", false)).number, i + 1);
    const ObjectAdded added = AddObject(b.model, Wire({100, 300}, "1", false));
    EXPECT_EQ(added.error, "there is no room for another wire: a model holds at most 300 wires");
    // 300 wires of three values each give a count of 900, unchanged by the refused 301st wire.
    EXPECT_EQ(b.model.tables[ObjectKind::Wire].count, 900);
}

} // namespace
} // namespace korvane
