#include "FieldProbe.h"

#include "analysis/FluxDensity.h"
#include "analysis/Smoothing.h"
#include "display/DrawingSurface.h"
#include "display/FieldPicture.h"
#include "documents/ModelDocument.h"

#include <gtest/gtest.h>

#include <optional>

#include <QImage>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

using namespace korvane;
using namespace korvane::testing;

namespace {

const std::string kData = std::string(KORVANE_TEST_DATA) + "/fidelity/";

// A magnet, an iron-cored coil and a ring solenoid, and nothing else: a
// model whose field lines and map are normalised, so its picture cannot
// depend on how strong a cell's source is as long as every source is scaled
// alike.
void SourcesWithoutWiresOrField(ModelState& s, int N)
{
    InitialiseModelState(s, N, 606);
    const std::array<float, 10> magnet{150, 200, 150, 300, 210, 300, 210, 200, 0, 40};
    const std::array<float, 10> coil{330, 120, 390, 120, 390, 260, 330, 260, 999, 10};
    const std::array<float, 10> solenoid{420, 440, 40, 80, 0, 0, 0, 0, 1, -4};
    ASSERT_TRUE(AppendRecord(s.tables, ObjectKind::Magnet, magnet));
    ASSERT_TRUE(AppendRecord(s.tables, ObjectKind::Coil, coil));
    ASSERT_TRUE(AppendRecord(s.tables, ObjectKind::Solenoid, solenoid));
}

QImage Picture(int N, bool map)
{
    ModelState s;
    SourcesWithoutWiresOrField(s, N);
    SetUpModel(s);
    SilentProgress progress;
    EXPECT_TRUE(SolveModel(s, AnalysisSettings{}, progress).fieldReady);
    FieldView view;
    view.map = map;
    view.plusLines = map;
    DrawingSurface surface;
    CreateDrawingSurface(surface, s.geometry);
    DrawFieldView(ScreenTarget(surface, s.geometry),
                  FieldPicture{ModelScene{s.grid, s.tables, s.selection}, s.field.get(), view});
    return surface.area.Image().convertToFormat(QImage::Format_RGB32);
}

int DifferentPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return a.width() * a.height();
    int different = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            different += (a.pixel(x, y) & 0xFFFFFFu) != (b.pixel(x, y) & 0xFFFFFFu);
    return different;
}

} // namespace

// The pictures were drawn before a cell's source was scaled with its size;
// a single-precision solve of a scaled system rounds a little differently,
// which may move a dot of a field line by a pixel here and there, and
// nothing more.
TEST(PhysicsFidelity, SourcesAloneDrawTheSamePictureAsBeforeAtEveryMeshSize)
{
    const bool write = std::getenv("KORVANE_WRITE_GOLDEN") != nullptr;
    for (const int N : {100, 200})
        for (const bool map : {false, true}) {
            const std::string name = kData + "sources-N" + std::to_string(N) + (map ? "-map" : "-lines") + ".png";
            const QImage now = Picture(N, map);
            if (write) {
                ASSERT_TRUE(now.save(QString::fromStdString(name)));
                continue;
            }
            const QImage before(QString::fromStdString(name));
            ASSERT_FALSE(before.isNull()) << name;
            EXPECT_LE(DifferentPixels(before.convertToFormat(QImage::Format_RGB32), now), now.width() * now.height() / 1000)
                << name;
        }
}

namespace {

std::string Example(const std::string& name)
{
    return std::string(KORVANE_EXAMPLES_DIR) + "/" + name + ".KVF";
}

void Open(ModelState& s, const std::string& name, int side)
{
    const ReadModelResult read = OpenModel(Example(name), s, side);
    ASSERT_TRUE(read.ok) << read.error;
}

std::array<float, 10> RectangleRecord(std::array<float, 8> corners, float permeability, float strength)
{
    std::array<float, 10> record{};
    std::copy(corners.begin(), corners.end(), record.begin());
    record[kPermeabilitySlot] = permeability;
    record[kStrengthSlot] = strength;
    return record;
}

// A w × h rectangle about (xc, yc), its first edge (the North pole) turned
// from pointing right by `degrees` anticlockwise on the screen.
std::array<float, 8> TurnedRectangle(double xc, double yc, double w, double h, double degrees)
{
    const double a = degrees * std::numbers::pi / 180;
    const double c = std::cos(a), s = std::sin(a);
    const double u[4] = {-w / 2, w / 2, w / 2, -w / 2}, v[4] = {-h / 2, -h / 2, h / 2, h / 2};
    std::array<float, 8> corners{};
    for (int k = 0; k < 4; ++k) {
        corners[2 * k] = static_cast<float>(xc + u[k] * c + v[k] * s);
        corners[2 * k + 1] = static_cast<float>(yc - u[k] * s + v[k] * c);
    }
    return corners;
}

double Spread(const std::vector<double>& values)
{
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    return *high / *low - 1;
}

} // namespace

