#include "documents/ModelDocument.h"
#include "documents/ModelMeasurements.h"
#include "model/MeshGeometry.h"
#include "model/ObjectTables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstdio>
#include <numbers>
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

// The measurements in SI, at the default scale: the visible mesh 100 mm
// wide, so that a cell of the examples' mesh is 1 mm.
constexpr double kCell = 1e-3;
constexpr double kPi = std::numbers::pi;

ModelMeasurements Measure(const Solved& m)
{
    return ModelMeasurements(m.s, PhysicalScale{});
}

// Drawing pixel of the centre of visible cell `cell`.
float Pixel(double cell)
{
    return static_cast<float>(6 * cell + 3);
}

double BTesla(const ModelMeasurements& m, double col, double row)
{
    return m.FieldAt(Pixel(col), Pixel(row))->Size();
}

double FluxWb(const ModelMeasurements& m, double c0, double r0, double c1, double r1)
{
    const std::optional<double> flux = m.FluxBetween({Pixel(c0), Pixel(r0)}, {Pixel(c1), Pixel(r1)});
    EXPECT_TRUE(flux) << "no flux between cells " << c0 << "," << r0 << " and " << c1 << "," << r1;
    return flux ? std::fabs(*flux) : 0.0;
}

SourceCurrent Source(const ModelMeasurements& m, ObjectKind kind)
{
    for (const SourceCurrent& source : m.Sources())
        if (source.kind == kind)
            return source;
    ADD_FAILURE() << "no source of that kind";
    return {};
}

// A ring of iron of relative permeability mu, radii a < b, in a uniform
// field: the field in its hole over the field outside (the thick-shell
// formula of two-dimensional shielding).
double ThickShell(double mu, double a, double b)
{
    const double k = (a / b) * (a / b);
    return 4 * mu / ((mu + 1) * (mu + 1) - (mu - 1) * (mu - 1) * k);
}

// B in the air gap of an iron frame: the coil's ampere-turns N I across the
// gap g and the iron's path l of relative permeability mu.
double GapField(double amperes, double g, double l, double mu)
{
    return kMu0 * amperes / (g + l / mu);
}

// The iron frame's mean path, through the middle of its 10-cell limbs (30 by
// 40 cells), less the gap.
double FramePath(double gapCells)
{
    return (2 * (30 + 40) - gapCells) * kCell;
}

// Gap rows and the flux measured in the frame examples.
struct Frame {
    const char* name;
    double gapCells;
};
const Frame kNarrowGap{"06-c-core-air-gap", 3};
const Frame kWideGap{"14-c-core-wide-gap", 9};

double GapFieldOverFormula(const Frame& frame)
{
    const Solved c(frame.name);
    const ModelMeasurements m = Measure(c);
    const double amperes = Source(m, ObjectKind::Coil).amperes;
    return BTesla(m, 64.5, 49) / GapField(amperes, frame.gapCells * kCell, FramePath(frame.gapCells), 999);
}

// The part of the coil limb's flux that crosses a line at mid-height.
double ShareOfLimbFlux(const char* name, double c0, double c1)
{
    const Solved c(name);
    const ModelMeasurements m = Measure(c);
    return FluxWb(m, c0, 49.5, c1, 49.5) / FluxWb(m, 29, 49.5, 40, 49.5);
}

// The force on a wire of example 09 over Ampere's μ0 I1 I2 / 2πd, with the
// second wire moved `further` cells away.
// Both wires step out from the middle, so that both stay as far from the
// edge of the mesh as they can.
void WiresFifteenCellsFurtherApart(ModelState& s)
{
    s.tables[ObjectKind::Wire].values[0] -= 7 * 6.0f;
    s.tables[ObjectKind::Wire].values[3] += 8 * 6.0f;
}

