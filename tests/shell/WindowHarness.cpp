/*
 * Builds a MainWindow in a scratch folder, finds its widgets and actions by object name, and feeds
 * it mouse, key and menu input. ModalAnswer polls every 10 ms for the active modal widget and
 * hands it to a handler, so a test creates one before the command that opens a dialog;
 * AnswerFileDialog and AnswerPrintDialog make such handlers. Sample models are written and solved
 * with the program's own model code and opened through the Open dialog. ExpectedPicture redraws a
 * saved model with the display code, so tests can compare it pixel by pixel with the window's
 * drawing; BatchRender gets a picture from the batch program instead.
 */
#include "WindowHarness.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QSettings>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include "analysis/FluxDensity.h"
#include "analysis/MeshSetup.h"
#include "analysis/Smoothing.h"
#include "analysis/Solvers.h"
#include "display/FieldLines.h"
#include "display/FluxMap.h"
#include "display/ObjectFigures.h"
#include "documents/ModelDocument.h"

namespace korvane::testing {

namespace {

// Recreates each file's path relative to from under to: with from /p/Help, the file
// /p/Help/a/b.htm goes to to + /a/b.htm; QFile::copy does not overwrite a file that already
// exists.
void CopyTree(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + source.mid(from.size());
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(source, target);
    }
}

} // namespace

// Builds a WindowSetUp from the two arguments, leaving its other fields at their defaults, and
// delegates to the main constructor.
WindowUnderTest::WindowUnderTest(bool withHelp, const std::function<void(const QString&)>& prepare)
    : WindowUnderTest([&] {
          WindowSetUp setUp;
          setUp.withHelp = withHelp;
          setUp.prepare = prepare;
          return setUp;
      }())
{
}

WindowUnderTest::WindowUnderTest(const WindowSetUp& setUp)
{
    // KORVANE_PROGRAM_DIR is set at build time and names the folder holding Help, Tutorial and
    // examples.
    const QString program = QStringLiteral(KORVANE_PROGRAM_DIR);
    if (setUp.withHelp) {
        CopyTree(program + QStringLiteral("/Help"), Folder() + QStringLiteral("Help"));
        CopyTree(program + QStringLiteral("/Tutorial"), Folder() + QStringLiteral("Tutorial"));
    }
    if (setUp.withExamples)
        CopyTree(program + QStringLiteral("/examples"), Folder() + QStringLiteral("examples"));
    // The callback runs after the copies and before the window exists, so it can change any file
    // the window reads when it starts.
    if (setUp.prepare)
        setUp.prepare(Folder());
    // The user's settings live in a folder of the test run's own, and every
    // window starts as at a first start: the live field off.
    static QTemporaryDir settingsFolder;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
    Session::UserSettings().clear();
    // The window works on the scratch folder and may be given a model to open at start.
    window = std::make_unique<MainWindow>(Folder(), nullptr, setUp.startupModel);
    window->show();
    (void)QTest::qWaitForWindowExposed(window.get());
}

WindowUnderTest::~WindowUnderTest()
{
    // Nothing may ask questions while the test tears down.
    window->State().history.MarkSaved(window->State().model);
    window->close();
}

// Replaces the window with a new one on the same folder, without a start-up model, after
// suppressing the save question.
void WindowUnderTest::Restart()
{
    window->State().history.MarkSaved(window->State().model);
    window->close();
    window = std::make_unique<MainWindow>(Folder());
    window->show();
    (void)QTest::qWaitForWindowExposed(window.get());
}

// Returns null when the window has no QAction of that object name.
QAction* WindowUnderTest::Item(const char* name) const
{
    return window->findChild<QAction*>(QString::fromLatin1(name));
}

QToolButton* WindowUnderTest::Button(const char* name) const
{
    return window->findChild<QToolButton*>(QString::fromLatin1(name));
}

QWidget* WindowUnderTest::Widget(const char* name) const
{
    return window->findChild<QWidget*>(QString::fromLatin1(name));
}

// Reads the menu's action, which is what the menu bar greys out.
bool WindowUnderTest::MenuEnabled(const char* name) const
{
    return window->findChild<QMenu*>(QString::fromLatin1(name))->menuAction()->isEnabled();
}

QString WindowUnderTest::Hint(const char* button) const
{
    return Button(button)->toolTip();
}

void WindowUnderTest::Trigger(const char* item)
{
    Item(item)->trigger();
}

void WindowUnderTest::Click(const char* button)
{
    // Casting to QAbstractButton lets the same call click tool buttons and push buttons alike.
    auto* widget = qobject_cast<QAbstractButton*>(Widget(button));
    QTest::mouseClick(widget, Qt::LeftButton);
}

