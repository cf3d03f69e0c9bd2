#pragma once

// The model the analysis benchmarks solve: every kind of object, materials up
// to permeability 999, an air gap and an external field, drawn on a side of
// 903 pixels (3 pixels per cell at 300 × 300).

#include "model/ExternalField.h"
#include "model/ObjectTables.h"

#include <array>

namespace korvane::bench {

inline constexpr int kReferenceSide = 903;

inline void BuildReferenceModel(ObjectTables& tables, ExternalField& field)
{
    ClearAllTables(tables);
    auto add = [&](ObjectKind kind, std::array<float, 10> record) { (void)AppendRecord(tables, kind, record); };
    // Rectangle kinds: p0, p1, p2, p3, permeability, strength.
    add(ObjectKind::RectDomain, {150, 150, 400, 150, 400, 300, 150, 300, 999, 0});
    add(ObjectKind::RectDomain, {500, 500, 700, 560, 655, 710, 455, 650, 200, 0});
    add(ObjectKind::RectDomain, {250, 200, 330, 200, 330, 240, 250, 240, 0, 0}); // air gap
    add(ObjectKind::Magnet, {120, 500, 260, 470, 290, 610, 150, 640, 0, 60});
    add(ObjectKind::Coil, {400, 720, 560, 720, 560, 820, 400, 820, 50, 25});
    // Circle kinds: centre, inner and outer radius, permeability, strength.
    add(ObjectKind::CircDomain, {650, 250, 30, 110, 0, 0, 0, 0, 999, 0});
    add(ObjectKind::Solenoid, {780, 720, 40, 90, 0, 0, 0, 0, 300, -15});
    for (std::array<float, 3> wire : {std::array<float, 3>{450, 420, 20}, {470, 420, -20}, {820, 120, 8}})
        (void)AppendRecord(tables, ObjectKind::Wire, wire);
    field = {40, 1, 0};
}

} // namespace korvane::bench
