#include "AnalysisFixture.h"

#include "analysis/CellMap.h"
#include "analysis/Solvers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace korvane {
namespace {

using testing::Corners;
using testing::Model;

struct DiagonalCase {
    int row, col; // computational grid
    float D;
};

TEST(MeshSetup, EmptyModelHasFreeAirInsideAndTheUnevenBoundaryLayer)
{
    Model model;
    model.grids.solution.assign(model.grids.solution.size(), 3.0f);
    model.SetUp();
    const int W = model.geometry.W;

    // Rows 0 and 1 lie in the layer in full, row W - 2 only at its ends.
    for (const DiagonalCase& c : std::vector<DiagonalCase>{{30, 30, 4.0f}, {1, 30, 0.8f}, {2, 30, 3.2f},
                                                          {W - 3, 30, 3.2f}, {W - 2, 30, 2.4f}, {30, 1, 0.8f},
                                                          {30, 2, 3.2f}, {30, W - 3, 3.2f}, {30, W - 2, 0.8f}})
        EXPECT_FLOAT_EQ(model.grids.diagonal[c.row * W + c.col], c.D) << "cell " << c.row << "," << c.col;

    for (int i = 0; i < W * W; ++i) {
        ASSERT_EQ(model.grids.source[i], 0.0f);
        ASSERT_EQ(model.grids.solution[i], 0.0f);
    }
    EXPECT_TRUE(model.grids.setUpValid);
    EXPECT_FALSE(model.grids.solutionValid);
}

// A cell of the computational grid named from the near edge (0, 1, 2, ...)
// or from the far edge (-1 for W - 1, -2 for W - 2, ...); kMid is a row or
// column well inside.
constexpr int kMid = 1000;

struct LayerCase {
    int row, col;
    float D, E, S;
};

// The layer's index sets do not mirror: near the far edge the faces of row
// W - 2 are covered only towards its right end, and the ranges counted in
// steps of W + 1 reach into the row below.
TEST(MeshSetup, BoundaryLayerIsTheUnevenIndexSetsAtEveryMeshSize)
{
    for (const MeshSize size : kMeshSizes) {
        Model model(size.N);
        model.SetUp();
        const int W = size.W;
        auto at = [W](int v) { return v == kMid ? W / 2 : (v < 0 ? W + v : v); };
        for (const LayerCase& c : std::vector<LayerCase>{
                 {0, kMid, 0.8f, -0.2f, -0.2f},  {1, kMid, 0.8f, -0.2f, -0.2f},  {2, kMid, 3.2f, -1.0f, -1.0f},
                 {2, 1, 0.8f, -0.2f, -0.2f},     {2, 2, 2.4f, -1.0f, -1.0f},     {1, -3, 0.8f, -0.2f, -0.2f},
                 {-3, kMid, 3.2f, -1.0f, -0.2f}, {-2, kMid, 2.4f, -1.0f, -0.2f}, {-2, 2, 1.6f, -1.0f, -0.2f},
                 {-2, -3, 1.6f, -0.2f, -0.2f},   {kMid, 0, 0.8f, -0.2f, -0.2f},  {kMid, -2, 0.8f, -0.2f, -0.2f},
                 {kMid, -1, 0.8f, 0.0f, -0.2f},  {-1, kMid, 0.8f, -0.2f, 0.0f},  {-1, -1, 0.8f, 0.0f, 0.0f},
             }) {
            const int i = at(c.row) * W + at(c.col);
            EXPECT_FLOAT_EQ(model.grids.diagonal[i], c.D) << "N " << size.N << " cell " << c.row << "," << c.col;
            EXPECT_EQ(model.grids.east[i], c.E) << "N " << size.N << " cell " << c.row << "," << c.col;
            EXPECT_EQ(model.grids.south[i], c.S) << "N " << size.N << " cell " << c.row << "," << c.col;
        }
    }
}

struct CorrectionCase {
    int N;
    float k;            // W / 60: W × MeshSizeFactor / 60 of a strength divided by the factor
    int second, eighth; // Trunc(W × 0.08), Trunc(W × 0.38)
};

// With strength 1 the end corrections away from the sheets show their
// weights times k = W f / 60, of a strength divided by the mesh-size factor
// f: W / 60 in all. The second pair (weight 1.2) and the last (weight 0.6).
TEST(MeshSetup, EndCorrectionsScaleWithTheGridWidth)
{
    for (const CorrectionCase& c : std::vector<CorrectionCase>{{50, 1.0f, 4, 22},
                                                               {80, 1.6f, 7, 36},
                                                               {100, 2.0f, 9, 45},
                                                               {150, 3.0f, 14, 68},
                                                               {200, 3.966667f, 19, 90},
                                                               {300, 5.966667f, 28, 136}}) {
        Model model(c.N);
        const int W = model.geometry.W;
        auto source = [&](int r, int col) { return model.grids.source[r * W + col]; };

        model.field = {1, 1, 0}; // top to bottom: rows 1 and W - 2, into the mesh on the left
        model.SetUp();
        for (const auto& [p, weight] : {std::pair{c.second, 1.2f}, std::pair{c.eighth, 0.6f}}) {
            EXPECT_FLOAT_EQ(source(1, p), -weight * c.k) << "N " << c.N << " p " << p;
            EXPECT_FLOAT_EQ(source(1, W - 1 - p), weight * c.k) << "N " << c.N << " p " << p;
            EXPECT_FLOAT_EQ(source(W - 2, p), -weight * c.k) << "N " << c.N << " p " << p;
            EXPECT_FLOAT_EQ(source(W - 2, W - 1 - p), weight * c.k) << "N " << c.N << " p " << p;
        }

        model.field = {1, 0, 2}; // right to left: columns 1 and W - 2, same sign on both
        model.SetUp();
        for (const auto& [p, weight] : {std::pair{c.second, 1.2f}, std::pair{c.eighth, 0.6f}}) {
            EXPECT_FLOAT_EQ(source(p, 1), -weight * c.k) << "N " << c.N << " p " << p;
            EXPECT_FLOAT_EQ(source(p, W - 2), -weight * c.k) << "N " << c.N << " p " << p;
            EXPECT_FLOAT_EQ(source(W - 1 - p, 1), weight * c.k) << "N " << c.N << " p " << p;
            EXPECT_FLOAT_EQ(source(W - 1 - p, W - 2), weight * c.k) << "N " << c.N << " p " << p;
        }
    }
}

TEST(MeshSetup, NoCellCouplesAcrossTheEndOfItsRow)
{
    Model model;
    model.Rectangle(ObjectKind::RectDomain, Corners(5, 5, 505, 5, 505, 505), 300);
    model.SetUp();
    const int W = model.geometry.W;
    for (int r = 0; r < W; ++r)
        EXPECT_EQ(model.grids.east[r * W + W - 1], 0.0f) << "row " << r;
}

// The system of the coefficient grids, evaluated term by term from its
// definition, for an arbitrary x.
std::vector<double> SystemTimes(const AnalysisGrids& g, const std::vector<double>& x)
{
    const int W = g.W;
    const int n = W * W;
    std::vector<double> y(n);
    for (int i = 0; i < n; ++i) {
        double v = g.diagonal[i] * x[i];
        if (i + 1 < n)
            v += g.east[i] * x[i + 1];
        if (i - 1 >= 0)
            v += g.east[i - 1] * x[i - 1];
        if (i + W < n)
            v += g.south[i] * x[i + W];
        if (i - W >= 0)
            v += g.south[i - W] * x[i - W];
        y[i] = v;
    }
    return y;
}

TEST(MeshSetup, ApplyMatrixIsTheSymmetricSystem)
{
    Model model;
    model.Rectangle(ObjectKind::Coil, Corners(105, 105, 305, 125, 285, 325), 40, 9);
    model.Ring(ObjectKind::CircDomain, 355, 305, 30, 90, 700);
    model.field = {50, 2, 1};
    model.SetUp();
    const int W = model.geometry.W;
    const int n = W * W;

    std::mt19937 random(7);
    std::uniform_real_distribution<float> value(-1, 1);
    std::vector<float> x(GridLength(W)), y(GridLength(W));
    std::vector<double> xd(GridLength(W)), yd(GridLength(W));
    for (int i = 0; i < n; ++i)
        xd[i] = x[i] = value(random);
    ApplyMatrix(model.grids, x, y);
    ApplyMatrix(model.grids, xd, yd);
    const std::vector<double> expected = SystemTimes(model.grids, xd);
    for (int i = 0; i < n; ++i) {
        ASSERT_NEAR(y[i], expected[i], 1e-5) << i;
        ASSERT_NEAR(yd[i], expected[i], 1e-12) << i;
    }

    // u·(A v) = v·(A u)
    std::vector<double> u(GridLength(W)), Au(GridLength(W)), Av(GridLength(W));
    for (int i = 0; i < n; ++i)
        u[i] = value(random);
    ApplyMatrix(model.grids, u, Au);
    ApplyMatrix(model.grids, xd, Av);
    double uAv = 0, vAu = 0;
    for (int i = 0; i < n; ++i) {
        uAv += u[i] * Av[i];
        vAu += xd[i] * Au[i];
    }
    EXPECT_NEAR(uAv, vAu, 1e-9 * std::fabs(uAv));
}

TEST(MeshSetup, AirGapOverACoilIsFreeAirWithoutSources)
{
    Model model;
    // Coil over columns and rows 10..30; its sides lie in columns 30 (p1→p2)
    // and 10 (p0→p3).
    model.Rectangle(ObjectKind::Coil, Corners(105, 105, 305, 105, 305, 305), 100, 5);
    // One gap over the coil's right side (columns 25..35, rows 15..20), one
    // just west of its left side (columns 5..9, rows 15..20).
    model.Rectangle(ObjectKind::RectDomain, Corners(255, 155, 355, 155, 355, 205), 0);
    model.Rectangle(ObjectKind::RectDomain, Corners(55, 155, 95, 155, 95, 205), 0);
    model.SetUp();

    for (int row = 15; row <= 20; ++row)
        for (int col = 25; col <= 35; ++col) {
            EXPECT_EQ(model.grids.diagonal[model.Cell(col, row)], 4.0f) << col << "," << row;
            EXPECT_EQ(model.Source(col, row), 0.0f) << col << "," << row;
        }
    // The cells just south of the gap and just east of the other have a face
    // of a gap as their north or west face.
    EXPECT_EQ(model.Source(30, 21), 0.0f);
    for (int row = 15; row <= 20; ++row)
        EXPECT_EQ(model.Source(10, row), 0.0f) << row;
    // Their other neighbours keep the coil's sources.
    EXPECT_EQ(model.Source(30, 14), -5.0f);
    EXPECT_EQ(model.Source(30, 22), -5.0f);
    EXPECT_EQ(model.Source(10, 14), 5.0f);
    EXPECT_EQ(model.Source(10, 21), 5.0f);
    // Outside the gaps the coil keeps its material.
    EXPECT_FLOAT_EQ(model.EastFace(20, 25), 0.01f);
}

TEST(MeshSetup, OverlappingDomainsTakeTheMostPermeableMaterialInEitherOrder)
{
    for (bool highFirst : {false, true}) {
        Model model;
        const auto a = Corners(105, 105, 305, 105, 305, 305);
        const auto b = Corners(205, 205, 405, 205, 405, 405);
        model.Rectangle(ObjectKind::RectDomain, highFirst ? b : a, highFirst ? 500 : 10);
        model.Rectangle(ObjectKind::RectDomain, highFirst ? a : b, highFirst ? 10 : 500);
        model.SetUp();
        EXPECT_FLOAT_EQ(model.EastFace(25, 25), 0.002f) << highFirst;
        EXPECT_FLOAT_EQ(model.SouthFace(25, 25), 0.002f) << highFirst;
        EXPECT_FLOAT_EQ(model.EastFace(15, 15), 0.1f) << highFirst;
        EXPECT_FLOAT_EQ(model.EastFace(35, 35), 0.002f) << highFirst;
    }
}

TEST(MeshSetup, MagnetReplacesTheDomainUnderItExceptBehindItsPoles)
{
    Model model;
    model.Rectangle(ObjectKind::RectDomain, Corners(55, 55, 405, 55, 405, 405), 500);
    // p0 left, p1 right, body below the first edge: the right side (column
    // 30) loses the strength, the left side (column 10) gains it.
    model.Rectangle(ObjectKind::Magnet, Corners(105, 155, 305, 155, 305, 255), 1, 7);
    model.SetUp();

    EXPECT_FLOAT_EQ(model.EastFace(20, 20), 0.9f); // inside
    EXPECT_FLOAT_EQ(model.SouthFace(20, 20), 0.9f);
    EXPECT_FLOAT_EQ(model.SouthFace(20, 14), 0.9f); // north face of a 'b' edge cell
    EXPECT_FLOAT_EQ(model.SouthFace(20, 25), 0.9f); // south face of the other 'b' edge
    EXPECT_FLOAT_EQ(model.EastFace(10, 20), 0.9f);  // pole cell against the inside
    // Faces a pole cell shares only with domain cells keep the domain's.
    EXPECT_FLOAT_EQ(model.EastFace(9, 20), 0.002f);
    EXPECT_FLOAT_EQ(model.EastFace(30, 20), 0.002f);
    EXPECT_FLOAT_EQ(model.SouthFace(10, 14), 0.002f); // the corner carries the side's mark
    EXPECT_FLOAT_EQ(model.EastFace(35, 35), 0.002f);

    for (int row = 15; row <= 25; ++row) {
        EXPECT_EQ(model.Source(10, row), 7.0f) << row;
        EXPECT_EQ(model.Source(30, row), -7.0f) << row;
        EXPECT_EQ(model.Source(20, row), 0.0f) << row;
    }
}

struct OrientationCase {
    const char* name;
    std::array<float, 8> corners;
    int plusColumn, minusColumn;
};

TEST(MeshSetup, PolesFollowTheTurningSenseOfTheCorners)
{
    for (const OrientationCase& c : std::vector<OrientationCase>{
             {"body below the first edge", Corners(105, 155, 305, 155, 305, 255), 10, 30},
             {"body above the first edge", Corners(105, 255, 305, 255, 305, 155), 30, 10},
             {"first edge pointing left, body above", Corners(305, 255, 105, 255, 105, 155), 30, 10},
         }) {
        for (ObjectKind kind : {ObjectKind::Magnet, ObjectKind::Coil}) {
            Model model;
            model.Rectangle(kind, c.corners, 50, 3);
            model.SetUp();
            EXPECT_EQ(model.Source(c.plusColumn, 20), 3.0f) << c.name;
            EXPECT_EQ(model.Source(c.minusColumn, 20), -3.0f) << c.name;
        }
    }
}

struct WireCase {
    const char* name;
    float strength;
    float expectedSource;
};

TEST(MeshSetup, WireMakesItsCellFreeAirAndAddsFourTimesItsCurrent)
{
    for (const WireCase& c : std::vector<WireCase>{{"down in a domain", -3, -12}, {"up on a coil pole", 2, 13}}) {
        Model model;
        model.Rectangle(ObjectKind::RectDomain, Corners(55, 55, 405, 55, 405, 405), 500);
        model.Rectangle(ObjectKind::Coil, Corners(105, 105, 305, 105, 305, 305), 100, 5);
        if (c.strength > 0)
            model.Wire(105, 205, c.strength); // on the coil's '+' side, column 10
        else
            model.Wire(355, 355, c.strength);
        model.SetUp();
        const int col = c.strength > 0 ? 10 : 35;
        const int row = c.strength > 0 ? 20 : 35;
        EXPECT_EQ(model.Source(col, row), c.expectedSource) << c.name;
        EXPECT_EQ(model.grids.diagonal[model.Cell(col, row)], 4.0f) << c.name;
        EXPECT_EQ(model.EastFace(col - 1, row), 1.0f) << c.name;
        EXPECT_EQ(model.SouthFace(col, row - 1), 1.0f) << c.name;
        EXPECT_FLOAT_EQ(model.EastFace(col + 1, row), 0.002f) << c.name; // the neighbour's far face
    }
}

TEST(MeshSetup, VerticalExternalFieldSheetsAndFirstCorrectionPair)
{
    Model model; // N = 50, W = 60, k = 1
    model.field = {100, 1, 0};
    model.SetUp();
    const int W = 60;
    auto source = [&](int r, int c) { return model.grids.source[r * W + c]; };
    // Top to bottom: current into the mesh on the left, out on the right.
    for (int r : {2, 3, 30, 57}) {
        EXPECT_EQ(source(r, 1), -65.625f) << r;
        EXPECT_EQ(source(r, W - 2), 65.625f) << r;
    }
    // p = Trunc(60 · 0.03) = 1: the first pair falls on the sheets' ends.
    EXPECT_EQ(source(1, 1), -165.625f);
    EXPECT_EQ(source(W - 2, 1), -165.625f);
    EXPECT_EQ(source(1, W - 2), 165.625f);
    EXPECT_EQ(source(W - 2, W - 2), 165.625f);
    EXPECT_EQ(source(30, 30), 0.0f);
    EXPECT_EQ(source(1, 30), 0.0f);

    model.field = {100, 2, 0}; // bottom to top: everything reversed
    model.SetUp();
    EXPECT_EQ(source(30, 1), 65.625f);
    EXPECT_EQ(source(1, 1), 165.625f);
}

TEST(MeshSetup, BothFieldDirectionsScaleTheStrength)
{
    Model model;
    model.field = {100, 1, 1};
    model.SetUp();
    const int W = 60;
    const float e = 0.65625f * (100.0f * 0.7071f);
    EXPECT_EQ(model.grids.source[30 * W + 1], -e);  // vertical sheet, away from corrections
    EXPECT_EQ(model.grids.source[1 * W + 30], e);   // horizontal sheet, left to right
    EXPECT_EQ(model.grids.source[(W - 2) * W + 30], -e);
    // A horizontal correction: column 1, row p = 4, weight 1.2.
    EXPECT_EQ(model.grids.source[4 * W + 1], -e + 1.2f * 1.0f * (100.0f * 0.7071f));
}

TEST(MeshSetup, SolenoidDirectionChoosesWhichRingGainsTheStrength)
{
    for (bool clockwiseFirst : {true, false}) {
        Model model;
        // Centres on cells (15, 15) and (35, 35); the topmost cell of the outer
        // ring is 8 rows above the centre, that of the inner ring 4 rows.
        auto clockwise = [&] { model.Ring(ObjectKind::Solenoid, 155, 155, 40, 80, 20, 4); };
        auto counter = [&] { model.Ring(ObjectKind::Solenoid, 355, 355, 40, 80, 20, -4); };
        if (clockwiseFirst) {
            clockwise();
            counter();
        } else {
            counter();
            clockwise();
        }
        model.SetUp();
        // The inner ring, the smaller set, keeps the stated strength; the
        // outer ring shares the same total over its cells.
        EXPECT_EQ(model.Source(15, 11), -4.0f);
        EXPECT_EQ(model.Source(35, 31), 4.0f);
        const float outer = model.Source(15, 7);
        EXPECT_GT(outer, 0.0f);
        EXPECT_LT(outer, 4.0f);
        EXPECT_EQ(model.Source(35, 27), -outer);
        // Ring material between the circles, air in the hole.
        EXPECT_FLOAT_EQ(model.EastFace(15, 9), 0.05f);
        EXPECT_FLOAT_EQ(model.EastFace(15, 15), 1.0f);
        for (int i = 0; i < 60 * 60; ++i) {
            const float s = std::fabs(model.grids.source[i]);
            ASSERT_TRUE(s == 0 || s == 4.0f || s == outer) << i;
        }
    }
}

double SourceSum(const Model& model, int colFrom, int colTo)
{
    double sum = 0;
    for (int row = 0; row < model.geometry.N; ++row)
        for (int col = colFrom; col <= colTo; ++col)
            sum += model.Source(col, row);
    return sum;
}

// A toroidal winding has no field outside it. Two opposite solenoids side by
// side show whether either carries a net current: the field between them.
TEST(MeshSetup, OppositeSolenoidsLeaveNoFieldBetweenThem)
{
    Model model;
    // Centres on cells (12, 25) and (38, 25); the outer rings reach columns
    // 20 and 30.
    model.Ring(ObjectKind::Solenoid, 125, 255, 40, 80, 20, 10);
    model.Ring(ObjectKind::Solenoid, 385, 255, 40, 80, 20, -10);
    model.SetUp();
    // Each ring's total is zero to rounding, each one apart.
    EXPECT_NEAR(SourceSum(model, 0, 24), 0.0, 1e-4);
    EXPECT_NEAR(SourceSum(model, 25, 49), 0.0, 1e-4);

    SilentProgress quiet;
    ASSERT_EQ(SolveGaussian(model.grids, quiet).end, SolveEnd::Converged);
    const Grid& A = model.grids.solution;
    const int W = model.geometry.W;
    auto flux = [&](int col, int row) {
        const int i = model.Cell(col, row);
        return std::hypot((static_cast<double>(A[i - W]) - A[i + W]) / 2, (static_cast<double>(A[i + 1]) - A[i - 1]) / 2);
    };
    double peak = 0;
    for (int row = 1; row < 49; ++row)
        for (int col = 1; col < 49; ++col)
            peak = std::max(peak, flux(col, row));
    ASSERT_GT(peak, 1.0);
    // Half-way between the rings, level with the centres and above and
    // below them.
    for (int row : {15, 20, 25, 30, 35})
        for (int col = 24; col <= 26; ++col)
            EXPECT_LT(flux(col, row), 0.01 * peak) << col << "," << row;
}

struct PoleCase {
    const char* name;
    ObjectKind kind;
    std::array<float, 8> corners;
    bool vertical; // the pole edges are columns (else rows)
    int plus, minus, from, to;
};

// Objects whose pole edges have as many cells as each other are set up as
// they always were: the source grid is the stated strength on the poles and
// nothing else, bit for bit.
TEST(MeshSetup, AxisAlignedPolesKeepTheStatedStrength)
{
    for (const PoleCase& c : std::vector<PoleCase>{
             {"coil", ObjectKind::Coil, Corners(105, 105, 305, 105, 305, 305), true, 10, 30, 10, 30},
             {"magnet", ObjectKind::Magnet, Corners(105, 155, 305, 155, 305, 255), true, 10, 30, 15, 25},
             {"upright coil", ObjectKind::Coil, Corners(105, 105, 105, 305, 205, 305), false, 30, 10, 10, 20},
         }) {
        Model model;
        model.Rectangle(c.kind, c.corners, 50, 0.3f);
        model.SetUp();
        const int W = model.geometry.W;
        Grid expected(model.grids.source.size(), 0.0f);
        for (int t = c.from; t <= c.to; ++t) {
            expected[c.vertical ? model.Cell(c.plus, t) : model.Cell(t, c.plus)] = 0.3f;
            expected[c.vertical ? model.Cell(c.minus, t) : model.Cell(t, c.minus)] = -0.3f;
        }
        for (int i = 0; i < W * W; ++i)
            ASSERT_EQ(model.grids.source[i], expected[i]) << c.name << " cell " << i;
    }
}

// A turned magnet's pole edges can differ by a cell or two: the longer one
// shares the shorter one's total.
TEST(MeshSetup, TurnedMagnetCarriesNoNetCurrent)
{
    // 200 × 140 pixels turned by 0.4 radian about a point between pixels.
    const float xc = 253.7f, yc = 246.2f, c = std::cos(0.4f), s = std::sin(0.4f);
    std::array<float, 8> corners{};
    const float u[4] = {-100, 100, 100, -100}, v[4] = {-70, -70, 70, 70};
    for (int k = 0; k < 4; ++k) {
        corners[2 * k] = xc + u[k] * c - v[k] * s;
        corners[2 * k + 1] = yc + u[k] * s + v[k] * c;
    }
    Model model;
    model.Rectangle(ObjectKind::Magnet, corners, 1, 6);
    model.SetUp();
    const int n = model.geometry.W * model.geometry.W;
    int plus = 0, minus = 0;
    double sum = 0;
    float plusValue = 0, minusValue = 0;
    for (int i = 0; i < n; ++i) {
        const float s = model.grids.source[i];
        sum += s;
        if (s > 0) {
            ++plus;
            plusValue = s;
        } else if (s < 0) {
            ++minus;
            minusValue = s;
        }
    }
    ASSERT_NE(plus, minus) << "the case needs pole edges of different lengths";
    // A side 140 pixels long, slanted so that it marks only its height in
    // rows: each cell carries the strength times length over height.
    const double perCell = 6.0 * 140.0 / (140.0 * std::cos(0.4));
    EXPECT_NEAR(plus < minus ? plusValue : -minusValue, perCell, 1e-4);
    EXPECT_NEAR(plus < minus ? -minusValue : plusValue,
                perCell * std::min(plus, minus) / std::max(plus, minus), 1e-4);
    EXPECT_NEAR(sum, 0.0, 1e-5);
}

// Every traced circle must be a closed outline: the outside walk must not
// leak into the ring, or its material would be missing there.
TEST(MeshSetup, TracedCirclesAreClosed)
{
    for (int N : {50, 150, 300}) {
        MeshGeometry g;
        SetMeshDimensions(g, N);
        ComputeGeometryForSide(g, 777);
        CellMap map(g.W);
        for (float R : {1.0f * g.sx, 2.5f * g.sx, 7.3f * g.sx, 20.0f * g.sx}) {
            map.Clear();
            const float xc = 388.3f, yc = 391.7f;
            TraceCircle(map, g, xc, yc, R, kOutline);
            const Cell centre = PixelToCell(g, xc, yc);
            // A flood fill from the centre must not reach the map's edge.
            std::vector<Cell> todo{centre};
            std::vector<char> seen((g.W + 4) * (g.W + 4), 0);
            bool leaked = false;
            while (!todo.empty() && !leaked) {
                const Cell c = todo.back();
                todo.pop_back();
                if (!map.Contains(c.col, c.row)) {
                    leaked = true;
                    break;
                }
                char& s = seen[(c.row + 2) * (g.W + 4) + c.col + 2];
                if (s || map.At(c.col, c.row) != kUnclassified)
                    continue;
                s = 1;
                todo.push_back({c.col + 1, c.row});
                todo.push_back({c.col - 1, c.row});
                todo.push_back({c.col, c.row + 1});
                todo.push_back({c.col, c.row - 1});
            }
            EXPECT_FALSE(leaked) << "N " << N << " R " << R;
        }
    }
}

// An inner circle of one cell leaves a hole of one cell: the hole walk must
// find it, or the ring's material would fill it.
TEST(MeshSetup, SolenoidWithAOneCellHole)
{
    Model model;
    model.Ring(ObjectKind::Solenoid, 55, 55, 10, 30, 50, 3);
    model.SetUp();
    EXPECT_EQ(model.grids.diagonal[model.Cell(5, 5)], 4.0f);
    EXPECT_EQ(model.Source(5, 5), 0.0f);
    for (int row = 4; row <= 6; ++row)
        for (int col = 4; col <= 6; ++col) {
            if (row != 5 || col != 5) {
                EXPECT_EQ(model.Source(col, row), -3.0f) << col << "," << row;
            }
        }
    // Between the circles: the ring's material.
    EXPECT_FLOAT_EQ(model.SouthFace(5, 2), 0.02f);
    EXPECT_FLOAT_EQ(model.EastFace(2, 5), 0.02f);
}

TEST(MeshSetup, ObjectsTouchingTheMeshEdgeStayInsideTheGrid)
{
    Model model;
    model.Rectangle(ObjectKind::Magnet, Corners(0, 0, 510, 0, 510, 510), 1, 5);
    model.Ring(ObjectKind::Solenoid, 0, 0, 20, 60, 5, 3);
    model.Wire(510, 510, 1);
    model.SetUp();
    EXPECT_TRUE(model.grids.setUpValid);
    EXPECT_EQ(model.Source(25, 0), 0.0f);
    EXPECT_FLOAT_EQ(model.EastFace(25, 25), 0.9f);
}

// An object whose place is not a number or lies far beyond the drawing can
// only come from a damaged model: it is left out, and the rest of the model
// is set up exactly as if it were not there.
TEST(MeshSetup, DamagedObjectsAreLeftOutAndTheRestIsSetUpAsWithoutThem)
{
    Model clean;
    clean.Rectangle(ObjectKind::Coil, Corners(100, 100, 200, 100, 200, 300), 10, 5);
    clean.Ring(ObjectKind::Solenoid, 350, 350, 40, 90, 20, 3);
    clean.Wire(405, 105, 2);
    clean.SetUp();

    Model damaged;
    damaged.Rectangle(ObjectKind::Coil, {NAN, 0, 1e30f, 5, -1e30f, 7, 3, INFINITY}, 10, 5);
    damaged.Rectangle(ObjectKind::Coil, Corners(100, 100, 200, 100, 200, 300), 10, 5);
    damaged.Ring(ObjectKind::CircDomain, 1e9f, -1e9f, 5, 1e12f, 10);
    damaged.Ring(ObjectKind::CircDomain, 250, 1e20f, 5, 50, 10);
    damaged.Ring(ObjectKind::Solenoid, 200, 200, 10, NAN, 10, 3);
    damaged.Ring(ObjectKind::Solenoid, 350, 350, 40, 90, 20, 3);
    damaged.Wire(-1e20f, 5, 2);
    damaged.Wire(405, 105, 2);
    damaged.Wire(5, 6000, 2); // beyond ten drawing sides
    damaged.SetUp();

    EXPECT_TRUE(damaged.grids.setUpValid);
    const int n = clean.geometry.W * clean.geometry.W;
    for (const auto& [grid, name] : {std::pair{&Model::Grids::diagonal, "diagonal"},
                                     std::pair{&Model::Grids::east, "east"},
                                     std::pair{&Model::Grids::south, "south"},
                                     std::pair{&Model::Grids::source, "source"}})
        for (int i = 0; i < n; ++i)
            ASSERT_EQ((damaged.grids.*grid)[i], (clean.grids.*grid)[i]) << name << " " << i;
    // The clean objects did reach the grids.
    EXPECT_NE(clean.Source(10, 20), 0.0f);
    EXPECT_EQ(clean.Source(40, 10), 8.0f);
}

} // namespace
} // namespace korvane
