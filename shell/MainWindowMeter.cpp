// The meter box: the reading under the pointer, calibration, and the plot
// along a dragged line with its printing, clipboard copy and saved numbers.
#include "MainWindow.h"

#include "HelpTexts.h"

#include "display/Colours.h"
#include "documents/WholeFiles.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTextStream>

namespace korvane {

namespace {

const char* const kPlotButtons[] = {"PrintPlot", "EndPlot", "Button4", "SavePlotData"};

} // namespace

void MainWindow::ToggleMeter()
{
    MeterState& meter = state_.meter;
    QGroupBox* box = Box("AGage");
    if (meter.shown) {
        const bool plot = meter.plotShown;
        meter.shown = false;
        box->hide();
        EndPlot(plot);
        return;
    }
    meter.shown = true;
    box->show();
    box->raise();
    auto* cal = findChild<QLineEdit*>(QStringLiteral("cal"));
    cal->setFocus();
    cal->selectAll();
}

// The plot goes and the picture under it comes back; the window returns to
// what it was doing before the plot took it over.
void MainWindow::EndPlot(bool plotWasShown)
{
    MeterState& meter = state_.meter;
    for (const char* name : kPlotButtons)
        findChild<QPushButton*>(QString::fromLatin1(name))->hide();
    // Only a plot or a line being drawn has a picture to give back; anything
    // else on the drawing (an object being built) stays as it is.
    if (plotWasShown || meter.lineStarted)
        RestorePicture();
    meter.lineStarted = meter.lineDragging = meter.plotShown = meter.rubberShown = false;
    if (plotWasShown)
        ReturnToItsView();
}

void MainWindow::ShowMeterReading()
{
    const MeterState& meter = state_.meter;
    if (!meter.shown || state_.editing.edit.active || meter.plotShown)
        return;
    const PointerState& pointer = state_.editing.pointer;
    const auto node = NodeUnderPointer(state_.model.geometry, pointer.x, pointer.y);
    if (!node)
        return;
    const float reading = MeterReading(state_.model.grids.fluxDensity, *node, meter.factor);
    meterReading_->setText(QString::fromStdString(FormatReading(reading)));
}

void MainWindow::SetDefaultMeterCalibration()
{
    bool refused = false;
    state_.meter.factor =
        DefaultCalibration(state_.model.grids.fluxDensity, state_.model.geometry,
                           findChild<QLineEdit*>(QStringLiteral("cal"))->text().toStdString(), state_.meter.factor,
                           refused);
    if (refused)
        QApplication::beep();
}

// The meter's own share of the mouse on the drawing area: a press starts a
// plot line, a drag draws it, a release plots it or, on the start node,
// calibrates there. True when the event was the meter's.
bool MainWindow::HandleMeterMouse(QEvent::Type type, int x, int y, bool buttonHeld)
{
    MeterState& meter = state_.meter;
    if (!meter.shown || state_.editing.edit.active)
        return false;
    // Behind a box that is waiting for an answer (the external field, the
    // title, preferences) a plot would take over a window that the box will
    // hand back to idle: the meter only reads there.
    const WindowMode mode = state_.commands.mode;
    if (!meter.plotShown && mode != WindowMode::Idle && mode != WindowMode::FluxDensityView)
        return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease;
    const MeshGeometry& g = state_.model.geometry;
    const Cell at = PixelToCell(g, static_cast<float>(x), static_cast<float>(y));
    Canvas& canvas = state_.surface.area;
    switch (type) {
    case QEvent::MouseButtonPress:
        if (meter.plotShown)
            return true;
        KeepPicture();
        meter.start = at;
        meter.pressX = x;
        meter.pressY = y;
        meter.lineStarted = true;
        meter.rubberShown = false;
        return true;
    case QEvent::MouseMove:
        if (!meter.lineStarted || !buttonHeld || meter.plotShown)
            return false;
        meter.lineDragging = true;
        canvas.SetPen(kBlack, 1, PenMode::NotXor);
        if (meter.rubberShown) {
            canvas.MoveTo(meter.pressX, meter.pressY);
            canvas.LineTo(meter.lastX, meter.lastY);
        }
        canvas.MoveTo(meter.pressX, meter.pressY);
        canvas.LineTo(x, y);
        meter.lastX = x;
        meter.lastY = y;
        meter.rubberShown = true;
        RefreshPicture();
        return false; // the read-outs follow the pointer as well
    case QEvent::MouseButtonRelease:
        // A line dropped by Escape ends here without a plot or a calibration.
        if (meter.plotShown || !meter.lineStarted)
            return true;
        PlotLineReleased(at);
        if (!meter.plotShown && !meter.lineDragging)
            CalibrateAt(x, y);
        meter.lineDragging = false;
        return true;
    default:
        return false;
    }
}

void MainWindow::PlotLineReleased(Cell end)
{
    MeterState& meter = state_.meter;
    const MeshGeometry& g = state_.model.geometry;
    auto discard = [&] {
        RestorePicture();
        meter.lineStarted = meter.lineDragging = meter.rubberShown = false;
    };
    if (end.col < 0 || end.col >= g.N || end.row < 0 || end.row >= g.N) {
        QApplication::beep();
        QMessageBox::warning(this, QStringLiteral("Korvane"),
                             QStringLiteral("Please draw another plot line within the mesh area."));
        discard();
        ResetEditState(state_);
        return;
    }
    if (end == meter.start) {
        discard();
        return;
    }
    EnterBusyState();
    meter.plotShown = true;
    meter.samples = SamplePlotLine(state_.model.grids.fluxDensity, g, meter.start, end, meter.factor);
    for (const char* name : kPlotButtons)
        findChild<QPushButton*>(QString::fromLatin1(name))->show();
    const DrawTarget target = ScreenTarget(state_.surface, g);
    ClearDrawingArea(target);
    // Laid out within the drawing area, which is all that is seen of it.
    DrawFluxPlot(target, meter.samples, g.S);
    RefreshPicture();
}

void MainWindow::CalibrateAt(int x, int y)
{
    const ModelState& model = state_.model;
    if (model.grids.fieldShown)
        repaint();
    const Calibration result =
        korvane::CalibrateAt(model.grids.fluxDensity, model.geometry, model.grids.fieldShown, x, y,
                             findChild<QLineEdit*>(QStringLiteral("cal"))->text().toStdString());
    if (result.end == CalibrationEnd::Calibrated) {
        state_.meter.factor = result.factor;
        ShowMeterReading();
        return;
    }
    const std::string message = CalibrationMessage(result.end);
    if (message.empty())
        return;
    if (result.end == CalibrationEnd::NotInteger || result.end == CalibrationEnd::OutOfRange)
        QApplication::beep();
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Korvane"), QString::fromStdString(message), QMessageBox::Ok,
                    this);
    box.setObjectName(QStringLiteral("CalibrationBox"));
    box.exec();
}

