// The measurements in SI: the physical scale, the meter's direction and
// physical units, the direction arrows, the fixed flux per field line and
// the force on an object.
#include "Session.h"

#include "UnitText.h"

#include "display/Colours.h"
#include "display/FieldArrows.h"
#include "documents/ModelDocument.h"

#include <QLocale>
#include <QSettings>

#include <cmath>
#include <numbers>

namespace korvane {

namespace {

// A number above 0 as the user's locale or plain C writes it.
std::optional<double> PositiveNumber(const QString& text)
{
    bool ok = false;
    double value = QLocale().toDouble(text.trimmed(), &ok);
    if (!ok)
        value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) && value > 0 ? std::optional<double>(value) : std::nullopt;
}

} // namespace

void Session::ReadMeasurementSettings()
{
    QSettings settings = UserSettings();
    PhysicalScale& scale = state_.scale;
    scale.meshWidthMm = settings.value(QStringLiteral("scale/meshWidthMm"), scale.meshWidthMm).toDouble();
    scale.depthMm = settings.value(QStringLiteral("scale/depthMm"), scale.depthMm).toDouble();
    scale.amperesPerUnit = settings.value(QStringLiteral("scale/amperesPerUnit"), scale.amperesPerUnit).toDouble();
    if (!(scale.meshWidthMm > 0 && scale.depthMm > 0 && scale.amperesPerUnit > 0))
        scale = PhysicalScale{};
    state_.meterPhysical = settings.value(QStringLiteral("meter/physicalUnits"), false).toBool();
    state_.view.arrows = settings.value(QStringLiteral("view/fieldDirection"), false).toBool();
    state_.view.currents = settings.value(QStringLiteral("view/currentMarks"), false).toBool();
}

ModelMeasurements Session::Measurements() const
{
    return ModelMeasurements(state_.model, state_.scale);
}

bool Session::FieldIsCurrent() const
{
    return FieldShown(state_.model) && SameSources(state_.model, state_.solvedModel);
}

// A field has arrived: the meter's default calibration, and the sources'
// currents for the labels.
void Session::FieldArrived()
{
    SetDefaultMeterCalibration();
    state_.currents = Measurements().Sources();
}

// What Change Data says of a source's current, while the field shown is its
// own: a coil's inductance is that of one turn carrying its ampere-turns.
QString Session::SourceNote() const
{
    const ModelState& model = state_.model;
    const auto kind = SelectedKind(model.tables, model.selection);
    if (state_.editing.edit.command != EditCommand::ChangeData || !kind || !FieldIsCurrent())
        return {};
    const int number = model.selection.index / RecordLength(*kind) + 1;
    for (const SourceCurrent& c : state_.currents) {
        if (c.kind != *kind || c.number != number)
            continue;
        switch (c.kind) {
        case ObjectKind::Wire: return QStringLiteral("Now %1").arg(SiText(c.amperes, QStringLiteral("A")));
        case ObjectKind::Magnet:
            return QStringLiteral("Now %1 on each side, M = %2")
                .arg(SiText(c.amperes, QStringLiteral("A")),
                     SiText(c.magnetisationAPerMetre.value_or(0), QStringLiteral("A/m")));
        default: {
            QString note = QStringLiteral("Now %1-turns").arg(SiText(c.amperes, QStringLiteral("A")));
            if (c.inductanceHPerMetre)
                note += QStringLiteral(", L = %1 for one turn (n turns: n² times)")
                            .arg(SiText(*c.inductanceHPerMetre, QStringLiteral("H/m")));
            return note;
        }
        }
    }
    return {};
}

// The physical scale ------------------------------------------------------------

ChangeSet Session::OpenPhysicalScaleBox()
{
    EnterBusyState();
    KeepPicture();
    OpenBox(OverlayBox::PhysicalScale);
    return TakeChanges();
}

ChangeSet Session::AcceptPhysicalScale(const QString& width, const QString& depth, const QString& amperes)
{
    const auto w = PositiveNumber(width), d = PositiveNumber(depth), a = PositiveNumber(amperes);
    if (!w || !d || !a) {
        host_.Beep();
        host_.Warn(Warning{QStringLiteral("Type numbers above 0: the mesh's width and the depth in millimetres, "
                                          "and the current of one unit of strength in amperes."),
                           QStringLiteral("PhysicalScaleRefused"), {}});
        return TakeChanges();
    }
    state_.scale = PhysicalScale{*w, *d, *a};
    QSettings settings = UserSettings();
    settings.setValue(QStringLiteral("scale/meshWidthMm"), *w);
    settings.setValue(QStringLiteral("scale/depthMm"), *d);
    settings.setValue(QStringLiteral("scale/amperesPerUnit"), *a);
    if (FieldShown(state_.model))
        state_.currents = Measurements().Sources();
    ReanalyseField(state_.model, AnalysisOptions());
    return CancelPhysicalScale();
}

ChangeSet Session::CancelPhysicalScale()
{
    CloseBox(OverlayBox::PhysicalScale);
    RestorePicture();
    ReturnToIdle();
    Touch(ChangeSet::Controls);
    return TakeChanges();
}

