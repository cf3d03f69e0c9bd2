#include "LiveField.h"

#include "analysis/MeshSetup.h"
#include "analysis/Solvers.h"
#include "display/FieldPicture.h"

namespace korvane {

std::optional<QImage> LiveFrameRenderer::Render(const LiveFrameRequest& r, ProgressMonitor& progress)
{
    const MeshGeometry& g = r.geometry;
    SetUpMesh(r.tables, g, r.field, grids_);
    // The live field is always solved the quick way; the picture after the
    // drag comes from the method the user chose.
    AnalysisSettings settings = r.settings;
    settings.method = SolverMethod::ConjugateGradientNormal;
    const SolveOutcome outcome = RunSolver(settings, grids_, progress);
    if (!outcome.fieldReady)
        return std::nullopt;
    if (surface_.area.Image().width() != g.S || surface_.area.Image().height() != g.S)
        CreateDrawingSurface(surface_, g);
    // A frame is only looked at: the meter's part of the analysis is left out.
    FieldAnalysisOptions options = r.analysis;
    options.lines = !r.view.map || r.view.plusLines;
    options.map = r.view.map;
    options.meter = false;
    const auto field = AnalyseField(grids_.solution, g.W, g.m, options);
    const Selection none;
    const FieldPicture picture{ModelScene{r.grid, r.shownTables, none}, field.get(), r.view};
    if (!DrawFieldView(ScreenTarget(surface_, g), picture, &progress, PictureBase::Cleared))
        return std::nullopt;
    return surface_.area.Image().copy();
}

} // namespace korvane
