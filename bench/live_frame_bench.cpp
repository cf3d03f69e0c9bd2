// One whole frame of the live field at each mesh size: set-up, solve,
// smoothing, field-line trace (or the map) and the finished picture, as a
// drag asks for it, on the reference model drawn on a side of 903 pixels.
#include "analysis_reference_model.h"
#include "repeated.h"

#include "display/LiveField.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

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

KORVANE_REPEATED(
    BENCHMARK(LiveFrameLines)->Arg(50)->Arg(80)->Arg(100)->Arg(150)->Arg(200)->Arg(300)->Unit(benchmark::kMillisecond));
KORVANE_REPEATED(BENCHMARK(LiveFrameMap)->Arg(50)->Arg(100)->Arg(150)->Arg(300)->Unit(benchmark::kMillisecond));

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
