#include "documents/ModelDocument.h"
#include "model/MeshGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstdio>
#include <string>

using namespace korvane;

namespace {

struct Vec {
    double x, y;
    double Size() const { return std::hypot(x, y); }
};

// A shipped example, solved as Run solves it, with the readings a teacher
// would take: the vector potential A (whose contours are the field lines),
// the flux density B worked out from it, and the flux through a line.
class Solved {
public:
    explicit Solved(const std::string& name, void (*change)(ModelState&) = nullptr)
    {
        const std::string path = std::string(KORVANE_EXAMPLES_DIR) + "/" + name + ".KVF";
        const ReadModelResult read = ReadModel(path, s);
        EXPECT_TRUE(read.ok) << path << ": " << read.error;
        ComputeGeometryForSide(s.geometry, read.savedSide);
        if (change)
            change(s);
        SetUpModel(s);
        SilentProgress progress;
        AnalysisSettings settings;
        const SolveOutcome outcome = SolveModel(s, settings, progress);
        EXPECT_TRUE(outcome.fieldReady) << name;
    }

    // A at the centre of visible cell (col, row).
    double A(int col, int row) const { return s.grids.solution[CellIndex(s.geometry, col, row)]; }

    // B at the centre of a visible cell, x to the right and y up the screen,
    // from central differences of A (B = curl A for A along the normal).
    Vec BCell(int col, int row) const
    {
        return {-(A(col, row + 1) - A(col, row - 1)) / 2, -(A(col + 1, row) - A(col - 1, row)) / 2};
    }

    // B anywhere, interpolated between cell centres; (col, row) in cells.
    Vec B(double col, double row) const
    {
        const int c = static_cast<int>(std::floor(col));
        const int r = static_cast<int>(std::floor(row));
        const double fc = col - c, fr = row - r;
        const Vec b00 = BCell(c, r), b10 = BCell(c + 1, r), b01 = BCell(c, r + 1), b11 = BCell(c + 1, r + 1);
        auto mix = [&](double v00, double v10, double v01, double v11) {
            return (1 - fr) * ((1 - fc) * v00 + fc * v10) + fr * ((1 - fc) * v01 + fc * v11);
        };
        return {mix(b00.x, b10.x, b01.x, b11.x), mix(b00.y, b10.y, b01.y, b11.y)};
    }

    // Flux through the straight line between two cell centres: the
    // difference of A at its ends.
    double Flux(int c0, int r0, int c1, int r1) const { return std::fabs(A(c0, r0) - A(c1, r1)); }

