#include "ObjectKind.h"

namespace korvane {

std::optional<ObjectKind> KindFromCode(int code)
{
    if (code < 0 || code >= kKindCount)
        return std::nullopt;
    return static_cast<ObjectKind>(code);
}

std::string_view KindIdentifier(ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::RectDomain: return "RectDomain";
    case ObjectKind::Magnet: return "Magnet";
    case ObjectKind::Coil: return "Coil";
    case ObjectKind::Wire: return "Wire";
    case ObjectKind::Solenoid: return "Solenoid";
    case ObjectKind::CircDomain: return "CircDomain";
    }
    return "";
}

std::string_view KindDisplayName(ObjectKind kind, float permeability)
{
    switch (kind) {
    case ObjectKind::RectDomain:
        return permeability < 0.001f ? "Air gap" : "Rectangular magnetic domain";
    case ObjectKind::Magnet: return "Permanent magnet";
    case ObjectKind::Coil: return "Coil";
    case ObjectKind::Wire: return "Wire";
    case ObjectKind::Solenoid: return "Solenoid";
    case ObjectKind::CircDomain: return "Circular magnetic domain";
    }
    return "";
}

} // namespace korvane
