#pragma once

#include "model/ExternalField.h"
#include "model/Grids.h"
#include "model/MeshGeometry.h"
#include "model/ObjectTables.h"

#include <utility>
#include <vector>

namespace korvane {

// Reluctivities with a fixed meaning in the set-up.
inline constexpr float kFreeAir = 1.0f;
inline constexpr float kBoundaryLayer = 0.2f;
inline constexpr float kAirGapMarker = 0.0001f;
inline constexpr float kAirGapBelow = 0.001f;

// MeshSizeFactor of a visible mesh size: scales the end corrections of the
// external-field sheets. 1.0 for sizes that are not one of the six.
float MeshSizeFactor(int N);
// The same factor as its decimal value, unrounded.
double MeshSizeFactorExact(int N);

// Where each object landed on the grid: its cell box (visible cells, the
// outline's margin included) and the source values it added, cell by cell,
// to its '+' and '−' cells (a wire's one cell counts as '+'). The
// measurements read the currents of the objects from here.
struct ObjectCells {
    ObjectKind kind = ObjectKind::RectDomain;
    int index = 0; // of the record's first value in its table
    int c0 = 0, c1 = 0, r0 = 0, r1 = 0;
    std::vector<std::pair<int, float>> plus;  // grid index, source added
    std::vector<std::pair<int, float>> minus; // grid index, source added (negative)
};
using SetUpReport = std::vector<ObjectCells>;

// Turns the model into the system the solvers solve: the three coefficient
// grids and the source grid of `grids`, allocated for g.W when they are not.
// The solution grid is zeroed.
// Objects are read in the fixed order rectangular domains, circular domains,
// coils, solenoids, magnets, wires; the geometry must have a drawing side.
// With a report, what each object laid on the grid is kept there.
void SetUpMesh(const ObjectTables& tables, const MeshGeometry& g, const ExternalField& field,
               AnalysisGrids& grids, SetUpReport* report = nullptr);

} // namespace korvane
