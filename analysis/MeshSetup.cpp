#include "MeshSetup.h"

#include "CellMap.h"
#include "model/Numeric.h"
#include "model/ObjectChecks.h"
#include "model/ObjectGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <vector>

namespace korvane {

double MeshSizeFactorExact(int N)
{
    switch (N) {
    case 80: return 1.13;
    case 100: return 1.17;
    case 150: return 1.245;
    case 200: return 1.278;
    case 300: return 1.33;
    default: return 1.0;
    }
}

float MeshSizeFactor(int N)
{
    return static_cast<float>(MeshSizeFactorExact(N));
}

namespace {

// Face reluctivities of every cell: entry i of `x` is the west face of cell
// i and entry i + 1 its east face; entry i of `y` is the north face and entry
// i + W the south face.
struct Reluctivity {
    explicit Reluctivity(int W) : x(GridLength(W), kFreeAir), y(GridLength(W), kFreeAir) {}
    Grid x;
    Grid y;
};

void SetRange(Grid& grid, int first, int last, float value)
{
    for (int i = first; i <= last; ++i)
        grid[i] = value;
}

// The layer is not symmetric on purpose: the ranges computed with W + 1 do
// not line up with rows, and the results depend on exactly these entries.
void SetBoundaryLayer(Reluctivity& rel, int W)
{
    SetRange(rel.x, 0, 2 * W + 1, kBoundaryLayer);
    SetRange(rel.x, (W + 1) * (W - 2), (W + 1) * (W - 2) + W, kBoundaryLayer);
    SetRange(rel.x, (W + 1) * (W - 1), (W + 1) * (W - 1) + W, kBoundaryLayer);
    for (int r = 0; r < W; ++r)
        for (int c : {0, 1, 2, W - 2, W - 1, W})
            rel.x[r * W + c] = kBoundaryLayer;

    SetRange(rel.y, 0, 3 * W - 1, kBoundaryLayer);
    SetRange(rel.y, (W - 2) * W, (W + 1) * W - 1, kBoundaryLayer);
    for (int r = 0; r < W; ++r)
        for (int c : {0, 1, W - 2, W - 1}) {
            rel.y[r * W + c] = kBoundaryLayer;
            rel.y[(r + 1) * W + c] = kBoundaryLayer;
        }
}

void AddExternalField(Grid& source, const ExternalField& field, int N, int W)
{
    const float s = field.strength;
    const int a1 = field.verticalIndex;
    const int a2 = field.horizontalIndex;
    if (!(s > 0.0f) || (a1 <= 0 && a2 <= 0))
        return;
    // The sheets lie at the grid's edge, whose distance grows with the
    // mesh; divided by the mesh-size factor, a strength gives the same field
    // in the middle at every size.
    const float sMesh = static_cast<float>(static_cast<double>(s) / MeshSizeFactorExact(N));
    const float sEff = (a1 > 0 && a2 > 0) ? sMesh * 0.7071f : sMesh;
    const float e = 0.65625f * sEff;

    // Uniform sheets one cell inside the boundary layer. A source counts as a
    // current out of the mesh (a wire set "Up" adds to it), so for the field
    // to run the way its list item names, "Top to bottom" carries its current
    // into the mesh on the left sheet and out of it on the right, and "Left
    // to right" out of the mesh along the top and into it along the bottom.
    // A magnet beside such a field then shows its neutral points where a
    // compass and the earth's field put them.
    if (a1 > 0) {
        const float g = a1 == 1 ? -e : e;
        for (int r = 1; r <= W - 2; ++r) {
            source[r * W + 1] += g;
            source[r * W + W - 2] -= g;
        }
    }
    if (a2 > 0) {
        const float g = a2 == 1 ? e : -e;
        for (int c = 1; c <= W - 2; ++c) {
            source[W + c] += g;
            source[(W - 2) * W + c] -= g;
        }
    }

    // The sheets alone bend the field near their ends; these point sources
    // straighten it, scaled with the mesh size.
    struct Correction {
        float fraction;
        float weight;
    };
    constexpr std::array<Correction, 8> kCorrections{{{0.03f, 1.0f}, {0.08f, 1.2f}, {0.13f, 0.95f},
                                                      {0.18f, 1.16f}, {0.23f, 0.55f}, {0.28f, 0.65f},
                                                      {0.33f, 0.4f}, {0.38f, 0.6f}}};
    const float k = static_cast<float>(W) * MeshSizeFactor(N) / 60.0f;
    if (a1 > 0) {
        for (const Correction& corr : kCorrections) {
            float v = corr.weight * k * sEff;
            if (a1 == 1)
                v = -v;
            const int p = Trunc(static_cast<float>(W) * corr.fraction);
            source[W + p] += v;
            source[2 * W - 1 - p] -= v;
            source[(W - 2) * W + p] += v;
            source[(W - 2) * W + W - 1 - p] -= v;
        }
    }
    if (a2 > 0) {
        for (const Correction& corr : kCorrections) {
            float v = corr.weight * k * sEff;
            if (a2 == 2)
                v = -v;
            const int p = Trunc(static_cast<float>(W) * corr.fraction);
            source[p * W + 1] += v;
            source[p * W + W - 2] += v;
            source[(W - 1 - p) * W + 1] -= v;
            source[(W - 1 - p) * W + W - 2] -= v;
        }
    }
}

// The set-up reads no more than a table can hold, whatever its count says,
// and leaves out an object whose place is not a number or lies far outside
// the drawing: only a damaged model has one, and the rest of the model is
// set up as if it were not there.
template <typename F>
void ForEachPlaceableRecord(const ObjectTables& tables, ObjectKind kind, const MeshGeometry& g, F&& f)
{
    const ObjectTable& table = tables[kind];
    const int length = RecordLength(kind);
    const int count = std::min<int>(table.count, TableCapacity(kind));
    for (int index = 0; index + length <= count; index += length) {
        const std::span<const float> record(table.values.data() + index, length);
        if (CoordinatesInReach(kind, record, static_cast<float>(g.S)))
            f(index, record);
    }
}

struct CellBox {
    int c0, c1, r0, r1;
};

// Everything one rectangle- or circle-kind object needs while it is laid
// onto the grids.
class ObjectLayer {
public:
    ObjectLayer(const MeshGeometry& g, Reluctivity& rel, Grid& source, SetUpReport* report)
        : g_(g), rel_(rel), source_(source), map_(g.W), report_(report)
    {
    }