// The plot stays after printing, and with it the window's busy plot state.
void MainWindow::PrintPlotCommand()
{
    EnterBusyState();
    QImage& snapshot = state_.surface.plotSnapshot;
    snapshot = DrawingImage().copy();
    repaint();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const MeshGeometry& g = state_.model.geometry;
    PrintThroughDialog([&](Canvas& page, const PageSpec& spec) {
        PrintFluxPlotPage(page, spec, g, state_.meter.samples);
    });
    state_.surface.area.DrawImage(0, 0, snapshot);
    RefreshPicture();
    QApplication::restoreOverrideCursor();
}

// The plot as it is seen, and its numbers as text a spreadsheet takes.
void MainWindow::CopyPlotToClipboard()
{
    const MeshGeometry& g = state_.model.geometry;
    auto* data = new QMimeData;
    data->setImageData(DrawingImage().copy(0, 0, g.S, g.S / 2 + 10));
    data->setText(QString::fromStdString(PlotSamplesText(state_.meter.samples, '\t')));
    QGuiApplication::clipboard()->setMimeData(data);
}

void MainWindow::SavePlotData()
{
    QFileDialog dialog(this, QStringLiteral("Save plot data"), DialogFolder(), QStringLiteral("CSV files (*.csv)"));
    dialog.setObjectName(QStringLiteral("SavePlotDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    const QByteArray bytes = QByteArray::fromStdString(PlotSamplesText(state_.meter.samples, ','));
    QString error;
    if (!ReplaceFileWhole(path, bytes, error))
        QMessageBox::warning(this, QStringLiteral("Korvane"),
                             QStringLiteral("The plot data could not be saved: %1").arg(error));
}

} // namespace korvane