namespace {

// The first cell well inside the wall of the iron ring at (xc, yc) that the
// set-up left as air, if any.
std::optional<Cell> AirInTheWall(const ModelState& s, float xc, float yc, float inner, float outer)
{
    const MeshGeometry& g = s.geometry;
    for (int row = 0; row < g.N; ++row)
        for (int col = 0; col < g.N; ++col) {
            const double d = std::hypot((col + 0.5) * g.sx - xc, (row + 0.5) * g.sx - yc);
            if (d > inner + 1.5 * g.sx && d < outer - 1.5 * g.sx && s.grids.diagonal[CellIndex(g, col, row)] > 0.01f)
                return Cell{col, row};
        }
    return std::nullopt;
}

} // namespace

// Whatever the window's size, the outline of a ring is closed: the walk that
// finds the outside must not run through the wall and leave a row of the
// ring as air. Rings centred on a cell boundary were the ones that leaked.
TEST(PhysicsFidelity, TheWallOfAnIronRingIsIronAllRoundAtEveryDrawingSide)
{
    struct Ring {
        double x, y;         // fractions of the mesh, rounded to a cell boundary
        double inner, outer; // fractions of the drawing side
        double offset;       // pixels off the boundary
    };
    const Ring rings[] = {{0.5, 0.5, 72.0 / 606, 96.0 / 606, 0},
                          {0.5, 0.5, 0.05, 0.09, 0},
                          {0.37, 0.55, 0.1, 0.14, 0},
                          {0.41, 0.6, 0.07, 0.12, 0.3}};
    int leaks = 0;
    for (const MeshSize& size : kMeshSizes) {
        ModelState s;
        InitialiseModelState(s, size.N, 400);
        for (int side = 400; side <= 1400; side += 23)
            for (const Ring& ring : rings) {
                ComputeGeometryForSide(s.geometry, side);
                ClearAllTables(s.tables);
                const float sx = s.geometry.sx;
                const float xc = static_cast<float>(std::round(ring.x * size.N) * sx + ring.offset);
                const float yc = static_cast<float>(std::round(ring.y * size.N) * sx + ring.offset);
                const float inner = static_cast<float>(ring.inner * side), outer = static_cast<float>(ring.outer * side);
                const std::array<float, 10> record{xc, yc, inner, outer, 0, 0, 0, 0, 999, 0};
                ASSERT_TRUE(AppendRecord(s.tables, ObjectKind::CircDomain, record));
                SetUpModel(s);
                if (const auto air = AirInTheWall(s, xc, yc, inner, outer)) {
                    ++leaks;
                    ADD_FAILURE() << "N " << size.N << " side " << side << " ring at " << xc << "," << yc
                                  << ": air at cell " << air->col << "," << air->row;
                }
            }
    }
    EXPECT_EQ(leaks, 0);
}