    void Lay(ObjectKind kind, int index, std::span<const float> record)
    {
        map_.Clear();
        const float P = record[kPermeabilitySlot];
        const KindTraits& traits = Traits(kind);
        float C = traits.fixedReluctivity;
        if (C == 0.0f)
            C = P != 0.0f ? 1.0f / P : kAirGapMarker;

        CellBox box{};
        if (IsRectangleKind(kind))
            box = TraceRectangle(kind, record);
        else
            box = TraceRing(kind, record);
        ClipToMap(box);
        MarkOutside(box);
        if (IsCircleKind(kind))
            MarkHole(record[0], record[1], record[2]);
        LayMaterial(traits, C, box);
        ObjectCells* cells = nullptr;
        if (report_) {
            report_->push_back(ObjectCells{kind, index, box.c0, box.c1, box.r0, box.r1, {}, {}});
            cells = &report_->back();
        }
        if (traits.isSource)
            AddSources(record[kStrengthSlot], SourceScale(kind, record), box, cells);
    }

private:
    CellBox BoxOf(float xmin, float xmax, float ymin, float ymax) const
    {
        const float x0 = static_cast<float>(g_.x0);
        const float y0 = static_cast<float>(g_.y0);
        // Pinned well outside the map first, so that damaged coordinates
        // cannot overflow the ±1.
        const int limit = 4 * g_.W;
        auto cell = [limit](float v) { return std::clamp(Trunc(v), -limit, limit); };
        return {cell((xmin - x0) / g_.sx) - 1, cell((xmax - x0) / g_.sx) + 1,
                cell((ymin - y0) / g_.sy) - 1, cell((ymax - y0) / g_.sy) + 1};
    }

