// One whole frame of the live field at each mesh size: set-up, solve,
// smoothing, field-line trace (or the map) and the finished picture, as a
// drag asks for it, on the reference model drawn on a side of 903 pixels.
// The cold frame is solved from zero, as the first frame and the release of
// a drag are; the drag is a run of frames with the magnet one pixel further
// each time, solved from the frame before (warm) or from zero (cold), with
// the mean iterations of a frame's solve, and the warm drag again with each
// frame drawn on a second thread while the next one is solved (beside): its
// time is the time between two frames of a long drag.
#include "analysis_reference_model.h"
#include "repeated.h"

#include "display/LiveField.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <atomic>

using namespace korvane;

namespace {

LiveFrameRequest Request(int N, bool map)
{
    LiveFrameRequest request;
    SetMeshDimensions(request.geometry, N);
    ComputeGeometryForSide(request.geometry, bench::kReferenceSide);
    bench::BuildReferenceModel(request.tables, request.field);
    request.shownTables = request.tables;
    request.view.map = map;
    return request;
}

void LiveFrame(benchmark::State& state, bool map)
{
    const LiveFrameRequest request = Request(static_cast<int>(state.range(0)), map);
    LiveFrameRenderer renderer;
    SilentProgress progress;
    for (auto _ : state) {
        auto frame = renderer.Render(request, progress);
        if (!frame)
            state.SkipWithError("no frame");
        benchmark::DoNotOptimize(frame);
    }
}

void LiveFrameLines(benchmark::State& state)
{
    LiveFrame(state, false);
}

void LiveFrameMap(benchmark::State& state)
{
    LiveFrame(state, true);
}

// The magnet of the reference model `offset` pixels right of its place, in
// hand: solved, not drawn.
void MoveMagnet(const LiveFrameRequest& still, LiveFrameRequest& frame, int offset)
{
    frame.tables = still.tables;
    std::array<float, 10> magnet{};
    const auto record = RecordAt(still.tables, ObjectKind::Magnet, 0);
    std::copy(record.begin(), record.end(), magnet.begin());
    for (int corner = 0; corner < 4; ++corner)
        magnet[2 * corner] += static_cast<float>(offset);
    OverwriteRecord(frame.tables, ObjectKind::Magnet, 0, magnet);
}

enum class Drawing { Here, Beside };

void LiveDrag(benchmark::State& state, bool map, bool warm, Drawing drawing = Drawing::Here)
{
    const LiveFrameRequest still = Request(static_cast<int>(state.range(0)), map);
    LiveFrameRequest frame = still;
    RemoveRecord(frame.shownTables, ObjectKind::Magnet, 0);
    LiveFrameRenderer renderer;
    SilentProgress progress;
    // The first frame of the drag is cold whatever follows.
    MoveMagnet(still, frame, 0);
    frame.warmStart = false;
    if (!renderer.Render(frame, progress))
        state.SkipWithError("no frame");
    frame.warmStart = warm;
    std::atomic<long long> delivered = 0;
    auto deliver = [&delivered](std::uint64_t, QImage picture) {
        benchmark::DoNotOptimize(picture);
        ++delivered;
    };
    // Sixty pixels to the right and back, one pixel a frame, for as long as
    // the benchmark runs.
    int step = 0;
    long long iterations = 0;
    for (auto _ : state) {
        ++step;
        const int phase = step % 120;
        MoveMagnet(still, frame, phase <= 60 ? phase : 120 - phase);
        if (drawing == Drawing::Beside) {
            if (!renderer.RenderBeside(frame, progress, deliver))
                state.SkipWithError("no frame");
        } else {
            auto image = renderer.Render(frame, progress);
            if (!image)
                state.SkipWithError("no frame");
            benchmark::DoNotOptimize(image);
        }
        iterations += renderer.LastSolve().iterations;
    }
    renderer.Finish();
    if (drawing == Drawing::Beside && delivered != static_cast<long long>(state.iterations()))
        state.SkipWithError("a frame was not delivered");
    state.counters["iterations"] = benchmark::Counter(static_cast<double>(iterations), benchmark::Counter::kAvgIterations);
}

void LiveDragLinesWarm(benchmark::State& state)
{
    LiveDrag(state, false, true);
}

void LiveDragLinesCold(benchmark::State& state)
{
    LiveDrag(state, false, false);
}

void LiveDragLinesBeside(benchmark::State& state)
{
    LiveDrag(state, false, true, Drawing::Beside);
}

void LiveDragMapBeside(benchmark::State& state)
{
    LiveDrag(state, true, true, Drawing::Beside);
}

void LiveDragMapWarm(benchmark::State& state)
{
    LiveDrag(state, true, true);
}

void LiveDragMapCold(benchmark::State& state)
{
    LiveDrag(state, true, false);
}

KORVANE_REPEATED(
    BENCHMARK(LiveFrameLines)->Arg(50)->Arg(80)->Arg(100)->Arg(150)->Arg(200)->Arg(300)->Unit(benchmark::kMillisecond));
KORVANE_REPEATED(BENCHMARK(LiveFrameMap)->Arg(50)->Arg(100)->Arg(150)->Arg(300)->Unit(benchmark::kMillisecond));
KORVANE_REPEATED(BENCHMARK(LiveDragLinesWarm)
                     ->Arg(50)->Arg(80)->Arg(100)->Arg(150)->Arg(200)->Arg(300)->Unit(benchmark::kMillisecond));
KORVANE_REPEATED(BENCHMARK(LiveDragLinesCold)
                     ->Arg(50)->Arg(80)->Arg(100)->Arg(150)->Arg(200)->Arg(300)->Unit(benchmark::kMillisecond));
KORVANE_REPEATED(BENCHMARK(LiveDragLinesBeside)
                     ->Arg(50)->Arg(80)->Arg(100)->Arg(150)->Arg(200)->Arg(300)->Unit(benchmark::kMillisecond)
                     ->UseRealTime());
KORVANE_REPEATED(BENCHMARK(LiveDragMapBeside)->Arg(50)->Arg(100)->Arg(150)->Arg(300)->Unit(benchmark::kMillisecond)
                     ->UseRealTime());
KORVANE_REPEATED(BENCHMARK(LiveDragMapWarm)->Arg(50)->Arg(100)->Arg(150)->Arg(300)->Unit(benchmark::kMillisecond));
KORVANE_REPEATED(BENCHMARK(LiveDragMapCold)->Arg(50)->Arg(100)->Arg(150)->Arg(300)->Unit(benchmark::kMillisecond));

} // namespace

// The pole letters are text, which needs a GUI application (no display).
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
