#pragma once

#include "FieldAnalysis.h"
#include "MeshSetup.h"

#include "model/MeshGeometry.h"
#include "model/ObjectGeometry.h"

#include <optional>
#include <string>
#include <vector>

namespace korvane {

inline constexpr double kMu0 = 1.25663706212e-6; // T·m/A

// The physical scale of a model: how wide its visible mesh is, how deep the
// 2-D problem is taken to be, and the current one unit of a wire's strength
// carries. A wire puts 4 × strength on its cell and the set-up's equation
// reads μ0 × the cell's current there, so one unit of the solution is
// μ0 I0 / 4 tesla-metres; everything in SI follows from that and the cell's
// size, the same in every run.
struct PhysicalScale {
    double meshWidthMm = 100;
    double depthMm = 10;
    // One unit of strength is one ampere: a wire of strength 5 carries 5 A,
    // a coil of 50 has 50 ampere-turns on each cell of its sides.
    double amperesPerUnit = 1;

    double MeshWidthMetres() const { return meshWidthMm / 1000; }
    double DepthMetres() const { return depthMm / 1000; }
    // Tesla-metres of A per unit of the solution.
    double TeslaMetresPerUnit() const { return kMu0 * amperesPerUnit / 4; }
    // The side of one cell of an N × N mesh.
    double CellMetres(int N) const { return MeshWidthMetres() / N; }
    // Tesla per unit of the solution's change from one cell to the next.
    double TeslaPerUnit(int N) const { return TeslaMetresPerUnit() / CellMetres(N); }
    // Amperes of a cell whose source is `value`.
    double Amperes(double value) const { return value * amperesPerUnit / 4; }
};

// B in tesla, x to the right and y up the screen.
struct FieldVector {
    double bx = 0;
    double by = 0;
    double Size() const;
    // Direction in degrees, anticlockwise from +x, 0 ≤ angle < 360.
    double AngleDegrees() const;
};

// B at the centre of visible cell (col, row), from centred differences of the
// solution. Nothing outside the mesh.
std::optional<FieldVector> FieldAtCell(const FieldAnalysis& field, const MeshGeometry& g, const PhysicalScale& scale,
                                       int col, int row);

// B at a drawing-area pixel, between cell centres.
std::optional<FieldVector> FieldAtPixel(const FieldAnalysis& field, const MeshGeometry& g,
                                        const PhysicalScale& scale, double x, double y);

// The flux per metre of depth that crosses the straight line from p1 to p2
// (pixels): A(p1) − A(p2), positive when it crosses towards the left as seen
// going from p1 to p2.
std::optional<double> FluxBetween(const FieldAnalysis& field, const MeshGeometry& g, const PhysicalScale& scale,
                                  PointF p1, PointF p2);

// An object's current: a wire's, a coil's or solenoid's ampere-turns, a
// magnet's equivalent current on one side; for coils and solenoids, taken
// as one turn carrying it, the flux linkage and inductance per metre.
struct SourceCurrent {
    ObjectKind kind = ObjectKind::Wire;
    int number = 1; // counted from 1 within its kind, in table order
    double amperes = 0;
    std::optional<double> linkageWbPerMetre;
    std::optional<double> inductanceHPerMetre;
    // A magnet's magnetisation: its side current per metre of the side, A/m.
    std::optional<double> magnetisationAPerMetre;
};
std::vector<SourceCurrent> SourceCurrents(const FieldAnalysis& field, const SetUpReport& report,
                                          const PhysicalScale& scale);

// The energy of the field, ½ Σ ν ΔA² / μ0 over the faces between the
// region's cells, in joules per metre of depth. Over the whole grid it is
// the energy of the model's own sources, ½ Σ A·J. An external field's sheets
// lie at the grid's edge and its flux returns through the thin boundary
// layer beyond them, which then holds most of the energy and none of the
// drawing: with an external field the energy worth showing is the visible
// mesh's.
enum class EnergyRegion { WholeGrid, VisibleMesh };
double FieldEnergy(const FieldAnalysis& field, const AnalysisGrids& setUp, const MeshGeometry& g,
                   const PhysicalScale& scale, EnergyRegion region);

// The force per metre of depth on an object, from the Maxwell stress along a
// rectangle of nodes in free air around it, as far out as the air allows,
// and the torque about the object's centre (anticlockwise positive).
struct ForceOnObject {
    double fx = 0, fy = 0; // N/m
    double torque = 0;     // N·m/m
    // The path's corners in visible cells, for drawing.
    int c0 = 0, r0 = 0, c1 = 0, r1 = 0;
};
struct ForceResult {
    std::optional<ForceOnObject> force;
    std::string reason; // why there is none
};
ForceResult ForceOn(const FieldAnalysis& field, const AnalysisGrids& setUp, const ObjectCells& object,
                    PointF centre, const MeshGeometry& g, const PhysicalScale& scale);

} // namespace korvane
