#pragma once

#include "ModelState.h"

#include "analysis/Measurements.h"

#include <optional>
#include <string>
#include <vector>

namespace korvane {

// The measurements of a model with a field on display, in SI: what the
// window's meter, plot line, data labels and Force on Object show, and what
// `korvane_batch measure` and the Python module report.
class ModelMeasurements {
public:
    // Lays the model's objects onto grids of their own (the solution stays
    // as it is): where each object is and what current it carries. Nothing
    // to measure when no field is shown.
    ModelMeasurements(const ModelState& model, const PhysicalScale& scale);

    bool HasField() const { return field_ != nullptr; }
    const PhysicalScale& Scale() const { return scale_; }

    std::optional<FieldVector> FieldAt(double x, double y) const;
    std::optional<double> FluxBetween(PointF p1, PointF p2) const;
    std::vector<SourceCurrent> Sources() const;
    // The whole model's energy; with an external field, the energy of the
    // field in the visible mesh (the field's own is unbounded).
    double Energy() const;
    bool EnergyInVisibleMesh() const;

    // An object named by its kind and its number within the kind (from 1).
    ForceResult Force(ObjectKind kind, int number) const;
    // Its centre in drawing pixels.
    std::optional<PointF> Centre(ObjectKind kind, int number) const;

private:
    const ModelState& model_;
    PhysicalScale scale_;
    std::shared_ptr<const FieldAnalysis> field_;
    AnalysisGrids setUp_;
    SetUpReport report_;
};

// "Magnet:2" as `korvane_batch info` names objects; nothing when the text
// names no kind or no number.
struct ObjectName {
    ObjectKind kind;
    int number;
};
std::optional<ObjectName> ParseObjectName(const std::string& text);
std::string FormatObjectName(ObjectKind kind, int number);

} // namespace korvane
