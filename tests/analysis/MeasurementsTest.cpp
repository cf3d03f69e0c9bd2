#include "analysis/Measurements.h"
#include "analysis/Solvers.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <algorithm>
#include <cstdio>
#include <numbers>

using namespace korvane;

namespace {

// A model on an N × N mesh with six pixels a cell, N millimetres wide: one
// cell is one millimetre.
struct Solved {
    explicit Solved(int N = 100)
    {
        SetMeshDimensions(g, N);
        ComputeGeometryForSide(g, 6 * (N + 1));
        scale.meshWidthMm = N;
    }
    // Pixel of the centre of visible cell (col, row).
    static float Px(int cell) { return 6.0f * cell + 3.0f; }
    void Wire(int col, int row, float strength)
    {
        const std::array<float, 3> wire{Px(col), Px(row), strength};
        ASSERT_TRUE(AppendRecord(tables, ObjectKind::Wire, wire));
    }
    void Rectangle(ObjectKind kind, std::array<float, 8> corners, float permeability, float strength)
    {
        std::array<float, 10> record{};
        std::copy(corners.begin(), corners.end(), record.begin());
        record[kPermeabilitySlot] = permeability;
        record[kStrengthSlot] = strength;
        ASSERT_TRUE(AppendRecord(tables, kind, record));
    }
    void Solve()
    {
        SetUpMesh(tables, g, external, grids, &report);
        setUp = grids;
        SilentProgress progress;
        const SolveOutcome outcome = SolveNormal(grids, kDefaultErrorTolerance, progress);
        ASSERT_TRUE(outcome.fieldReady);
        field = AnalyseField(grids.solution, g.W, g.m, FieldAnalysisOptions{});
    }
    const ObjectCells& Object(ObjectKind kind, int number) const
    {
        for (const ObjectCells& o : report)
            if (o.kind == kind && o.index / RecordLength(kind) + 1 == number)
                return o;
        throw std::runtime_error("no such object");
    }
    ForceResult Force(ObjectKind kind, int number, PointF centre) const
    {
        return ForceOn(*field, setUp, Object(kind, number), centre, g, scale);
    }

    MeshGeometry g;
    ObjectTables tables;
    ExternalField external;
    AnalysisGrids grids, setUp;
    SetUpReport report;
    std::shared_ptr<const FieldAnalysis> field;
    PhysicalScale scale;
};

} // namespace

// Two parallel wires: same way they attract, opposite they repel, with
// |F| = μ0 I1 I2 / 2πd on each, equal and opposite; half the distance, twice
// the force.
TEST(Measurements, ParallelWiresPullOrPushAsAmperesLawSays)
{
    for (const auto& [same, d] : {std::pair{true, 16}, std::pair{true, 8}, std::pair{false, 16}}) {
        Solved m(300);
        const int c1 = 150 - d / 2, c2 = c1 + d;
        m.Wire(c1, 150, 10);
        m.Wire(c2, 150, same ? 10.0f : -10.0f);
        m.Solve();
        const auto currents = SourceCurrents(*m.field, m.report, m.scale);
        ASSERT_EQ(currents.size(), 2u);
        const double I1 = currents[0].amperes, I2 = currents[1].amperes;
        EXPECT_DOUBLE_EQ(I1, 10.0);
        const double theory = kMu0 * std::fabs(I1 * I2) / (2 * std::numbers::pi * d * m.scale.CellMetres(300));
        const ForceResult f1 = m.Force(ObjectKind::Wire, 1, {Solved::Px(c1), Solved::Px(150)});
        const ForceResult f2 = m.Force(ObjectKind::Wire, 2, {Solved::Px(c2), Solved::Px(150)});
        ASSERT_TRUE(f1.force && f2.force) << f1.reason << f2.reason;
        std::printf("d %d mm, %s: F1 %.5g N/m, F2 %.5g N/m, theory %.5g N/m\n", d, same ? "same way" : "opposite",
                    f1.force->fx, f2.force->fx, theory);
        // Wire 1 is on the left: pulled right when the currents run the same way.
        EXPECT_NEAR(f1.force->fx, same ? theory : -theory, 0.03 * theory);
        EXPECT_NEAR(f2.force->fx, -f1.force->fx, 0.03 * theory);
        EXPECT_NEAR(f1.force->fy, 0, 0.01 * theory);
    }
}

