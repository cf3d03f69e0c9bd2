/*
 * Checks the field meter. It covers how readings are formatted, which mesh node lies under a
 * pointer pixel, the default calibration taken from the centre node, the checks a calibration
 * click makes, and a solved wire field read at two distances. The Meter fixture fixes the default
 * locale so digit separators are predictable. FluxFixture supplies a flux grid that is zero except
 * at two nodes. DefaultCalibration and CalibrateAt produce a factor, and MeterReading turns a
 * node's flux and that factor into the value FormatReading shows.
 */
#include "analysis/FluxDensity.h"
#include "analysis/MeshSetup.h"
#include "analysis/Solvers.h"
#include "display/Meter.h"

#include "DisplayFixtures.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace korvane;
using namespace korvane::testing;

namespace {

// The readings are shown with an English locale's separators.
class Meter : public ::testing::Test {
protected:
    // Each test runs under US English separators; TearDown puts back the C locale so other tests
    // see no change.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

// Flux density 2 at the centre node and 4 at visible node (3, 2).
struct FluxFixture {
    MeshGeometry g = Geometry(); // pitch 10, centre node is visible (25, 25)
    // A flux value for every node, all zero to start.
    Grid flux = Grid(GridLength(g.W), 0.0f);
    FluxFixture()
    {
        // The centre node's index, (W+1)·(W/2), which equals row W/2 and column W/2 in rows of W
        // entries; it holds −2, yet it reads like a magnitude of 2.
        flux[static_cast<std::size_t>(g.W + 1) * (g.W / 2)] = -2.0f;
        flux[CellIndex(g, 3, 2)] = 4.0f;
    }
};

} // namespace

TEST_F(Meter, ReadingsAreShownWithSeparatorsAndTwoDecimals)
{
    const struct {
        float reading;
        const char* shown;
    } cases[] = {
        {1234.5f, "1,234.50"},     {0.0f, "0.00"},           {1000.0f, "1,000.00"},
        {0.125f, "0.13"},          {9999999.0f, "9,999,999.00"}, {123456789.0f, "1.2345679E+08"},
        {12345678.9f, "12,345,679.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatReading(c.reading), c.shown) << c.reading;
    // The second argument sets the decimals; 0 drops the fraction and its point.
    EXPECT_EQ(FormatReading(1234567.0f, 0), "1,234,567");
}

TEST_F(Meter, TheNodeUnderThePointerIsTheCellItsPixelLiesIn)
{
    const MeshGeometry g = Geometry();
    // At pitch 10, pixel (39, 29) lies in cell column 3, row 2; each coordinate is divided down to
    // its cell.
    EXPECT_EQ(NodeUnderPointer(g, 39, 29), static_cast<std::size_t>(CellIndex(g, 3, 2)));
    EXPECT_EQ(NodeUnderPointer(g, 0, 0), static_cast<std::size_t>(CellIndex(g, 0, 0)));
    // The last cell's far pixel still reads node (49, 49); the result is empty-able and tested as
    // a boolean below.
    EXPECT_EQ(NodeUnderPointer(g, 499, 499), static_cast<std::size_t>(CellIndex(g, 49, 49)));
    // The strip right of and below the last cell, and anything left of or
    // above the mesh, reads nothing.
    EXPECT_FALSE(NodeUnderPointer(g, 500, 20));
    EXPECT_FALSE(NodeUnderPointer(g, 20, 500));
    EXPECT_FALSE(NodeUnderPointer(g, -1, 20));
    EXPECT_FALSE(NodeUnderPointer(g, 20, -5));
}

// Twice the flux density reads twice the value: the meter is linear in the
// field, as the map is.
TEST_F(Meter, TheCentreReadsTheTypedValueAndTheReadingIsLinear)
{
    const FluxFixture f;
    bool refused = true;
    // The factor makes the centre node read the typed 1000 µT; refused reports whether the text
    // was turned down.
    const float factor = DefaultCalibration(f.flux, f.g, "1000", 0.0f, refused);
    EXPECT_FALSE(refused);
    const std::size_t centre = static_cast<std::size_t>(f.g.W + 1) * (f.g.W / 2);
    EXPECT_EQ(FormatReading(MeterReading(f.flux, centre, factor)), "1,000.00");
    // Node (3, 2) holds flux 4 against the centre's −2 and reads twice as much, 2000.
    EXPECT_EQ(FormatReading(MeterReading(f.flux, CellIndex(f.g, 3, 2), factor)), "2,000.00");
    // A node with zero flux reads exactly zero, whatever the factor.
    EXPECT_EQ(MeterReading(f.flux, CellIndex(f.g, 4, 2), factor), 0.0f);
}

// At the window's drawing sides the mesh's centre pixel lies just before a
// cell corner; the pointer there must read what the box says, whatever the
// mesh size, with a field that differs from node to node.
TEST_F(Meter, ThePointerOnTheCentreReadsTheCalibrationAtEverySize)
{
    for (const int N : {50, 100, 200, 300}) {
        for (const int S : {510, 606, 737, 900, 1000}) {
            const MeshGeometry g = Geometry(N, S);
            // Values differ from node to node (1 + 0.01·(i mod 97)), so reading the wrong node
            // would not give 50.
            Grid flux(GridLength(g.W));
            for (std::size_t i = 0; i < flux.size(); ++i)
                flux[i] = 1.0f + 0.01f * static_cast<float>(i % 97);
            bool refused = true;
            const float factor = DefaultCalibration(flux, g, "50", 0.0f, refused);
            // The pointer at the mesh's centre pixel must land on the same node that
            // DefaultCalibration calibrated.
            const auto node = NodeUnderPointer(g, g.cx, g.cy);
            ASSERT_TRUE(node);
            EXPECT_EQ(FormatReading(MeterReading(flux, *node, factor)), "50.00") << N << " " << S;
        }
    }
}

TEST_F(Meter, DefaultCalibrationFallsBackTo1000)
{
    const FluxFixture f;
    const struct {
        const char* text;
        bool refused;
    } cases[] = {{"2.5", true}, {"abc", true}, {"0", false}, {"20000000", false}, {"", false}, {"-", false}};
    for (const auto& c : cases) {
        // Starting with the opposite value shows that DefaultCalibration writes refused on every
        // call.
        bool refused = !c.refused;
        // The fallback factor is 1000 over the centre flux magnitude of 2, which is 500. Fractions
        // and non-numbers set refused, while zero, out-of-range, empty and sign-only texts fall
        // back silently.
        EXPECT_EQ(DefaultCalibration(f.flux, f.g, c.text, 7.0f, refused), 500.0f) << c.text;
        EXPECT_EQ(refused, c.refused) << c.text;
    }
    bool refused = false;
    // 10,000,000 is accepted, so the upper bound is inclusive: 10,000,000 / 2 = 5,000,000.
    EXPECT_EQ(DefaultCalibration(f.flux, f.g, "10000000", 7.0f, refused), 5000000.0f);
}

TEST_F(Meter, ACentreWithoutFluxKeepsThePreviousFactor)
{
    const MeshGeometry g = Geometry();
    const Grid none(GridLength(g.W), 0.0f);
    bool refused = false;
    // With no flux at the centre, or no flux grid at all, the previous factor is returned
    // unchanged.
    EXPECT_EQ(DefaultCalibration(none, g, "1000", 7.5f, refused), 7.5f);
    EXPECT_EQ(DefaultCalibration(Grid{}, g, "1000", 7.5f, refused), 7.5f);
}

TEST_F(Meter, ACalibrationClickChecksInTheOrderAUserMeetsTheProblems)
{
    const FluxFixture f;
    const struct {
        const char* what;
        bool fieldShown;
        int x, y;
        const char* text;
        CalibrationEnd end;
        const char* message;
    } cases[] = {
        {"no field", false, 35, 25, "2.5", CalibrationEnd::NoField, "No magnetic field plot to calibrate!"},
        {"no flux at the point", true, 45, 25, "2.5", CalibrationEnd::ZeroPoint,
         "Calibration not possible at this point."},
        {"a fraction", true, 35, 25, "2.5", CalibrationEnd::NotInteger, "Integer numbers only."},
        {"zero", true, 35, 25, "0", CalibrationEnd::OutOfRange, "Max 10T, min 1 micro-T."},
        {"above 10 T", true, 35, 25, "20000000", CalibrationEnd::OutOfRange, "Max 10T, min 1 micro-T."},
        {"a sign alone", true, 35, 25, "-", CalibrationEnd::NotANumber,
         "Type a whole number of micro-tesla from 1 to 10000000."},
        {"outside the mesh", true, 505, 25, "500", CalibrationEnd::OutsideMesh, ""},
    };
    for (const auto& c : cases) {
        const Calibration result = CalibrateAt(f.flux, f.g, c.fieldShown, c.x, c.y, c.text);
        EXPECT_EQ(result.end, c.end) << c.what;
        EXPECT_EQ(CalibrationMessage(result.end), c.message) << c.what;
    }
}

TEST_F(Meter, TheCalibratedPointReadsTheTypedValue)
{
    const FluxFixture f;
    // The bounds 1 and 10,000,000 are both accepted, and so is a leading plus sign.
    for (const char* text : {"500", "10000000", "1", "+3"}) {
        const Calibration result = CalibrateAt(f.flux, f.g, true, 35, 25, text);
        ASSERT_EQ(result.end, CalibrationEnd::Calibrated) << text;
        const float reading = MeterReading(f.flux, CellIndex(f.g, 3, 2), result.factor);
        // Formatted strings are compared so that float rounding in the factor does not fail the
        // check.
        EXPECT_EQ(FormatReading(reading), FormatReading(std::stof(text))) << text;
    }
}

// A student measuring a wire's field at two distances finds it falls as 1/r.
TEST_F(Meter, AWiresFieldFallsAsOneOverTheDistance)
{
    MeshGeometry g;
    SetMeshDimensions(g, 100);
    // At N = 100 a side of 1010 gives a pitch of 10, placing the wire at (505, 505) on the mesh
    // centre.
    ComputeGeometryForSide(g, 1010); // pitch 10
    ObjectTables tables;
    ASSERT_TRUE(AppendRecord(tables, ObjectKind::Wire, std::array<float, 3>{505.0f, 505.0f, 50.0f}));
    AnalysisGrids grids;
    SetUpMesh(tables, g, ExternalField{}, grids);
    SilentProgress progress;
    // The solve must converge at this tolerance before any reading means anything.
    ASSERT_EQ(SolveNormal(grids, 1e-10f, progress).end, SolveEnd::Converged);
    Grid flux, map;
    ComputeFluxDensity(grids.solution, g.W, flux, map);
    bool refused = false;
    const float factor = DefaultCalibration(flux, g, "1000", 0.0f, refused);
    for (const auto& [dc, dr] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
        // Nodes 5 and 15 steps from the centre in each of the four directions; for a 1/r field
        // their ratio is 3, checked to within 10%.
        const float near = MeterReading(flux, CellIndex(g, 50 + 5 * dc, 50 + 5 * dr), factor);
        const float far = MeterReading(flux, CellIndex(g, 50 + 15 * dc, 50 + 15 * dr), factor);
        // A zero far reading would make the ratio meaningless, so the test stops there.
        ASSERT_GT(far, 0.0f);
        EXPECT_NEAR(near / far, 3.0f, 0.3f) << dc << "," << dr;
    }
}