double WireForceOverAmpere(int further)
{
    const Solved m("09-wires-same-way", further == 15 ? WiresFifteenCellsFurtherApart : nullptr);
    const ModelMeasurements mm = Measure(m);
    const ForceResult f = mm.Force(ObjectKind::Wire, 1);
    EXPECT_TRUE(f.force) << f.reason;
    if (!f.force)
        return 0;
    const double I = Source(mm, ObjectKind::Wire).amperes;
    const double d = (15 + further) * kCell;
    // The first wire is pulled towards the second, to the right.
    EXPECT_GT(f.force->fx, 0);
    return f.force->fx / (kMu0 * I * I / (2 * kPi * d));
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
    {"N facing S: half-way between the magnets the field is twice that of one magnet",
     [] {
         const Solved both("02-magnets-attract"), one("02-magnets-attract", FirstOnly<ObjectKind::Magnet>);
         return both.B(49.5, 49.5).Size() / one.B(49.5, 49.5).Size();
     },
     1.9, 2.1},
    {"N facing N: half-way between the magnets the fields cancel (|B| there / |B| there for N facing S)",
     [] {
         const Solved repel("03-magnets-repel"), attract("02-magnets-attract");
         return repel.B(49.5, 49.5).Size() / attract.B(49.5, 49.5).Size();
     },
     0.0, 0.01},
    {"magnets N facing S pull, N facing N push, equally hard (force on the right magnet, attract / repel)",
     [] {
         const Solved attract("02-magnets-attract"), repel("03-magnets-repel");
         const ForceResult pull = Measure(attract).Force(ObjectKind::Magnet, 2);
         const ForceResult push = Measure(repel).Force(ObjectKind::Magnet, 2);
         EXPECT_TRUE(pull.force && push.force);
         return pull.force && push.force ? pull.force->fx / push.force->fx : 0.0;
     },
     -1.05, -0.95},
    {"magnets of half the strength pull with a quarter of the force (force at 25 / at 50)",
     [] {
         const Solved full("02-magnets-attract"), half("02-magnets-attract", [](ModelState& s) {
             for (int k : {0, 1})
                 s.tables[ObjectKind::Magnet].values[k * RecordLength(ObjectKind::Magnet) + kStrengthSlot] = 25;
         });
         const ForceResult f = Measure(full).Force(ObjectKind::Magnet, 2), h = Measure(half).Force(ObjectKind::Magnet, 2);
         EXPECT_TRUE(f.force && h.force);
         return f.force && h.force ? h.force->fx / f.force->fx : 0.0;
     },
     0.24, 0.26},
    {"...and each magnet pulls the other as hard as it is pulled (force on the left / on the right)",
     [] {
         const Solved attract("02-magnets-attract");
         const ModelMeasurements m = Measure(attract);
         const ForceResult left = m.Force(ObjectKind::Magnet, 1), right = m.Force(ObjectKind::Magnet, 2);
         EXPECT_TRUE(left.force && right.force);
         return left.force && right.force ? left.force->fx / right.force->fx : 0.0;
     },
     -1.01, -0.99},
    {"an air-cored coil: B at its centre / (2 mu0 K / pi) arctan(L/w), sides 24 cells long, 9 apart",
     [] {
         const Solved air("04-coil-air-core");
         const ModelMeasurements m = Measure(air);
         const double K = Source(m, ObjectKind::Coil).amperes / (24 * kCell);
         return BTesla(m, 49.5, 49.5) / (2 * kMu0 * K / kPi * std::atan(24.0 / 9.0));
     },
     0.99, 1.01},
    {"an iron core: about four times the flux through the coil (flux with iron / flux with air)",
     [] {
         const Solved air("04-coil-air-core"), iron("05-coil-iron-core");
         return iron.Flux(44, 49, 55, 49) / air.Flux(44, 49, 55, 49);
     },
     3.6, 4.4},
    {"...and 3.7 times the inductance (henries per metre with iron / with air)",
     [] {
         const Solved air("04-coil-air-core"), iron("05-coil-iron-core");
         return *Source(Measure(iron), ObjectKind::Coil).inductanceHPerMetre /
                *Source(Measure(air), ObjectKind::Coil).inductanceHPerMetre;
     },
     3.6, 3.8},
    {"the inductance stores the field's energy: L I^2 / 2 over the field's energy, the worse of the two coils",
     [] {
         double worst = 1;
         for (const char* name : {"04-coil-air-core", "05-coil-iron-core"}) {
             const Solved coil(name);
             const ModelMeasurements m = Measure(coil);
             const SourceCurrent c = Source(m, ObjectKind::Coil);
             const double ratio = *c.inductanceHPerMetre * c.amperes * c.amperes / 2 / m.Energy();
             if (std::fabs(ratio - 1) > std::fabs(worst - 1))
                 worst = ratio;
         }
         return worst;
     },
     0.95, 1.05},
    {"B in the 3-cell air gap / mu0 N I / (g + l/mu)", [] { return GapFieldOverFormula(kNarrowGap); }, 0.95,
     1.05},
    {"B in the 9-cell air gap / mu0 N I / (g + l/mu)", [] { return GapFieldOverFormula(kWideGap); }, 0.95, 1.05},
    {"about half of the coil limb's flux crosses the limb with the gap (flux across it / in the coil limb)",
     [] { return ShareOfLimbFlux(kNarrowGap.name, 59, 70); }, 0.45, 0.6},
    {"about a sixth leaks across the window (flux across the window / in the coil limb)",
     [] { return ShareOfLimbFlux(kNarrowGap.name, 40, 59); }, 0.14, 0.2},
    {"...and the rest goes round outside the frame, 16 % beside the gap (flux to the edge / in the coil limb)",
     [] { return ShareOfLimbFlux(kNarrowGap.name, 70, 98); }, 0.14, 0.18},
    {"...and 8 % beside the coil (flux from the edge to the coil limb / in the coil limb)",
     [] { return ShareOfLimbFlux(kNarrowGap.name, 0, 29); }, 0.07, 0.09},
    {"a gap three times as wide: the coil's inductance falls to 57 % too (henries per metre, 9-cell / 3-cell)",
     [] {
         const Solved narrow(kNarrowGap.name), wide(kWideGap.name);
         return *Source(Measure(wide), ObjectKind::Coil).inductanceHPerMetre /
                *Source(Measure(narrow), ObjectKind::Coil).inductanceHPerMetre;
     },
     0.54, 0.6},
    {"a gap three times as wide: the coil's flux falls to about 57 % (flux, 9-cell gap / 3-cell gap)",
     [] {
         const Solved narrow(kNarrowGap.name), wide(kWideGap.name);
         return FluxWb(Measure(wide), 29, 49.5, 40, 49.5) / FluxWb(Measure(narrow), 29, 49.5, 40, 49.5);
     },
     0.52, 0.62},
    {"the field in the air gap is about eight times the field in the middle of the window",
     [] {
         const Solved c(kNarrowGap.name);
         return c.B(64.5, 49).Size() / c.B(49.5, 49.5).Size();
     },
     7.2, 8.8},
    {"inside the shield the field is below one hundredth of the field outside (|B| inside / uniform)",
     [] {
         const Solved shield("07-magnetic-shielding"), uniform("07-magnetic-shielding", NoObjects);
         return shield.B(49.5, 49.5).Size() / uniform.B(49.5, 49.5).Size();
     },
     0.0, 0.01},
    // The mesh draws each object over whole cells, so the wall reaches half a
    // cell further in and out than the circles drawn (11.5 to 16.5 cells for
    // 12 to 16); its stepped edges gather a little more flux still, and the
    // shield does some 14 % better than the formula for the radii drawn.
    {"shield: |B| inside / the thick-shell formula for the radii the mesh draws (11.5 and 16.5 cells)",
     [] {
         const Solved shield("07-magnetic-shielding"), uniform("07-magnetic-shielding", NoObjects);
         return shield.B(49.5, 49.5).Size() / uniform.B(49.5, 49.5).Size() / ThickShell(999, 11.5, 16.5);
     },
     0.8, 1.0},
    // The edge of the mesh holds the flux lines in: a disc reaching a quarter
    // of the way to the edge falls some 3 % short of the free-space value.
    {"an iron disc: B at its centre / 2 mu B0 / (mu + 1), the uniform field's B0 measured without it",
     [] {
         const Solved disc("08-iron-disc"), uniform("08-iron-disc", NoObjects);
         return disc.B(49.5, 49.5).Size() / uniform.B(49.5, 49.5).Size() / (2 * 999.0 / 1000.0);
     },
     0.95, 1.02},
    {"...about twice as much flux crosses the disc (flux across its diameter / without it, over 2)",
     [] {
         const Solved disc("08-iron-disc"), uniform("08-iron-disc", NoObjects);
         return disc.Flux(37, 49, 62, 49) / uniform.Flux(37, 49, 62, 49) / 2;
     },
     0.95, 1.02},
    {"currents the same way: between the wires the fields cancel (|B| half-way / |B| of one wire there)",
     [] {
         const Solved both("09-wires-same-way"), one("09-wires-same-way", FirstOnly<ObjectKind::Wire>);
         return both.B(49.5, 49).Size() / one.B(49.5, 49).Size();
     },
     0.0, 0.05},
    {"two wires 15 cells apart pull each other with mu0 I^2 / 2 pi d (force / formula)",
     [] { return WireForceOverAmpere(0); }, 0.97, 1.03},
    {"...and with 1/d: twice as far, half the force (force / formula, 30 cells apart)",
     [] { return WireForceOverAmpere(15); }, 0.97, 1.03},
    // The edge of the mesh takes some 4 % off the push.
    {"opposite currents push apart about as hard as currents the same way pull (force on the left wire)",
     [] {
         const Solved opposite("10-wires-opposite"), same("09-wires-same-way");
         const ForceResult push = Measure(opposite).Force(ObjectKind::Wire, 1), pull = Measure(same).Force(ObjectKind::Wire, 1);
         EXPECT_TRUE(push.force && pull.force);
         return push.force && pull.force ? push.force->fx / pull.force->fx : 0.0;
     },
     -1.05, -0.95},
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
    {"a wire: B / mu0 I / 2 pi r, the worst of 3, 5, 10 and 20 cells out",
     [] {
         const Solved w("13-wire-right-hand-rule");
         const ModelMeasurements m = Measure(w);
         const double I = Source(m, ObjectKind::Wire).amperes;
         double worst = 1;
         for (const int r : {3, 5, 10, 20}) {
             const double ratio = BTesla(m, 49 + r, 49) / (kMu0 * I / (2 * kPi * r * kCell));
             if (std::fabs(ratio - 1) > std::fabs(worst - 1))
                 worst = ratio;
         }
         return worst;
     },
     0.98, 1.02},
    {"current up out of the screen: the field runs anticlockwise (largest miss of the tangent, degrees)",
     [] {
         const Solved w("13-wire-right-hand-rule");
         const ModelMeasurements m = Measure(w);
         // Right, above, left and below the wire; y runs up the screen.
         const struct {
             int dc, dr;
             double angle;
         } around[] = {{8, 0, 90}, {0, -8, 180}, {-8, 0, 270}, {0, 8, 0}};
         double worst = 0;
         for (const auto& p : around) {
             const double angle = m.FieldAt(Pixel(49 + p.dc), Pixel(49 + p.dr))->AngleDegrees();
             worst = std::max(worst, 180 - std::fabs(std::fmod(std::fabs(angle - p.angle), 360) - 180));
         }
         return worst;
     },
     0.0, 1.0},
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
