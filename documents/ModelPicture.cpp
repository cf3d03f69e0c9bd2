/*
 * Draws a model as the window would, for callers without one. Each picture works the field out
 * again from the request, then draws it on a surface of the model's side.
 */
#include "ModelPicture.h"

#include "ModelDocument.h"

#include "display/DrawingSurface.h"

namespace korvane {

void MoveToDrawingSide(ModelState& state, int side)
{
    MeshGeometry& g = state.geometry;
    if (side == g.S)
        return;
    // Objects are rescaled from the old side g.S before the geometry is recomputed, which changes
    // g.S.
    RescaleObjects(state.tables, g.S, side);
    ComputeGeometryForSide(g, side);
}

FieldPicture PictureFor(ModelState& state, const PictureRequest& request)
{
    if (request.lineDensity)
        state.lines.lineDensity = *request.lineDensity;
    ReanalyseField(state, AnalysisOptionsFor(state, request.smoothing, request.view.options));
    return FieldPicture{ModelScene{state.grid, state.tables, state.selection}, state.field.get(), request.view,
                        request.dataLabels};
}

QImage DrawModelPicture(ModelState& state, const PictureRequest& request)
{
    const MeshGeometry& g = state.geometry;
    DrawingSurface surface;
    CreateDrawingSurface(surface, g);
    DrawFieldView(ScreenTarget(surface, g), PictureFor(state, request));
    return surface.area.Image();
}

} // namespace korvane
