/*
 * Draws the meter's plot line through shared MeterState. Press keeps the picture and records the
 * start cell and pixel, and Move redraws the rubber band. Release either drops the line through
 * Discard or samples the strength grid along it and draws the plot over the cleared drawing area.
 * LastEnding reports which of these happened.
 */
#include "PlotLineTool.h"

#include "display/Colours.h"
#include "display/FluxPlot.h"

namespace korvane {

PlotLineTool::PlotLineTool(ToolKit& kit, MeterState& meter, std::function<const Grid&()> strength,
                           std::function<float()> factor)
    : Tool(kit), meter_(meter), strength_(std::move(strength)), factor_(std::move(factor))
{
}

void PlotLineTool::Press(int x, int y)
{
    // The picture is kept before anything is drawn over it, so Discard can bring it back.
    kit_.KeepPicture();
    meter_.start = PixelToCell(kit_.Geometry(), static_cast<float>(x), static_cast<float>(y));
    meter_.pressX = x;
    meter_.pressY = y;
    meter_.lineStarted = true;
    meter_.rubberShown = false;
}

void PlotLineTool::Move(int x, int y)
{
    meter_.lineDragging = true;
    Canvas& canvas = kit_.surface.area;
    // In NotXor mode, drawing the same line twice restores the pixels, so the previous band is
    // erased by drawing it again before the new one.
    canvas.SetPen(kBlack, 1, PenMode::NotXor);
    if (meter_.rubberShown) {
        canvas.MoveTo(meter_.pressX, meter_.pressY);
        canvas.LineTo(meter_.lastX, meter_.lastY);
    }
    canvas.MoveTo(meter_.pressX, meter_.pressY);
    canvas.LineTo(x, y);
    meter_.lastX = x;
    meter_.lastY = y;
    meter_.rubberShown = true;
    kit_.effects.PictureChanged();
}

void PlotLineTool::Discard()
{
    kit_.RestorePicture();
    meter_.lineStarted = meter_.lineDragging = meter_.rubberShown = false;
}

void PlotLineTool::Release(int x, int y)
{
    // Reset first, so a release with no line started reports None.
    ending_ = Ending::None;
    if (!meter_.lineStarted)
        return;
    const MeshGeometry& g = kit_.Geometry();
    const Cell end = PixelToCell(g, static_cast<float>(x), static_cast<float>(y));
    // A cell outside 0 to N − 1 in either direction is off the mesh.
    if (end.col < 0 || end.col >= g.N || end.row < 0 || end.row >= g.N) {
        Discard();
        ending_ = Ending::OutsideMesh;
        return;
    }
    // A release on the press's own cell draws nothing and leaves the click free for other use.
    if (end == meter_.start) {
        Discard();
        ending_ = Ending::OnStartNode;
        return;
    }
    meter_.plotShown = true;
    meter_.samples = SamplePlotLine(strength_(), g, meter_.start, end, factor_());
    meter_.end = end;
    const DrawTarget target = kit_.Screen();
    ClearDrawingArea(target);
    // Laid out within the drawing area, which is all that is seen of it.
    DrawFluxPlot(target, meter_.samples, g.S);
    kit_.effects.PictureChanged();
    ending_ = Ending::Plotted;
}

} // namespace korvane