ChangeSet Session::SetMeterPhysicalUnits(bool on)
{
    state_.meterPhysical = on;
    UserSettings().setValue(QStringLiteral("meter/physicalUnits"), on);
    ShowMeterReading();
    Touch(ChangeSet::Controls);
    return TakeChanges();
}

// Direction and fixed flux per line ------------------------------------------------

ChangeSet Session::ToggleFieldDirection()
{
    state_.view.arrows = !state_.view.arrows;
    UserSettings().setValue(QStringLiteral("view/fieldDirection"), state_.view.arrows);
    if (FieldShown(state_.model) && state_.commands.mode == WindowMode::Idle) {
        EnterBusyState();
        PaintFieldPicture(PictureBase::Cleared);
        ReturnToIdle();
    }
    Touch(ChangeSet::Controls);
    return TakeChanges();
}

ChangeSet Session::ToggleCurrentMarks()
{
    state_.view.currents = !state_.view.currents;
    UserSettings().setValue(QStringLiteral("view/currentMarks"), state_.view.currents);
    if (state_.commands.mode == WindowMode::Idle)
        RepaintWithCurrentMarks();
    Touch(ChangeSet::Controls);
    return TakeChanges();
}

// The marks are drawn over the picture, not changed with the outlines an
// edit draws and takes away: after an edit the whole picture is drawn again,
// with the field on display when there is one.
void Session::RepaintWithCurrentMarks()
{
    if (!FieldShown(state_.model)) {
        RepaintModel();
        return;
    }
    EnterBusyState();
    PaintFieldPicture(PictureBase::Cleared);
    ReturnToIdle();
}

ChangeSet Session::OpenFluxStepBox()
{
    // The step of the lines on display, so that the next model is drawn with
    // the flux per line of this one.
    double step = state_.fixedFluxWbPerM.value_or(0);
    if (step == 0 && state_.model.field && state_.model.field->levels.size() > 1) {
        const auto& levels = state_.model.field->levels;
        step = (static_cast<double>(levels[1]) - levels[0]) * state_.scale.TeslaMetresPerUnit();
    }
    state_.fluxStepText = step > 0 ? QString::number(step, 'g', 4) : QString();
    EnterBusyState();
    KeepPicture();
    OpenBox(OverlayBox::FluxStep);
    return TakeChanges();
}

ChangeSet Session::AcceptFluxStep(const QString& text)
{
    const auto step = PositiveNumber(text);
    if (!step) {
        host_.Beep();
        host_.Warn(Warning{QStringLiteral("Type the flux between two lines in Wb/m, a number above 0 (for "
                                          "example 1e-6)."),
                           QStringLiteral("FluxStepRefused"), {}});
        return TakeChanges();
    }
    state_.fixedFluxWbPerM = *step;
    CloseBox(OverlayBox::FluxStep);
    RestorePicture();
    ReanalyseField(state_.model, AnalysisOptions());
    if (FieldShown(state_.model)) {
        EnterBusyState();
        PaintFieldPicture(PictureBase::Cleared);
    }
    ReturnToItsView();
    Touch(ChangeSet::Controls);
    return TakeChanges();
}

ChangeSet Session::CancelFluxStep()
{
    CloseBox(OverlayBox::FluxStep);
    RestorePicture();
    ReturnToIdle();
    Touch(ChangeSet::Controls);
    return TakeChanges();
}

// Force on the selected object --------------------------------------------------------

ChangeSet Session::ForceOnSelectedObject()
{
    const ModelState& model = state_.model;
    const auto kind = SelectedKind(model.tables, model.selection);
    auto refuse = [this](const QString& why) {
        host_.Warn(Warning{why, QStringLiteral("ForceRefused"), {}});
        return TakeChanges();
    };
    if (!kind)
        return refuse(QStringLiteral("Select an object first: the force is that on the selected object."));
    if (!FieldIsCurrent())
        return refuse(QStringLiteral("The field does not belong to the model as it stands: press Run first."));
    const int number = model.selection.index / RecordLength(*kind) + 1;
    const ModelMeasurements measure = Measurements();
    const ForceResult result = measure.Force(*kind, number);
    if (!result.force)
        return refuse(QStringLiteral("No force can be given: %1.").arg(QString::fromStdString(result.reason)));
    const ForceOnObject& f = *result.force;
    const double size = std::hypot(f.fx, f.fy);
    const double angle = std::atan2(f.fy, f.fx);
    const double depth = state_.scale.DepthMetres();
    const QString force = QStringLiteral("F = %1 at %2°").arg(SiText(size, QStringLiteral("N/m")),
                                                                QLocale().toString(angle * 180 / std::numbers::pi, 'f', 0));
    const QString text = QStringLiteral("%1 (%2 over %3 mm), torque %4")
                             .arg(force, SiText(size * depth, QStringLiteral("N")))
                             .arg(state_.scale.depthMm)
                             .arg(SiText(f.torque, QStringLiteral("N·m/m")));
    // An arrow from the object's centre the way the force points, and the
    // numbers beside it; the next full redraw takes them away.
    const PointF centre = *measure.Centre(*kind, number);
    const DrawTarget target = ScreenTarget(state_.surface, model.geometry);
    DrawForceArrow(target, centre, f.fx, -f.fy, force);
    KeepPicture();
    Touch(ChangeSet::Picture);
    SetPanel(3, text);
    return TakeChanges();
}

} // namespace korvane
