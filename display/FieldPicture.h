#pragma once

#include "analysis/AnalysisSettings.h"
#include "analysis/Progress.h"
#include "display/CoordinateMap.h"
#include "display/ObjectFigures.h"
#include "display/ViewSettings.h"
#include "model/Grids.h"

namespace korvane {

// What the whole field picture is drawn from: the scene of objects, the
// grids of the solved field (shown when the grids say a field is shown;
// otherwise the picture is the model), and how the field is to be shown.
struct FieldPicture {
    ModelScene scene;
    AnalysisGrids& grids;
    const FieldView& view;
    int lineDensity = kNormalLineDensity;
    SmoothingLevel smoothing = SmoothingLevel::Normal;
    // Each object's numbers written beside it, over everything else.
    bool dataLabels = false;
    // The flux-density grid the meter reads is filled on the way; a picture
    // that no meter will read (a live frame) leaves it.
    bool fillMeterGrid = true;
};

// Where the picture starts from. The field lines can be laid over the
// picture as it stands, which keeps guidelines and any other marks on it;
// the map always covers the mesh and starts from a cleared area.
enum class PictureBase { Cleared, Current };

// The one pipeline of the field picture, on the screen or on a page: the
// grid and the objects, and when a field is shown either its field lines or
// the flux-density map (with the grid and objects over it and, if chosen,
// the field lines too), and the data labels when asked for. On the way it fills the smoothed grid from the
// solution and, unless told not to, the flux-density grids, which the meter
// reads. Returns false
// when `progress` stopped the field lines part-way.
bool DrawFieldView(const DrawTarget& target, const FieldPicture& picture, ProgressMonitor* progress = nullptr,
                   PictureBase base = PictureBase::Cleared);

} // namespace korvane
