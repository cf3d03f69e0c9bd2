#include "AnalysisFixture.h"

#include "analysis/Solvers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace korvane {
namespace {

using testing::Model;

// The directions the program names must agree with each other. A wire set
// "Up" carries its current out of the mesh, so its field turns anticlockwise
// on the screen; a uniform field named "Top to bottom" must point down the
// screen. Where the two meet, the wire's field cancels the uniform field on
// the one side of the wire where they point opposite ways: that is where the
// field is weakest, a neutral point.
TEST(FieldDirection, AUniformFieldPointsTheWayItsListItemNames)
{
    enum class Side { Right, Left, Above, Below };
    struct Case {
        const char* name;
        int vertical;
        int horizontal;
        Side weakest;
    };
    const Case cases[] = {
        {"top to bottom", 1, 0, Side::Right},
        {"bottom to top", 2, 0, Side::Left},
        {"left to right", 0, 1, Side::Above},
        {"right to left", 0, 2, Side::Below},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Model model;
        model.Wire(255, 255, 20); // cell (25, 25), current up out of the mesh
        model.field = {20, c.vertical, c.horizontal};
        model.SetUp();
        SilentProgress progress;
        ASSERT_TRUE(SolveNormal(model.grids, kDefaultErrorTolerance, progress).fieldReady);

        auto A = [&](int col, int row) { return static_cast<double>(model.grids.solution[model.Cell(col, row)]); };
        auto fieldAt = [&](int col, int row) {
            return std::hypot(A(col, row + 1) - A(col, row - 1), A(col + 1, row) - A(col - 1, row));
        };
        const double right = fieldAt(31, 25), left = fieldAt(19, 25), above = fieldAt(25, 19), below = fieldAt(25, 31);
        const double sides[] = {right, left, above, below};
        const double weakest = sides[static_cast<int>(c.weakest)];
        for (double side : sides) {
            if (side != weakest) {
                EXPECT_LT(weakest, side) << right << " " << left << " " << above << " " << below;
            }
        }
    }
}

} // namespace
} // namespace korvane
