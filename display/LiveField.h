#pragma once

#include "analysis/AnalysisSettings.h"
#include "analysis/FieldAnalysis.h"
#include "analysis/Progress.h"
#include "display/DrawingSurface.h"
#include "display/ViewSettings.h"
#include "model/ExternalField.h"
#include "model/Grids.h"
#include "model/ObjectTables.h"

#include <QImage>

#include <cstdint>
#include <optional>

namespace korvane {

// One frame of the live field: the model as it would be with the object in
// hand at the outline's place, solved and drawn. The object in hand is left
// out of the drawing, where the outline stands for it.
struct LiveFrameRequest {
    MeshGeometry geometry;
    GridSettings grid;
    ObjectTables tables;      // what is solved: the object at the outline's place
    ObjectTables shownTables; // what is drawn: everything but the object in hand
    ExternalField field;
    AnalysisSettings settings;
    FieldAnalysisOptions analysis;
    FieldView view;
    std::uint64_t generation = 0;
};

// Draws frames one after another, keeping its grids and picture between
// them. Frames are independent of the window's state, so they may be drawn
// on any thread.
class LiveFrameRenderer {
public:
    // Set-up, solve, smoothing and the field lines (or the map) on a picture
    // of the request's side. Nothing when `progress` stopped the work, or
    // when the model gives no field.
    std::optional<QImage> Render(const LiveFrameRequest& request, ProgressMonitor& progress);

private:
    AnalysisGrids grids_;
    DrawingSurface surface_;
};

} // namespace korvane
