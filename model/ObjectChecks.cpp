/*
 * Checks a stored record against the limits the data entry enforces and reports the first problem
 * as a sentence fragment, or an empty string when there is none. Positions are checked first, then
 * permeability, then strength.
 */
#include "ObjectChecks.h"

#include <cmath>
#include <sstream>

namespace korvane {

namespace {

// The slots of a record that are positions or lengths on the drawing; the
// four left over from building a circle kind carry no meaning.
int PlacedSlots(ObjectKind kind)
{
    // Rectangle kinds hold four corners in slots 0..7, circle kinds a centre and two radii in
    // slots 0..3, and wires one point in slots 0..1.
    switch (Traits(kind).shape) {
    case ShapeFamily::Rectangle: return 8;
    case ShapeFamily::Circle: return 4;
    case ShapeFamily::Wire: return 2;
    }
    // Reached only for a value outside the enum, which then has no slots to check.
    return 0;
}

std::string Number(float v)
{
    std::ostringstream text;
    // Default stream formatting, at most six significant digits.
    text << v;
    return text.str();
}

} // namespace

bool CoordinatesInReach(ObjectKind kind, std::span<const float> record, float drawingSide)
{
    // Computed in double so that a huge side cannot overflow. For example, side 400 gives a reach
    // of 4000 pixels either way.
    const double reach = static_cast<double>(kDrawingReach) * std::fabs(static_cast<double>(drawingSide));
    for (int slot = 0; slot < PlacedSlots(kind); ++slot)
        if (!std::isfinite(record[slot]) || std::fabs(static_cast<double>(record[slot])) > reach)
            return false;
    return true;
}

std::string RecordProblem(ObjectKind kind, std::span<const float> record, float drawingSide)
{
    const KindTraits& traits = Traits(kind);
    if (!CoordinatesInReach(kind, record, drawingSide))
        return "has a position or size that is not a number or lies far outside the drawing";
    if (traits.hasPermeability) {
        const float p = record[kPermeabilitySlot];
        const bool airGap = traits.airGapAllowed && p == 0.0f;
        // The range test is written negated so that a NaN permeability fails it too.
        if (!airGap && !(p >= kMinPermeability && p <= kMaxPermeability))
            return "has permeability " + Number(p) + (traits.airGapAllowed ? ", not 1 to 999 or 0 for an air gap"
                                                                            : ", not 1 to 999");
    }
    if (traits.isSource) {
        const float s = record[traits.strengthSlot];
        // Likewise, a NaN strength is reported, since every comparison with NaN is false.
        if (!(std::fabs(s) <= kMaxStrength))
            return "has strength " + Number(s) + ", beyond 99";
    }
    return {};
}

} // namespace korvane
