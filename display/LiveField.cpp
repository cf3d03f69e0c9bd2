#include "LiveField.h"

#include "analysis/MeshSetup.h"
#include "analysis/Solvers.h"
#include "display/FieldPicture.h"

#include <algorithm>

namespace korvane {

std::optional<QImage> LiveFrameRenderer::Render(const LiveFrameRequest& r, ProgressMonitor& progress)
{
    const MeshGeometry& g = r.geometry;
    SetUpMesh(r.tables, g, r.field, grids_);
    // The live field is always solved the quick way; the picture after the
    // drag comes from the method the user chose.
    AnalysisSettings settings = r.settings;
    settings.method = SolverMethod::ConjugateGradientNormal;
    const bool warm = r.warmStart && previousW_ == g.W && previousW_ == grids_.W;
    lastSolve_ = warm ? SolveNormalWarm(grids_, settings.errorTolerance, progress, &previous_, &workspace_)
                      : SolveNormal(grids_, settings.errorTolerance, progress, workspace_);
    if (!lastSolve_.fieldReady)
        return std::nullopt;
    previous_.resize(grids_.solution.size());
    std::copy(grids_.solution.begin(), grids_.solution.end(), previous_.begin());
    previousW_ = grids_.W;
    grids_.fieldShown = true;
    if (surface_.area.Image().width() != g.S || surface_.area.Image().height() != g.S)
        CreateDrawingSurface(surface_, g);
    const Selection none;
    FieldPicture picture{ModelScene{r.grid, r.shownTables, none}, grids_, r.view, r.lineDensity, settings.smoothing};
    picture.fillMeterGrid = false; // a frame is only looked at
    if (!DrawFieldView(ScreenTarget(surface_, g), picture, &progress, PictureBase::Cleared))
        return std::nullopt;
    return surface_.area.Image().copy();
}

} // namespace korvane