    CellBox TraceRectangle(ObjectKind kind, std::span<const float> record)
    {
        const Quad p = CornersOf(record);
        const BoundsF b = BoundingBox(p);

        // The pole edges carry the sources; which of them gains the strength
        // follows the turning sense of the corners on the screen.
        float q = record[kStrengthSlot];
        const float turn = (p[1].x - p[0].x) * (p[3].y - p[0].y) - (p[1].y - p[0].y) * (p[3].x - p[0].x);
        if (turn > 0.0f)
            q = -q;
        const bool domain = !Traits(kind).isSource;
        const char firstSide = domain ? kOutline : (q >= 0.0f ? kPlusOutline : kMinusOutline);
        const char secondSide = domain ? kOutline : (q >= 0.0f ? kMinusOutline : kPlusOutline);

        const std::array<TracedEdge, 4> edges{{{p[0].x, p[0].y, p[1].x, p[1].y, kOutline},
                                               {p[2].x, p[2].y, p[3].x, p[3].y, kOutline},
                                               {p[1].x, p[1].y, p[2].x, p[2].y, firstSide},
                                               {p[0].x, p[0].y, p[3].x, p[3].y, secondSide}}};
        for (const TracedEdge& e : edges)
            TraceLine(map_, g_, e.xa, e.ya, e.xb, e.yb, e.mark);
        CloseTracedPolygon(map_, g_, edges);
        return BoxOf(b.xmin, b.xmax, b.ymin, b.ymax);
    }

    CellBox TraceRing(ObjectKind kind, std::span<const float> record)
    {
        const float xc = record[0];
        const float yc = record[1];
        const float inner = record[2];
        const float outer = record[3];
        const bool domain = !Traits(kind).isSource;
        TraceCircle(map_, g_, xc, yc, outer, domain ? kOutline : kPlusOutline);
        TraceCircle(map_, g_, xc, yc, inner, domain ? kOutline : kMinusOutline);
        return BoxOf(xc - outer, xc + outer, yc - outer, yc + outer);
    }

    // A box reaching beyond the map can only come from a damaged model; the
    // part beyond holds nothing of the object.
    void ClipToMap(CellBox& box) const
    {
        box.c0 = std::max(box.c0, map_.firstCol());
        box.c1 = std::min(box.c1, map_.lastCol());
        box.r0 = std::max(box.r0, map_.firstRow());
        box.r1 = std::min(box.r1, map_.lastRow());
    }

    void WalkRight(int col, int row)
    {
        for (; col <= map_.lastCol() && map_.At(col, row) == kUnclassified; ++col)
            map_.Mark(col, row, kOutside);
    }

    void WalkLeft(int col, int row)
    {
        for (; col >= map_.firstCol() && map_.At(col, row) == kUnclassified; --col)
            map_.Mark(col, row, kOutside);
    }

    void MarkOutside(const CellBox& box)
    {
        for (int r = box.r0; r <= box.r1; ++r) {
            WalkRight(box.c0, r);
            WalkLeft(box.c1, r);
        }
    }

    // The inside of the inner circle is not part of the ring.
    // The walk looks for the inner circle no higher than its top row, and
    // hollows only rows whose middle cell is not on the outline: a circle
    // of a cell or two has no cells inside it, and a walk that started on
    // its outline, or went past it to the outer circle, hollowed out half
    // of the ring (an iron disc drawn with the smallest hole was half air
    // at some mesh sizes and drawing sides). A hole with cells inside it is
    // hollowed as before.
    void MarkHole(float xc, float yc, float inner)
    {
        const Cell centre = PixelToCell(g_, xc, yc);
        const int cc = centre.col;
        if (!map_.Contains(cc, centre.row))
            return;
        const int top = std::max(PixelToCell(g_, xc, yc - inner).row, map_.firstRow());
        int row = centre.row - 1;
        while (row >= top && !IsOutlineMark(map_.At(cc, row)))
            --row;
        if (row < top)
            return; // no inner outline above the centre: nothing to hollow out
        for (++row; row <= map_.lastRow() && !IsOutlineMark(map_.At(cc, row)); ++row) {
            WalkLeft(cc, row);
            WalkRight(cc + 1, row);
        }
    }