void WindowUnderTest::Press(int key)
{
    // The key goes to the window's handle, so it reaches whichever widget has focus.
    QTest::keyClick(window->windowHandle(), static_cast<Qt::Key>(key));
}

void WindowUnderTest::CloseTip()
{
    // Clicks only when the tip box is showing, so the call does nothing once the tip is closed.
    if (Widget("GroupBox1")->isVisible())
        Click("tipclose");
}

// V is the widget the model is drawn on; all mouse helpers below act in its coordinates.
QWidget* Area(WindowUnderTest& w)
{
    return w.Widget("V");
}

void Move(WindowUnderTest& w, int x, int y)
{
    QTest::mouseMove(Area(w), QPoint(x, y));
}

void Click(WindowUnderTest& w, int x, int y)
{
    // Moving first gives the window the hover position it would have before a real press.
    Move(w, x, y);
    QTest::mousePress(Area(w), Qt::LeftButton, {}, QPoint(x, y));
    QTest::mouseRelease(Area(w), Qt::LeftButton, {}, QPoint(x, y));
}

void Drag(WindowUnderTest& w, QPoint from, QPoint to)
{
    Move(w, from.x(), from.y());
    QTest::mousePress(Area(w), Qt::LeftButton, {}, from);
    // Four even steps by integer division: from (0,0) to (100,40) the mouse passes (25,10),
    // (50,20), (75,30) and (100,40).
    for (int i = 1; i <= 4; ++i)
        Move(w, from.x() + (to.x() - from.x()) * i / 4, from.y() + (to.y() - from.y()) * i / 4);
    QTest::mouseRelease(Area(w), Qt::LeftButton, {}, to);
}

ModalAnswer::ModalAnswer(QMessageBox::StandardButton button, QString* seen)
    : ModalAnswer([button, seen](QWidget* modal) {
          auto* box = qobject_cast<QMessageBox*>(modal);
          // Returning false for any other modal, or for a box without that button, keeps the timer
          // polling.
          if (!box || !box->button(button))
              return false;
          // The text is copied before the click, while the box still exists.
          if (seen)
              *seen = box->text();
          box->button(button)->click();
          return true;
      })
{
}

ModalAnswer::ModalAnswer(std::function<bool(QWidget*)> handler)
{
    // The timer has no parent and is deleted only by the destructor.
    timer_ = new QTimer;
    timer_->setInterval(10);
    // The lambda captures copies of answered_ and of the timer pointer rather than this.
    auto answered = answered_;
    QTimer* timer = timer_;
    QObject::connect(timer_, &QTimer::timeout, [handler, answered, timer] {
        QWidget* modal = QApplication::activeModalWidget();
        // The timer only fires while an event loop runs, which the modal dialog's own loop
        // provides; it stops after the first modal the handler accepts.
        if (!modal || !handler(modal))
            return;
        timer->stop();
        *answered = true;
    });
    timer_->start();
}

ModalAnswer::~ModalAnswer()
{
    delete timer_;
}

std::function<bool(QWidget*)> AnswerFileDialog(const QString& fileName)
{
    return [fileName](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog)
            return false;
        // An empty name stands for the user cancelling the dialog.
        if (fileName.isEmpty())
            dialog->reject();
        else {
            // A full path, as a user would type it. Choosing it also drops
            // whatever file the dialog had proposed, which would otherwise
            // still count as selected.
            dialog->selectFile(fileName);
            // The text is put in the dialog's file name line edit as well, and accept is called
            // through the meta-object system.
            dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(fileName);
            QMetaObject::invokeMethod(dialog, "accept");
        }
        return true;
    };
}

std::function<bool(QWidget*)> AnswerPrintDialog(const QString& pdf, int copies)
{
    return [pdf, copies](QWidget* modal) {
        auto* dialog = qobject_cast<QPrintDialog*>(modal);
        if (!dialog)
            return false;
        if (pdf.isEmpty()) {
            dialog->reject();
            return true;
        }
        // Printing to a PDF file lets tests count the pages instead of using a real printer.
        dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog->printer()->setOutputFileName(pdf);
        dialog->printer()->setCopyCount(copies);
        // done closes the dialog with the accepted result, as pressing Print would.
        dialog->done(QDialog::Accepted);
        return true;
    };
}

// Gives -1 when the file cannot be read or does not start with %PDF.
int PdfPages(const QString& pdf)
{
    QFile file(pdf);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = file.readAll();
    if (!bytes.startsWith("%PDF"))
        return -1;
    // Requiring a newline or a space after /Page leaves out /Type /Pages, which names the page
    // tree rather than a page.
    return static_cast<int>(bytes.count("/Type /Page\n") + bytes.count("/Type /Page "));
}

void OpenThroughDialog(WindowUnderTest& w, const QString& path)
{
    ModalAnswer dialog(AnswerFileDialog(path));
    w.Trigger("MnuFileOpen");
}

