#pragma once

#include "analysis/FieldAnalysis.h"
#include "analysis/Measurements.h"
#include "analysis/Progress.h"
#include "display/CoordinateMap.h"
#include "display/ObjectFigures.h"
#include "display/ViewSettings.h"
#include "model/Grids.h"

namespace korvane {

// What the whole field picture is drawn from: the scene of objects, the
// analysis of the field on display (none: the picture is the model), and how
// the field is to be shown.
struct FieldPicture {
    ModelScene scene;
    const FieldAnalysis* field = nullptr;
    FieldView view;
    // Each object's numbers written beside it, over everything else.
    bool dataLabels = false;
    // The sources' currents, written in their labels; none when unknown.
    const std::vector<SourceCurrent>* currents = nullptr;
};

// Where the picture starts from. The field lines can be laid over the
// picture as it stands, which keeps guidelines and any other marks on it;
// the map always covers the mesh and starts from a cleared area.
enum class PictureBase { Cleared, Current };

// The one pipeline of the field picture, on the screen or on a page: the
// grid and the objects, and when a field is shown either its field lines or
// the flux-density map (with the grid and objects over it and, if chosen,
// the field lines too), and the data labels when asked for. It only draws:
// everything it shows of the field comes worked out in the analysis.
// Returns false when `progress` stopped the field lines part-way.
bool DrawFieldView(const DrawTarget& target, const FieldPicture& picture, ProgressMonitor* progress = nullptr,
                   PictureBase base = PictureBase::Cleared);

} // namespace korvane
