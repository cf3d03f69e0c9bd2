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

// Order of the tables in the model file and in every loop over all tables.
inline constexpr std::array<ObjectKind, kKindCount> kTableOrder{
    ObjectKind::RectDomain, ObjectKind::CircDomain, ObjectKind::Magnet,
    ObjectKind::Coil,       ObjectKind::Solenoid,   ObjectKind::Wire,
};

inline constexpr int kWireRecordLength = 3;
inline constexpr int kRecordLength = 10;

// Slots shared by the 10-value records.
inline constexpr int kPermeabilitySlot = 8;
inline constexpr int kStrengthSlot = 9;
// A wire's signed current.
inline constexpr int kWireStrengthSlot = 2;

constexpr int RecordLength(ObjectKind kind)
{
    return kind == ObjectKind::Wire ? kWireRecordLength : kRecordLength;
}

// Values a table may hold: 100 records of ten values, or 300 wires.
constexpr int TableCapacity(ObjectKind kind)
{
    return kind == ObjectKind::Wire ? 900 : 1000;
}

constexpr bool IsCircleKind(ObjectKind kind)
{
    return kind == ObjectKind::CircDomain || kind == ObjectKind::Solenoid;
}

constexpr bool IsRectangleKind(ObjectKind kind)
{
    return kind == ObjectKind::RectDomain || kind == ObjectKind::Magnet || kind == ObjectKind::Coil;
}

std::optional<ObjectKind> KindFromCode(int code);

// Programmatic name (the enumerator's), for summaries and diagnostics.
std::string_view KindIdentifier(ObjectKind kind);

// The name shown in the data labels; a rectangular domain whose permeability
// is below 0.001 is an air gap.
std::string_view KindDisplayName(ObjectKind kind, float permeability = 1.0f);

} // namespace korvane
