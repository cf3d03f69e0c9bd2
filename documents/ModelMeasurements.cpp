/*
 * Measures a model's displayed field in physical units. The constructor lays the objects onto
 * grids of its own once. Field, flux, source currents, energy and force then read the shared field
 * analysis along with that set-up and its report of which cells each object took. Each of these
 * returns nothing, or zero, when no field is shown. Object names are parsed and written as kind,
 * colon, number.
 */
#include "ModelMeasurements.h"

#include "model/ObjectGeometry.h"

#include <charconv>
#include <cmath>

namespace korvane {

ModelMeasurements::ModelMeasurements(const ModelState& model, const PhysicalScale& scale)
    : model_(model), scale_(scale), field_(model.field)
{
    // Without a field, setUp_ and report_ stay empty. Every method that reads them checks field_
    // first; Centre reads only the tables.
    if (!field_)
        return;
    // The objects as the set-up lays them, on grids of the measurements' own.
    SetUpMesh(model.tables, model.geometry, model.externalField, setUp_, &report_);
}

std::optional<FieldVector> ModelMeasurements::FieldAt(double x, double y) const
{
    if (!field_)
        return std::nullopt;
    return FieldAtPixel(*field_, model_.geometry, scale_, x, y);
}

std::optional<double> ModelMeasurements::FluxBetween(PointF p1, PointF p2) const
{
    if (!field_)
        return std::nullopt;
    return korvane::FluxBetween(*field_, model_.geometry, scale_, p1, p2);
}

std::vector<SourceCurrent> ModelMeasurements::Sources() const
{
    if (!field_)
        return {};
    std::vector<SourceCurrent> currents = SourceCurrents(*field_, report_, scale_);
    const MeshGeometry& g = model_.geometry;
    for (SourceCurrent& current : currents) {
        if (current.kind != ObjectKind::Magnet)
            continue;
        // The current runs along the side from the second corner to the
        // third, the side the set-up marks.
        const int index = (current.number - 1) * RecordLength(ObjectKind::Magnet);
        // A table's count is in values, RecordLength per record, so magnet 2 starts at one record
        // length in. A number whose record would run past the end gets no magnetisation.
        if (index + RecordLength(ObjectKind::Magnet) > model_.tables[ObjectKind::Magnet].count)
            continue;
        const auto r = RecordAt(model_.tables, ObjectKind::Magnet, index);
        // r[2],r[3] and r[4],r[5] are the second and third corners. This is the pixel length of
        // the side between them.
        const double pixels = std::hypot(static_cast<double>(r[4]) - r[2], static_cast<double>(r[5]) - r[3]);
        // For example, 40 pixels with sx 4 and a CellMetres of 0.01 gives 0.1 m.
        const double metres = pixels / static_cast<double>(g.sx) * scale_.CellMetres(g.N);
        // A side of zero length leaves the magnetisation as it came, rather than dividing by zero.
        if (metres > 0)
            current.magnetisationAPerMetre = current.amperes / metres;
    }
    return currents;
}

double ModelMeasurements::Energy() const
{
    if (!field_)
        return 0;
    return FieldEnergy(*field_, setUp_, model_.geometry, scale_,
                       EnergyInVisibleMesh() ? EnergyRegion::VisibleMesh : EnergyRegion::WholeGrid);
}

bool ModelMeasurements::EnergyInVisibleMesh() const
{
    const ExternalField& e = model_.externalField;
    // Only a field with strength and at least one nonzero index counts as external here.
    return e.strength > 0 && (e.verticalIndex > 0 || e.horizontalIndex > 0);
}

std::optional<PointF> ModelMeasurements::Centre(ObjectKind kind, int number) const
{
    const int index = (number - 1) * RecordLength(kind);
    // The index is computed before the check but used only after it, so a number of 0 or less
    // never reaches RecordAt.
    if (number < 1 || index + RecordLength(kind) > model_.tables[kind].count)
        return std::nullopt;
    const auto record = RecordAt(model_.tables, kind, index);
    // Rectangle kinds are centred from their corners; other records start with the point itself.
    if (IsRectangleKind(kind))
        return ObjectCentre(CornersOf(record));
    return PointF{record[0], record[1]};
}

ForceResult ModelMeasurements::Force(ObjectKind kind, int number) const
{
    if (!field_)
        return {std::nullopt, "no field is shown: run the model first"};
    const auto centre = Centre(kind, number);
    if (!centre)
        return {std::nullopt, "no such object: " + FormatObjectName(kind, number)};
    const int index = (number - 1) * RecordLength(kind);
    // The report names each object by kind and record index. An object with no entry took no cells
    // and so lies outside the mesh.
    for (const ObjectCells& object : report_)
        if (object.kind == kind && object.index == index)
            return ForceOn(*field_, setUp_, object, *centre, model_.geometry, scale_);
    return {std::nullopt, FormatObjectName(kind, number) + " lies outside the mesh"};
}

std::optional<ObjectName> ParseObjectName(const std::string& text)
{
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos)
        return std::nullopt;
    const std::string kindText = text.substr(0, colon);
    const std::string numberText = text.substr(colon + 1);
    // Only the first kind whose identifier matches the text before the colon is tried. A text that
    // matches no kind gives nothing.
    for (ObjectKind kind : kTableOrder) {
        if (KindIdentifier(kind) != kindText)
            continue;
        int number = 0;
        // All text after the colon must be the number, so "Magnet:2x", "Magnet:2:3" and "Magnet:0"
        // all give nothing.
        const auto [end, error] = std::from_chars(numberText.data(), numberText.data() + numberText.size(), number);
        if (error != std::errc() || end != numberText.data() + numberText.size() || number < 1)
            return std::nullopt;
        return ObjectName{kind, number};
    }
    return std::nullopt;
}

std::string FormatObjectName(ObjectKind kind, int number)
{
    return std::string(KindIdentifier(kind)) + ":" + std::to_string(number);
}

} // namespace korvane
