#include "analysis/CellMap.h"
#include "model/MeshGeometry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvane {
namespace {

// One mesh cell is exactly 10 pixels, so the expected pictures below can be
// worked out by hand from the tracer rules.
MeshGeometry TenPixelCells()
{
    MeshGeometry g;
    SetMeshDimensions(g, 50);
    ComputeGeometryForSide(g, 510);
    return g;
}

// The marks of columns c0..c1 and rows r0..r1, one string per row, '.' for
// an unclassified cell.
std::vector<std::string> Picture(const CellMap& map, int c0, int c1, int r0, int r1)
{
    std::vector<std::string> rows;
    for (int r = r0; r <= r1; ++r) {
        std::string row;
        for (int c = c0; c <= c1; ++c)
            row += map.At(c, r) == kUnclassified ? '.' : map.At(c, r);
        rows.push_back(row);
    }
    return rows;
}

struct LineCase {
    const char* name;
    float xa, ya, xb, yb;
    int c1, r1; // the picture spans columns and rows 0..c1, 0..r1
    std::vector<std::string> expected;
};

// The tracer follows the line a cell at a time and drifts a row (column)
// when the line has moved half a cell away; in the end column (row) it takes
// the end cell's row (column), so the drift of the last step never shows.
TEST(LineTracer, MarksTheCellsTheStepRulesReach)
{
    const MeshGeometry g = TenPixelCells();
    for (const LineCase& c : std::vector<LineCase>{
             {"shallow, left to right", 5, 4, 95, 9.9f, 10, 2, {"bbbbbbbb.b.", "........b..", "..........."}},
             {"shallow, right to left", 95, 4, 5, 9.9f, 10, 2, {"b.bbbbbbbb.", ".b.........", "..........."}},
             {"steep, top to bottom", 4, 5, 9.9f, 95, 2, 10,
              {"b..", "b..", "b..", "b..", "b..", "b..", "b..", "b..", ".b.", "b..", "..."}},
         }) {
        CellMap map(g.W);
        TraceLine(map, g, c.xa, c.ya, c.xb, c.yb, kOutline);
        EXPECT_EQ(Picture(map, 0, c.c1, 0, c.r1), c.expected) << c.name;
    }
}

struct CircleCase {
    const char* name;
    float R;
    std::vector<std::string> expected; // columns 2..8, rows 3..8
};

// Radii of one and one and a half cells about the centre of cell (5, 5).
// The upper quarters start with a flat part and run one row past the
// diameter, the lower ones meet them from below, so a circle is not
// symmetric top to bottom.
TEST(CircleTracer, MarksTheCellsTheStepRulesReach)
{
    const MeshGeometry g = TenPixelCells();
    for (const CircleCase& c : std::vector<CircleCase>{
             {"one cell", 10, {".......", "..bbb..", "..b.b..", "..bbb..", ".......", "......."}},
             {"one and a half cells", 15, {".......", "..bbb..", ".bb.bb.", ".bb.bb.", "...b...", "......."}},
         }) {
        CellMap map(g.W);
        TraceCircle(map, g, 55, 55, c.R, kOutline);
        EXPECT_EQ(Picture(map, 2, 8, 3, 8), c.expected) << c.name;
    }
}

// Cell boxes and walks of objects at the mesh edge reach column and row -1
// and one past the last visible cell; those must be real, writable marks.
TEST(CellMap, HoldsTheCellsJustOutsideTheVisibleMesh)
{
    const MeshGeometry g = TenPixelCells();
    CellMap map(g.W);
    for (const auto& [col, row] : std::vector<std::pair<int, int>>{{-1, -1}, {g.W - 1, g.W}, {g.N + 1, g.N + 1}}) {
        map.Mark(col, row, kOutside);
        EXPECT_EQ(map.At(col, row), kOutside) << col << "," << row;
    }
    map.Clear();
    EXPECT_EQ(map.At(-1, -1), kUnclassified);
}

} // namespace
} // namespace korvane
