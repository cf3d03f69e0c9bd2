// korvane_batch measure: the model's field, flux, forces, energy and
// currents in SI, as one JSON object.
#include "BatchCommand.h"
#include "Commands.h"

#include "documents/ModelDocument.h"
#include "documents/ModelMeasurements.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <optional>

namespace korvane::batch {

namespace {

// This whole line is the refusal message when no model is named.
const char* const kUsage =
    "usage: measure MODEL [--mesh-width-mm W] [--depth-mm D] [--amperes-per-unit I0] [--point X,Y]... "
    "[--flux X1,Y1,X2,Y2]... [--force KIND:NUMBER]...";

// Holds what the arguments ask for, in the order given. The scale starts from PhysicalScale's own
// defaults, and only the options given replace them.
struct MeasureRequest {
    QString model;
    PhysicalScale scale;
    std::vector<PointF> points;
    std::vector<std::pair<PointF, PointF>> fluxes;
    std::vector<ObjectName> forces;
};

// Returns nullopt for "0", "-1", text that is not a number, and anything that parses to infinity
// or NaN.
std::optional<double> PositiveNumber(const QString& text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok && std::isfinite(value) && value > 0 ? std::optional<double>(value) : std::nullopt;
}

// "X,Y,..." of `count` finite numbers.
std::optional<std::vector<float>> Numbers(const QString& text, int count)
{
    // "1,2" with a count of 2 gives {1, 2}. "1,2," splits into three parts and is refused, and an
    // empty part fails to convert.
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != count)
        return std::nullopt;
    std::vector<float> values;
    for (const QString& part : parts) {
        bool ok = false;
        const float value = part.toFloat(&ok);
        if (!ok || !std::isfinite(value))
            return std::nullopt;
        values.push_back(value);
    }
    return values;
}

// Returns the refusal message, or nullopt when the request is complete. Every "--" option takes
// the next argument as its value, even one that starts with dashes, so "--point --flux" reads
// "--flux" as the point and fails there.
std::optional<QString> ParseRequest(const QStringList& args, MeasureRequest& request)
{
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (!arg.startsWith(QStringLiteral("--"))) {
            if (!request.model.isEmpty())
                return "more than one model given: " + arg;
            request.model = arg;
            continue;
        }
        if (i + 1 >= args.size())
            return arg + " needs a value";
        const QString value = args[++i];
        // The three scale options share one check and assign through a chosen reference. When one
        // is repeated, its last value stays.
        if (arg == "--mesh-width-mm" || arg == "--depth-mm" || arg == "--amperes-per-unit") {
            const auto number = PositiveNumber(value);
            if (!number)
                return arg + " must be a number above 0: " + value;
            (arg == "--mesh-width-mm" ? request.scale.meshWidthMm
             : arg == "--depth-mm"    ? request.scale.depthMm
                                      : request.scale.amperesPerUnit) = *number;
        } else if (arg == "--point") {
            const auto xy = Numbers(value, 2);
            if (!xy)
                return "--point must be X,Y in drawing pixels: " + value;
            request.points.push_back({(*xy)[0], (*xy)[1]});
        } else if (arg == "--flux") {
            const auto xyxy = Numbers(value, 4);
            if (!xyxy)
                return "--flux must be X1,Y1,X2,Y2 in drawing pixels: " + value;
            request.fluxes.push_back({{(*xyxy)[0], (*xyxy)[1]}, {(*xyxy)[2], (*xyxy)[3]}});
        } else if (arg == "--force") {
            // The message gives the expected form with examples, since ParseObjectName's own
            // reason is not passed on.
            const auto name = ParseObjectName(value.toStdString());
            if (!name)
                return "--force must name an object as KIND:NUMBER (Magnet:1, Wire:2): " + value;
            request.forces.push_back(*name);
        } else {
            return "unknown option: " + arg;
        }
    }
    // Options alone are not enough; without a model the usage line is the refusal.
    if (request.model.isEmpty())
        return QString(kUsage);
    return std::nullopt;
}

QJsonObject PointJson(PointF at) { return QJsonObject{{"x", at.x}, {"y", at.y}}; }

} // namespace