// The field of a wire, μ0 I / 2πr, and the flux between two points at r1 and
// r2 from it, μ0 I ln(r2/r1) / 2π.
TEST(Measurements, AWiresFieldAndTheFluxBesideIt)
{
    Solved m;
    m.Wire(50, 50, 10);
    m.Solve();
    const double h = m.scale.CellMetres(100);
    for (int r : {3, 5, 10, 20}) {
        const auto b = FieldAtCell(*m.field, m.g, m.scale, 50 + r, 50);
        ASSERT_TRUE(b);
        const double theory = kMu0 * 10 / (2 * std::numbers::pi * r * h);
        std::printf("B at %d mm: %.5g T, theory %.5g T\n", r, b->Size(), theory);
        EXPECT_NEAR(b->Size(), theory, 0.02 * theory) << "r " << r;
        EXPECT_NEAR(b->AngleDegrees(), 90, 0.5) << "anticlockwise round a current out of the mesh";
    }
    const double flux = *FluxBetween(*m.field, m.g, m.scale, {Solved::Px(55), Solved::Px(50)},
                                     {Solved::Px(70), Solved::Px(50)});
    const double theory = kMu0 * 10 * std::log(20.0 / 5.0) / (2 * std::numbers::pi);
    std::printf("flux between 5 and 20 mm: %.5g Wb/m, theory %.5g Wb/m\n", flux, theory);
    EXPECT_NEAR(flux, theory, 0.02 * theory);
}

namespace {

// Corners of a w × h rectangle (cells) about cell (col, row), its first edge
// (the North pole) turned from pointing up by `degrees` anticlockwise.
std::array<float, 8> TurnedMagnet(double col, double row, double w, double h, double degrees)
{
    const double a = degrees * std::numbers::pi / 180;
    const double c = std::cos(a), s = std::sin(a);
    // p0→p1 along +x, the body below it: the North pole faces up (−y on the
    // screen) before the turn.
    const double u[4] = {-w / 2, w / 2, w / 2, -w / 2}, v[4] = {-h / 2, -h / 2, h / 2, h / 2};
    std::array<float, 8> corners{};
    for (int k = 0; k < 4; ++k) {
        const double x = u[k] * c + v[k] * s, y = -u[k] * s + v[k] * c;
        corners[2 * k] = static_cast<float>(6 * (col + x) + 3);
        corners[2 * k + 1] = static_cast<float>(6 * (row + y) + 3);
    }
    return corners;
}

} // namespace

// N facing S: the magnets pull together; N facing N: they push apart.
TEST(Measurements, MagnetsAttractNorthToSouthAndRepelNorthToNorth)
{
    for (const bool attract : {true, false}) {
        Solved m;
        // Side by side along x, their poles facing across a gap of 12 cells.
        m.Rectangle(ObjectKind::Magnet, {183, 279, 183, 327, 63, 327, 63, 279}, 0, 50); // North on the right
        const std::array<float, 8> second =
            attract ? std::array<float, 8>{363, 279, 363, 327, 243, 327, 243, 279}  // North on the right
                    : std::array<float, 8>{243, 327, 243, 279, 363, 279, 363, 327}; // North on the left
        m.Rectangle(ObjectKind::Magnet, second, 0, 50);
        m.Solve();
        const ForceResult f1 = m.Force(ObjectKind::Magnet, 1, {123, 303});
        const ForceResult f2 = m.Force(ObjectKind::Magnet, 2, {303, 303});
        ASSERT_TRUE(f1.force && f2.force) << f1.reason << f2.reason;
        std::printf("%s: F1 %.4g N/m, F2 %.4g N/m\n", attract ? "N facing S" : "N facing N", f1.force->fx,
                    f2.force->fx);
        EXPECT_EQ(f1.force->fx > 0, attract); // the left magnet moves right to attract
        EXPECT_NEAR(f2.force->fx, -f1.force->fx, 0.05 * std::fabs(f1.force->fx));
        EXPECT_LT(std::fabs(f1.force->fy), 0.05 * std::fabs(f1.force->fx));
    }
}

