#include "Measurements.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace korvane {

namespace {

bool InsideVisible(const MeshGeometry& g, int col, int row)
{
    return col >= 0 && col < g.N && row >= 0 && row < g.N;
}

// The solution at the centre of visible cell (col, row).
double A(const FieldAnalysis& field, const MeshGeometry& g, int col, int row)
{
    return field.solution[static_cast<std::size_t>(CellIndex(g, col, row))];
}

// A between cell centres, at fractional cell coordinates.
std::optional<double> AAt(const FieldAnalysis& field, const MeshGeometry& g, double col, double row)
{
    const int c = static_cast<int>(std::floor(col));
    const int r = static_cast<int>(std::floor(row));
    if (!InsideVisible(g, c, r) || !InsideVisible(g, c + 1, r + 1))
        return std::nullopt;
    const double fc = col - c, fr = row - r;
    return (1 - fr) * ((1 - fc) * A(field, g, c, r) + fc * A(field, g, c + 1, r)) +
           fr * ((1 - fc) * A(field, g, c, r + 1) + fc * A(field, g, c + 1, r + 1));
}

// Pixels to fractional cell coordinates, cell centres at whole numbers.
double CellCoordinate(const MeshGeometry& g, double pixels)
{
    return pixels / g.sx - 0.5;
}

// A cell of free air without a source: all four faces at the reluctivity of
// air, and nothing on its right-hand side.
bool FreeAir(const AnalysisGrids& setUp, const MeshGeometry& g, int col, int row)
{
    const std::size_t W = static_cast<std::size_t>(g.W);
    const std::size_t k = static_cast<std::size_t>(CellIndex(g, col, row));
    return setUp.source[k] == 0.0f && setUp.diagonal[k] == 4.0f && setUp.east[k] == -1.0f &&
           setUp.east[k - 1] == -1.0f && setUp.south[k] == -1.0f && setUp.south[k - W] == -1.0f;
}

} // namespace

double FieldVector::Size() const
{
    return std::hypot(bx, by);
}

double FieldVector::AngleDegrees() const
{
    double angle = std::atan2(by, bx) * 180 / std::numbers::pi;
    if (angle < 0)
        angle += 360;
    return angle;
}

// Centred differences of the cell's own row and column weighted 4 and of the
// rows and columns beside them 1 each: the same in every direction.
std::optional<FieldVector> FieldAtCell(const FieldAnalysis& field, const MeshGeometry& g, const PhysicalScale& scale,
                                       int col, int row)
{
    if (!InsideVisible(g, col, row) || field.W != g.W)
        return std::nullopt;
    auto a = [&](int dc, int dr) { return A(field, g, col + dc, row + dr); };
    const double across = (a(1, -1) - a(-1, -1)) + 4 * (a(1, 0) - a(-1, 0)) + (a(1, 1) - a(-1, 1));
    const double down = (a(-1, 1) - a(-1, -1)) + 4 * (a(0, 1) - a(0, -1)) + (a(1, 1) - a(1, -1));
    // B = curl of A along the normal; rows run down the screen, y up.
    const double perUnit = scale.TeslaPerUnit(g.N) / 12;
    return FieldVector{-down * perUnit, -across * perUnit};
}

std::optional<FieldVector> FieldAtPixel(const FieldAnalysis& field, const MeshGeometry& g,
                                        const PhysicalScale& scale, double x, double y)
{
    const double col = CellCoordinate(g, x);
    const double row = CellCoordinate(g, y);
    const int c = static_cast<int>(std::floor(col));
    const int r = static_cast<int>(std::floor(row));
    const auto b00 = FieldAtCell(field, g, scale, c, r), b10 = FieldAtCell(field, g, scale, c + 1, r),
               b01 = FieldAtCell(field, g, scale, c, r + 1), b11 = FieldAtCell(field, g, scale, c + 1, r + 1);
    if (!b00 || !b10 || !b01 || !b11)
        return std::nullopt;
    const double fc = col - c, fr = row - r;
    auto mix = [&](double v00, double v10, double v01, double v11) {
        return (1 - fr) * ((1 - fc) * v00 + fc * v10) + fr * ((1 - fc) * v01 + fc * v11);
    };
    return FieldVector{mix(b00->bx, b10->bx, b01->bx, b11->bx), mix(b00->by, b10->by, b01->by, b11->by)};
}

std::optional<double> FluxBetween(const FieldAnalysis& field, const MeshGeometry& g, const PhysicalScale& scale,
                                  PointF p1, PointF p2)
{
    if (field.W != g.W)
        return std::nullopt;
    const auto a1 = AAt(field, g, CellCoordinate(g, p1.x), CellCoordinate(g, p1.y));
    const auto a2 = AAt(field, g, CellCoordinate(g, p2.x), CellCoordinate(g, p2.y));
    if (!a1 || !a2)
        return std::nullopt;
    return (*a1 - *a2) * scale.TeslaMetresPerUnit();
}

