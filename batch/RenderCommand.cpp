#include "BatchCommand.h"
#include "Commands.h"

#include "analysis/AnalysisSettings.h"
#include "analysis/FluxDensity.h"
#include "documents/ModelDocument.h"
#include "documents/ModelPicture.h"
#include "documents/Printing.h"
#include "documents/WholeFiles.h"

#include <QBuffer>
#include <QImageWriter>

#include <optional>

namespace korvane::batch {

namespace {

enum class View { Lines, Map, Both };

struct RenderRequest {
    QString model;
    QString output;
    View view = View::Lines;
    MapOptions map;
    std::optional<int> density;
    SmoothingLevel smoothing = SmoothingLevel::Normal;
    std::optional<int> side;
    bool solve = false;
    bool dataLabels = false;
};

// The two picture commands share their options; a page has no side of its
// own to choose, and it always shows a field.
enum class Output { Png, Pdf };

const char* Usage(Output output)
{
    return output == Output::Png
               ? "usage: render MODEL -o OUT.png [--view lines|map|both] [--scale color|mono|viridis] [--mono] "
                 "[--log] [--filter 0..100] [--density 9|21|41] [--smoothing none|normal|high] [--side S] "
                 "[--solve] [--data]"
               : "usage: print MODEL -o OUT.pdf [--view lines|map|both] [--scale color|mono|viridis] [--mono] "
                 "[--log] [--filter 0..100] [--density 9|21|41] [--smoothing none|normal|high] [--data]";
}

std::optional<int> WholeNumber(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// Fills the request from the arguments, or gives the one-line reason why not.
std::optional<QString> ParseRequest(const QStringList& args, Output output, RenderRequest& request)
{
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        auto value = [&]() -> std::optional<QString> {
            if (i + 1 >= args.size())
                return std::nullopt;
            return args[++i];
        };
        if (arg == "-o" || arg == "--view" || arg == "--scale" || arg == "--filter" || arg == "--density" ||
            arg == "--smoothing" || (arg == "--side" && output == Output::Png)) {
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
                if (!side || *side < 1 || *side > kLargestPictureSide)
                    return QString("--side must be a whole number from 1 to %1: ").arg(kLargestPictureSide) + *text;
                request.side = side;
            }
        } else if (arg == "--mono") {
            request.map.scale = MapScale::Mono;
        } else if (arg == "--log") {
            request.map.log = true;
        } else if (arg == "--solve" && output == Output::Png) {
            request.solve = true;
        } else if (arg == "--data") {
            request.dataLabels = true;
        } else if (arg.startsWith('-') && arg.size() > 1) {
            return "unknown option: " + arg;
        } else if (request.model.isEmpty()) {
            request.model = arg;
        } else {
            return "more than one model given: " + arg;
        }
    }
    if (request.model.isEmpty())
        return QString(Usage(output));
    if (request.output.isEmpty())
        return QString(output == Output::Png ? "render needs -o OUT.png" : "print needs -o OUT.pdf");
    return std::nullopt;
}

void Solve(ModelState& state, SmoothingLevel smoothing)
{
    SetUpModel(state);
    AnalysisSettings settings;
    settings.smoothing = smoothing;
    SilentProgress progress;
    SolveModel(state, settings, progress);
}

// The model ready to draw as asked, or the reason it is not.
std::optional<QString> PrepareModel(const RenderRequest& request, ModelState& state, QTextStream& err)
{
    std::string error;
    if (!LoadModel(request.model, state, error, err))
        return QString::fromStdString(error);
    const MeshGeometry& g = state.geometry;
    if (request.side)
        MoveToDrawingSide(state, *request.side);
    if (g.S < 1 || g.S > kLargestPictureSide)
        return QString("the model's drawing side %1 is out of range; give --side").arg(g.S);
    AnalysisGrids& grids = state.grids;
    if (FieldShown(state) && grids.solution.size() < static_cast<std::size_t>(g.W) * g.W)
        return QString("the model's solution does not fit its mesh");

    if (request.solve)
        Solve(state, request.smoothing);
    return std::nullopt;
}

PictureRequest PictureRequestOf(const RenderRequest& request)
{
    PictureRequest picture;
    picture.view.map = request.view != View::Lines;
    picture.view.options = request.map;
    picture.view.plusLines = request.view == View::Both;
    picture.smoothing = request.smoothing;
    picture.lineDensity = request.density;
    picture.dataLabels = request.dataLabels;
    return picture;
}

} // namespace

int RunRender(const QStringList& args, QTextStream&, QTextStream& err)
{
    RenderRequest request;
    if (const auto problem = ParseRequest(args, Output::Png, request))
        return Refuse(err, *problem);
    ModelState state;
    if (const auto problem = PrepareModel(request, state, err))
        return Refuse(err, *problem);

    const QImage picture = DrawModelPicture(state, PictureRequestOf(request));

    // Encoded in memory, so that the file is replaced only by a whole one.
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    QImageWriter writer(&png, "png");
    if (!writer.write(picture))
        return Refuse(err, "cannot write " + request.output + ": " + writer.errorString());
    QString error;
    if (!ReplaceFileWhole(request.output, png.data(), error))
        return Refuse(err, "cannot write " + request.output + ": " + error);
    return 0;
}

// The page Print would give, so that handouts can be made from a folder of
// models. A model without a field is solved first: a page is for the field.
int RunPrint(const QStringList& args, QTextStream&, QTextStream& err)
{
    RenderRequest request;
    if (const auto problem = ParseRequest(args, Output::Pdf, request))
        return Refuse(err, *problem);
    ModelState state;
    if (const auto problem = PrepareModel(request, state, err))
        return Refuse(err, *problem);
    if (!FieldShown(state))
        Solve(state, request.smoothing);
    QString error;
    if (!PrintDrawingToPdf(request.output, state.geometry, PictureFor(state, PictureRequestOf(request)),
                           TitleLine(state.document.title), error))
        return Refuse(err, "cannot write " + request.output + ": " + error);
    return 0;
}

} // namespace korvane::batch
