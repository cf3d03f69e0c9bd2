/*
 * Runs the render and print commands, which share one option parser, one model preparation and one
 * mapping from options to a PictureRequest. ParseRequest fills a RenderRequest; it accepts --side,
 * --solve, --title and --as-printed only for pictures, and --map-on-white only for pages.
 * PrepareModel loads the model, applies --side, checks the drawing side and the solution's size,
 * and solves when needed. PictureOf then builds the FieldPicture. render draws it onto a
 * DrawingSurface and exports it, while print hands it to the PDF page writer.
 */
#include "BatchCommand.h"
#include "Commands.h"

#include "analysis/AnalysisSettings.h"
#include "analysis/FluxDensity.h"
#include "display/DrawingSurface.h"
#include "documents/ModelDocument.h"
#include "documents/ModelMeasurements.h"
#include "documents/ModelPicture.h"
#include "documents/Printing.h"
#include "documents/WholeFiles.h"


#include <optional>
#include <vector>

namespace korvane::batch {

namespace {

// The layers shown: lines alone, the map alone, or the map with lines over it.
enum class View { Lines, Map, Both };

struct RenderRequest {
    QString model;
    QString output;
    View view = View::Lines;
    MapOptions map;
    // Empty when no --density was given; PictureRequest then gets it unset.
    std::optional<int> density;
    SmoothingLevel smoothing = SmoothingLevel::Normal;
    // Empty keeps the drawing side the model was loaded at.
    std::optional<int> side;
    bool solve = false;
    bool modelOnly = false;
    bool dataLabels = false;
    bool title = false;
    bool asPrinted = false;
    bool mapOnWhite = false;
    bool currents = false; // the marks of View > Currents
};

// The two picture commands share most of their options; a page has no side
// of its own to choose, its title always, and a printed map may start from
// white.
enum class Output { Picture, Page };

const char* Usage(Output output)
{
    return output == Output::Picture
               ? "usage: render MODEL -o OUT.png|.jpg|.pdf|.svg [--view lines|map|both] "
                 "[--scale color|mono|viridis] [--mono] [--log] [--filter 0..100] [--density 9|21|41] "
                 "[--smoothing none|normal|high] [--side S] [--solve | --model-only] [--data] [--currents] "
                 "[--title] [--as-printed]"
               : "usage: print MODEL -o OUT.pdf [--view lines|map|both] [--scale color|mono|viridis] [--mono] "
                 "[--log] [--filter 0..100] [--density 9|21|41] [--smoothing none|normal|high] [--model-only] "
                 "[--data] [--currents] [--map-on-white]";
}

// "12.5", "" and other text that toInt rejects all give nullopt.
std::optional<int> WholeNumber(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// Whether the output's name says a type the command writes: render writes
// every picture type, print only PDF.
std::optional<QString> CheckOutputType(const QString& output, Output kind)
{
    // An unknown suffix gives an empty type. For print, an empty type also fails, because it is
    // not Pdf.
    const std::optional<PictureType> type = PictureTypeFor(output);
    if (kind == Output::Picture && !type)
        return "render writes .png, .jpg, .jpeg, .pdf or .svg files, not " + output;
    if (kind == Output::Page && type != PictureType::Pdf)
        return "print writes .pdf files, not " + output;
    return std::nullopt;
}

// Fills the request from the arguments, or gives the one-line reason why not.
std::optional<QString> ParseRequest(const QStringList& args, Output output, RenderRequest& request)
{
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        // Takes the next argument as this option's value and steps past it, or gives nullopt when
        // the option is last. It is called once, only after the option is known to need a value.
        auto value = [&]() -> std::optional<QString> {
            if (i + 1 >= args.size())
                return std::nullopt;
            return args[++i];
        };
        // --side is in this list only for render. For print it, like --solve, --title and
        // --as-printed, reaches the unknown-option branch.
        if (arg == "-o" || arg == "--view" || arg == "--scale" || arg == "--filter" || arg == "--density" ||
            arg == "--smoothing" || (arg == "--side" && output == Output::Picture)) {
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
                // The position is range-checked here and converted by FilterLevelForPosition, so
                // "101" and "-1" are refused.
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
                // The bounds are 1 to kLargestPictureSide inclusive, the same range PrepareModel
                // enforces on the model's own side.
                if (!side || *side < 1 || *side > kLargestPictureSide)
                    return QString("--side must be a whole number from 1 to %1: ").arg(kLargestPictureSide) + *text;
                request.side = side;
            }
        } else if (arg == "--mono") {
            // --mono and --scale set the same field, so whichever comes later wins.
            request.map.scale = MapScale::Mono;
        } else if (arg == "--log") {
            request.map.log = true;
        } else if (arg == "--solve" && output == Output::Picture) {
            request.solve = true;
        } else if (arg == "--model-only") {
            request.modelOnly = true;
        } else if (arg == "--data") {
            request.dataLabels = true;
        } else if (arg == "--currents") {
            request.currents = true;
        } else if (arg == "--title" && output == Output::Picture) {
            request.title = true;
        } else if (arg == "--as-printed" && output == Output::Picture) {
            request.asPrinted = true;
        } else if (arg == "--map-on-white" && output == Output::Page) {
            request.mapOnWhite = true;
        } else if (arg.startsWith('-') && arg.size() > 1) {
            return "unknown option: " + arg;
        } else if (request.model.isEmpty()) {
            request.model = arg;
        } else {
            return "more than one model given: " + arg;
        }
    }
    // The checks run in this order: model, then output, then conflicting flags, then the output's
    // type, so the first problem found is the one reported.
    if (request.model.isEmpty())
        return QString(Usage(output));
    if (request.output.isEmpty())
        return QString(output == Output::Picture ? "render needs -o OUT.png (or .jpg, .pdf, .svg)"
                                                 : "print needs -o OUT.pdf");
    if (request.solve && request.modelOnly)
        return QString("--solve and --model-only exclude each other");
    return CheckOutputType(request.output, output);
}

// Only the smoothing comes from the request; every other setting is AnalysisSettings' default.
void Solve(ModelState& state, SmoothingLevel smoothing)
{
    SetUpModel(state);
    AnalysisSettings settings;
    settings.smoothing = smoothing;
    SilentProgress progress;
    SolveModel(state, settings, progress);
}

// The model ready to draw as asked, or the reason it is not. A model
// without a field is solved first, as a picture or a page is for the field,
// unless only the model is asked for.
std::optional<QString> PrepareModel(const RenderRequest& request, ModelState& state, QTextStream& err)
{
    std::string error;
    if (!LoadModel(request.model, state, error, err))
        return QString::fromStdString(error);
    // g refers into state, so once MoveToDrawingSide has run it shows the new side.
    const MeshGeometry& g = state.geometry;
    if (request.side)
        MoveToDrawingSide(state, *request.side);
    // Checked after --side is applied, so a model saved at an out-of-range side can still be drawn
    // by giving --side.
    if (g.S < 1 || g.S > kLargestPictureSide)
        return QString("the model's drawing side %1 is out of range; give --side").arg(g.S);
    AnalysisGrids& grids = state.grids;
    // A shown field needs at least W*W solution values; for example, W = 100 needs 10000.
    if (FieldShown(state) && grids.solution.size() < static_cast<std::size_t>(g.W) * g.W)
        return QString("the model's solution does not fit its mesh");

    // --solve solves even when a field is shown. Otherwise a model without a field is solved
    // unless --model-only is given; a stored field is then kept here and dropped in PictureOf.
    if (request.solve || (!request.modelOnly && !FieldShown(state)))
        Solve(state, request.smoothing);
    return std::nullopt;
}

PictureRequest PictureRequestOf(const RenderRequest& request)
{
    PictureRequest picture;
    // The map is on for Map and Both, and lines over it only for Both. mapOnWhite stays false for
    // render, since only print sets it.
    picture.view.map = request.view != View::Lines;
    picture.view.options = request.map;
    picture.view.plusLines = request.view == View::Both;
    picture.view.mapOnWhite = request.mapOnWhite;
    picture.view.currents = request.currents;
    picture.smoothing = request.smoothing;
    picture.lineDensity = request.density;
    picture.dataLabels = request.dataLabels;
    return picture;
}

// The field worked out as the request shows it, and the picture of it. A
// picture without a field says so, since a picture of a field was asked for.
// The labels carry the sources' currents as the window's do; `currents`
// keeps them for the picture.
FieldPicture PictureOf(const RenderRequest& request, ModelState& state, std::vector<SourceCurrent>& currents,
                       QTextStream& err)
{
    FieldPicture picture = PictureFor(state, PictureRequestOf(request));
    // The field is dropped after the picture is built, so the note below reports --model-only.
    if (request.modelOnly)
        picture.field = nullptr;
    if (!picture.field)
        err << "korvane_batch: note: " << request.output << " shows no field, only the model"
            << (request.modelOnly ? " (--model-only)" : "") << Qt::endl;
    // Currents are measured with the default PhysicalScale, and only when data labels are asked
    // for. The vector belongs to the caller, so the pointer stored in the picture stays valid
    // while it is drawn or written.
    if (picture.field && request.dataLabels) {
        currents = ModelMeasurements(state, PhysicalScale{}).Sources();
        picture.currents = &currents;
    }
    return picture;
}

} // namespace

