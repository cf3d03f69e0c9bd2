#pragma once

#include "display/DrawingSurface.h"
#include "display/ViewSettings.h"
#include "model/MeshGeometry.h"
#include "model/ObjectGeometry.h"
#include "model/ObjectKind.h"
#include "model/ObjectTables.h"
#include "model/Selection.h"

#include <optional>
#include <span>

namespace korvane {

// What a full redraw paints: the grid settings, the tables and the selection.
struct ModelScene {
    const GridSettings& grid;
    const ObjectTables& tables;
    const Selection& selection;
};

// Pen of the two looks of an object and of the pole letters; the rubber-band
// pen is for the editing figures.
void SetUnselectedPen(DrawingSurface& surface);
void SetSelectedPen(DrawingSurface& surface);
void SetRubberBandPen(DrawingSurface& surface);

// The single figures, drawn with the current pen of the current surface.
void DrawQuad(DrawingSurface& surface, const Quad& corners);
void DrawCircles(DrawingSurface& surface, std::span<const float> record);
// Wire circle and its direction mark (a dot for Up, an upright cross for
// Down). `circleAt` moves only the circle: the preview at the pointer while
// the wire command waits for its click.
void DrawWire(DrawingSurface& surface, const MeshGeometry& geometry, std::span<const float> wire,
              std::optional<PointF> circleAt = std::nullopt);
// The letters N (on the first edge) and S (on the third), upright, with the
// pole-letter pen; the pen in use is kept.
void DrawPoleMarks(DrawingSurface& surface, const MeshGeometry& geometry, const Quad& corners);

// Grid, every object in table order, the selected object in red, then the
// picture is saved. When `workingRecord` is given it receives the selected
// object's record. Describing the selected object in the data labels is the
// caller's part.
void RedrawModel(DrawingSurface& surface, const MeshGeometry& geometry, const ModelScene& scene,
                 std::span<float> workingRecord = {});

// Changes of look of the object held in `record` (a record of `kind`).
void HighlightSelected(DrawingSurface& surface, const MeshGeometry& geometry, ObjectKind kind,
                       std::span<const float> record);
void UnhighlightSelected(DrawingSurface& surface, const MeshGeometry& geometry, Selection& selection,
                         std::span<const float> record);
// Removes the red figure (with its pole letters) and saves the picture.
void EraseSelected(DrawingSurface& surface, const MeshGeometry& geometry, Selection& selection,
                   std::span<const float> record);
// The quadrilateral of `record` in red, width 2, in the current pen mode.
void DrawSelectedQuad(DrawingSurface& surface, std::span<const float> record);

} // namespace korvane
