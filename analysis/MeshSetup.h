#pragma once

#include "model/ExternalField.h"
#include "model/Grids.h"
#include "model/MeshGeometry.h"
#include "model/ObjectTables.h"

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

// Turns the model into the system the solvers solve: the three coefficient
// grids and the source grid of `grids`, allocated for g.W when they are not.
// The solution grid is zeroed.
// Objects are read in the fixed order rectangular domains, circular domains,
// coils, solenoids, magnets, wires; the geometry must have a drawing side.
void SetUpMesh(const ObjectTables& tables, const MeshGeometry& g, const ExternalField& field,
               AnalysisGrids& grids);

} // namespace korvane