// A magnet in a uniform field is turned toward it, with a torque in
// proportion to the sine of the angle between them.
TEST(Measurements, AMagnetInAUniformFieldTurnsTowardIt)
{
    std::vector<double> perSine;
    for (const double degrees : {30.0, 60.0, 90.0, 120.0, 150.0}) {
        Solved m(200);
        m.Rectangle(ObjectKind::Magnet, TurnedMagnet(100, 100, 16, 32, degrees), 0, 30);
        m.external = ExternalField{50, 2, 0}; // bottom to top: along the magnet's axis before the turn
        m.Solve();
        const ForceResult f = m.Force(ObjectKind::Magnet, 1, {603, 603});
        ASSERT_TRUE(f.force) << f.reason;
        // Turned anticlockwise from the field, it is turned back clockwise.
        EXPECT_LT(f.force->torque, 0) << degrees;
        perSine.push_back(f.force->torque / std::sin(degrees * std::numbers::pi / 180));
        std::printf("%.0f degrees: torque %.4g N·m/m, per sine %.4g\n", degrees, f.force->torque, perSine.back());
    }
    const auto [low, high] = std::minmax_element(perSine.begin(), perSine.end());
    EXPECT_LT(*low / *high - 1, 0.1); // both negative: the largest magnitude over the smallest
}

// A lone coil: the energy of its field, ½ Σ B²/μ, is ½ L I² with the
// inductance it reports from its flux linkage, and the longer and thinner it is, the nearer it comes to two parallel
// current sheets, μ0 w / l per metre of depth.
TEST(Measurements, ALoneCoilStoresHalfLISquared)
{
    std::vector<double> ofSheets;
    for (const int l : {30, 60, 120}) {
        Solved m(200);
        const int w = 10, top = 100 - l / 2;
        m.Rectangle(ObjectKind::Coil,
                    {Solved::Px(95), Solved::Px(top), Solved::Px(95 + w), Solved::Px(top),
                     Solved::Px(95 + w), Solved::Px(top + l), Solved::Px(95), Solved::Px(top + l)},
                    1, 20);
        m.Solve();
        const auto currents = SourceCurrents(*m.field, m.report, m.scale);
        ASSERT_EQ(currents.size(), 1u);
        ASSERT_TRUE(currents[0].inductanceHPerMetre);
        const double I = currents[0].amperes, L = *currents[0].inductanceHPerMetre;
        const double W = FieldEnergy(*m.field, m.setUp, m.g, m.scale, EnergyRegion::WholeGrid);
        const double sheets = kMu0 * w / l;
        std::printf("coil %d x %d: I %.4g A-turns, L %.4g H/m, W %.4g J/m, LI²/2 %.4g J/m, sheets %.4g H/m\n", w, l, I,
                    L, W, 0.5 * L * I * I, sheets);
        EXPECT_NEAR(W, 0.5 * L * I * I, 1e-3 * W);
        ofSheets.push_back(L / sheets);
    }
    EXPECT_LT(ofSheets[0], ofSheets[1]);
    EXPECT_LT(ofSheets[1], ofSheets[2]);
    EXPECT_NEAR(ofSheets[2], 1.0, 0.15);
}

// A uniform field holds B² / 2μ0 in every cubic metre: the visible mesh's
// share is that times its area, at every mesh size and in either direction.
TEST(Measurements, AUniformFieldStoresBSquaredOverTwoMu0)
{
    for (const auto& [N, vertical] : {std::pair{100, true}, std::pair{300, true}, std::pair{150, false}}) {
        Solved m(N);
        m.external = vertical ? ExternalField{50.0f, 1, -1} : ExternalField{50.0f, -1, 2};
        m.Solve();
        const auto b = FieldAtCell(*m.field, m.g, m.scale, N / 2, N / 2);
        ASSERT_TRUE(b);
        const double side = m.scale.MeshWidthMetres();
        const double expected = b->Size() * b->Size() / (2 * kMu0) * side * side;
        const double W = FieldEnergy(*m.field, m.setUp, m.g, m.scale, EnergyRegion::VisibleMesh);
        std::printf("N %d: B %.4g T, W %.5g J/m, B²/2μ0 × area %.5g J/m\n", N, b->Size(), W, expected);
        EXPECT_NEAR(W / expected, 1.0, 0.03) << N;
    }
}
