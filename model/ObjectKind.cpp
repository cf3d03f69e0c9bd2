/*
 * Maps stored kind codes to kinds and reads names from the traits table, turning a near-zero
 * permeability into the air-gap label.
 */
#include "ObjectKind.h"

namespace korvane {

std::optional<ObjectKind> KindFromCode(int code)
{
    // Codes outside 0..5, as from a damaged settings file, give no kind.
    if (code < 0 || code >= kKindCount)
        return std::nullopt;
    return static_cast<ObjectKind>(code);
}

std::string_view KindIdentifier(ObjectKind kind)
{
    return Traits(kind).identifier;
}

std::string_view KindDisplayName(ObjectKind kind, float permeability)
{
    const KindTraits& traits = Traits(kind);
    // Only kinds whose traits allow an air gap get this label. For example, permeability 0.0005
    // shows "Air gap".
    if (traits.airGapAllowed && permeability < 0.001f)
        return "Air gap";
    return traits.displayName;
}

} // namespace korvane
