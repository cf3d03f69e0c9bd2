/*
 * Checks an object given by its values as the add commands check their clicks, then appends it to
 * the model's tables. AddObject first refuses a full table. BuildRecord then fills a zeroed
 * working record by shape family and adds the permeability and signed strength parsed from their
 * text. RecordProblem applies the checks a file's records pass. Each check returns a one-line
 * reason, and the first reason met is returned. The record is appended only when no check fails,
 * so a refusal leaves the state untouched.
 */
#include "ObjectEntry.h"

#include "Construction.h"
#include "DataEntry.h"
#include "EditorHelpers.h"

#include "model/Numeric.h"
#include "model/ObjectChecks.h"

#include <QString>


namespace korvane {

namespace {

using editor_detail::SetCorners;

std::string Point(PointF p)
{
    return "(" + FormatValue(p.x) + ", " + FormatValue(p.y) + ")";
}

// The kind's name in running text: "permanent magnet".
std::string KindWords(ObjectKind kind)
{
    // Goes through QString so that toLower works on the decoded UTF-8 text.
    return QString::fromUtf8(KindDisplayName(kind).data(), static_cast<int>(KindDisplayName(kind).size()))
        .toLower()
        .toStdString();
}

// Further off than this, four corners do not make the rectangle the clicks
// would make of the first three.
constexpr float kRectangleSlack = 0.5f;

std::string ValueProblem(const char* what, const std::string& text, bool airGapAllowed, float low, float high,
                         float& value)
{
    const EntryValue entry = ReadEntryValue(text, airGapAllowed, low, high);
    // An air gap is taken like any accepted value; any other end is refused with `what` prefixed,
    // and `value` is left unwritten.
    if (entry.end != EntryEnd::Accepted && entry.end != EntryEnd::AirGap)
        return std::string(what) + ": " + EntryRefusal(text, entry.end, low, high, airGapAllowed);
    value = entry.value;
    return {};
}

// The record the add command would store, or why it would store none.
std::string BuildRecord(const MeshGeometry& g, const ObjectEntry& e, WorkingRecord& record)
{
    const KindTraits& traits = Traits(e.kind);
    const float side = static_cast<float>(g.S);
    switch (traits.shape) {
    case ShapeFamily::Rectangle: {
        // The given corners are written first, so CoordinatesInReach checks what the caller gave
        // before anything is derived from it.
        SetCorners(record, e.corners);
        if (!CoordinatesInReach(e.kind, record, side))
            return "a corner is not a number or lies far outside the drawing";
        if (std::string problem = RectangleOutlineProblem(g, e.corners); !problem.empty())
            return problem;
        // p2 and p3 are the corners the clicks would make from the first three; the given third
        // and fourth corners must each lie within 0.5 pixels of them, so a fourth corner 0.6 off
        // is refused and one 0.4 off is taken.
        const auto [p2, p3] = ThirdCorner(e.corners[0], e.corners[1], e.corners[2]);
        if (Distance(p2, e.corners[2]) > kRectangleSlack || Distance(p3, e.corners[3]) > kRectangleSlack)
            return "the corners do not make a rectangle: after " + Point(e.corners[0]) + ", " + Point(e.corners[1]) +
                   " and " + Point(e.corners[2]) + " the fourth corner is " + Point(p3);
        const Quad made{e.corners[0], e.corners[1], p2, p3};
        // The derived corners may differ slightly from the given ones, so they can fall outside
        // the mesh or shorten a side; the outline is checked again.
        if (std::string problem = RectangleOutlineProblem(g, made); !problem.empty())
            return problem;
        // The stored rectangle is the derived one, replacing the corners written above.
        SetCorners(record, made);
        break;
    }
    case ShapeFamily::Circle: {
        // Slots 0 to 3 hold centre x, centre y, inner radius and outer radius.
        record[0] = e.centre.x;
        record[1] = e.centre.y;
        record[2] = e.inner;
        record[3] = e.outer;
        if (!CoordinatesInReach(e.kind, record, side))
            return "the centre or a radius is not a number or lies far outside the drawing";
        // The checks run in the order the clicks meet them. With sx 4, an inner radius of 3 is
        // refused here. Inner 10 with outer 17 passes here but is refused two checks on, since 17
        // − 10 = 7 is under 8.
        if (e.inner < g.sx)
            return "the inner radius " + FormatValue(e.inner) + " is less than one cell (" + FormatValue(g.sx) +
                   " pixels)";
        if (!InnerCircleHasRoom(g, e.centre, e.inner))
            return "there is no room on the drawing for an outer circle two cells wider than the inner one";
        if (e.outer - e.inner < 2 * g.sx)
            return "the outer radius " + FormatValue(e.outer) + " is less than two cells beyond the inner one";
        if (!OuterCircleFits(g, e.centre, e.inner, e.outer))
            return "the outer circle reaches outside the mesh";
        break;
    }
    case ShapeFamily::Wire:
        record[0] = e.centre.x;
        record[1] = e.centre.y;
        if (!CoordinatesInReach(e.kind, record, side))
            return "the place is not a number or lies far outside the drawing";
        // Only the wire's place is checked against the mesh, since it has no size.
        if (!InsideMeshBounds(g, e.centre.x, e.centre.y))
            return "the wire at " + Point(e.centre) + " lies outside the mesh";
        break;
    }

    if (traits.hasPermeability) {
        float permeability = 0;
        // The text is read as the data frames read it, and an air gap is taken only where the
        // kind's traits allow one.
        if (std::string problem = ValueProblem("permeability", e.permeability, traits.airGapAllowed,
                                               kMinPermeability, kMaxPermeability, permeability);
            !problem.empty())
            return problem;
        record[kPermeabilitySlot] = permeability;
    }
    if (traits.isSource) {
        float strength = 0;
        if (std::string problem = ValueProblem("strength", e.strength, false, 0.0f, kMaxStrength, strength);
            !problem.empty())
            return problem;
        // The sign carries the direction: a strength of 5 with `reversed` set is stored as −5.
        record[static_cast<std::size_t>(traits.strengthSlot)] = e.reversed ? -strength : strength;
    }
    return {};
}

} // namespace

std::string RectangleOutlineProblem(const MeshGeometry& g, const Quad& corners)
{
    for (const PointF& corner : corners)
        if (!InsideMeshBounds(g, corner.x, corner.y))
            return "the corner " + Point(corner) + " lies outside the mesh";
    // (i + 1) % 4 wraps the last side back to the first corner, so the closing side p3 → p0 is
    // checked as well.
    for (int i = 0; i < 4; ++i) {
        const PointF a = corners[i], b = corners[(i + 1) % 4];
        // A side must be strictly longer than two cells, so with sx 4 a side of exactly 8 pixels
        // is refused.
        if (Distance(a, b) <= 2 * g.sx)
            return "the side from " + Point(a) + " to " + Point(b) + " is not longer than two cells (" +
                   FormatValue(2 * g.sx) + " pixels)";
    }
    return {};
}

bool InnerCircleHasRoom(const MeshGeometry& g, PointF c, float r1)
{
    // The box of r1 plus two cells around the centre, sx across and sy down, must lie within the
    // bounds after truncation. With c.x 50, r1 10 and sx 4, its left edge is Trunc(32) = 32, which
    // must not be below xmin.
    return !(Trunc(c.x - r1 - 2 * g.sx) < g.xmin || Trunc(c.x + r1 + 2 * g.sx) > g.xmax ||
             Trunc(c.y - r1 - 2 * g.sy) < g.ymin || Trunc(c.y + r1 + 2 * g.sy) > g.ymax);
}

bool OuterCircleFits(const MeshGeometry& g, PointF c, float r1, float r2)
{
    // The box of the outer radius must lie within the bounds, and the ring must be at least two
    // cells wide; this repeats the width test BuildRecord makes just before.
    return !(Trunc(c.x - r2) < g.xmin || Trunc(c.x + r2) > g.xmax || Trunc(c.y - r2) < g.ymin ||
             Trunc(c.y + r2) > g.ymax || r2 - r1 < 2 * g.sx);
}

ObjectAdded AddObject(ModelState& state, const ObjectEntry& entry)
{
    const ObjectKind kind = entry.kind;
    if (IsTableFull(state.tables, kind)) {
        const std::string what = KindWords(kind);
        // The limit is the table's capacity in floats divided by the floats per record, which is
        // how many objects of the kind it holds.
        return {0, "there is no room for another " + what + ": a model holds at most " +
                       std::to_string(TableCapacity(kind) / RecordLength(kind)) + " " + what + "s"};
    }
    // Zero-initialised, so the slots a kind does not fill are stored as 0.
    WorkingRecord record{};
    if (std::string problem = BuildRecord(state.geometry, entry, record); !problem.empty())
        return {0, problem};
    // What a file may hold, so that a model written now opens again.
    const std::span<const float> values(record.data(), static_cast<std::size_t>(RecordLength(kind)));
    if (std::string problem = RecordProblem(kind, values, static_cast<float>(state.geometry.S)); !problem.empty())
        return {0, problem};
    if (!AppendRecord(state.tables, kind, values))
        return {0, "the table is full"};
    // Counted after the append, so the first object of its kind gets number 1.
    return {state.tables[kind].count / RecordLength(kind), {}};
}

} // namespace korvane