// A disc is drawn as a ring with the smallest hole the window allows (a
// cell or two across) and a square of the same iron over it. Such a hole
// has no cells inside its outline; the walk that hollows a hole must then
// leave the ring alone, where it used to run on through the iron and hollow
// out half the disc at some mesh sizes and drawing sides.
TEST(PhysicsFidelity, ARingWithTheSmallestHoleIsIronAllRound)
{
    int leaks = 0;
    for (const MeshSize& size : kMeshSizes)
        for (int side = 400; side <= 1400; side += 53)
            for (const double innerCells : {1.0, 1.3, 1.7, 2.2})
                for (const double offset : {0.0, 0.5, 0.75}) {
                    ModelState s;
                    InitialiseModelState(s, size.N, side);
                    const MeshGeometry& g = s.geometry;
                    const float xc = static_cast<float>((std::round(0.5 * size.N) + offset) * g.sx);
                    const float yc = static_cast<float>((std::round(0.47 * size.N) + 0.6 * offset) * g.sx);
                    const float inner = static_cast<float>(innerCells * g.sx);
                    const float outer = static_cast<float>(0.2 * side);
                    const std::array<float, 10> record{xc, yc, inner, outer, 0, 0, 0, 0, 999, 0};
                    ASSERT_TRUE(AppendRecord(s.tables, ObjectKind::CircDomain, record));
                    SetUpModel(s);
                    if (const auto air = AirInTheWall(s, xc, yc, inner, outer)) {
                        ++leaks;
                        ADD_FAILURE() << "N " << size.N << " side " << side << " hole of " << innerCells
                                      << " cells at " << xc << "," << yc << ": air at cell " << air->col << ","
                                      << air->row;
                    }
                }
    EXPECT_EQ(leaks, 0);
}

TEST(PhysicsFidelity, TheShieldingExampleShieldsAtEveryWindowSize)
{
    ModelState uniform;
    Open(uniform, "07-magnetic-shielding", 606);
    ClearAllTables(uniform.tables);
    SetUpAndSolve(uniform);
    const MeshGeometry& u = uniform.geometry;
    const double outside = FieldProbe(uniform).AtCell(u.N / 2, u.N / 2).Size();
    double worst = 0;
    for (int side = 400; side <= 1400; side += 20) {
        ModelState s;
        Open(s, "07-magnetic-shielding", side);
        SetUpAndSolve(s);
        // Per cell, as the uniform field's: the mesh is the same, only the
        // pixels differ.
        const double hole = FieldProbe(s).AtCell(s.geometry.N / 2, s.geometry.N / 2).Size();
        EXPECT_LT(hole / outside, 0.01) << "side " << side;
        worst = std::max(worst, hole / outside);
    }
    std::printf("largest hole/outside field over drawing sides 400..1400: %.4f\n", worst);
}

// The same drawing is the same physics at every mesh size: a magnet, a coil,
// a wire and a uniform field together, read at fixed pixels.
TEST(PhysicsFidelity, AMixedModelGivesTheSameFieldAtEveryMeshSize)
{
    // In the central half of the mesh, where the boundary does not pull,
    // and where the parts' fields do not nearly cancel (a small difference
    // of large fields says nothing of either).
    const double points[][2] = {{220, 320}, {400, 250}, {250, 400}, {300, 170}, {440, 300}, {200, 160}, {440, 420}};
    std::vector<std::vector<double>> readings(std::size(points));
    for (const int N : {100, 150, 200, 300}) {
        ModelState s;
        InitialiseModelState(s, N, 606);
        ASSERT_TRUE(AppendRecord(s.tables, ObjectKind::Magnet,
                                 RectangleRecord({170, 200, 170, 240, 270, 240, 270, 200}, 0, 40)));
        ASSERT_TRUE(AppendRecord(s.tables, ObjectKind::Coil,
                                 RectangleRecord({340, 330, 400, 330, 400, 430, 340, 430}, 1, 30)));
        const std::array<float, 3> wire{340.5f, 200.5f, 20};
        ASSERT_TRUE(AppendRecord(s.tables, ObjectKind::Wire, wire));
        s.externalField = ExternalField{10, 1, 0};
        SetUpAndSolve(s);
        const FieldProbe probe(s);
        for (std::size_t p = 0; p < std::size(points); ++p)
            readings[p].push_back(probe.AtPixel(points[p][0], points[p][1]).Size());
    }
    double worst = 0;
    for (std::size_t p = 0; p < std::size(points); ++p) {
        const double spread = Spread(readings[p]);
        // The coarsest mesh draws the thin magnet's poles a cell longer
        // relative to their length than the finer ones do.
        EXPECT_LT(spread, 0.08) << "point " << points[p][0] << "," << points[p][1];
        worst = std::max(worst, spread);
    }
    std::printf("largest spread of |B| at fixed points over N = 100..300: %.2f %%\n", 100 * worst);
}

