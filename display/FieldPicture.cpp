#include "FieldPicture.h"

#include "analysis/FluxDensity.h"
#include "analysis/Smoothing.h"
#include "display/DataLabels.h"
#include "display/DrawingSurface.h"
#include "display/FieldLines.h"
#include "display/FluxMap.h"

namespace korvane {

namespace {

bool DrawLines(const DrawTarget& target, const FieldPicture& picture, ProgressMonitor* progress)
{
    AnalysisGrids& grids = picture.grids;
    SmoothSolution(grids, target.mesh.m, picture.smoothing);
    return DrawFieldLines(target, grids.smoothed, picture.lineDensity, progress);
}

bool DrawFieldPicture(const DrawTarget& target, const FieldPicture& picture, ProgressMonitor* progress,
                      PictureBase base)
{
    AnalysisGrids& grids = picture.grids;
    const int W = target.mesh.W;
    const bool field = grids.fieldShown && W > 0 && grids.solution.size() >= static_cast<std::size_t>(W) * W;
    const bool map = field && picture.view.map;
    if (base == PictureBase::Cleared || map) {
        ClearDrawingArea(target);
        if (!map)
            RedrawModel(target, picture.scene);
    }
    if (!field)
        return true;

    if (map || picture.fillMeterGrid)
        ComputeFluxDensity(grids.solution, W, grids.fluxDensity, grids.mapValues);
    if (picture.fillMeterGrid) {
        SmoothSolution(grids, target.mesh.m, picture.smoothing);
        ComputeFieldStrength(grids.smoothed, W, grids.fieldStrength);
    }
    if (!map)
        return DrawLines(target, picture, progress);

    const MapOptions& options = picture.view.options;
    NormaliseMap(grids.mapValues, W, target.mesh.m, options.log, options.filterLevel);
    PaintFluxMap(target, grids.mapValues, options.scale);
    RedrawModel(target, picture.scene);
    if (picture.view.plusLines)
        return DrawLines(target, picture, progress);
    return true;
}

} // namespace

bool DrawFieldView(const DrawTarget& target, const FieldPicture& picture, ProgressMonitor* progress,
                   PictureBase base)
{
    const bool whole = DrawFieldPicture(target, picture, progress, base);
    if (whole && picture.dataLabels)
        DrawDataLabels(target, picture.scene.tables, picture.scene.selection);
    return whole;
}

} // namespace korvane
