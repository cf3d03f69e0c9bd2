// The Python module `korvane`: the engine the window and korvane_batch use,
// called from Python. Every rule lives in the engine (documents/, editing/);
// this file only turns Python values into engine calls and results back into
// Python values, and engine messages into exceptions.
// Python's headers before Qt's, whose `slots` keyword is a member's name in
// them.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include "documents/ExampleFolder.h"
#include "documents/ModelDocument.h"
#include "documents/ModelFileNames.h"
#include "documents/ModelMeasurements.h"
#include "documents/ModelPicture.h"
#include "documents/Printing.h"
#include "editing/DataEntry.h"
#include "editing/ObjectEntry.h"
#include "model/ObjectChecks.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include <dlfcn.h>

#include <chrono>
#include <clocale>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace py = pybind11;

namespace korvane::python {

namespace {

// Defaults for Model's mesh and drawing_side arguments. With them, one cell is 606 / (100 + 1) = 6
// drawing pixels, as the Model docstring works it out.
constexpr int kDefaultMesh = 100;
constexpr int kDefaultSide = 606;

// A file that could not be read or written: korvane.FileError, an OSError.
struct FileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A value the program refuses: ValueError.
[[noreturn]] void Refuse(const std::string& message)
{
    // pybind11 turns py::value_error into Python's ValueError. Being [[noreturn]] lets callers
    // such as DirectionNamed end on a call to it without a return statement.
    throw py::value_error(message);
}

// ----------------------------------------------------------------------------
// Values from Python

// A value as the user would have typed it into a data frame: whole numbers
// as their digits; anything else as Python writes it, for the frame's check
// to refuse.
std::string TypedText(py::handle value, const char* what)
{
    // Order matters. str passes through untouched. bool is tested before the index check because
    // bool is an int subclass, so True gives "True" rather than "1". PyNumber_Index returns a new
    // reference, which reinterpret_steal takes over.
    if (py::isinstance<py::str>(value))
        return value.cast<std::string>();
    // True and False are numbers to Python, words to a data box.
    if (py::isinstance<py::bool_>(value))
        return py::str(value).cast<std::string>();
    // Python's integers and NumPy's.
    if (PyIndex_Check(value.ptr()))
        return py::str(py::reinterpret_steal<py::object>(PyNumber_Index(value.ptr()))).cast<std::string>();
    // Reached by floats and by any object with __float__, such as NumPy's floating types. Anything
    // else falls to the TypeError below.
    if (py::isinstance<py::float_>(value) || py::hasattr(value, "__float__")) {
        const double v = PyFloat_AsDouble(value.ptr());
        // -1.0 is also an ordinary result of PyFloat_AsDouble, so only a pending Python error
        // means the conversion failed.
        if (v == -1.0 && PyErr_Occurred())
            throw py::error_already_set();
        // Whole finite values print as their digits: 20.0 gives "20", and 1e20 gives
        // "100000000000000000000". The 400-byte buffer holds the roughly 309 digits of the largest
        // double. A non-whole value such as 2.5 gives Python's repr "2.5", and infinity gives
        // "inf"; both are left for the data check to refuse.
        if (std::isfinite(v) && v == std::trunc(v)) {
            char text[400];
            std::snprintf(text, sizeof text, "%.0f", v);
            return text;
        }
        return py::repr(py::float_(v)).cast<std::string>();
    }
    // The message names what was expected and the Python type received. Only for permeability does
    // it also offer the string "A".
    throw py::type_error(std::string(what) + " must be a number" +
                         (std::string(what) == "permeability" ? " or \"A\"" : "") + ", not " +
                         py::str(py::type::of(value).attr("__name__")).cast<std::string>());
}

// A real number, for positions and sizes.
double RealNumber(py::handle value, const char* what)
{
    // Accepts Python or NumPy integers and anything with __float__, and refuses str explicitly.
    // PyFloat_AsDouble then converts through __float__, or __index__ for integers.
    if (py::isinstance<py::str>(value) || !(PyIndex_Check(value.ptr()) || py::hasattr(value, "__float__")))
        throw py::type_error(std::string(what) + " must be a number, not " +
                             py::str(py::type::of(value).attr("__name__")).cast<std::string>());
    const double v = PyFloat_AsDouble(value.ptr());
    if (v == -1.0 && PyErr_Occurred())
        throw py::error_already_set();
    return v;
}

// A side in pixels, as the drawing and the pictures take it.
int SideFrom(py::handle value, const char* what)
{
    // bool is refused even though Python counts it as an int. Floats are refused because they lack
    // __index__, so 606.0 is a TypeError and not a side.
    if (py::isinstance<py::bool_>(value) || !PyIndex_Check(value.ptr()))
        throw py::type_error(std::string(what) + " must be a whole number, not " +
                             py::str(py::type::of(value).attr("__name__")).cast<std::string>());
    // PyNumber_Index returns null with a Python error set when __index__ fails, and that error is
    // raised as it stands.
    const auto number = py::reinterpret_steal<py::object>(PyNumber_Index(value.ptr()));
    if (!number)
        throw py::error_already_set();
    // Integers beyond long long set overflow instead of failing. They are then refused with the
    // same range message as 0 or a negative side.
    int overflow = 0;
    const long long side = PyLong_AsLongLongAndOverflow(number.ptr(), &overflow);
    if (overflow != 0 || side < 1 || side > kLargestPictureSide)
        Refuse(std::string(what) + " must be a whole number from 1 to " + std::to_string(kLargestPictureSide) +
               ": " + py::str(number).cast<std::string>());
    return static_cast<int>(side);
}

// A two-character str is a sequence of length 2, hence the explicit str test. Each coordinate goes
// through RealNumber and is narrowed to float, the type of PointF.
PointF ToPoint(py::handle value, const char* what)
{
    if (!py::isinstance<py::sequence>(value) || py::isinstance<py::str>(value) || py::len(value) != 2)
        throw py::type_error(std::string(what) + " must be an (x, y) pair of drawing pixels");
    const auto xy = value.cast<py::sequence>();
    return {static_cast<float>(RealNumber(xy[0], what)), static_cast<float>(RealNumber(xy[1], what))};
}

// A file name as Python's own file functions take it: a str or a
// pathlib.Path (bytes as the file system spells them). The engine's file
// names are UTF-8, and C strings end at a zero.
std::string PathText(py::handle path)
{
    // os.fsdecode accepts str, bytes and path-like objects. Bytes that do not decode become lone
    // surrogates, which the UTF-8 encoding below refuses.
    const py::str name = py::module_::import("os").attr("fsdecode")(path);
    const auto utf8 = py::reinterpret_steal<py::object>(PyUnicode_AsUTF8String(name.ptr()));
    if (!utf8) {
        // The UnicodeEncodeError from the failed encoding is cleared so that the FileError alone
        // reaches Python.
        PyErr_Clear();
        throw FileError("the file name is not UTF-8, which the program's file names are: " +
                        py::repr(name).cast<std::string>());
    }
    std::string text = utf8.cast<std::string>();
    // The message matches the ValueError Python's own open() raises for the same name.
    if (text.find('\0') != std::string::npos)
        Refuse("embedded null character in path");
    return text;
}

// A positive, finite number of the physical scale.
double ScaleNumber(py::handle value)
{
    // Written as !(finite && > 0) so that NaN, for which every comparison is false, is refused
    // along with zero, negatives and infinities. The message covers all three scale values
    // whichever one failed.
    const double v = RealNumber(value, "a physical scale");
    if (!(std::isfinite(v) && v > 0))
        Refuse("Type numbers above 0: the mesh's width and the depth in millimetres, and the current of one unit "
               "of strength in amperes.");
    return v;
}

PhysicalScale ScaleOf(py::handle meshWidthMm, py::handle depthMm, py::handle amperesPerUnit)
{
    PhysicalScale scale;
    scale.meshWidthMm = ScaleNumber(meshWidthMm);
    scale.depthMm = ScaleNumber(depthMm);
    // None leaves amperesPerUnit at PhysicalScale's own default, which the solve docstring gives
    // as the program's 1 A.
    if (!amperesPerUnit.is_none())
        scale.amperesPerUnit = ScaleNumber(amperesPerUnit);
    return scale;
}

void CheckMesh(int N)
{
    // The accepted sizes are listed from kMeshSizes. The first has no separator, the last is
    // preceded by " or ", and the others by ", ". Sizes a, b, c read "a, b or c".
    if (!MeshSizeForN(N)) {
        std::string sizes;
        for (std::size_t i = 0; i < kMeshSizes.size(); ++i)
            sizes += (i == 0 ? "" : i + 1 == kMeshSizes.size() ? " or " : ", ") + std::to_string(kMeshSizes[i].N);
        Refuse("the mesh must be " + sizes + " cells across: " + std::to_string(N));
    }
}

// The external field's directions by the names of the box's lists.
struct Direction {
    // The exact string Python users pass, compared with ==.
    const char* name;
    // Which of ExternalField's two indices this direction sets: verticalIndex when true,
    // horizontalIndex otherwise.
    bool vertical;
    // The value stored in that index. ExternalFieldOf reads a direction back only when the index
    // equals this row.
    int row; // the list's item: 1 or 2 (0 is None)
};
// Two entries per axis, rows 1 and 2. Each axis index therefore matches at most one name, and a
// field has at most two directions.
constexpr Direction kDirections[] = {
    {"top to bottom", true, 1},
    {"bottom to top", true, 2},
    {"left to right", false, 1},
    {"right to left", false, 2},
};

const Direction& DirectionNamed(py::handle value)
{
    // A non-string falls through to the same refusal as an unknown name. Refuse never returns, so
    // the function needs no final return.
    if (py::isinstance<py::str>(value)) {
        const std::string name = value.cast<std::string>();
        for (const Direction& d : kDirections)
            if (name == d.name)
                return d;
    }
    Refuse("an external field runs \"top to bottom\", \"bottom to top\", \"left to right\" or \"right to left\": " +
           py::repr(value).cast<std::string>());
}

// The main thread of the interpreter, the only one that sees Ctrl+C.
bool OnMainThread()
{
    const py::module_ threading = py::module_::import("threading");
    // Compares the identity of the two Thread objects, which needs the interpreter lock. It is
    // therefore asked before Solve releases the lock.
    return threading.attr("current_thread")().is(threading.attr("main_thread")());
}

// Lets Ctrl+C (a notebook's interrupt) stop a solve between two iterations.
// Signals reach the main thread only; it looks for one a few times a second,
// so that the interpreter lock is rarely taken from other threads' work.
class InterruptibleProgress final : public ProgressMonitor {
public:
    // Fixed at construction, while the interpreter lock is still held, because StopRequested is
    // later called by the solver with the lock released.
    explicit InterruptibleProgress(bool mainThread) : mainThread_(mainThread) {}
    void ReportPosition(int) override {}
    bool StopRequested() override
    {
        // Off the main thread it always answers false. Once an interrupt is seen, the answer stays
        // true without asking Python again.
        if (!mainThread_ || interrupted_)
            return interrupted_;
        const auto now = std::chrono::steady_clock::now();
        // Throttle: at most one look every 100 ms, so most calls return without taking the
        // interpreter lock.
        if (now - lastLook_ < std::chrono::milliseconds(100))
            return false;
        lastLook_ = now;
        // The lock is taken only for the signal check and released again when this scope ends.
        py::gil_scoped_acquire gil;
        // PyErr_CheckSignals runs pending Python signal handlers. A nonzero result means a handler
        // raised, and with the default SIGINT handler the KeyboardInterrupt stays set as the
        // current error, which Solve raises afterwards.
        interrupted_ = PyErr_CheckSignals() != 0;
        return interrupted_;
    }
    bool Interrupted() const { return interrupted_; }

private:
    bool mainThread_;
    bool interrupted_ = false;
    // Starts at construction, so the first real look comes at least 100 ms into the solve.
    std::chrono::steady_clock::time_point lastLook_ = std::chrono::steady_clock::now();
};

// ----------------------------------------------------------------------------
// Pictures

// Pictures need fonts, and fonts a GUI application. One is made when the
// first picture is drawn, on the offscreen platform unless the user chose
// one, and put away when the interpreter ends. Qt would set the process's C
// locale from the environment; the interpreter's is kept.
void EnsureGuiApplication()
{
    // An existing GUI application, such as one from a program hosting the interpreter, is reused.
    // A plain QCoreApplication cannot draw fonts, so it is refused.
    if (QCoreApplication* app = QCoreApplication::instance()) {
        if (!qobject_cast<QGuiApplication*>(app))
            throw std::runtime_error("this process runs a Qt application without a GUI, and pictures need one");
        return;
    }
    // Static, because Qt requires argc and argv to stay valid for the application's whole life.
    static char name[] = "korvane";
    static char platformOption[] = "-platform";
    static char offscreen[] = "offscreen";
    static char* argv[] = {name, platformOption, offscreen, nullptr};
    // 3 passes "-platform offscreen". When QT_QPA_PLATFORM is set, only the name is passed, so Qt
    // takes the platform from that variable.
    static int argc = qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ? 3 : 1;
    // Copied into a std::string because setlocale's returned text may be overwritten by the next
    // setlocale call.
    const std::string locale = std::setlocale(LC_ALL, nullptr);
    auto* app = new QGuiApplication(argc, argv);
    std::setlocale(LC_ALL, locale.c_str());
    // The application lives until interpreter exit, when an atexit callback deletes it through the
    // captured pointer.
    py::module_::import("atexit").attr("register")(py::cpp_function([app] { delete app; }));
}

PictureRequest PictureRequestOf(const std::string& view, const std::string& scale, bool log)
{
    PictureRequest request;
    // "both" sets map and plusLines. An unknown view is refused before the scale is looked at.
    if (view == "lines")
        request.view.map = false;
    else if (view == "map")
        request.view.map = true;
    else if (view == "both")
        request.view.map = request.view.plusLines = true;
    else
        Refuse("view must be lines, map or both: " + view);
    if (scale == "color")
        request.view.options.scale = MapScale::Colour;
    else if (scale == "mono")
        request.view.options.scale = MapScale::Mono;
    else if (scale == "viridis")
        request.view.options.scale = MapScale::Viridis;
    else
        Refuse("scale must be color, mono or viridis: " + scale);
    // log only changes the map's spacing, as the render docstring says.
    request.view.options.log = log;
    return request;
}

// ----------------------------------------------------------------------------
// The examples folder, found from where the module lies: beside the
// programs of a build tree, or in the shared data of an installation.

QString ModuleFolder()
{
    Dl_info info{};
    // dladdr on the address of this very function names the shared object the module was loaded
    // from. Failure gives an empty folder.
    if (dladdr(reinterpret_cast<void*>(&ModuleFolder), &info) == 0 || !info.dli_fname)
        return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
}

QString ExamplesFolder()
{
    const QString here = ModuleFolder();
    // The build-tree path is tried first, then the installed one. The first that is an existing
    // directory wins.
    for (const char* relative : {KORVANE_EXAMPLES_FROM_BUILT_MODULE, KORVANE_EXAMPLES_FROM_INSTALLED_MODULE}) {
        const QString folder = QDir::cleanPath(here + QLatin1Char('/') + QString::fromUtf8(relative));
        if (QFileInfo(folder).isDir())
            return folder;
    }
    // With neither present, the installed location is returned anyway. Write's guard and
    // examples() then look at a folder that does not exist.
    return QDir::cleanPath(here + QLatin1Char('/') + QString::fromUtf8(KORVANE_EXAMPLES_FROM_INSTALLED_MODULE));
}

// ----------------------------------------------------------------------------
// The model and its solved field

struct Model {
    // The Python Model. Every method edits this state directly, with no copy.
    ModelState state;
};

// A solved field with the model it belongs to, as they stood when it was
// solved: later changes of the model leave it as it is.
struct Field {
    // Shared and const, so the NumPy arrays from GridView and later edits of the Model both leave
    // it as solved.
    std::shared_ptr<const ModelState> model;
    // Fixed when the Field is made, by solve() or field(), and used by measure and tesla_per_unit.
    PhysicalScale scale;
    std::optional<SolveOutcome> outcome; // none for a field read from a file
    // The method name as passed to solve(). It stays empty for a Field made by Model.field().
    std::string method;
    // Built in the constructor body, after model and scale are initialised, from the model this
    // Field holds.
    std::unique_ptr<ModelMeasurements> measure;