// Turning a magnet does not weaken it: its slanted sides mark fewer cells,
// each of them carrying more.
TEST(PhysicsFidelity, ATurnedMagnetIsAsStrongAsAStraightOne)
{
    // A finer mesh draws the slanted outline closer to the straight one; on
    // a 100 × 100 mesh the magnet is ten cells wide.
    for (const auto& [N, tolerance] : {std::pair{100, 0.06}, std::pair{200, 0.03}}) {
        std::vector<double> inside;
        for (const double degrees : {0.0, 15.0, 30.0, 45.0, 60.0, 90.0}) {
            ModelState s;
            InitialiseModelState(s, N, 606);
            ASSERT_TRUE(AppendRecord(s.tables, ObjectKind::Magnet,
                                     RectangleRecord(TurnedRectangle(303, 303, 60, 100, degrees), 0, 50)));
            SetUpAndSolve(s);
            const FieldProbe probe(s);
            // The middle of the magnet, over a few points so that no single
            // cell of the outline decides.
            double sum = 0;
            int n = 0;
            for (int dy = -6; dy <= 6; dy += 3)
                for (int dx = -6; dx <= 6; dx += 3) {
                    sum += probe.AtPixel(303 + dx, 303 + dy).Size();
                    ++n;
                }
            inside.push_back(sum / n);
        }
        for (std::size_t i = 1; i < inside.size(); ++i)
            EXPECT_NEAR(inside[i] / inside[0], 1.0, tolerance) << "N " << N << " turn " << i;
        std::printf("N %d: spread of the field inside a magnet turned by 0..90 degrees: %.2f %%\n", N,
                    100 * Spread(inside));
    }
}

// A magnet standing in the earth's field has two neutral points beside it,
// as far from it at every mesh size.
TEST(PhysicsFidelity, NeutralPointsStayPutAtEveryMeshSize)
{
    std::vector<double> distances;
    for (const int N : {100, 150, 200, 300}) {
        ModelState s;
        Open(s, "12-magnet-earth-field", 606);
        ChangeMeshSize(s, N);
        SetUpAndSolve(s);
        const FieldProbe probe(s);
        // Along the row through the magnet's middle, right of the magnet.
        double weakest = 1e30, at = 0;
        for (double x = 330; x <= 590; x += 0.5) {
            const double b = probe.AtPixel(x, 300).Size();
            if (b < weakest) {
                weakest = b;
                at = x;
            }
        }
        distances.push_back(at - 300);
        std::printf("N %d: neutral point %.1f pixels from the magnet's middle\n", N, at - 300);
    }
    EXPECT_LT(Spread(distances), 0.10);
}

// The meter reads |B| from centred differences of the smoothed solution:
// a wire's field falls as 1/r in every direction from three cells out, the
// same along the axes as along the diagonals.
TEST(PhysicsFidelity, TheMeterReadsAWireAsOneOverR)
{
    ModelState s;
    InitialiseModelState(s, 100, 606);
    const MeshGeometry& g = s.geometry;
    const int centre = g.N / 2;
    const std::array<float, 3> wire{(centre + 0.5f) * g.sx, (centre + 0.5f) * g.sx, 5};
    ASSERT_TRUE(AppendRecord(s.tables, ObjectKind::Wire, wire));
    SetUpAndSolve(s);
    const Grid& strength = s.field->fieldStrength;
    // The wire puts 4 × 5 on its cell: |B| = 20 / (2π r) per cell.
    double worst = 0;
    for (int r = 3; r <= 15; ++r)
        for (const auto& [dc, dr] : {std::pair{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1},
                                     {2, 1}, {-1, 2}}) {
            const double len = std::hypot(dc, dr);
            const int col = centre + static_cast<int>(std::lround(r * dc / len));
            const int row = centre + static_cast<int>(std::lround(r * dr / len));
            const double distance = std::hypot(col - centre, row - centre);
            const double theory = 20 / (2 * std::numbers::pi * distance);
            const double reading = strength[CellIndex(g, col, row)];
            EXPECT_NEAR(reading / theory, 1.0, 0.02) << "cell " << col << "," << row;
            worst = std::max(worst, std::fabs(reading / theory - 1));
        }
    std::printf("meter against 1/r from 3 cells out: within %.2f %%\n", 100 * worst);
}