void WriteSampleModel(const QString& path, int N, int side, bool solved)
{
    ModelState model;
    InitialiseModelState(model, N, side);
    // Corners are fractions of the side: at side 400 the coil spans x 100 to 160 and y 140 to 260.
    const float s = static_cast<float>(side);
    // A coil left of centre and a magnet right of it, both upright
    // rectangles given corner by corner.
    const float coil[10] = {0.25f * s, 0.35f * s, 0.40f * s, 0.35f * s, 0.40f * s, 0.65f * s,
                            0.25f * s, 0.65f * s, 50.0f, 5.0f};
    const float magnet[10] = {0.60f * s, 0.40f * s, 0.75f * s, 0.40f * s, 0.75f * s, 0.55f * s,
                              0.60f * s, 0.55f * s, 1.0f, 8.0f};
    (void)AppendRecord(model.tables, ObjectKind::Coil, coil);
    (void)AppendRecord(model.tables, ObjectKind::Magnet, magnet);
    if (solved) {
        // SetUpModel has to come before SolveModel.
        SetUpModel(model);
        SilentProgress progress;
        SolveModel(model, AnalysisSettings{}, progress);
    }
    const ModelWriteResult written = WriteModel(path.toStdString(), model);
    // A model that cannot be written ends the whole test run rather than a single test.
    if (!written.written)
        qFatal("sample model not written: %s", written.error.c_str());
}

QString OpenSampleModel(WindowUnderTest& w, const QString& fileName, int N, int side, bool solved)
{
    const QString path = w.Folder() + fileName;
    WriteSampleModel(path, N, side, solved);
    OpenThroughDialog(w, path);
    return path;
}

QImage BatchRender(const QString& model, int side, const QStringList& options)
{
    // The picture is written next to the model, and failure or more than 120 s of running gives a
    // null image.
    const QString output = model + QStringLiteral(".render.png");
    QProcess batch;
    batch.start(QStringLiteral(KORVANE_BATCH),
                QStringList{QStringLiteral("render"), model, QStringLiteral("-o"), output, QStringLiteral("--side"),
                            QString::number(side)}
                    + options);
    if (!batch.waitForFinished(120000) || batch.exitCode() != 0)
        return QImage();
    // Converted to RGB32 so it can be compared with the window's drawing.
    return QImage(output).convertToFormat(QImage::Format_RGB32);
}

// Reads the file into a fresh model and draws it in layers: clear, then the map when asked for,
// then the objects, then the field lines, so objects lie over the map and lines over both.
QImage ExpectedPicture(const QString& path, int side, const ExpectedView& view)
{
    ModelState model;
    InitialiseModelState(model, 50, side);
    const ReadModelResult read = ReadModel(path.toStdString(), model);
    if (!read.ok)
        return QImage();
    // Objects saved at another side are scaled to the side asked for before the geometry is built.
    RescaleObjects(model.tables, read.savedSide, side);
    ComputeGeometryForSide(model.geometry, side);
    const MeshGeometry& g = model.geometry;
    const Grid& solution = model.grids.solution;
    const bool shown = FieldShown(model);
    DrawingSurface surface;
    CreateDrawingSurface(surface, g);
    const DrawTarget target = ScreenTarget(surface, g);
    const ModelScene scene{model.grid, model.tables, model.selection};
    // A density of 0 in the view means the density saved with the model.
    const int density = view.density != 0 ? view.density : model.lines.lineDensity;
    ClearDrawingArea(target);
    if (shown && view.map) {
        Grid flux, map;
        ComputeFluxDensity(solution, g.W, flux, map);
        // The slider position is turned into a filter level the same way the window does.
        NormaliseMap(map, g.W, g.m, view.log, FilterLevelForPosition(view.filterPosition));
        PaintFluxMap(target, map, view.scale);
    }
    RedrawModel(target, scene);
    // Field lines are drawn when there is no map, or on top of the map when plusLines is set.
    if (shown && (!view.map || view.plusLines)) {
        Grid smoothed;
        // The smoothing is always Normal, so pictures taken with another smoothing will not match.
        SmoothGrid(solution, g.W, g.m, SmoothingLevel::Normal, smoothed);
        DrawFieldLines(target, smoothed, FieldLineLevels(smoothed, g.W, g.m, density));
    }
    return surface.area.Image();
}

// Images of different sizes count as entirely different, never 0: 10 by 10 against 20 by 5 gives
// max(1, 100, 100) = 100.
int DifferentPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return std::max({1, a.width() * a.height(), b.width() * b.height()});
    int different = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if ((a.pixel(x, y) & 0xFFFFFFu) != (b.pixel(x, y) & 0xFFFFFFu))
                ++different;
    return different;
}

} // namespace korvane::testing