    Field(std::shared_ptr<const ModelState> solved, const PhysicalScale& s) : model(std::move(solved)), scale(s)
    {
        measure = std::make_unique<ModelMeasurements>(*model, scale);
    }
};

// Kinds follow kTableOrder, and number counts records within one kind from 1, so names agree with
// FormatObjectName. The record index passed to the callback is unused. Values are widened from
// float to double.
py::list Objects(const ModelState& state)
{
    py::list objects;
    for (ObjectKind kind : kTableOrder) {
        int number = 0;
        ForEachRecord(state.tables, kind, [&](int, std::span<const float> record) {
            py::list entry;
            entry.append(FormatObjectName(kind, ++number));
            for (float v : record)
                entry.append(static_cast<double>(v));
            objects.append(py::tuple(entry));
        });
    }
    return objects;
}

// verticalIndex 2 and horizontalIndex 1 give (("bottom to top", "left to right"), strength). The
// vertical name comes first because kDirections lists vertical rows first. Both indices at 0 give
// None.
py::object ExternalFieldOf(const ModelState& state)
{
    const ExternalField& e = state.externalField;
    std::vector<std::string> directions;
    for (const Direction& d : kDirections)
        if ((d.vertical ? e.verticalIndex : e.horizontalIndex) == d.row)
            directions.push_back(d.name);
    if (directions.empty())
        return py::none();
    const py::object direction = directions.size() == 1 ? py::object(py::str(directions[0]))
                                                        : py::object(py::make_tuple(directions[0], directions[1]));
    return py::make_tuple(direction, static_cast<double>(e.strength));
}

void SetExternalField(ModelState& state, py::handle value)
{
    // None clears both directions and the strength to ExternalField's defaults.
    if (value.is_none()) {
        state.externalField = ExternalField{};
        return;
    }
    if (!py::isinstance<py::tuple>(value) || py::len(value) != 2)
        Refuse("an external field is (direction, strength), ((vertical, horizontal), strength) or None");
    const auto pair = value.cast<py::tuple>();
    int vertical = 0, horizontal = 0;
    const py::handle direction = pair[0];
    // Fills one axis per name. Two names on the same axis, such as ("top to bottom", "bottom to
    // top"), are refused.
    auto take = [&](py::handle name) {
        const Direction& d = DirectionNamed(name);
        int& row = d.vertical ? vertical : horizontal;
        if (row != 0)
            Refuse("both directions at once are one vertical and one horizontal");
        row = d.row;
    };
    if (py::isinstance<py::tuple>(direction)) {
        if (py::len(direction) != 2)
            Refuse("both directions at once are a pair: (\"top to bottom\", \"left to right\")");
        for (py::handle name : direction)
            take(name);
    } else {
        take(direction);
    }
    // The strength is checked as the Ext Field box would check typed text, from 0 to 999. A
    // failure in ReadExternalField is reported as out of range.
    const std::string text = TypedText(pair[1], "strength");
    const EntryValue entry = ReadEntryValue(text, false, 0.0f, 999.0f);
    if (entry.end != EntryEnd::Accepted)
        Refuse("strength: " + EntryRefusal(text, entry.end, 0.0f, 999.0f, false));
    ExternalField field;
    if (ReadExternalField(text, vertical, horizontal, field) != FieldEntry::Accepted)
        Refuse("strength: " + EntryRefusal(text, EntryEnd::OutOfRange, 0.0f, 999.0f, false));
    // State changes only here, after every check, so a refused value leaves the model's external
    // field as it was.
    state.externalField = field;
}

ObjectEntry EntryOf(ObjectKind kind)
{
    // Only kind is set. Each add_ lambda fills the fields its kind uses and leaves the rest at
    // their defaults.
    ObjectEntry entry;
    entry.kind = kind;
    return entry;
}

std::string Add(Model& m, const ObjectEntry& entry)
{
    // AddObject reports a refusal as a non-empty error string. Otherwise its number within the
    // kind gives the returned name, for example "Wire:2".
    const ObjectAdded added = AddObject(m.state, entry);
    if (!added.error.empty())
        Refuse(added.error);
    return FormatObjectName(entry.kind, added.number);
}

Quad Corners(py::handle corners)
{
    // A non-sequence or a count other than four is a TypeError. The corners are stored in the
    // order given, which fixes which edge is the North pole.
    if (!py::isinstance<py::sequence>(corners) || py::len(corners) != 4)
        throw py::type_error("corners must be four (x, y) points of the drawing, the first edge the North pole");
    Quad quad;
    std::size_t i = 0;
    for (py::handle corner : corners)
        quad[i++] = ToPoint(corner, "a corner");
    return quad;
}

// A strength whose sign gives the direction: its size as typed, and whether
// it runs the other way.
void SignedStrength(py::handle value, ObjectEntry& entry)
{
    // Only one leading minus is taken. -2.0 becomes "-2", then reversed with "2". "--5" becomes
    // reversed with "-5", which the data check then refuses.
    std::string text = TypedText(value, "strength");
    if (!text.empty() && text[0] == '-') {
        entry.reversed = true;
        text.erase(0, 1);
    }
    entry.strength = text;
}

std::string Permeability(py::handle value, ObjectKind kind)
{
    std::string text = TypedText(value, "permeability");
    // A file keeps an air gap as permeability 0, which the box takes as A.
    if (Traits(kind).airGapAllowed && text == "0")
        text = "A";
    return text;
}

std::unique_ptr<Field> Solve(Model& m, const std::string& methodName, py::handle meshWidthMm, py::handle depthMm,
                             py::handle amperesPerUnit)
{
    AnalysisSettings settings;
    // The three names map to the Analyse menu's methods. An unknown name is refused before the
    // scale is checked or anything is solved.
    if (methodName == "normal")
        settings.method = SolverMethod::ConjugateGradientNormal;
    else if (methodName == "high")
        settings.method = SolverMethod::ConjugateGradientHigh;
    else if (methodName == "gauss")
        settings.method = SolverMethod::Gaussian;
    else
        Refuse("method must be normal, high or gauss: " + methodName);
    // Checked before any work, so a bad scale raises without solving.
    const PhysicalScale scale = ScaleOf(meshWidthMm, depthMm, amperesPerUnit);

    // The solve works on a copy, so that other threads may go on with the
    // model (and anything else) while it runs without the interpreter lock.
    auto work = std::make_shared<ModelState>(m.state);
    // OnMainThread needs the interpreter lock, so it is asked here, before the lock is released.
    InterruptibleProgress progress(OnMainThread());
    SolveOutcome outcome;
    std::unique_ptr<Field> field;
    {
        // Only the copy and the progress monitor are touched in this scope. No Python object is
        // touched, because the lock is released.
        py::gil_scoped_release unlocked;
        SetUpModel(*work);
        outcome = SolveModel(*work, settings, progress);
        // A Field is made only when the solve left a field to show and was not interrupted.
        if (FieldShown(*work) && !progress.Interrupted())
            field = std::make_unique<Field>(work, scale);
    }
    // Raised after the scope ends, once the lock is back. The KeyboardInterrupt left by
    // PyErr_CheckSignals is what Python sees.
    if (progress.Interrupted())
        throw py::error_already_set();
    if (!field)
        throw std::runtime_error(SolveFailure(outcome.end));
    field->outcome = outcome;
    field->method = methodName;
    // As after Run, the model shows the field (and a save keeps it) until
    // the next run; unless its mesh changed meanwhile.
    if (m.state.geometry.N == work->geometry.N) {
        m.state.grids = work->grids;
        m.state.field = work->field;
        m.state.selection.selected = false;
    }
    return field;
}

// A W × W grid of the field, without a copy: the array keeps the field alive
// and cannot be written.
py::array GridView(py::object self, const Grid& grid)
{
    // Strides are in bytes and row-major: W = 120 gives (480, 4). Passing self as the array's base
    // keeps the Python Field, and so its shared model, alive while the array exists.
    const Field& field = self.cast<const Field&>();
    const py::ssize_t W = field.model->geometry.W;
    py::array_t<float> view({W, W}, {W * static_cast<py::ssize_t>(sizeof(float)), static_cast<py::ssize_t>(sizeof(float))},
                            grid.data(), self);
    view.attr("setflags")(py::arg("write") = false);
    return view;
}

// The field's model brought to a drawing of side `width` (its own when
// none), and the application pictures need.
ModelState PictureModel(const Field& field, py::handle width)
{
    // A copy, so resizing for the picture never alters the const model the Field shares with its
    // arrays.
    ModelState state = *field.model;
    const int side = state.geometry.S;
    // The stored side is checked only when no width is given. A given width goes through SideFrom
    // instead.
    if (width.is_none() && (side < 1 || side > kLargestPictureSide))
        Refuse("the model's drawing side " + std::to_string(side) + " is out of range; give width");
    MoveToDrawingSide(state, width.is_none() ? side : SideFrom(width, "width"));
    // The GUI application is made after every argument has been checked, so a refused call never
    // starts one.
    EnsureGuiApplication();
    return state;
}

py::array_t<std::uint8_t> Render(const Field& field, const std::string& view, const std::string& scale, bool log,
                                 py::handle width)
{
    // The request is parsed first, so a bad view or scale raises before anything is drawn.
    const PictureRequest request = PictureRequestOf(view, scale, log);
    ModelState state = PictureModel(field, width);
    const QImage rgb = DrawModelPicture(state, request).convertToFormat(QImage::Format_RGB888);
    const py::ssize_t h = rgb.height(), w = rgb.width();
    py::array_t<std::uint8_t> pixels({h, w, py::ssize_t{3}});
    auto out = pixels.mutable_unchecked<3>();
    for (py::ssize_t y = 0; y < h; ++y)
        std::memcpy(out.mutable_data(y, 0, 0), rgb.constScanLine(static_cast<int>(y)), static_cast<std::size_t>(w) * 3);
    return pixels;
}

void SavePicture(const Field& field, py::handle pathName, const std::string& view, const std::string& scale,
                 bool log, py::handle width)
{
    // The path is converted first, so a bad name raises FileError before any drawing.
    const std::string path = PathText(pathName);
    const PictureRequest request = PictureRequestOf(view, scale, log);
    ModelState state = PictureModel(field, width);
    // Both the screen image and the PictureFor description go to ExportPicture, which picks the
    // file type by the name's ending, as the docstring describes.
    const QImage screen = DrawModelPicture(state, request);
    const FieldPicture picture = PictureFor(state, request);
    // The file carries the model's title, as an export from the window does.
    PictureExtras extras;
    extras.title = state.document.title;
    QString error;
    if (!ExportPicture(QString::fromStdString(path), screen, state.geometry, picture, extras, error))
        throw FileError("The picture could not be exported: " + error.toStdString());
}

// A number in a message, as korvane_batch writes it.
std::string Number(double v)
{
    // QString::number's default is 'g' with 6 significant digits, so 0.1234567 prints as
    // "0.123457".
    return QString::number(v).toStdString();
}

std::string PointText(PointF p)
{
    return Number(p.x) + "," + Number(p.y);
}

std::unique_ptr<Model> Read(py::handle pathName)
{
    const std::string path = PathText(pathName);
    auto model = std::make_unique<Model>();
    ReadModelResult read;
    {
        py::gil_scoped_release unlocked;
        // Mesh 50 and kSideWhenNoneSaved are only the starting state. OpenModelAtItsSide then
        // replaces it from the file, with the lock released during the read.
        InitialiseModelState(model->state, 50, kSideWhenNoneSaved);
        read = OpenModelAtItsSide(path, model->state, kSideWhenNoneSaved);
    }
    if (!read.ok)
        throw FileError(read.error);
    model->state.document.currentFileName = path;
    // What the user should know about a model that was read, as the window's
    // note after Open.
    if (!read.note.empty() && PyErr_WarnEx(PyExc_UserWarning, read.note.c_str(), 1) != 0)
        throw py::error_already_set();
    return model;
}

void Write(Model& m, py::handle pathName)
{
    const std::string path = PathText(pathName);
    const auto names = ModelFileNamesFor(path);
    // Only names that ModelFileNamesFor takes as the current .KVF layout are written. An older
    // layout is refused like any other name.
    if (!names || names->layout != ModelLayout::Current)
        throw FileError("the file name must end in .KVF: " + path);
    // Files inside the examples folder are refused with kExamplesAreKept, whichever of the two
    // candidate folders ExamplesFolder returned.
    if (LiesInFolder(QString::fromStdString(path), ExamplesFolder()))
        throw FileError(kExamplesAreKept);
    // Captured while the lock is still held. With the lock released, only the captured data is
    // read, so other threads may change the model meanwhile.
    const ModelFileData data = CaptureModel(m.state);
    ModelWriteResult written;
    {
        py::gil_scoped_release unlocked;
        written = WriteModelFile(path, data);
    }
    if (!written.written)
        throw FileError("The model could not be saved: " + written.error);
    // Set only after a successful write, as for Read.
    m.state.document.currentFileName = path;
}

std::string ModelRepr(const Model& m)
{
    int objects = 0;
    // Counts records over all kinds. A titled model with one object reads "<korvane.Model 100 x
    // 100, 1 object: title>".
    for (ObjectKind kind : kTableOrder)
        objects += RecordCount(m.state.tables, kind);
    return "<korvane.Model " + std::to_string(m.state.geometry.N) + " x " + std::to_string(m.state.geometry.N) +
           ", " + std::to_string(objects) + (objects == 1 ? " object" : " objects") +
           (m.state.document.title.empty() ? "" : ": " + m.state.document.title) + ">";
}

} // namespace

} // namespace korvane::python

