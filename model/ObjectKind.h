#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace korvane {

// The codes are what the selection and the settings file store; they are not
// the order of the tables (see kTableOrder).
enum class ObjectKind : int {
    RectDomain = 0,
    Magnet = 1,
    Coil = 2,
    Wire = 3,
    Solenoid = 4,
    CircDomain = 5,
};

inline constexpr int kKindCount = 6;

// How a record describes its outline: four corners, a centre with two radii,
// or one point.
enum class ShapeFamily { Rectangle, Circle, Wire };

inline constexpr int kWireRecordLength = 3;
inline constexpr int kRecordLength = 10;

// Slots shared by the 10-value records.
inline constexpr int kPermeabilitySlot = 8;
inline constexpr int kStrengthSlot = 9;
// A wire's signed current.
inline constexpr int kWireStrengthSlot = 2;

// Everything the program knows about a kind, in one row. Adding a kind means
// adding a row here and writing only what is truly new about it.
struct KindTraits {
    ObjectKind kind;
    std::string_view identifier;  // programmatic name, for summaries and diagnostics
    std::string_view displayName; // shown in the data labels
    ShapeFamily shape;
    int recordLength;
    int capacity;                 // values a table may hold
    bool hasPoles;                // N and S edges, drawn as letters
    bool isSource;                // carries a strength into the source grid
    bool hasPermeability;         // slot 8 is its material
    bool airGapAllowed;           // permeability 0 stands for an air gap
    float fixedReluctivity;       // material of its own whatever slot 8 says; 0 when none
    int strengthSlot;             // -1 when the kind carries none
};

inline constexpr std::array<KindTraits, kKindCount> kKindTraits{{
    {ObjectKind::RectDomain, "RectDomain", "Rectangular magnetic domain", ShapeFamily::Rectangle, kRecordLength, 1000,
     false, false, true, true, 0.0f, -1},
    {ObjectKind::Magnet, "Magnet", "Permanent magnet", ShapeFamily::Rectangle, kRecordLength, 1000, true, true, false,
     false, 0.9f, kStrengthSlot},
    {ObjectKind::Coil, "Coil", "Coil", ShapeFamily::Rectangle, kRecordLength, 1000, true, true, true, false, 0.0f,
     kStrengthSlot},
    {ObjectKind::Wire, "Wire", "Wire", ShapeFamily::Wire, kWireRecordLength, 900, false, true, false, false, 0.0f,
     kWireStrengthSlot},
    {ObjectKind::Solenoid, "Solenoid", "Solenoid", ShapeFamily::Circle, kRecordLength, 1000, false, true, true, false,
     0.0f, kStrengthSlot},
    {ObjectKind::CircDomain, "CircDomain", "Circular magnetic domain", ShapeFamily::Circle, kRecordLength, 1000, false,
     false, true, false, 0.0f, -1},
}};

constexpr const KindTraits& Traits(ObjectKind kind)
{
    return kKindTraits[static_cast<int>(kind)];
}

// Order of the tables in the model file and in every loop over all tables.
inline constexpr std::array<ObjectKind, kKindCount> kTableOrder{
    ObjectKind::RectDomain, ObjectKind::CircDomain, ObjectKind::Magnet,
    ObjectKind::Coil,       ObjectKind::Solenoid,   ObjectKind::Wire,
};

// Order in which the set-up lays the kinds onto the grids: the material rule
// lets the most permeable win among domains, coils and solenoids; magnets
// then replace what lies under them, and wires replace everything.
inline constexpr std::array<ObjectKind, kKindCount> kSetUpOrder{
    ObjectKind::RectDomain, ObjectKind::CircDomain, ObjectKind::Coil,
    ObjectKind::Solenoid,   ObjectKind::Magnet,     ObjectKind::Wire,
};

// Order in which a full redraw draws the kinds.
inline constexpr std::array<ObjectKind, kKindCount> kDrawOrder{
    ObjectKind::RectDomain, ObjectKind::Magnet,     ObjectKind::Coil,
    ObjectKind::Solenoid,   ObjectKind::CircDomain, ObjectKind::Wire,
};

constexpr int RecordLength(ObjectKind kind)
{
    return Traits(kind).recordLength;
}

// Values a table may hold: 100 records of ten values, or 300 wires.
constexpr int TableCapacity(ObjectKind kind)
{
    return Traits(kind).capacity;
}

constexpr bool IsCircleKind(ObjectKind kind)
{
    return Traits(kind).shape == ShapeFamily::Circle;
}

constexpr bool IsRectangleKind(ObjectKind kind)
{
    return Traits(kind).shape == ShapeFamily::Rectangle;
}

// Slots 0..n−1 of a record are pixel coordinates (for circle kinds, the
// centre and the two radii, plus four slots left over from construction).
constexpr int CoordinateSlots(ObjectKind kind)
{
    return Traits(kind).shape == ShapeFamily::Wire ? 2 : 8;
}

std::optional<ObjectKind> KindFromCode(int code);

// Programmatic name (the enumerator's), for summaries and diagnostics.
std::string_view KindIdentifier(ObjectKind kind);

// The name shown in the data labels; a rectangular domain whose permeability
// is below 0.001 is an air gap.
std::string_view KindDisplayName(ObjectKind kind, float permeability = 1.0f);

} // namespace korvane
