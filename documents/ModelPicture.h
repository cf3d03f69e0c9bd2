#pragma once

#include "ModelState.h"

#include "analysis/AnalysisSettings.h"
#include "display/FieldPicture.h"
#include "display/ViewSettings.h"

#include <QImage>

#include <optional>

namespace korvane {

// The picture of a model as the window draws it, for the programs without a
// window: `korvane_batch render` and `print`, and the Python module.

// Sides beyond this would only make pictures no screen shows.
inline constexpr int kLargestPictureSide = 4096;

// What a picture shows of the field, and how it is worked out.
struct PictureRequest {
    FieldView view; // lines, the map, or the map with lines over it
    SmoothingLevel smoothing = SmoothingLevel::Normal;
    std::optional<int> lineDensity; // none keeps the model's
    bool dataLabels = false;
};

// Brings the model to a drawing of side `side`, as Open brings a model to a
// screen of another size: objects keep their place relative to the mesh.
void MoveToDrawingSide(ModelState& state, int side);

// The field on display worked out again as the request shows it, and the
// picture to draw of it; the picture reads the state, which must outlive it.
FieldPicture PictureFor(ModelState& state, const PictureRequest& request);

// The drawing area (S × S) with the picture the window would show.
QImage DrawModelPicture(ModelState& state, const PictureRequest& request);

} // namespace korvane