std::vector<SourceCurrent> SourceCurrents(const FieldAnalysis& field, const SetUpReport& report,
                                          const PhysicalScale& scale)
{
    std::vector<SourceCurrent> currents;
    for (const ObjectCells& object : report) {
        if (!Traits(object.kind).isSource && object.kind != ObjectKind::Wire)
            continue;
        SourceCurrent current;
        current.kind = object.kind;
        current.number = object.index / RecordLength(object.kind) + 1;
        double plus = 0, plusA = 0, minus = 0, minusA = 0;
        for (const auto& [k, value] : object.plus) {
            plus += value;
            plusA += value * static_cast<double>(field.solution[static_cast<std::size_t>(k)]);
        }
        for (const auto& [k, value] : object.minus) {
            minus += value;
            minusA += value * static_cast<double>(field.solution[static_cast<std::size_t>(k)]);
        }
        current.amperes = scale.Amperes(plus);
        const bool winding = object.kind == ObjectKind::Coil || object.kind == ObjectKind::Solenoid;
        if (winding && plus != 0 && minus != 0) {
            // The current-weighted mean of A over each side of the winding.
            const double linkage = (plusA / plus - minusA / minus) * scale.TeslaMetresPerUnit();
            current.linkageWbPerMetre = linkage;
            if (current.amperes != 0)
                current.inductanceHPerMetre = linkage / current.amperes;
        }
        currents.push_back(current);
    }
    return currents;
}

double FieldEnergy(const FieldAnalysis& field, const AnalysisGrids& setUp, const MeshGeometry& g,
                   const PhysicalScale& scale, EnergyRegion region)
{
    const int W = field.W;
    if (setUp.W != W || g.W != W)
        return 0;
    // Cells first..last in both directions; faces between two of them.
    const bool visible = region == EnergyRegion::VisibleMesh;
    const int first = visible ? g.m : 0;
    const int last = visible ? first + g.N - 1 : W - 1;
    auto a = [&](int col, int row) { return static_cast<double>(field.solution[static_cast<std::size_t>(row * W + col)]); };
    double sum = 0;
    for (int row = first; row <= last; ++row)
        for (int col = first; col <= last; ++col) {
            const std::size_t k = static_cast<std::size_t>(row * W + col);
            if (col < last) {
                const double d = a(col + 1, row) - a(col, row);
                sum -= static_cast<double>(setUp.east[k]) * d * d;
            }
            if (row < last) {
                const double d = a(col, row + 1) - a(col, row);
                sum -= static_cast<double>(setUp.south[k]) * d * d;
            }
        }
    const double u = scale.TeslaMetresPerUnit();
    return 0.5 * u * u * sum / kMu0;
}

ForceResult ForceOn(const FieldAnalysis& field, const AnalysisGrids& setUp, const ObjectCells& object,
                    PointF centre, const MeshGeometry& g, const PhysicalScale& scale)
{
    if (field.W != g.W || setUp.W != g.W)
        return {std::nullopt, "the field does not fit the mesh"};
    auto insideObject = [&](int c, int r) { return c >= object.c0 && c <= object.c1 && r >= object.r0 && r <= object.r1; };
    // A ring k cells out is usable when it stays a cell inside the mesh and
    // everything within it, and as far again beyond it, is free air: a path
    // close to another source or material reads a field that the mesh
    // resolves poorly.
    auto usable = [&](int k) {
        if (object.c0 - k < 1 || object.r0 - k < 1 || object.c1 + k > g.N - 2 || object.r1 + k > g.N - 2)
            return false;
        const int reach = 2 * k;
        for (int r = std::max(object.r0 - reach, 1); r <= std::min(object.r1 + reach, g.N - 2); ++r)
            for (int c = std::max(object.c0 - reach, 1); c <= std::min(object.c1 + reach, g.N - 2); ++c)
                if (!insideObject(c, r) && !FreeAir(setUp, g, c, r))
                    return false;
        return true;
    };
    int k = 0;
    while (usable(k + 1))
        ++k;
    if (k == 0)
        return {std::nullopt, "no path of free air around the object: another object or material, or the "
                              "mesh's edge, is too close"};

    const int c0 = object.c0 - k, c1 = object.c1 + k, r0 = object.r0 - k, r1 = object.r1 + k;
    const double h = scale.CellMetres(g.N);
    const double x0 = centre.x / g.sx * h;
    const double y0 = -centre.y / g.sx * h;
    ForceOnObject force{0, 0, 0, c0, r0, c1, r1};
    // One side of the path: its nodes from (ca, ra) to (cb, rb), outward
    // normal (nx, ny), the end nodes at half weight.
    auto side = [&](int ca, int ra, int cb, int rb, double nx, double ny) {
        const int steps = std::max(std::abs(cb - ca), std::abs(rb - ra));
        for (int j = 0; j <= steps; ++j) {
            const int c = ca + (cb - ca) * j / steps;
            const int r = ra + (rb - ra) * j / steps;
            const FieldVector b = *FieldAtCell(field, g, scale, c, r);
            const double bn = b.bx * nx + b.by * ny;
            const double b2 = b.bx * b.bx + b.by * b.by;
            const double w = (j == 0 || j == steps ? 0.5 : 1.0) * h / kMu0;
            const double tx = w * (bn * b.bx - 0.5 * b2 * nx);
            const double ty = w * (bn * b.by - 0.5 * b2 * ny);
            force.fx += tx;
            force.fy += ty;
            const double x = (c + 0.5) * h - x0;
            const double y = -(r + 0.5) * h - y0;
            force.torque += x * ty - y * tx;
        }
    };
    side(c0, r0, c1, r0, 0, 1);  // top, normal up
    side(c1, r0, c1, r1, 1, 0);  // right
    side(c1, r1, c0, r1, 0, -1); // bottom
    side(c0, r1, c0, r0, -1, 0); // left
    return {force, {}};
}

} // namespace korvane
