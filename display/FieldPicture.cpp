/*
 * Draws the field view in layers. DrawFieldView runs DrawFieldPicture, which clears and redraws
 * the model as needed, then paints the flux map or lays field lines and arrows. Only when that
 * part finished does it add current marks and data labels. The progress monitor reaches only the
 * field-line drawing.
 */
#include "FieldPicture.h"

#include "display/DataLabels.h"
#include "display/DrawingSurface.h"
#include "display/FieldArrows.h"
#include "display/FieldLines.h"
#include "display/FluxMap.h"

namespace korvane {

namespace {

bool DrawLines(const DrawTarget& target, const FieldAnalysis& field, bool arrows, ProgressMonitor* progress)
{
    // A stop returns before the arrows, so none are drawn over unfinished lines.
    if (!DrawFieldLines(target, field.smoothed, field.levels, progress))
        return false;
    if (arrows)
        DrawFieldArrows(target, field);
    return true;
}

bool DrawFieldPicture(const DrawTarget& target, const FieldPicture& picture, ProgressMonitor* progress,
                      PictureBase base)
{
    const FieldAnalysis* field = picture.field;
    const int W = target.mesh.W;
    // An analysis made for another mesh width is not drawn; the picture is then the model alone.
    const bool shown = field && field->W == W && W > 0;
    const bool map = shown && picture.view.map;
    // The map covers the mesh, so it clears even when the picture is to start from its current
    // state.
    if (base == PictureBase::Cleared || map) {
        ClearDrawingArea(target);
        if (!map)
            RedrawModel(target, picture.scene);
    }
    if (!shown)
        return true;
    if (!map)
        return DrawLines(target, *field, picture.view.arrows, progress);

    PaintFluxMap(target, field->mapValues, picture.view.options.scale, picture.view.mapOnWhite);
    // Redrawn after the map so the grid and objects lie over its colours.
    RedrawModel(target, picture.scene);
    if (picture.view.plusLines)
        return DrawLines(target, *field, picture.view.arrows, progress);
    return true;
}

} // namespace

bool DrawFieldView(const DrawTarget& target, const FieldPicture& picture, ProgressMonitor* progress,
                   PictureBase base)
{
    const bool whole = DrawFieldPicture(target, picture, progress, base);
    // Over the field lines, which would hide the small symbols otherwise.
    if (whole && picture.view.currents)
        DrawCurrentMarks(target, picture.scene.tables);
    if (whole && picture.dataLabels)
        DrawDataLabels(target, picture.scene.tables, picture.scene.selection, picture.currents);
    return whole;
}

} // namespace korvane
