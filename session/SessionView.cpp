// What the drawing shows of the model and its field: the picture itself,
// grid and centre lines, the field-line density, the flux-density map and
// the F>B switch between the two views; Show Data, Print, the clipboard and
// Export Picture.
#include "Session.h"

#include "HelpTexts.h"

#include "analysis/FluxDensity.h"
#include "display/DataLabels.h"
#include "display/MeshGrid.h"
#include "documents/ModelDocument.h"
#include "documents/Printing.h"

#include <QMimeData>
#include <QPainter>

namespace korvane {

// The picture -----------------------------------------------------------------

void Session::KeepPicture()
{
    SaveDrawingArea(state_.surface, state_.model.geometry);
}

void Session::RestorePicture()
{
    RestoreDrawingArea(state_.surface);
    Touch(ChangeSet::Picture);
}

void Session::RepaintModel()
{
    // The grid is drawn afresh, which blanks the on-line help.
    ClearHelpLabels();
    const ModelState& model = state_.model;
    const DrawTarget target = ScreenTarget(state_.surface, model.geometry);
    ClearDrawingArea(target);
    RedrawModel(target, ModelScene{model.grid, model.tables, model.selection});
    if (state_.view.currents)
        DrawCurrentMarks(target, model.tables);
    if (model.document.showDataMode)
        DrawDataLabels(target, model.tables, model.selection);
    KeepPicture();
    Touch(ChangeSet::Picture);
}

FieldPicture Session::CurrentPicture() const
{
    const ModelState& model = state_.model;
    FieldPicture picture{ModelScene{model.grid, model.tables, model.selection}, model.field.get(), state_.view,
                         model.document.showDataMode};
    // The currents of the field's own objects, once the run they came from
    // is the model's.
    if (FieldIsCurrent())
        picture.currents = &state_.currents;
    return picture;
}

FieldAnalysisOptions Session::AnalysisOptions() const
{
    FieldAnalysisOptions options = AnalysisOptionsFor(state_.model, state_.analysis.smoothing, state_.view.options);
    if (state_.fixedFluxWbPerM)
        options.fluxStep = *state_.fixedFluxWbPerM / state_.scale.TeslaMetresPerUnit();
    return options;
}

void Session::PaintFieldPicture(PictureBase base)
{
    const FieldPicture picture = CurrentPicture();
    // The grid is drawn afresh, which blanks the on-line help.
    if (base == PictureBase::Cleared)
        ClearHelpLabels();
    const bool lines = picture.field && (!picture.view.map || picture.view.plusLines);
    host_.BusyCursor(true);
    ProgressMonitor* progress = nullptr;
    if (lines) {
        SetPanel(3, QStringLiteral(" Field lines"));
        state_.calculationRunning = true;
        progress = &host_.BeginWork(SessionHost::Work::FieldLines);
    }
    DrawFieldView(ScreenTarget(state_.surface, state_.model.geometry), picture, progress, base);
    if (lines) {
        state_.calculationRunning = false;
        host_.EndWork(SessionHost::Work::FieldLines);
    }
    if (picture.field && picture.view.map)
        ShowHelpText(kHelpFluxDensity);
    KeepPicture();
    Touch(ChangeSet::Picture);
    host_.BusyCursor(false);
    // A close may arrive while the lines are drawn; it is carried out once
    // the command that asked for the picture has returned.
    FinishCalculation();
}

void Session::ShowFieldInItsView(PictureBase base)
{
    EnterBusyState();
    PaintFieldPicture(base);
    ReturnToItsView();
}

// At rest the window is in the map view exactly when a solved field is shown
// as a map, and idle otherwise.
void Session::ReturnToItsView()
{
    if (FieldShown(state_.model) && state_.view.map)
        EnterFluxDensityViewState();
    else
        ReturnToIdle();
}

// Grid and centre lines ------------------------------------------------------

ChangeSet Session::SwitchGridStyle(GridStyle style)
{
    ClearHelpLabels();
    host_.BusyCursor(true);
    if (korvane::ChooseGridStyle(ScreenTarget(state_.surface, state_.model.geometry), state_.model.grid, style)) {
        state_.history.MarkChanged();
        KeepPicture();
    }
    Touch(ChangeSet::Picture | ChangeSet::Controls);
    host_.BusyCursor(false);
    return TakeChanges();
}

ChangeSet Session::ToggleGrid()
{
    ClearHelpLabels();
    state_.history.MarkChanged();
    ToggleGridShown(ScreenTarget(state_.surface, state_.model.geometry), state_.model.grid);
    KeepPicture();
    Touch(ChangeSet::Picture | ChangeSet::Controls);
    return TakeChanges();
}

ChangeSet Session::ToggleCentreLines()
{
    korvane::ToggleCentreLines(ScreenTarget(state_.surface, state_.model.geometry), state_.model.grid);
    KeepPicture();
    Touch(ChangeSet::Picture | ChangeSet::Controls);
    return TakeChanges();
}

// Field lines -----------------------------------------------------------------

ChangeSet Session::ChooseLineDensity(int density)
{
    state_.model.lines.lineDensity = density;
    state_.fixedFluxWbPerM.reset();
    ReanalyseField(state_.model, AnalysisOptions());
    if (FieldShown(state_.model)) {
        EnterBusyState();
        PaintFieldPicture(PictureBase::Cleared);
    }
    ReturnToIdle();
    Touch(ChangeSet::Controls);
    return TakeChanges();
}

// The flux-density map --------------------------------------------------------

ChangeSet Session::ToggleFieldView()
{
    state_.view.map = !state_.view.map;
    Touch(ChangeSet::Controls);
    if (FieldShown(state_.model))
        ShowFieldInItsView(PictureBase::Cleared);
    return TakeChanges();
}

// The two view items switch only when the other view is on.
ChangeSet Session::ShowFieldLines()
{
    if (state_.view.map)
        return ToggleFieldView();
    Touch(ChangeSet::Controls);
    return TakeChanges();
}

ChangeSet Session::ShowFluxDensity()
{
    if (!state_.view.map)
        return ToggleFieldView();
    Touch(ChangeSet::Controls);
    return TakeChanges();
}

namespace {

// The map's choices repaint the map while it is on display; otherwise they
// wait for the next painting.
template <typename Repaint>
void RepaintMapIfShown(KorvaneState& state, Repaint&& repaint)
{
    if (state.commands.mode == WindowMode::FluxDensityView)
        repaint();
}

} // namespace

ChangeSet Session::ChooseMapColours(int row)
{
    if (row >= 0 && row <= static_cast<int>(MapScale::Viridis)) {
        state_.view.options.scale = static_cast<MapScale>(row);
        RepaintMapIfShown(state_, [this] {
            PaintFieldPicture(PictureBase::Cleared);
            EnterFluxDensityViewState();
        });
    }
    Touch(ChangeSet::Controls);
    return TakeChanges();
}

ChangeSet Session::ChooseMapSpacing(int row)
{
    state_.view.options.log = row == 1;
    ReanalyseField(state_.model, AnalysisOptions());
    RepaintMapIfShown(state_, [this] {
        PaintFieldPicture(PictureBase::Cleared);
        EnterFluxDensityViewState();
    });
    Touch(ChangeSet::Controls);
    return TakeChanges();
}

ChangeSet Session::ApplyMapFilter(int position)
{
    state_.view.options.filterLevel = FilterLevelForPosition(position);
    ReanalyseField(state_.model, AnalysisOptions());
    RepaintMapIfShown(state_, [this] {
        PaintFieldPicture(PictureBase::Cleared);
        EnterFluxDensityViewState();
    });
    return TakeChanges();
}

ChangeSet Session::ChooseMapAlone()
{
    state_.view.plusLines = false;
    Touch(ChangeSet::Controls);
    return TakeChanges();
}

ChangeSet Session::ChooseMapWithLines()
{
    state_.view.plusLines = true;
    Touch(ChangeSet::Controls);
    return TakeChanges();
}

// Show Data, Print, the clipboard, export --------------------------------------

// Switching the labels on adds them to the picture as it stands; switching
// them off draws the picture again without them.
ChangeSet Session::ToggleShowData()
{
    state_.history.MarkChanged();
    bool& shown = state_.model.document.showDataMode;
    shown = !shown;
    if (shown) {
        const ModelState& model = state_.model;
        DrawDataLabels(ScreenTarget(state_.surface, model.geometry), model.tables, model.selection);
        KeepPicture();
        Touch(ChangeSet::Picture);
    } else if (FieldShown(state_.model)) {
        PaintFieldPicture(PictureBase::Cleared);
    } else {
        RepaintModel();
    }
    ReturnToIdle();
    Touch(ChangeSet::Controls);
    return TakeChanges();
}

ChangeSet Session::PrintDrawing()
{
    const bool mapView = state_.commands.mode == WindowMode::FluxDensityView;
    EnterBusyState();
    KeepPicture();
    ShowHelpText(kHelpPrint);
    host_.ShowNow();
    host_.BusyCursor(true);
    const FieldPicture picture = CurrentPicture();
    const QString title = TitleLine(state_.model.document.title);
    const MeshGeometry& g = state_.model.geometry;
    // A map fills the page with its darkest colour where the field is weak;
    // the box offers it on white.
    bool mapOnWhite = state_.printMapOnWhite;
    const bool map = picture.field && picture.view.map;
    const PrintRequest request{QString::fromStdString(state_.model.document.title), map ? &mapOnWhite : nullptr};
    const SessionHost::PrintEnd end = host_.Print(request, [&](Canvas& page, const PageSpec& spec) {
        FieldPicture printed = picture;
        printed.view.mapOnWhite = mapOnWhite;
        DrawPrintedDrawing(page, spec, g, printed, title);
    });
    if (end == SessionHost::PrintEnd::Printed) {
        ClearHelpLabels();
        state_.printMapOnWhite = mapOnWhite;
    }
    SetPanel(3, QStringLiteral(" "));
    RestorePicture();
    ResetEditState(state_);
    if (mapView)
        EnterFluxDensityViewState();
    else
        ReturnToIdle();
    host_.BusyCursor(false);
    return TakeChanges();
}

// The picture as it is seen, in a bitmap as wide as the drawing area and
// the gap beside it; the gap is white.
ChangeSet Session::CopyDrawing()
{
    const MeshGeometry& g = state_.model.geometry;
    host_.ShowNow();
    QImage copy(g.S + g.L, g.S, QImage::Format_RGB32);
    copy.fill(Qt::white);
    {
        QPainter painter(&copy);
        painter.drawImage(0, 0, state_.surface.area.Image(), 0, 0, g.S, g.S);
    }
    auto* data = new QMimeData;
    data->setImageData(copy);
    host_.PutOnClipboard(data);
    KeepPicture();
    return TakeChanges();
}

ChangeSet Session::ExportPicture()
{
    const std::string& title = state_.model.document.title;
    bool titleOnPicture = state_.exportTitleOnPicture;
    FileChoice choice{FileChoice::Purpose::ExportPicture, DialogFolder(), {}};
    // The title is offered where there is one to write.
    if (!title.empty())
        choice.titleOnPicture = &titleOnPicture;
    const std::optional<QString> path = host_.ChooseFile(choice);
    if (!path)
        return TakeChanges();
    if (!title.empty())
        state_.exportTitleOnPicture = titleOnPicture;
    PictureExtras extras;
    extras.title = title;
    extras.titleOnPicture = !title.empty() && titleOnPicture;
    QString error;
    host_.BusyCursor(true);
    const bool written = korvane::ExportPicture(*path, state_.surface.area.Image(), state_.model.geometry,
                                                CurrentPicture(), extras, error);
    host_.BusyCursor(false);
    if (!written)
        host_.Warn(Warning{QStringLiteral("The picture could not be exported: %1").arg(error), {}, {}});
    return TakeChanges();
}

} // namespace korvane
