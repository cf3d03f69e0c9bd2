// The current marks against the field the sources make, and how they follow
// the model in the window.
#include "SessionHarness.h"

#include "display/ObjectFigures.h"
#include "documents/ModelDocument.h"
#include "documents/ModelState.h"

#include "FieldProbe.h"

#include <gtest/gtest.h>

#include <array>

using namespace korvane;
using namespace korvane::testing;

namespace {

// N = 50 on a side of 510: ten pixels a cell.
ModelState EmptyModel()
{
    ModelState model;
    InitialiseModelState(model, 50, 510);
    return model;
}

korvane::testing::FieldVector FieldAt(ModelState& model, PointF at)
{
    SetUpAndSolve(model);
    return FieldProbe(model).AtPixel(at.x, at.y);
}

} // namespace

// Wires put where a coil's marks are, Up for a dot and Down for a cross,
// make the field inside the coil point the way the coil's own field does:
// the marks follow the same right-hand rule as the solver, at every turn of
// the coil.
TEST(CurrentMarks, ACoilsMarksAreWiresThatMakeItsField)
{
    const struct {
        const char* what;
        std::array<float, 8> corners; // the first edge is the North pole
    } coils[] = {
        {"North up", {200, 150, 310, 150, 310, 350, 200, 350}},
        {"North right", {310, 150, 310, 350, 200, 350, 200, 150}},
        {"North down", {310, 350, 200, 350, 200, 150, 310, 150}},
        {"North left", {200, 350, 200, 150, 310, 150, 310, 350}},
        {"turned", {180, 200, 290, 130, 390, 290, 280, 360}},
    };
    for (const auto& c : coils) {
        ModelState coil = EmptyModel();
        std::array<float, kRecordLength> record{};
        std::copy(c.corners.begin(), c.corners.end(), record.begin());
        record[kPermeabilitySlot] = 1;
        record[kStrengthSlot] = 20;
        ASSERT_TRUE(AppendRecord(coil.tables, ObjectKind::Coil, record));
        const std::vector<CurrentMark> marks = CurrentMarks(coil.tables);
        ASSERT_EQ(marks.size(), 2u) << c.what;
        EXPECT_NE(marks[0].kind, marks[1].kind) << c.what;

        ModelState wires = EmptyModel();
        for (const CurrentMark& mark : marks) {
            const float current = mark.kind == CurrentMark::Out ? 20.0f : -20.0f;
            ASSERT_TRUE(AppendRecord(wires.tables, ObjectKind::Wire, std::array<float, 3>{mark.at.x, mark.at.y, current}));
        }
        const PointF centre{(c.corners[0] + c.corners[4]) / 2, (c.corners[1] + c.corners[5]) / 2};
        const korvane::testing::FieldVector own = FieldAt(coil, centre);
        const korvane::testing::FieldVector made = FieldAt(wires, centre);
        // Within 25 degrees of each other.
        EXPECT_GT(own.x * made.x + own.y * made.y, 0.9 * own.Size() * made.Size()) << c.what;
    }
}

// A solenoid's arrows point the way its flux goes round under them; a wire
// gets a dot only when its current comes up; sources of no strength carry
// no mark.
TEST(CurrentMarks, ASolenoidsArrowsFollowItsFlux)
{
    for (const float strength : {20.0f, -20.0f}) {
        ModelState model = EmptyModel();
        const std::array<float, kRecordLength> ring{255, 255, 60, 100, 0, 0, 0, 0, 1, strength};
        ASSERT_TRUE(AppendRecord(model.tables, ObjectKind::Solenoid, ring));
        const std::vector<CurrentMark> marks = CurrentMarks(model.tables);
        ASSERT_EQ(marks.size(), 2u);
        SetUpAndSolve(model);
        for (const CurrentMark& mark : marks) {
            ASSERT_EQ(mark.kind, CurrentMark::Around);
            const korvane::testing::FieldVector b = FieldProbe(model).AtPixel(mark.at.x, mark.at.y);
            EXPECT_GT(b.x * mark.dx, 3 * std::abs(b.y)) << strength << " at y " << mark.at.y;
        }
    }
    ObjectTables tables;
    ASSERT_TRUE(AppendRecord(tables, ObjectKind::Wire, std::array<float, 3>{100, 100, 5}));
    ASSERT_TRUE(AppendRecord(tables, ObjectKind::Wire, std::array<float, 3>{200, 100, -5}));
    ASSERT_TRUE(AppendRecord(tables, ObjectKind::Solenoid, std::array<float, kRecordLength>{255, 255, 60, 100, 0, 0, 0, 0, 1, 0}));
    const std::vector<CurrentMark> marks = CurrentMarks(tables);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].kind, CurrentMark::Out);
    EXPECT_EQ(marks[0].at.x, 100.0f);
}

// Off by default; ticked, the marks are on the drawing and go with an object
// that is moved, and ticking it off leaves the picture as it was before.
TEST(CurrentMarks, FollowTheModelOnTheDrawing)
{
    SessionUnderTest s;
    EXPECT_FALSE(s.State().view.currents);
    s.Wire(255, 255, 20);
    const QImage plain = s.State().surface.area.Image().copy();
    s.session.ToggleCurrentMarks();
    const QImage marked = s.State().surface.area.Image().copy();
    EXPECT_NE(marked, plain);
    s.session.StartEditCommand(EditCommand::Move);
    s.Drag(255, 255, 355, 255);
    // The dot went with the wire: the picture is the one a fresh drawing of
    // the moved model gives.
    const QImage moved = s.State().surface.area.Image().copy();
    s.session.ToggleCurrentMarks();
    s.session.ToggleCurrentMarks();
    EXPECT_EQ(s.State().surface.area.Image(), moved);
    s.session.ToggleCurrentMarks();
    s.session.Undo();
    EXPECT_EQ(s.State().surface.area.Image(), plain);
}
