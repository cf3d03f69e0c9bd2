#pragma once

#include "analysis/AnalysisSettings.h"
#include "analysis/FieldAnalysis.h"
#include "analysis/Progress.h"
#include "analysis/Solvers.h"
#include "display/DrawingSurface.h"
#include "display/ViewSettings.h"
#include "model/ExternalField.h"
#include "model/Grids.h"
#include "model/ObjectTables.h"

#include <QImage>

#include <cstdint>
#include <functional>
#include <memory>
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
    // An intermediate frame of a drag: its solve starts from the last frame
    // this renderer solved at the same mesh size, and stops where a run
    // from zero would. The frame then depends on the frames before it, so
    // the frame of a release, whose picture must not depend on the drag's
    // path, leaves this false and is solved from zero.
    bool warmStart = false;
};

// Draws frames one after another, keeping its grids, solver storage and
// pictures between them. Frames are independent of the window's state, so
// they may be drawn on any thread; one renderer serves one thread.
class LiveFrameRenderer {
public:
    LiveFrameRenderer();
    ~LiveFrameRenderer();
    LiveFrameRenderer(const LiveFrameRenderer&) = delete;
    LiveFrameRenderer& operator=(const LiveFrameRenderer&) = delete;

    // Set-up, solve, smoothing and the field lines (or the map) on a picture
    // of the request's side, all on the calling thread. Nothing when
    // `progress` stopped the work, or when the model gives no field.
    std::optional<QImage> Render(const LiveFrameRequest& request, ProgressMonitor& progress);

    // The frames of a drag on two cores: sets up and solves the request on
    // the calling thread while a thread of the renderer's own is still
    // drawing the frame before, then hands the solved field over to it and
    // returns. The picture, the same as Render's, goes to `deliver` on the
    // drawing thread, frames in the order they were handed over; the
    // drawing stops without a picture when `stopDrawing` says so. False,
    // and nothing delivered, when `progress` stopped the solve or the model
    // gives no field. Destroying the renderer waits for the frame being
    // drawn and delivers nothing more, so `deliver` must not wait for the
    // thread that destroys the renderer (post the picture, as a queued
    // signal does).
    using Delivery = std::function<void(std::uint64_t generation, QImage picture)>;
    bool RenderBeside(const LiveFrameRequest& request, ProgressMonitor& progress, Delivery deliver,
                      std::function<bool()> stopDrawing = {});

    // Waits until every frame handed to the drawing thread is delivered or
    // dropped; before a Render whose picture must come after them, for
    // example the release of a drag.
    void Finish();

    // How the last frame's solve ended; iterations 0 and NotSetUp before the
    // first.
    const SolveOutcome& LastSolve() const { return lastSolve_; }

private:
    struct Drawer;

    // Set-up and solve into grids_; true when there is a field to draw.
    bool Solve(const LiveFrameRequest& request, ProgressMonitor& progress);

    AnalysisGrids grids_;
    DrawingSurface surface_;
    // Kept between frames, so that a frame asks the system for no memory.
    SolverWorkspace workspace_;
    // The solution of the last frame whose solve finished, at its W: where
    // a warm frame starts.
    Grid previous_;
    int previousW_ = 0;
    SolveOutcome lastSolve_;
    std::unique_ptr<Drawer> drawer_;
};

} // namespace korvane
