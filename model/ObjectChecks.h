#pragma once

#include "ObjectKind.h"
#include "ObjectTables.h"

#include <span>
#include <string>

namespace korvane {

// The values the data entry lets a user give an object.
inline constexpr float kMinPermeability = 1.0f;
inline constexpr float kMaxPermeability = 999.0f;
inline constexpr float kMaxStrength = 99.0f;

// How far outside the drawing an object may reach, in drawing sides. Nothing
// drawn or moved in the window comes near it; only a damaged file does.
inline constexpr float kDrawingReach = 10.0f;

// The coordinates (and for circle kinds the radii) of a record are finite
// and lie within kDrawingReach drawing sides of the drawing.
bool CoordinatesInReach(ObjectKind kind, std::span<const float> record, float drawingSide);

// What is wrong with a record as part of a model: coordinates out of reach,
// a permeability the data entry would refuse (0 marks an air gap where the
// kind allows one, else 1 to 999), or a strength beyond 99 in magnitude.
// Empty when nothing is.
std::string RecordProblem(ObjectKind kind, std::span<const float> record, float drawingSide);

} // namespace korvane