// The unnamed out is unused: the written file is the only result, and problems go to err.
int RunRender(const QStringList& args, QTextStream&, QTextStream& err)
{
    RenderRequest request;
    if (const auto problem = ParseRequest(args, Output::Picture, request))
        return Refuse(err, *problem);
    ModelState state;
    if (const auto problem = PrepareModel(request, state, err))
        return Refuse(err, *problem);

    const MeshGeometry& g = state.geometry;
    std::vector<SourceCurrent> currents;
    const FieldPicture picture = PictureOf(request, state, currents, err);
    DrawingSurface surface;
    // The surface is made for the geometry and drawn on before export; ExportPicture gets both its
    // image and the picture.
    CreateDrawingSurface(surface, g);
    DrawFieldView(ScreenTarget(surface, g), picture);

    PictureExtras extras;
    extras.title = state.document.title;
    extras.titleOnPicture = request.title;
    extras.pixelsAsPrinted = request.asPrinted;
    QString error;
    if (!ExportPicture(request.output, surface.area.Image(), g, picture, extras, error))
        return Refuse(err, "cannot write " + request.output + ": " + error);
    return 0;
}

// The page Print would give, so that handouts can be made from a folder of
// models.
int RunPrint(const QStringList& args, QTextStream&, QTextStream& err)
{
    RenderRequest request;
    if (const auto problem = ParseRequest(args, Output::Page, request))
        return Refuse(err, *problem);
    ModelState state;
    if (const auto problem = PrepareModel(request, state, err))
        return Refuse(err, *problem);
    QString error;
    std::vector<SourceCurrent> currents;
    // currents lives in this function, so the pointer PictureOf stores stays valid through
    // PrintDrawingToPdf. The model's title is always passed as the page's title line.
    if (!PrintDrawingToPdf(request.output, state.geometry, PictureOf(request, state, currents, err),
                           TitleLine(state.document.title), error))
        return Refuse(err, "cannot write " + request.output + ": " + error);
    return 0;
}

} // namespace korvane::batch
