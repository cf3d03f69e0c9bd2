#include "AnalysisFixture.h"

#include "analysis/AnalysisSettings.h"
#include "analysis/BandCholesky.h"
#include "analysis/Multigrid.h"
#include "analysis/Solvers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace korvane {
namespace {

using testing::Corners;
using testing::Model;

// The error of a solution in the flux density it shows: the largest
// gradient of its difference from the reference over the visible mesh,
// against the largest flux density of the reference there.
double FluxErrorOfPeak(const Grid& A, const std::vector<double>& reference, const MeshGeometry& g)
{
    const int W = g.W;
    double worst = 0;
    double peak = 0;
    for (int r = g.m; r < W - g.m; ++r)
        for (int c = g.m; c < W - g.m; ++c) {
            const int i = r * W + c;
            auto gradient = [&](auto value) {
                return std::hypot((value(i - W) - value(i + W)) / 2, (value(i + 1) - value(i - 1)) / 2);
            };
            peak = std::max(peak, gradient([&](int k) { return reference[k]; }));
            worst = std::max(worst, gradient([&](int k) { return static_cast<double>(A[k]) - reference[k]; }));
        }
    return worst / peak;
}

// Corners of a w × h rectangle turned by `angle` about a point.
std::array<float, 8> Turned(float xc, float yc, float w, float h, float angle)
{
    const float c = std::cos(angle), s = std::sin(angle);
    const float u[4] = {-w / 2, w / 2, w / 2, -w / 2}, v[4] = {-h / 2, -h / 2, h / 2, h / 2};
    std::array<float, 8> corners{};
    for (int k = 0; k < 4; ++k) {
        corners[2 * k] = xc + u[k] * c - v[k] * s;
        corners[2 * k + 1] = yc + u[k] * s + v[k] * c;
    }
    return corners;
}

struct AgreementCase {
    const char* name;
    std::function<void(Model&)> build;
};

// Every kind of object, air gaps, the most permeable material and both
// external fields, each solved by both conjugate-gradient methods at the
// default level and compared with a direct solve in double precision.
TEST(Multigrid, ConjugateGradientsAgreeWithADirectSolveWithinHalfAPercent)
{
    const std::vector<AgreementCase> cases{
        {"turned magnet over permeability 999",
         [](Model& m) {
             m.Rectangle(ObjectKind::RectDomain, Corners(55, 55, 455, 55, 455, 455), 999);
             m.Rectangle(ObjectKind::Magnet, Turned(250, 240, 200, 90, 0.5f), 1, 40);
         }},
        {"coil of 999 under an air gap",
         [](Model& m) {
             m.Rectangle(ObjectKind::Coil, Corners(105, 105, 305, 105, 305, 305), 999, 20);
             m.Rectangle(ObjectKind::RectDomain, Corners(255, 155, 355, 155, 355, 205), 0);
         }},
        {"solenoid of 999 beside wires",
         [](Model& m) {
             m.Ring(ObjectKind::Solenoid, 155, 255, 40, 90, 999, 15);
             m.Wire(400, 250, 10);
             m.Wire(420, 400, -6);
         }},
        {"ring of 999 in a weak field", [](Model& m) {
             m.Ring(ObjectKind::CircDomain, 255, 255, 110, 160, 999);
             m.field = {2, 1, 0};
         }},
        {"disc of 999 in a field from the right", [](Model& m) {
             m.Ring(ObjectKind::CircDomain, 255, 255, 0, 120, 999);
             m.field = {50, 0, 2};
         }},
        {"domains and an air gap in both fields", [](Model& m) {
             m.Rectangle(ObjectKind::RectDomain, Corners(60, 300, 200, 300, 200, 420), 500);
             m.Rectangle(ObjectKind::RectDomain, Corners(150, 330, 190, 330, 190, 360), 0);
             m.Ring(ObjectKind::CircDomain, 380, 150, 20, 70, 20);
             m.field = {100, 2, 1};
         }},
        {"everything at once", [](Model& m) {
             m.Rectangle(ObjectKind::RectDomain, Corners(60, 300, 200, 300, 200, 420), 300);
             m.Rectangle(ObjectKind::RectDomain, Corners(150, 330, 190, 330, 190, 360), 0);
             m.Ring(ObjectKind::CircDomain, 380, 380, 15, 60, 999);
             m.Rectangle(ObjectKind::Magnet, Corners(100, 100, 220, 130, 200, 210), 1, 40);
             m.Rectangle(ObjectKind::Coil, Corners(300, 80, 430, 80, 430, 150), 50, 12);
             m.Ring(ObjectKind::Solenoid, 120, 250, 20, 45, 80, -9);
             m.Wire(260, 260, 7);
             m.field = {30, 1, 2};
         }},
    };
    for (const AgreementCase& c : cases) {
        Model model;
        c.build(model);
        model.SetUp();
        const std::vector<double> reference = SolveDirectly(model.grids);
        ASSERT_FALSE(reference.empty()) << c.name;
        for (SolverMethod method : {SolverMethod::ConjugateGradientNormal, SolverMethod::ConjugateGradientHigh}) {
            AnalysisGrids grids = model.grids;
            AnalysisSettings settings;
            settings.method = method;
            SilentProgress quiet;
            const SolveOutcome outcome = RunSolver(settings, grids, quiet);
            const std::string name = std::string(c.name) +
                                     (method == SolverMethod::ConjugateGradientNormal ? ", normal" : ", high accuracy");
            EXPECT_EQ(outcome.end, SolveEnd::Converged) << name;
            EXPECT_LT(FluxErrorOfPeak(grids.solution, reference, model.geometry), 0.005) << name;
        }
    }
}

// Conjugate gradients stay conjugate gradients only with a symmetric
// positive definite preconditioner: x·M⁻¹y = y·M⁻¹x and x·M⁻¹x > 0, on a
// system with jumps of 1:999, an air gap and odd-sided coarse levels.
template <typename T>
void ExpectSymmetricPositive(double tolerance)
{
    Model model;
    model.Rectangle(ObjectKind::RectDomain, Corners(60, 300, 200, 300, 200, 420), 999);
    model.Rectangle(ObjectKind::RectDomain, Corners(150, 330, 190, 330, 190, 360), 0);
    model.Ring(ObjectKind::CircDomain, 380, 380, 15, 60, 999);
    model.Rectangle(ObjectKind::Coil, Corners(300, 80, 430, 80, 430, 150), 50, 12);
    model.SetUp();
    const int n = model.geometry.W * model.geometry.W;
    Multigrid<T> M(model.grids);
    ASSERT_GT(M.LevelCount(), 2);

    std::mt19937 random(11);
    std::uniform_real_distribution<double> value(-1, 1);
    auto randomVector = [&] {
        std::vector<T> v(GridLength(model.geometry.W), T(0));
        for (int i = 0; i < n; ++i)
            v[i] = static_cast<T>(value(random));
        return v;
    };
    auto dot = [&](const std::vector<T>& a, const std::vector<T>& b) {
        double sum = 0;
        for (int i = 0; i < n; ++i)
            sum += static_cast<double>(a[i]) * static_cast<double>(b[i]);
        return sum;
    };
    for (int trial = 0; trial < 5; ++trial) {
        const std::vector<T> x = randomVector(), y = randomVector();
        std::vector<T> Mx(x.size()), My(y.size());
        M.Apply(x.data(), Mx.data());
        M.Apply(y.data(), My.data());
        const double xMy = dot(x, My), yMx = dot(y, Mx);
        EXPECT_NEAR(xMy, yMx, tolerance * std::sqrt(dot(x, Mx) * dot(y, My))) << trial;
        EXPECT_GT(dot(x, Mx), 0.0) << trial;
    }
}

TEST(Multigrid, PreconditionerIsSymmetricAndPositive)
{
    ExpectSymmetricPositive<double>(1e-12);
    ExpectSymmetricPositive<float>(1e-5);
}

// The hierarchy goes down to a level small enough for the direct solve, and
// its coarse levels add at most half of what the finest level holds for the
// run: its three coefficient grids, the source and the solution. The
// smoother's copy of the finest level in colour order is the size of those
// five grids, and the direct solve's band, (w + 1)·w² doubles for a side w
// of at most 8, is the same small size at every mesh size.
TEST(Multigrid, HierarchyIsSmallBesideTheFinestLevel)
{
    for (int N : {50, 300}) {
        Model model(N);
        model.Wire(5 * (N + 1), 5 * (N + 1), 3);
        model.SetUp();
        const Multigrid<float> single(model.grids);
        const Multigrid<double> wide(model.grids);
        const std::size_t fine = 5 * GridLength(model.geometry.W) * sizeof(float);
        EXPECT_LE(single.CoarsestSide(), 8) << N;
        EXPECT_LE(single.CoarseLevelBytes(), fine / 2) << N;
        EXPECT_LE(wide.CoarseLevelBytes(), fine) << N; // double vectors, single coefficients
        EXPECT_LE(single.StoredBytes() - single.CoarseLevelBytes() - single.DirectSolveBytes(), fine) << N;
        EXPECT_LE(wide.StoredBytes() - wide.CoarseLevelBytes() - wide.DirectSolveBytes(), 2 * fine) << N;
        EXPECT_LE(single.DirectSolveBytes(), 9u * 8 * 8 * sizeof(double)) << N;
    }
}

// The point of the method: the number of iterations does not grow with the
// mesh. One drawing, a permeable ring in a field with a coil and a magnet,
// solved at every mesh size.
TEST(Multigrid, IterationCountsStayFlatFromTheSmallestMeshToTheLargest)
{
    std::vector<int> counts;
    for (int N : {50, 80, 100, 150, 200, 300}) {
        ObjectTables tables;
        ClearAllTables(tables);
        const std::array<float, 10> ring{450, 450, 150, 220, 0, 0, 0, 0, 999, 0};
        ASSERT_TRUE(AppendRecord(tables, ObjectKind::CircDomain, ring));
        std::array<float, 10> coil{};
        const auto corners = Turned(300, 700, 220, 90, 0.3f);
        std::copy(corners.begin(), corners.end(), coil.begin());
        coil[kPermeabilitySlot] = 200;
        coil[kStrengthSlot] = 30;
        ASSERT_TRUE(AppendRecord(tables, ObjectKind::Coil, coil));
        std::array<float, 10> magnet{650, 120, 800, 120, 800, 200, 650, 200, 1, 50};
        ASSERT_TRUE(AppendRecord(tables, ObjectKind::Magnet, magnet));
        const ExternalField field{20, 1, 0};
        MeshGeometry geometry;
        SetMeshDimensions(geometry, N);
        ComputeGeometryForSide(geometry, 903);
        AnalysisGrids grids;
        SetUpMesh(tables, geometry, field, grids);
        SilentProgress quiet;
        const SolveOutcome outcome = SolveNormal(grids, kDefaultErrorTolerance, quiet);
        ASSERT_EQ(outcome.end, SolveEnd::Converged) << N;
        counts.push_back(outcome.iterations);
    }
    const auto [fewest, most] = std::minmax_element(counts.begin(), counts.end());
    EXPECT_LE(*most - *fewest, 4) << ::testing::PrintToString(counts);
    EXPECT_LE(*most, 20) << ::testing::PrintToString(counts);
}

} // namespace
} // namespace korvane