    ModelState s;
};

void NoObjects(ModelState& s)
{
    ClearAllTables(s.tables);
}

// Keeps the first record of a kind's table only.
template <ObjectKind kind>
void FirstOnly(ModelState& s)
{
    s.tables[kind].count = RecordLength(kind);
}

// The smallest |B| along a line of points (col, row) = from + t·step.
double Weakest(const Solved& m, Vec from, Vec step, int points)
{
    double weakest = m.B(from.x, from.y).Size();
    for (int t = 1; t < points; ++t)
        weakest = std::min(weakest, m.B(from.x + t * step.x, from.y + t * step.y).Size());
    return weakest;
}

// Each example shows one idea; each idea is a number from its solved field,
// and the number has to land where the physics puts it. Cells are those of
// the examples' 100 × 100 mesh; the centre of the mesh is at (49.5, 49.5).
struct Idea {
    const char* name;
    double (*measure)();
    double low, high;
};

const Idea kIdeas[] = {
    {"bar magnet: the field runs S to N inside and back N to S beside it (Bx beside / Bx inside)",
     [] {
         const Solved m("01-bar-magnet"); // North pole on the right
         return m.B(49.5, 35.5).x / m.B(49.5, 49.5).x;
     },
     -0.5, -0.02},
    {"N facing S: between the magnets their fields add (|B| there / |B| of one magnet alone)",
     [] {
         const Solved both("02-magnets-attract"), one("02-magnets-attract", FirstOnly<ObjectKind::Magnet>);
         return both.B(49.5, 49.5).Size() / one.B(49.5, 49.5).Size();
     },
     1.8, 2.2},
    {"N facing N: half-way between the magnets the fields cancel (|B| there / |B| there for N facing S)",
     [] {
         const Solved repel("03-magnets-repel"), attract("02-magnets-attract");
         return repel.B(49.5, 49.5).Size() / attract.B(49.5, 49.5).Size();
     },
     0.0, 0.01},
    {"an iron core multiplies the flux through a coil (flux with iron / flux with air)",
     [] {
         const Solved air("04-coil-air-core"), iron("05-coil-iron-core");
         return iron.Flux(44, 49, 55, 49) / air.Flux(44, 49, 55, 49);
     },
     2.0, 10.0},
    {"the air gap carries the core's flux (flux across the gap, fringe included / flux in the limb above it)",
     [] {
         const Solved c("06-c-core-air-gap");
         return c.Flux(53, 49, 76, 49) / c.Flux(59, 40, 70, 40);
     },
     0.9, 1.05},
    {"the field in the air gap is strong (|B| in the gap / |B| in the middle of the window)",
     [] {
         const Solved c("06-c-core-air-gap");
         return c.B(64.5, 49).Size() / c.B(49.5, 49.5).Size();
     },
     5.0, 50.0},
    {"inside the shield the field is below a tenth of the field outside (|B| inside / the uniform field)",
     [] {
         const Solved shield("07-magnetic-shielding"), uniform("07-magnetic-shielding", NoObjects);
         return shield.B(49.5, 49.5).Size() / uniform.B(49.5, 49.5).Size();
     },
     0.0, 0.1},
    {"an iron disc draws in flux (flux across its diameter / across the same line without it)",
     [] {
         const Solved disc("08-iron-disc"), uniform("08-iron-disc", NoObjects);
         return disc.Flux(37, 49, 62, 49) / uniform.Flux(37, 49, 62, 49);
     },
     1.6, 2.1},
    {"currents the same way: between the wires the fields cancel (|B| half-way / |B| of one wire there)",
     [] {
         const Solved both("09-wires-same-way"), one("09-wires-same-way", FirstOnly<ObjectKind::Wire>);
         return both.B(49.5, 49).Size() / one.B(49.5, 49).Size();
     },
     0.0, 0.05},
    {"opposite currents: between the wires the field is twice that of one wire",
     [] {
         const Solved both("10-wires-opposite"), one("10-wires-opposite", FirstOnly<ObjectKind::Wire>);
         return both.B(49.5, 49).Size() / one.B(49.5, 49).Size();
     },
     1.9, 2.1},
    {"a ring solenoid keeps its field inside the winding (|B| in the hole or outside / |B| in the winding)",
     [] {
         const Solved m("11-ring-solenoid");
         return std::max(m.B(49.5, 49.5).Size(), m.B(74.5, 49.5).Size()) / m.B(62.5, 49.5).Size();
     },
     0.0, 0.02},
    {"N pointing along the earth's field: neutral points beside the magnet (weakest |B| there / the earth's)",
     [] {
         const Solved m("12-magnet-earth-field"), earth("12-magnet-earth-field", NoObjects);
         return Weakest(m, {53.5, 49.5}, {1, 0}, 42) / earth.B(49.5, 49.5).Size();
     },
     0.0, 0.1},
    {"...and none beyond its poles, where the two fields add (weakest |B| on the axis / the earth's)",
     [] {
         const Solved m("12-magnet-earth-field"), earth("12-magnet-earth-field", NoObjects);
         return Weakest(m, {49.5, 59.5}, {0, 1}, 36) / earth.B(49.5, 49.5).Size();
     },
     1.0, 100.0},
};

TEST(ExamplePhysics, EachExampleShowsItsIdea)
{
    for (const Idea& idea : kIdeas) {
        const double value = idea.measure();
        EXPECT_GE(value, idea.low) << idea.name;
        EXPECT_LE(value, idea.high) << idea.name;
        std::printf("%-100.100s %.4g\n", idea.name, value);
    }
}

} // namespace