int RunMeasure(const QStringList& args, QTextStream& out, QTextStream& err)
{
    MeasureRequest request;
    if (const auto problem = ParseRequest(args, request))
        return Refuse(err, *problem);
    ModelState state;
    std::string error;
    if (!LoadModel(request.model, state, error, err))
        return Refuse(err, QString::fromStdString(error));
    // A model without a field is solved first: there is nothing to measure
    // otherwise.
    if (!FieldShown(state)) {
        // Set-up comes before solving, as in the other commands, and the default AnalysisSettings
        // are used.
        SetUpModel(state);
        SilentProgress progress;
        SolveModel(state, AnalysisSettings{}, progress);
        // A model still without a field after solving is reported as having no source.
        if (!FieldShown(state))
            return Refuse(err, "the model has no field to measure: it has no source");
    }
    // Measures with the scale taken from the options, and the same scale converts the per-metre
    // results below.
    const ModelMeasurements measure(state, request.scale);
    const PhysicalScale& scale = request.scale;
    // Depth turns per-metre results into totals; for example, a depth of 0.04 m and a flux of
    // 0.002 Wb/m give 0.00008 Wb.
    const double depth = scale.DepthMetres();

    QJsonArray points;
    for (const PointF& at : request.points) {
        // A point outside the mesh refuses the whole command. Output is written only at the end,
        // so nothing partial is printed.
        const auto b = measure.FieldAt(at.x, at.y);
        if (!b)
            return Refuse(err, QString("--point %1,%2 lies outside the mesh").arg(at.x).arg(at.y));
        points.append(QJsonObject{{"x", at.x}, {"y", at.y}, {"bx", b->bx}, {"by", b->by}, {"b", b->Size()}});
    }
    QJsonArray fluxes;
    for (const auto& [from, to] : request.fluxes) {
        // The whole segment must lie on the mesh; one end outside is enough to refuse.
        const auto flux = measure.FluxBetween(from, to);
        if (!flux)
            return Refuse(err, QString("--flux %1,%2,%3,%4 reaches outside the mesh")
                                   .arg(from.x).arg(from.y).arg(to.x).arg(to.y));
        fluxes.append(QJsonObject{{"from", PointJson(from)}, {"to", PointJson(to)}, {"wb_per_m", *flux},
                                  {"wb", *flux * depth}});
    }
    QJsonArray forces;
    for (const ObjectName& name : request.forces) {
        const QString object = QString::fromStdString(FormatObjectName(name.kind, name.number));
        // Checking that the object exists first gives "no such object" rather than the force's own
        // reason.
        if (!measure.Centre(name.kind, name.number))
            return Refuse(err, "no such object: " + object);
        const ForceResult result = measure.Force(name.kind, name.number);
        if (!result.force)
            return Refuse(err, object + ": " + QString::fromStdString(result.reason));
        const ForceOnObject& f = *result.force;
        // Torque is given per metre only, while the two force components are also given as totals
        // over the depth.
        forces.append(QJsonObject{{"object", object},
                                  {"fx_n_per_m", f.fx},
                                  {"fy_n_per_m", f.fy},
                                  {"torque_nm_per_m", f.torque},
                                  {"fx_n", f.fx * depth},
                                  {"fy_n", f.fy * depth}});
    }
    QJsonArray sources;
    for (const SourceCurrent& source : measure.Sources()) {
        QJsonObject entry{{"object", QString::fromStdString(FormatObjectName(source.kind, source.number))},
                          {"current_a", source.amperes}};
        // Each optional quantity is added only when the measurement gives it, so entries for
        // different sources can have different keys.
        if (source.linkageWbPerMetre)
            entry.insert("linkage_wb_per_m", *source.linkageWbPerMetre);
        if (source.inductanceHPerMetre)
            entry.insert("inductance_h_per_m", *source.inductanceHPerMetre);
        if (source.magnetisationAPerMetre)
            entry.insert("magnetisation_a_per_m", *source.magnetisationAPerMetre);
        sources.append(entry);
    }
    // Echoes the scale actually used, defaults included. Tesla per unit depends on the mesh's N.
    const QJsonObject units{{"mesh_width_m", scale.MeshWidthMetres()},
                            {"depth_m", depth},
                            {"amperes_per_unit", scale.amperesPerUnit},
                            {"tesla_per_unit", scale.TeslaPerUnit(state.geometry.N)}};
    const QJsonObject result{{"units", units},          {"points", points},   {"flux", fluxes},
                             {"forces", forces},        {"sources", sources}, {"energy_j_per_m", measure.Energy()},
                             // With an external field, the energy is the visible mesh's alone.
                             {"energy_region", measure.EnergyInVisibleMesh() ? "visible mesh" : "model"}};
    // Indented JSON goes to out only once every requested measurement has succeeded.
    out << QJsonDocument(result).toJson(QJsonDocument::Indented);
    out.flush();
    return 0;
}

} // namespace korvane::batch
