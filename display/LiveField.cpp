#include "LiveField.h"

#include "analysis/MeshSetup.h"
#include "analysis/Solvers.h"
#include "display/FieldPicture.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>

namespace korvane {

namespace {

// The smoothing, the field lines (or the map) and the finished picture of a
// solved frame.
std::optional<QImage> DrawFrame(const LiveFrameRequest& r, AnalysisGrids& grids, DrawingSurface& surface,
                                ProgressMonitor* progress)
{
    const MeshGeometry& g = r.geometry;
    if (surface.area.Image().width() != g.S || surface.area.Image().height() != g.S)
        CreateDrawingSurface(surface, g);
    // A frame is only looked at: the meter's part of the analysis is left out.
    FieldAnalysisOptions options = r.analysis;
    options.lines = !r.view.map || r.view.plusLines;
    options.map = r.view.map;
    options.meter = false;
    const auto field = AnalyseField(grids.solution, g.W, g.m, options);
    const Selection none;
    const FieldPicture picture{ModelScene{r.grid, r.shownTables, none}, field.get(), r.view};
    if (!DrawFieldView(ScreenTarget(surface, g), picture, progress, PictureBase::Cleared))
        return std::nullopt;
    return surface.area.Image().copy();
}

class StopWhen final : public ProgressMonitor {
public:
    explicit StopWhen(const std::function<bool()>& stop) : stop_(stop) {}
    void ReportPosition(int) override {}
    bool StopRequested() override { return stop_ && stop_(); }

private:
    const std::function<bool()>& stop_;
};

} // namespace

// The drawing thread and the one frame it holds. The frame's members belong
// to the thread while `busy` is set, and to the solving side otherwise.
struct LiveFrameRenderer::Drawer {
    std::mutex mutex;
    std::condition_variable changed;
    bool busy = false;
    bool quitting = false;

    LiveFrameRequest request;
    AnalysisGrids grids;
    DrawingSurface surface;
    Delivery deliver;
    std::function<bool()> stop;

    // Started last, when everything it uses exists.
    std::thread thread{[this] { Run(); }};

    void Run()
    {
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock, [this] { return busy || quitting; });
            if (!busy)
                return;
            lock.unlock();
            std::optional<QImage> picture;
            try {
                StopWhen progress(stop);
                picture = DrawFrame(request, grids, surface, &progress);
            } catch (const std::exception&) {
                picture.reset(); // a frame that cannot be drawn is dropped, as a stopped one
            }
            lock.lock();
            if (picture && !quitting) {
                lock.unlock();
                deliver(request.generation, std::move(*picture));
                lock.lock();
            }
            busy = false;
            changed.notify_all();
        }
    }
};

LiveFrameRenderer::LiveFrameRenderer() = default;

LiveFrameRenderer::~LiveFrameRenderer()
{
    if (!drawer_)
        return;
    {
        std::lock_guard lock(drawer_->mutex);
        drawer_->quitting = true;
    }
    drawer_->changed.notify_all();
    drawer_->thread.join();
}

bool LiveFrameRenderer::Solve(const LiveFrameRequest& r, ProgressMonitor& progress)
{
    const MeshGeometry& g = r.geometry;
    SetUpMesh(r.tables, g, r.field, grids_);
    // The live field is always solved the quick way; the picture after the
    // drag comes from the method the user chose.
    const float tolerance = r.settings.errorTolerance;
    const bool warm = r.warmStart && previousW_ == g.W && previousW_ == grids_.W;
    lastSolve_ = warm ? SolveNormalWarm(grids_, tolerance, progress, &previous_, &workspace_)
                      : SolveNormal(grids_, tolerance, progress, workspace_);
    if (!lastSolve_.fieldReady)
        return false;
    previous_.resize(grids_.solution.size());
    std::copy(grids_.solution.begin(), grids_.solution.end(), previous_.begin());
    previousW_ = grids_.W;
    return true;
}

std::optional<QImage> LiveFrameRenderer::Render(const LiveFrameRequest& r, ProgressMonitor& progress)
{
    if (!Solve(r, progress))
        return std::nullopt;
    return DrawFrame(r, grids_, surface_, &progress);
}

bool LiveFrameRenderer::RenderBeside(const LiveFrameRequest& r, ProgressMonitor& progress, Delivery deliver,
                                     std::function<bool()> stopDrawing)
{
    if (!Solve(r, progress))
        return false;
    if (!drawer_)
        drawer_ = std::make_unique<Drawer>();
    Drawer& d = *drawer_;
    {
        std::unique_lock lock(d.mutex);
        d.changed.wait(lock, [&d] { return !d.busy; });
        d.request = r;
        if (d.grids.W != grids_.W)
            AllocateGrids(d.grids, grids_.W);
        // The next set-up clears what comes back.
        std::swap(d.grids.solution, grids_.solution);
        d.grids.setUpValid = true;
        d.grids.solutionValid = true;
        d.deliver = std::move(deliver);
        d.stop = std::move(stopDrawing);
        d.busy = true;
    }
    d.changed.notify_all();
    return true;
}

void LiveFrameRenderer::Finish()
{
    if (!drawer_)
        return;
    std::unique_lock lock(drawer_->mutex);
    drawer_->changed.wait(lock, [this] { return !drawer_->busy; });
}

} // namespace korvane
