#include "BatchCommand.h"
#include "Commands.h"

#include "analysis/AnalysisSettings.h"
#include "analysis/FluxDensity.h"
#include "display/DrawingSurface.h"
#include "display/FieldPicture.h"
#include "documents/ModelDocument.h"

#include <QImageWriter>

#include <optional>

namespace korvane::batch {

namespace {

enum class View { Lines, Map, Both };

// Larger sides would only make the tool allocate pictures no screen shows.
constexpr int kMaxSide = 4096;

struct RenderRequest {
    QString model;
    QString output;
    View view = View::Lines;
    MapOptions map;
    std::optional<int> density;
    SmoothingLevel smoothing = SmoothingLevel::Normal;
    std::optional<int> side;
    bool solve = false;
};

std::optional<int> WholeNumber(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// Fills the request from the arguments, or gives the one-line reason why not.
std::optional<QString> ParseRequest(const QStringList& args, RenderRequest& request)
{
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        auto value = [&]() -> std::optional<QString> {
            if (i + 1 >= args.size())
                return std::nullopt;
            return args[++i];
        };
        if (arg == "-o" || arg == "--view" || arg == "--scale" || arg == "--filter" || arg == "--density" ||
            arg == "--smoothing" || arg == "--side") {
            const std::optional<QString> text = value();
            if (!text)
                return arg + " needs a value";
            if (arg == "-o") {
                request.output = *text;
            } else if (arg == "--view") {
                if (*text == "lines")
                    request.view = View::Lines;
                else if (*text == "map")
                    request.view = View::Map;
                else if (*text == "both")
                    request.view = View::Both;
                else
                    return "--view must be lines, map or both: " + *text;
            } else if (arg == "--scale") {
                if (*text == "color")
                    request.map.scale = MapScale::Colour;
                else if (*text == "mono")
                    request.map.scale = MapScale::Mono;
                else if (*text == "viridis")
                    request.map.scale = MapScale::Viridis;
                else
                    return "--scale must be color, mono or viridis: " + *text;
            } else if (arg == "--filter") {
                const auto position = WholeNumber(*text);
                if (!position || *position < 0 || *position > 100)
                    return "--filter must be a whole number from 0 to 100: " + *text;
                request.map.filterLevel = FilterLevelForPosition(*position);
            } else if (arg == "--density") {
                const auto density = WholeNumber(*text);
                if (!density || !IsLineDensity(*density))
                    return "--density must be 9, 21 or 41: " + *text;
                request.density = density;
            } else if (arg == "--smoothing") {
                if (*text == "none")
                    request.smoothing = SmoothingLevel::None;
                else if (*text == "normal")
                    request.smoothing = SmoothingLevel::Normal;
                else if (*text == "high")
                    request.smoothing = SmoothingLevel::High;
                else
                    return "--smoothing must be none, normal or high: " + *text;
            } else {
                const auto side = WholeNumber(*text);
                if (!side || *side < 1 || *side > kMaxSide)
                    return QString("--side must be a whole number from 1 to %1: ").arg(kMaxSide) + *text;
                request.side = side;
            }
        } else if (arg == "--mono") {
            request.map.scale = MapScale::Mono;
        } else if (arg == "--log") {
            request.map.log = true;
        } else if (arg == "--solve") {
            request.solve = true;
        } else if (arg.startsWith('-') && arg.size() > 1) {
            return "unknown option: " + arg;
        } else if (request.model.isEmpty()) {
            request.model = arg;
        } else {
            return "more than one model given: " + arg;
        }
    }
    if (request.model.isEmpty())
        return QString("usage: render MODEL -o OUT.png [--view lines|map|both] [--scale color|mono|viridis] [--mono] "
                       "[--log] [--filter 0..100] [--density 9|21|41] [--smoothing none|normal|high] [--side S] "
                       "[--solve]");
    if (request.output.isEmpty())
        return QString("render needs -o OUT.png");
    return std::nullopt;
}

} // namespace

int RunRender(const QStringList& args, QTextStream&, QTextStream& err)
{
    RenderRequest request;
    if (const auto problem = ParseRequest(args, request))
        return Refuse(err, *problem);

    ModelState state;
    std::string error;
    if (!LoadModel(request.model, state, error))
        return Refuse(err, QString::fromStdString(error));
    MeshGeometry& g = state.geometry;
    if (request.side && *request.side != g.S) {
        // As Open does on a screen of another size: objects keep their place
        // relative to the mesh.
        RescaleObjects(state.tables, g.S, *request.side);
        ComputeGeometryForSide(g, *request.side);
    }
    if (g.S < 1 || g.S > kMaxSide)
        return Refuse(err, QString("the model's drawing side %1 is out of range; give --side").arg(g.S));
    AnalysisGrids& grids = state.grids;
    if (grids.fieldShown && grids.solution.size() < static_cast<std::size_t>(g.W) * g.W)
        return Refuse(err, "the model's solution does not fit its mesh");

    if (request.solve) {
        SetUpModel(state);
        AnalysisSettings settings;
        settings.smoothing = request.smoothing;
        SilentProgress progress;
        SolveModel(state, settings, progress);
    }

    FieldView view;
    view.map = request.view != View::Lines;
    view.options = request.map;
    view.plusLines = request.view == View::Both;
    DrawingSurface surface;
    CreateDrawingSurface(surface, g);
    const FieldPicture picture{ModelScene{state.grid, state.tables, state.selection}, grids, view,
                               request.density.value_or(state.lines.lineDensity), request.smoothing,
                               grids.fieldShown};
    DrawFieldView(ScreenTarget(surface, g), picture);

    QImageWriter writer(request.output, "png");
    if (!writer.write(surface.area.Image()))
        return Refuse(err, "cannot write " + request.output + ": " + writer.errorString());
    return 0;
}

} // namespace korvane::batch
