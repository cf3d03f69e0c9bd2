/*
 * Runs the setup and solve commands of korvane_batch. Both open a model through LoadModel and call
 * SetUpModel before anything else. setup then writes the diagonal, east, south and source grids as
 * raw float32 files, plus a meta.json holding N, W and the drawing side, into a folder. solve
 * reads its options into AnalysisSettings, times SolveModel, checks every solution value for
 * finiteness, saves the model with WriteModel and prints a one-line JSON summary. Every failure
 * goes through Refuse, so it ends with the bad-input status and one line on stderr.
 */
#include "BatchCommand.h"
#include "Commands.h"

#include "analysis/AnalysisSettings.h"
#include "analysis/Solvers.h"
#include "documents/BinaryRecords.h"
#include "documents/ModelDocument.h"
#include "documents/WholeFiles.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>

#include <chrono>
#include <cmath>
#include <optional>

namespace korvane::batch {

namespace {

// W × W values as raw little-endian float32, without the grid's spare tail.
QByteArray GridBytes(const Grid& grid, int W)
{
    // Four bytes per value are reserved up front, so the string never regrows; for example, W =
    // 100 gives 40000 bytes.
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(W) * W * 4);
    // Only indices 0 to W*W−1 are read, so anything the grid holds past them is left out.
    for (int i = 0; i < W * W; ++i)
        PutFloat(bytes, grid[i]);
    return QByteArray::fromStdString(bytes);
}

// Compares case-sensitively, so "CG" or any other word gives nullopt and the caller refuses it.
std::optional<SolverMethod> MethodNamed(const QString& name)
{
    if (name == "cg")
        return SolverMethod::ConjugateGradientNormal;
    if (name == "cg-high")
        return SolverMethod::ConjugateGradientHigh;
    if (name == "gauss")
        return SolverMethod::Gaussian;
    return std::nullopt;
}

} // namespace

int RunSetup(const QStringList& args, QTextStream& out, QTextStream& err)
{
    // The flag is accepted only as the second of exactly three arguments.
    if (args.size() != 3 || args[1] != "--dump")
        return Refuse(err, "usage: setup MODEL --dump DIR");
    const QString dir = args[2];
    ModelState state;
    std::string error;
    if (!LoadModel(args[0], state, error, err))
        return Refuse(err, QString::fromStdString(error));
    SetUpModel(state);

    // The model is loaded and set up before the folder is made, so a model that cannot be read
    // leaves no new folder behind.
    if (!QDir().mkpath(dir))
        return Refuse(err, "cannot create folder " + dir);
    const QDir target(dir);
    // W, not N, is the row length that sizes every grid file and is recorded in meta.json.
    const int W = state.grids.W;
    const QJsonObject meta{{"N", state.geometry.N}, {"W", W}, {"drawingSide", state.geometry.S}};
    // Each file is replaced whole or not at all; the first that cannot be
    // stops the dump, and says why.
    QString reason;
    for (const auto& [name, bytes] :
         {std::pair<const char*, QByteArray>{"D.f32", GridBytes(state.grids.diagonal, W)},
          {"E.f32", GridBytes(state.grids.east, W)},
          {"S.f32", GridBytes(state.grids.south, W)},
          {"src.f32", GridBytes(state.grids.source, W)},
          {"meta.json", QJsonDocument(meta).toJson(QJsonDocument::Compact) + "\n"}})
        if (!ReplaceFileWhole(target.filePath(name), bytes, reason))
            return Refuse(err, "cannot write " + target.filePath(name) + ": " + reason);
    out.flush();
    return 0;
}

int RunSolve(const QStringList& args, QTextStream& out, QTextStream& err)
{
    const QString usage = "usage: solve MODEL [--method cg|cg-high|gauss] [--error PERCENT] -o OUT.KVF";
    QString model;
    QString output;
    AnalysisSettings settings;
    // This name is what the JSON and the memory message report. It stays "cg" when no --method is
    // given, and settings.method then keeps whatever AnalysisSettings starts with.
    QString methodName = "cg";
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        // An option given last, with no value after it, falls through to the usage refusal because
        // it starts with a dash; for example, "solve m.kvf -o".
        const bool hasValue = i + 1 < args.size();
        if (arg == "--method" && hasValue) {
            methodName = args[++i];
            const std::optional<SolverMethod> method = MethodNamed(methodName);
            if (!method)
                return Refuse(err, "unknown method: " + methodName + " (cg, cg-high or gauss)");
            settings.method = *method;
        } else if (arg == "--error" && hasValue) {
            if (!SetErrorLevel(settings, args[++i].toStdString()))
                return Refuse(err, "error level must be a percentage above 0 and at most 10: " + args[i]);
        } else if (arg == "-o" && hasValue) {
            output = args[++i];
        } else if (!arg.startsWith('-') && model.isEmpty()) {
            model = arg;
        } else {
            return Refuse(err, usage);
        }
    }
    if (model.isEmpty() || output.isEmpty())
        return Refuse(err, usage);

    ModelState state;
    std::string error;
    if (!LoadModel(model, state, error, err))
        return Refuse(err, QString::fromStdString(error));
    SetUpModel(state);

    SilentProgress quiet;
    // The timing covers SolveModel alone, not loading, set-up or writing.
    const auto start = std::chrono::steady_clock::now();
    const SolveOutcome outcome = SolveModel(state, settings, quiet);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    // Running out of memory is reported on its own, naming the method and N, before the solution
    // is looked at.
    if (outcome.end == SolveEnd::OutOfMemory)
        return Refuse(err, "not enough memory for the " + methodName + " method at N = " +
                               QString::number(state.geometry.N) + "; choose a smaller mesh or another method");
    const int n = state.grids.W * state.grids.W;
    // A breakdown counts as not finite at once and skips the scan. Otherwise all W*W values must
    // be finite, and one NaN stops the loop where it is found.
    bool finite = outcome.end != SolveEnd::Breakdown;
    for (int i = 0; finite && i < n; ++i)
        finite = std::isfinite(state.grids.solution[i]);
    if (!finite)
        return Refuse(err, "the model holds values the solver cannot work with");

    const ModelWriteResult written = WriteModel(output.toStdString(), state);
    // A rejected name and a failed write are told apart, so each gets its own message.
    if (!written.nameAccepted)
        return Refuse(err, "output must be a model file name ending in .KVF: " + output);
    if (!written.written)
        return Refuse(err, QString::fromStdString(written.error));

    // The end is reported by name through SolveEndName, and the time is in seconds as a double.
    const QJsonObject result{{"method", methodName},
                             {"iterations", outcome.iterations},
                             {"end", QString::fromUtf8(SolveEndName(outcome.end))},
                             {"seconds", seconds}};
    out << QJsonDocument(result).toJson(QJsonDocument::Compact) << "\n";
    out.flush();
    return 0;
}

} // namespace korvane::batch