    // Only cells of the computational grid carry faces; a box cell outside it
    // exists only for a damaged model.
    bool CellIndexFor(int c, int r, int& k) const
    {
        const int gc = c + g_.m;
        const int gr = r + g_.m;
        if (gc < 0 || gc >= g_.W || gr < 0 || gr >= g_.W)
            return false;
        k = gr * g_.W + gc;
        return true;
    }

    void LayMaterial(const KindTraits& traits, float C, const CellBox& box)
    {
        const int W = g_.W;
        // A material of its own replaces whatever lies under it.
        const bool replaces = traits.fixedReluctivity != 0.0f;
        for (int r = box.r0; r <= box.r1; ++r)
            for (int c = box.c0; c <= box.c1; ++c) {
                const char mark = map_.At(c, r);
                int k = 0;
                if ((mark != kOutline && mark != kUnclassified) || !CellIndexFor(c, r, k))
                    continue;
                for (float* face : {&rel_.x[k], &rel_.x[k + 1], &rel_.y[k], &rel_.y[k + W]}) {
                    if (replaces)
                        *face = C;
                    else if (C < kAirGapBelow)
                        *face = kAirGapMarker;
                    else if (*face > C)
                        *face = C; // the most permeable material wins
                }
            }
    }

    // What one '+' or '-' cell's share of the strength is scaled by, so that
    // an object means the same field at every mesh size and orientation: a
    // cell of a finer mesh is smaller than one of the 50 × 50 mesh, and a
    // slanted side of length L marks only max(|dx|, |dy|) / sx cells where a
    // straight one would mark L / sx.
    double SourceScale(ObjectKind kind, std::span<const float> record) const
    {
        double scale = 51.0 / (g_.N + 1);
        if (IsRectangleKind(kind)) {
            const double dx = static_cast<double>(record[4]) - record[2];
            const double dy = static_cast<double>(record[5]) - record[3];
            const double marked = std::max(std::fabs(dx), std::fabs(dy));
            if (marked > 0)
                scale *= std::hypot(dx, dy) / marked;
        }
        return scale;
    }

    // An object's '+' and '-' cells must carry equal and opposite totals, or
    // it adds a net current: the outer ring of a solenoid has more cells
    // than its inner ring, and would act as a thick wire besides. The
    // larger set therefore shares the smaller set's total; objects whose
    // sets are equal keep the stated strength on every cell.
    void AddSources(float strength, double scale, const CellBox& box, ObjectCells* cells)
    {
        int plus = 0;
        int minus = 0;
        ForEachSourceCell(box, [&](char mark, int) { ++(mark == kPlusOutline ? plus : minus); });
        float plusStrength = strength;
        float minusStrength = strength;
        if (scale == 1.0) {
            // Single precision, as every model of the default mesh was set up.
            if (plus > minus)
                plusStrength = strength * static_cast<float>(minus) / static_cast<float>(plus);
            else if (minus > plus)
                minusStrength = strength * static_cast<float>(plus) / static_cast<float>(minus);
        } else {
            const double scaled = static_cast<double>(strength) * scale;
            plusStrength = static_cast<float>(plus > minus ? scaled * minus / plus : scaled);
            minusStrength = static_cast<float>(minus > plus ? scaled * plus / minus : scaled);
        }
        ForEachSourceCell(box, [&](char mark, int k) {
            if (mark == kPlusOutline)
                source_[k] += plusStrength;
            else
                source_[k] -= minusStrength;
            if (cells)
                (mark == kPlusOutline ? cells->plus : cells->minus)
                    .emplace_back(k, mark == kPlusOutline ? plusStrength : -minusStrength);
        });
    }

    template <typename F>
    void ForEachSourceCell(const CellBox& box, F&& f) const
    {
        for (int r = box.r0; r <= box.r1; ++r)
            for (int c = box.c0; c <= box.c1; ++c) {
                const char mark = map_.At(c, r);
                int k = 0;
                if ((mark == kPlusOutline || mark == kMinusOutline) && CellIndexFor(c, r, k))
                    f(mark, k);
            }
    }