using namespace korvane;
using namespace korvane::python;

PYBIND11_MODULE(korvane, m)
{
    m.doc() = R"(Korvane's engine from Python: build or open a 2-D magnetostatics model, solve it, and read
the field, forces, flux and energy in SI, or its picture, as NumPy arrays.

The module runs the very code of the Korvane1 window and korvane_batch: the same checks, the
same solver, the same numbers and the same pictures.

Example::

    import korvane
    model = korvane.Model(mesh=200, drawing_side=1206)   # 6 pixels a cell
    model.add_wire((591, 603), 10)                      # 10 A up, out of the screen
    model.add_wire((621, 603), 10)
    field = model.solve(mesh_width_mm=200)               # cells of 1 mm
    fx, fy, torque = field.force("Wire:1")               # N/m: pulled towards Wire:2

Points are drawing pixels, x to the right and y down the screen, as the window and
`korvane_batch info` give them; objects are named as `korvane_batch info` names their kind,
counted from 1 ("Magnet:1", "Wire:2"). Values the window would refuse raise ValueError with
its message; files that cannot be read or written raise korvane.FileError (an OSError).)";
    m.attr("__version__") = KORVANE_VERSION;

    // C++ FileError exceptions surface as korvane.FileError, a subclass of OSError. Its docstring
    // is set on the registered class just after.
    py::register_exception<FileError>(m, "FileError", PyExc_OSError);
    m.attr("FileError").attr("__doc__") =
        "A model file or picture that could not be read or written; the message says why.";

    py::class_<Field>(m, "Field", R"(A solved field and the model it belongs to, as they stood when solved.

Made by Model.solve() (or Model.field() for a field read from a file). Points are drawing pixels;
results are SI, per metre of depth unless they say otherwise, for the physical scale given to
solve().)")
        .def_property_readonly(
            "potential", [](py::object self) { return GridView(self, self.cast<const Field&>().model->field->solution); },
            R"(The solution grid, the vector potential A of every node: a read-only W x W numpy.float32 array
(row by row, top row first) that shares the engine's memory. W is the computational grid, the
visible mesh plus a margin on every side (60 for a mesh of 50, 120 for 100, 358 for 300).
One unit is field.tesla_per_unit * (one cell) tesla-metres.)")
        .def_property_readonly(
            "flux_density",
            [](py::object self) { return GridView(self, self.cast<const Field&>().model->field->fieldStrength); },
            R"(|B| of every node as the meter reads it (centred differences of the smoothed solution): a
read-only W x W numpy.float32 array. Multiply by field.tesla_per_unit for tesla.)")
        .def_property_readonly(
            "tesla_per_unit", [](const Field& f) { return f.scale.TeslaPerUnit(f.model->geometry.N); },
            "Tesla per unit of flux_density, for the physical scale of the solve.")
        .def(
            "b",
            [](const Field& f, double x, double y) {
                // An empty result means the point is outside the mesh, which becomes a ValueError.
                const auto b = f.measure->FieldAt(x, y);
                if (!b)
                    Refuse("point " + Number(x) + "," + Number(y) + " lies outside the mesh");
                return py::make_tuple(b->bx, b->by);
            },
            py::arg("x"), py::arg("y"),
            R"(B at drawing pixel (x, y) as (bx, by) in tesla, x to the right and y up the screen, as the
meter reads it in physical units.)")
        .def(
            "flux",
            [](const Field& f, py::handle p1, py::handle p2) {
                // Both points are converted before measuring, so a malformed p2 raises TypeError
                // even when p1 is fine.
                const PointF a = ToPoint(p1, "p1"), b = ToPoint(p2, "p2");
                const auto flux = f.measure->FluxBetween(a, b);
                if (!flux)
                    Refuse("the line from " + PointText(a) + " to " + PointText(b) + " reaches outside the mesh");
                return *flux;
            },
            py::arg("p1"), py::arg("p2"),
            R"(The flux in Wb per metre of depth that crosses the straight line from p1 to p2 (each an (x, y)
drawing pixel), positive when it crosses towards the left going from p1 to p2: A(p1) - A(p2).
Multiply by the depth in metres for webers.)")
        .def(
            "force",
            [](const Field& f, const std::string& object) {
                // Three refusals in turn: a malformed name, a well-formed name with no such object
                // (Centre finds none), and an object whose force cannot be worked out, with the
                // measurement's own reason.
                const auto name = ParseObjectName(object);
                if (!name)
                    Refuse("name an object as KIND:NUMBER (Magnet:1, Wire:2): " + object);
                if (!f.measure->Centre(name->kind, name->number))
                    Refuse("no such object: " + object);
                const ForceResult result = f.measure->Force(name->kind, name->number);
                if (!result.force)
                    Refuse(object + ": " + result.reason);
                return py::make_tuple(result.force->fx, result.force->fy, result.force->torque);
            },
            py::arg("object"),
            R"(The force on an object ("Magnet:1") per metre of depth as (fx, fy, torque): N/m with x to the
right and y up, and N m/m about the object's centre, anticlockwise positive; as Tools > Force on
Object works it out, from the Maxwell stress on a rectangle of free air around the object.
ValueError when there is no such object or no free air around it.)")
        .def(
            "energy", [](const Field& f) { return f.measure->Energy(); },
            R"(The energy stored in the field, J per metre of depth; with an external field, that of the
field in the visible mesh (see energy_region).)")
        .def_property_readonly(
            "energy_region",
            [](const Field& f) { return f.measure->EnergyInVisibleMesh() ? "visible mesh" : "model"; },
            "What energy() covers: \"model\", or \"visible mesh\" when there is an external field.")
        .def(
            "sources",
            [](const Field& f) {
                py::list sources;
                // The optional keys appear only when the measurement provides them, so each dict
                // has just the keys its kind has.
                for (const SourceCurrent& s : f.measure->Sources()) {
                    py::dict entry;
                    entry["object"] = FormatObjectName(s.kind, s.number);
                    entry["current_a"] = s.amperes;
                    if (s.linkageWbPerMetre)
                        entry["linkage_wb_per_m"] = *s.linkageWbPerMetre;
                    if (s.inductanceHPerMetre)
                        entry["inductance_h_per_m"] = *s.inductanceHPerMetre;
                    if (s.magnetisationAPerMetre)
                        entry["magnetisation_a_per_m"] = *s.magnetisationAPerMetre;
                    sources.append(entry);
                }
                return sources;
            },
            R"(Each source's current as korvane_batch measure reports it: a list of dicts with "object" and
"current_a", and for coils and solenoids "linkage_wb_per_m" and "inductance_h_per_m", for
magnets "magnetisation_a_per_m".)")
        .def_property_readonly(
            "iterations",
            [](const Field& f) { return f.outcome ? py::object(py::int_(f.outcome->iterations)) : py::none(); },
            "Iterations (or elimination steps) the solver took; None for a field read from a file.")
        .def_property_readonly(
            "end",
            [](const Field& f) {
                // None for a Field with no solve outcome, which is any Field made by
                // Model.field().
                return f.outcome ? py::object(py::str(std::string(SolveEndName(f.outcome->end)))) : py::none();
            },
            "How the solve ended (\"converged\", \"iteration-cap\"); None for a field read from a file.")
        .def_property_readonly("mesh", [](const Field& f) { return f.model->geometry.N; },
                               "Cells across the visible mesh.")
        .def_property_readonly("drawing_side", [](const Field& f) { return f.model->geometry.S; },
                               "The side of the drawing in pixels.")
        .def("render", &Render, py::arg("view") = "lines", py::arg("scale") = "color", py::arg("log") = false,
             py::arg("width") = py::none(),
             R"(The picture the window draws of this field, as an RGB numpy.uint8 array (height x width x 3):
the grid, the objects, and the field lines ("lines"), the flux-density map ("map") or the map with
the lines over it ("both"); scale "color", "mono" or "viridis", log for logarithmic map spacing.
width is the picture's side in pixels, 1 to 4096 (None: the model's drawing side); objects keep
their place on the mesh, as when a model is opened on a screen of another size.)")
        .def("save_picture", &SavePicture, py::arg("path"), py::arg("view") = "lines", py::arg("scale") = "color",
             py::arg("log") = false, py::arg("width") = py::none(),
             R"(Writes the picture as File > Export Picture does, the type by the name's ending: .png holds the
pixels render() gives; .pdf and .svg draw it again as lines and shapes. path is a str or a
pathlib.Path. The file is replaced whole or not at all; korvane.FileError says why not.)")
        .def("__repr__", [](const Field& f) {
            // The iteration count is shown only when the Field has a solve outcome.
            return "<korvane.Field " + std::to_string(f.model->geometry.N) + " x " +
                   std::to_string(f.model->geometry.N) +
                   (f.outcome ? ", " + std::to_string(f.outcome->iterations) + " iterations" : std::string()) + ">";
        });

    py::class_<Model>(m, "Model", R"(A model: objects on a square mesh, an external field and a title.

Model(mesh=100, drawing_side=606) is an empty model on a mesh of 50, 80, 100, 150, 200 or 300
cells across, drawn on a square of drawing_side pixels (one cell is drawing_side / (mesh + 1)
pixels). Objects are placed in drawing pixels, x to the right and y down, as in the window.)")
        .def(py::init([](int mesh, py::handle drawingSide) {
                 // The mesh is checked before the drawing side, so a call with both wrong reports
                 // the mesh.
                 CheckMesh(mesh);
                 const int side = SideFrom(drawingSide, "drawing_side");
                 auto model = std::make_unique<Model>();
                 InitialiseModelState(model->state, mesh, side);
                 return model;
             }),
             py::arg("mesh") = kDefaultMesh, py::arg("drawing_side") = kDefaultSide)
        .def_property(
            "mesh", [](const Model& self) { return self.state.geometry.N; },
            [](Model& self, int N) {
                // A refused size raises before ChangeMeshSize, leaving the model unchanged.
                CheckMesh(N);
                ChangeMeshSize(self.state, N);
            },
            R"(Cells across the visible mesh: 50, 80, 100, 150, 200 or 300. Setting it is Tools > Mesh size:
objects keep their place on the drawing and the field has to be solved again.)")
        .def_property_readonly(
            "drawing_side", [](const Model& self) { return self.state.geometry.S; },
            "The side of the drawing in pixels (a model read from a file keeps the side it was saved at).")
        .def_property(
            "title", [](const Model& self) { return self.state.document.title; },
            [](Model& self, const std::string& title) {
                const QString text = QString::fromStdString(title);
                // The length is counted in QString UTF-16 units, so a character outside the Basic
                // Multilingual Plane counts as two toward kTitleLength.
                if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')))
                    Refuse("a title is one line");
                if (text.size() > kTitleLength)
                    Refuse("a title has at most " + std::to_string(kTitleLength) + " characters");
                self.state.document.title = title;
            },
            "The model's title, one line of at most 32 characters, as Title > Add Title takes it.")
        .def_property(
            "external_field", [](const Model& self) { return ExternalFieldOf(self.state); },
            [](Model& self, py::handle value) { SetExternalField(self.state, value); },
            R"(The uniform external field: ("top to bottom", 20), "bottom to top", "left to right" or
"right to left" with a strength from 0 to 999 as the Ext Field box takes it; both directions at
once as (("top to bottom", "left to right"), 20); None for none.)")
        .def_property_readonly(
            "objects", [](const Model& self) { return Objects(self.state); },
            R"(Every object as a tuple ("Magnet:1", values...): the name korvane_batch info gives its kind,
its number within the kind from 1, and the values of its record (corners or centre and radii in
drawing pixels, then permeability and strength), in the order of the model's tables.)")
        .def(
            "add_rect_domain",
            [](Model& self, py::handle corners, py::handle permeability) {
                // Corners are converted before permeability, so a shape error is reported first.
                // Add runs the add command's own checks and raises ValueError with their reason.
                ObjectEntry e = EntryOf(ObjectKind::RectDomain);
                e.corners = Corners(corners);
                e.permeability = Permeability(permeability, e.kind);
                return Add(self, e);
            },
            py::arg("corners"), py::arg("permeability"),
            R"(Adds a rectangular magnetic domain: four (x, y) corners in the order they would be clicked, and
a permeability from 1 to 999, or "A" (or 0) for an air gap. Returns its name ("RectDomain:1").
Like every add_ method it checks what the add command checks of its clicks (corners on the
drawing, sides longer than two cells, the four corners making a rectangle) and what the data box
takes (whole numbers in range), and raises ValueError with the reason.)")
        .def(
            "add_circ_domain",
            [](Model& self, py::handle centre, double inner, double outer, py::handle permeability) {
                ObjectEntry e = EntryOf(ObjectKind::CircDomain);
                e.centre = ToPoint(centre, "centre");
                // pybind11 has already turned the radii into doubles, and they are narrowed to the
                // entry's float.
                e.inner = static_cast<float>(inner);
                e.outer = static_cast<float>(outer);
                e.permeability = Permeability(permeability, e.kind);
                return Add(self, e);
            },
            py::arg("centre"), py::arg("inner"), py::arg("outer"), py::arg("permeability"),
            R"(Adds a circular magnetic domain, a ring: its centre, inner and outer radius in pixels (the
inner at least a cell, the outer two cells more), and a permeability from 1 to 999.)")
        .def(
            "add_magnet",
            [](Model& self, py::handle corners, py::handle strength) {
                ObjectEntry e = EntryOf(ObjectKind::Magnet);
                e.corners = Corners(corners);
                // Unsigned here: a negative magnet strength reaches the data check with its minus
                // and is refused there.
                e.strength = TypedText(strength, "strength");
                return Add(self, e);
            },
            py::arg("corners"), py::arg("strength"),
            R"(Adds a permanent magnet: four corners, the first edge (first to second corner) its North pole,
and a strength from 0 to 99.)")
        .def(
            "add_coil",
            [](Model& self, py::handle corners, py::handle permeability, py::handle strength) {
                ObjectEntry e = EntryOf(ObjectKind::Coil);
                e.corners = Corners(corners);
                e.permeability = Permeability(permeability, e.kind);
                // Unsigned like the magnet's. Only solenoids and wires take a sign as a direction.
                e.strength = TypedText(strength, "strength");
                return Add(self, e);
            },
            py::arg("corners"), py::arg("permeability"), py::arg("strength"),
            R"(Adds a coil: four corners, the first edge its North pole, the permeability of its core from 1 to
999, and a strength from 0 to 99 ampere-turns per unit on each cell of its sides.)")
        .def(
            "add_solenoid",
            [](Model& self, py::handle centre, double inner, double outer, py::handle permeability,
               py::handle strength) {
                ObjectEntry e = EntryOf(ObjectKind::Solenoid);
                e.centre = ToPoint(centre, "centre");
                e.inner = static_cast<float>(inner);
                e.outer = static_cast<float>(outer);
                e.permeability = Permeability(permeability, e.kind);
                // The sign selects the winding through entry.reversed, and the size is checked as
                // typed.
                SignedStrength(strength, e);
                return Add(self, e);
            },
            py::arg("centre"), py::arg("inner"), py::arg("outer"), py::arg("permeability"), py::arg("strength"),
            R"(Adds a ring solenoid: centre, inner and outer radius, permeability 1 to 999, and a strength
whose size is 0 to 99; a negative strength winds it counterclockwise.)")
        .def(
            "add_wire",
            [](Model& self, py::handle point, py::handle strength) {
                ObjectEntry e = EntryOf(ObjectKind::Wire);
                e.centre = ToPoint(point, "point");
                // A negative current sets reversed, and its size is checked from 0 to 99 like any
                // strength.
                SignedStrength(strength, e);
                return Add(self, e);
            },
            py::arg("point"), py::arg("strength"),
            R"(Adds a vertical wire at an (x, y) point with a current whose size is 0 to 99; positive runs up,
out of the screen, negative down into it.)")
        .def("solve", &Solve, py::arg("method") = "normal", py::arg("mesh_width_mm") = 100,
             py::arg("depth_mm") = 10, py::arg("amperes_per_unit") = py::none(),
             R"(Sets up the mesh and runs the solver ("normal", "high" or "gauss", the Analyse menu's methods),
and returns the Field. The physical scale is that of Tools > Physical Scale: the width of the
visible mesh and the depth in millimetres, and the amperes of one unit of strength (None: the
program's 1 A). Other Python threads run while it solves; Ctrl+C stops it. The model shows the
field afterwards (Model.field(), and write() saves it) until it is solved again.)")
        .def(
            "field",
            [](const Model& self, py::handle meshWidthMm, py::handle depthMm, py::handle amperesPerUnit) {
                // The scale is checked even when no field is shown, so bad numbers always raise.
                const PhysicalScale scale = ScaleOf(meshWidthMm, depthMm, amperesPerUnit);
                if (!FieldShown(self.state))
                    return std::unique_ptr<Field>();
                // A snapshot of the model, so later edits of the Model never reach this Field.
                return std::make_unique<Field>(std::make_shared<ModelState>(self.state), scale);
            },
            py::arg("mesh_width_mm") = 100, py::arg("depth_mm") = 10, py::arg("amperes_per_unit") = py::none(),
            R"(The field the model shows, solved by the last solve() or saved in the file it was read from,
under the physical scale given; None when it shows none.)")
        .def("write", &Write, py::arg("path"),
             R"(Saves the model as Save As does: the trio path (a str or pathlib.Path ending in .KVF), .FL2 and
.TLE, whole or not at all, with its field when it shows one. korvane.FileError says why not.)")
        .def("__repr__", &ModelRepr);

    // Read releases the lock while opening the file and reports notes through Python's warnings.
    m.def("read", &Read, py::arg("path"),
          R"(Opens a model as File > Open does: a .KVF trio, or an older .MAG one (path a str or a
pathlib.Path), at the drawing side it was saved at, with the same checks; korvane.FileError carries the program's reason when it cannot. A
note about the model (a stored field dropped) comes as a UserWarning.)");
    m.def(
        "examples",
        [] {
            py::list examples;
            // Titles and paths are converted from QString to UTF-8 for Python. The order is
            // whatever ListExampleModels returns.
            for (const ExampleModel& e : ListExampleModels(ExamplesFolder()))
                examples.append(py::make_tuple(e.title.toStdString(), e.path.toStdString()));
            return examples;
        },
        R"(The shipped example models as (title, path) pairs, in the order they are taught; open one with
korvane.read(path).)");
}
