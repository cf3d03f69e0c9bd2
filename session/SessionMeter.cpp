// The meter: the reading under the pointer, calibration, and the plot along
// a dragged line with its printing, clipboard copy and saved numbers.
#include "Session.h"

#include "UnitText.h"

#include "documents/WholeFiles.h"
#include "editing/PlotLineTool.h"

#include <QLocale>
#include "documents/ModelDocument.h"

#include <QFile>
#include <QMimeData>

namespace korvane {

namespace {

enum MouseEvent { kPress, kMove, kRelease };

} // namespace

const Grid& Session::MeterGrid() const
{
    static const Grid kNoField;
    return state_.model.field ? state_.model.field->fieldStrength : kNoField;
}

ChangeSet Session::ToggleMeter()
{
    MeterState& meter = state_.meter;
    if (meter.shown) {
        meter.shown = false;
        EndPlotShown(meter.plotShown);
    } else {
        meter.shown = true;
        changes_.opened.push_back(OverlayBox::Meter);
    }
    Touch(ChangeSet::Boxes | ChangeSet::Plot);
    return TakeChanges();
}

ChangeSet Session::EndPlot()
{
    EndPlotShown(state_.meter.plotShown);
    return TakeChanges();
}

// The plot goes and the picture under it comes back; the window returns to
// what it was doing before the plot took it over.
void Session::EndPlotShown(bool plotWasShown)
{
    MeterState& meter = state_.meter;
    // Only a plot or a line being drawn has a picture to give back; anything
    // else on the drawing (an object being built) stays as it is.
    if (plotWasShown || meter.lineStarted)
        RestorePicture();
    meter.lineStarted = meter.lineDragging = meter.plotShown = meter.rubberShown = false;
    Touch(ChangeSet::Plot);
    if (plotWasShown)
        ReturnToItsView();
}

ChangeSet Session::SetCalibrationText(const QString& text)
{
    state_.calibrationText = text;
    return TakeChanges();
}

float Session::MeterFactor() const
{
    if (state_.meterPhysical)
        return static_cast<float>(state_.scale.TeslaPerUnit(state_.model.geometry.N) * 1e6);
    return state_.meter.factor;
}

void Session::ShowMeterReading()
{
    const MeterState& meter = state_.meter;
    if (!meter.shown || state_.editing.edit.active || meter.plotShown)
        return;
    const PointerState& pointer = state_.editing.pointer;
    const MeshGeometry& g = state_.model.geometry;
    const auto node = NodeUnderPointer(g, pointer.x, pointer.y);
    if (!node)
        return;
    const float reading = MeterReading(MeterGrid(), *node, MeterFactor());
    changes_.meterReading = QString::fromStdString(FormatReading(reading));
    Touch(ChangeSet::MeterReading);
    // The direction beside the size: Bx and By of the same reading, x to the
    // right and y up the screen.
    state_.meterDetail.clear();
    const Cell cell = PixelToCell(g, static_cast<float>(pointer.x), static_cast<float>(pointer.y));
    if (state_.model.field) {
        if (const auto b = FieldAtCell(*state_.model.field, g, state_.scale, cell.col, cell.row); b && b->Size() > 0) {
            const double per = reading / b->Size();
            state_.meterDetail = QStringLiteral("Bx %1 µT\nBy %2 µT\nangle %3°")
                                     .arg(QString::fromStdString(FormatReading(static_cast<float>(b->bx * per))),
                                          QString::fromStdString(FormatReading(static_cast<float>(b->by * per))),
                                          QLocale().toString(b->AngleDegrees(), 'f', 1));
        }
    }
}

void Session::SetDefaultMeterCalibration()
{
    bool refused = false;
    state_.meter.factor = DefaultCalibration(MeterGrid(), state_.model.geometry, state_.calibrationText.toStdString(),
                                             state_.meter.factor, refused);
    if (refused)
        host_.Beep();
}

// The meter's own share of the mouse on the drawing area: the plot line's
// press, drag and release, or a calibration on a click that drew no line.
// True when the event was the meter's.
bool Session::MeterMouse(int type, int x, int y, bool buttonHeld)
{
    MeterState& meter = state_.meter;
    if (!meter.shown || state_.editing.edit.active)
        return false;
    // Behind a box that is waiting for an answer (the external field, the
    // title, preferences) a plot would take over a window that the box will
    // hand back to idle: the meter only reads there.
    const WindowMode mode = state_.commands.mode;
    if (!meter.plotShown && mode != WindowMode::Idle && mode != WindowMode::FluxDensityView)
        return type == kPress || type == kRelease;
    switch (type) {
    case kPress:
        if (!meter.plotShown)
            plotLine_->Press(x, y);
        return true;
    case kMove:
        if (meter.lineStarted && buttonHeld && !meter.plotShown)
            plotLine_->Move(x, y);
        return false; // the read-outs follow the pointer as well
    case kRelease:
        // A line dropped by Escape ends here without a plot or a calibration.
        if (meter.plotShown || !meter.lineStarted)
            return true;
        plotLine_->Release(x, y);
        switch (plotLine_->LastEnding()) {
        case PlotLineTool::Ending::OutsideMesh:
            host_.Beep();
            host_.ShowNow();
            host_.Warn(Warning{QStringLiteral("Please draw another plot line within the mesh area."), {}, {}});
            ResetEditState(state_);
            break;
        case PlotLineTool::Ending::Plotted:
            EnterBusyState();
            ShowPlotFlux();
            Touch(ChangeSet::Plot);
            break;
        case PlotLineTool::Ending::OnStartNode:
        case PlotLineTool::Ending::None:
            break;
        }
        if (!meter.plotShown && !meter.lineDragging)
            CalibrateAt(x, y);
        meter.lineDragging = false;
        return true;
    default:
        return false;
    }
}

void Session::CalibrateAt(int x, int y)
{
    const ModelState& model = state_.model;
    if (FieldShown(model))
        host_.ShowNow();
    const Calibration result = korvane::CalibrateAt(MeterGrid(), model.geometry, FieldShown(model), x, y,
                                                    state_.calibrationText.toStdString());
    if (result.end == CalibrationEnd::Calibrated) {
        state_.meter.factor = result.factor;
        ShowMeterReading();
        return;
    }
    const std::string message = CalibrationMessage(result.end);
    if (message.empty())
        return;
    if (result.end == CalibrationEnd::NotInteger || result.end == CalibrationEnd::OutOfRange)
        host_.Beep();
    host_.ShowNow();
    host_.Warn(Warning{QString::fromStdString(message), QStringLiteral("CalibrationBox"), {}});
}

// The flux that crosses the plot line, from its first node to its last,
// written under the plot.
void Session::ShowPlotFlux()
{
    const MeterState& meter = state_.meter;
    const MeshGeometry& g = state_.model.geometry;
    auto centre = [&g](Cell c) {
        return PointF{(static_cast<float>(c.col) + 0.5f) * g.sx, (static_cast<float>(c.row) + 0.5f) * g.sy};
    };
    state_.plotFlux.clear();
    const auto flux = Measurements().FluxBetween(centre(meter.start), centre(meter.end));
    if (!flux)
        return;
    const PhysicalScale& scale = state_.scale;
    state_.plotFlux = QStringLiteral("Flux across the line: %1 (%2 over %3 mm); positive crosses to the left "
                                     "going from its first point to its last")
                          .arg(SiText(*flux, QStringLiteral("Wb/m")), SiText(*flux * scale.DepthMetres(), QStringLiteral("Wb")))
                          .arg(scale.depthMm);
    const DrawTarget target = ScreenTarget(state_.surface, g);
    target.canvas.SetBrushStyle(BrushStyle::Clear);
    target.canvas.TextOut(50, g.S / 2 + 10, state_.plotFlux);
    Touch(ChangeSet::Picture);
}

// The text the plot's numbers go out as: a line a sample, the flux last.
std::string Session::PlotText(char separator) const
{
    std::string text = PlotSamplesText(state_.meter.samples, separator);
    if (const auto flux = state_.meter.plotShown ? Measurements().FluxBetween(
                                                       {(state_.meter.start.col + 0.5f) * state_.model.geometry.sx,
                                                        (state_.meter.start.row + 0.5f) * state_.model.geometry.sy},
                                                       {(state_.meter.end.col + 0.5f) * state_.model.geometry.sx,
                                                        (state_.meter.end.row + 0.5f) * state_.model.geometry.sy})
                                                 : std::nullopt) {
        const std::string sep(1, separator);
        text += "flux across the line (Wb/m)" + sep + QString::number(*flux, 'g', 6).toStdString() + "\n";
        text += "flux across the line over " + QString::number(state_.scale.depthMm).toStdString() + " mm (Wb)" + sep +
                QString::number(*flux * state_.scale.DepthMetres(), 'g', 6).toStdString() + "\n";
    }
    return text;
}

// The plot stays after printing, and with it the window's busy plot state.
ChangeSet Session::PrintPlot()
{
    EnterBusyState();
    QImage& snapshot = state_.surface.plotSnapshot;
    snapshot = state_.surface.area.Image().copy();
    host_.ShowNow();
    host_.BusyCursor(true);
    const MeshGeometry& g = state_.model.geometry;
    const SessionHost::PrintEnd end =
        host_.Print(PrintRequest{QStringLiteral("Flux density plot"), nullptr},
                    [&](Canvas& page, const PageSpec& spec) { PrintFluxPlotPage(page, spec, g, state_.meter.samples); });
    if (end == SessionHost::PrintEnd::Printed) {
        SetPanel(3, QStringLiteral(" "));
        ClearHelpLabels();
    }
    state_.surface.area.DrawImage(0, 0, snapshot);
    Touch(ChangeSet::Picture);
    host_.BusyCursor(false);
    return TakeChanges();
}

// The plot as it is seen, and its numbers as text a spreadsheet takes.
ChangeSet Session::CopyPlot()
{
    const MeshGeometry& g = state_.model.geometry;
    auto* data = new QMimeData;
    data->setImageData(state_.surface.area.Image().copy(0, 0, g.S, g.S / 2 + 10));
    data->setText(QString::fromStdString(PlotText('\t')));
    host_.PutOnClipboard(data);
    return TakeChanges();
}

ChangeSet Session::SavePlotData()
{
    const std::optional<QString> path =
        host_.ChooseFile(FileChoice{FileChoice::Purpose::SavePlotData, DialogFolder(), {}});
    if (!path)
        return TakeChanges();
    const QByteArray bytes = QByteArray::fromStdString(PlotText(','));
    QString error;
    if (!ReplaceFileWhole(*path, bytes, error))
        host_.Warn(Warning{QStringLiteral("The plot data could not be saved: %1").arg(error), {}, {}});
    return TakeChanges();
}

} // namespace korvane