    const MeshGeometry& g_;
    Reluctivity& rel_;
    Grid& source_;
    CellMap map_;
    SetUpReport* report_;
};

void LayWires(const ObjectTables& tables, const MeshGeometry& g, Reluctivity& rel, Grid& source,
              SetUpReport* report)
{
    const int W = g.W;
    ForEachPlaceableRecord(tables, ObjectKind::Wire, g, [&](int index, std::span<const float> wire) {
        const Cell cell = PixelToCell(g, wire[0], wire[1]);
        const long long gc = static_cast<long long>(cell.col) + g.m;
        const long long gr = static_cast<long long>(cell.row) + g.m;
        if (gc < 0 || gc >= W || gr < 0 || gr >= W)
            return;
        const int k = static_cast<int>(gr) * W + static_cast<int>(gc);
        rel.x[k] = kFreeAir;
        rel.x[k + 1] = kFreeAir;
        rel.y[k] = kFreeAir;
        rel.y[k + W] = kFreeAir;
        // Four separate additions, not one of four times the strength: the
        // rounding is part of the result.
        const float strength = wire[kWireStrengthSlot];
        for (int i = 0; i < 4; ++i)
            source[k] += strength;
        if (report)
            report->push_back(ObjectCells{ObjectKind::Wire, index, cell.col, cell.col, cell.row, cell.row,
                                          {{k, 4.0f * strength}}, {}});
    });
}

void RemoveAirGaps(Reluctivity& rel, Grid& source, int W)
{
    const int cells = W * W;
    for (int k = 0; k < cells; ++k)
        if (rel.x[k] < kAirGapBelow || rel.y[k] < kAirGapBelow)
            source[k] = 0.0f;
    for (Grid* grid : {&rel.x, &rel.y})
        for (float& face : *grid)
            if (face < kAirGapBelow)
                face = kFreeAir;
}

void BuildCoefficients(const Reluctivity& rel, AnalysisGrids& grids, int W)
{
    const int cells = W * W;
    for (int i = 0; i < cells; ++i)
        grids.diagonal[i] = rel.x[i] + rel.x[i + 1] + rel.y[i] + rel.y[i + W];
    for (int i = 0; i < cells - 1; ++i)
        grids.east[i] = -rel.x[i + 1];
    // No cell couples across the end of its row (nor past the last cell).
    for (int r = 0; r < W; ++r)
        grids.east[r * W + W - 1] = 0.0f;
    for (int i = 0; i < cells - W; ++i)
        grids.south[i] = -rel.y[i + W];
    std::fill(grids.south.begin() + (cells - W), grids.south.end(), 0.0f);
    std::fill(grids.east.begin() + cells, grids.east.end(), 0.0f);
    std::fill(grids.diagonal.begin() + cells, grids.diagonal.end(), 0.0f);
}

} // namespace

void SetUpMesh(const ObjectTables& tables, const MeshGeometry& g, const ExternalField& field,
               AnalysisGrids& grids, SetUpReport* report)
{
    const int W = g.W;
    if (grids.W != W || grids.source.size() != GridLength(W))
        AllocateGrids(grids, W);
    grids.setUpValid = false;
    grids.solutionValid = false;

    Reluctivity rel(W);
    SetBoundaryLayer(rel, W);
    std::fill(grids.source.begin(), grids.source.end(), 0.0f);
    std::fill(grids.solution.begin(), grids.solution.end(), 0.0f);
    AddExternalField(grids.source, field, g.N, W);

    if (g.sx > 0.0f && g.sy > 0.0f) {
        if (report)
            report->clear();
        ObjectLayer layer(g, rel, grids.source, report);
        for (ObjectKind kind : kSetUpOrder) {
            if (Traits(kind).shape == ShapeFamily::Wire)
                LayWires(tables, g, rel, grids.source, report);
            else
                ForEachPlaceableRecord(tables, kind, g,
                                       [&](int index, std::span<const float> record) { layer.Lay(kind, index, record); });
        }
    }

    RemoveAirGaps(rel, grids.source, W);
    BuildCoefficients(rel, grids, W);
    grids.setUpValid = true;
}

} // namespace korvane
