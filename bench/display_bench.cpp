/*
 * Benchmarks for the display side at 300 × 300: contour drawing, the flux-density map, field
 * analysis and the dot grid. BenchModel builds a potential from a formula instead of a solve,
 * analyses it once with 41 levels, and adds four objects and a selection. Each case builds its own
 * model and drawing surface before its timed loop, so only the drawing or analysis call is
 * measured.
 */
#include "display/DrawingSurface.h"
#include "display/FieldLines.h"
#include "display/FieldPicture.h"
#include "display/MeshGrid.h"
#include "display/ObjectFigures.h"
#include "model/Grids.h"
#include "model/MeshGeometry.h"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace korvane;

namespace {

// A 300 × 300 mesh on a 900-pixel drawing area with a few objects and a
// field shaped like that of three wires and a magnet: many closed and open
// contours, crossing every cell at 41 levels.
struct BenchModel {
    MeshGeometry g;
    AnalysisGrids grids;
    std::shared_ptr<const FieldAnalysis> field;
    GridSettings grid;
    ObjectTables tables;
    Selection selection;

    BenchModel()
    {
        SetMeshDimensions(g, 300);
        ComputeGeometryForSide(g, 900);
        AllocateGrids(grids, g.W);
        // Each source adds strength times log(distance + 1); the +1 keeps the term finite at the
        // source itself, where it is log 1 = 0.
        const struct {
            double x, y, strength;
        } sources[] = {{120, 140, 1.0}, {250, 90, -0.7}, {200, 260, 0.5}, {60, 250, -0.4}};
        for (int r = 0; r < g.W; ++r) {
            for (int c = 0; c < g.W; ++c) {
                // A gentle ramp of 0.002 per column, so no contour family stays purely centred on
                // the sources.
                double a = 0.002 * c;
                for (const auto& s : sources)
                    a += s.strength * std::log(std::hypot(c - s.x, r - s.y) + 1.0);
                // Row-major storage: cell (r, c) lives at r × W + c.
                grids.solution[static_cast<std::size_t>(r) * g.W + c] = static_cast<float>(a);
            }
        }
        FieldAnalysisOptions options;
        options.lineDensity = 41;
        // No smoothing and a log map; BM_AnalyseField300 uses default options instead.
        options.smoothing = SmoothingLevel::None;
        options.mapLog = true;
        field = AnalyseField(grids.solution, g.W, g.m, options);
        // Rectangle records hold four corners as x, y pairs, then permeability and strength; the
        // circle record holds centre, inner and outer radius in its first four slots.
        const float rect[10] = {150, 150, 375, 150, 375, 270, 150, 270, 500, 0};
        const float magnet[10] = {495, 360, 495, 540, 570, 540, 570, 360, 0, 50};
        const float circle[10] = {675, 195, 45, 105, 0, 0, 0, 0, 200, 0};
        const float wire[3] = {150, 450, -10};
        (void)AppendRecord(tables, ObjectKind::RectDomain, rect);
        (void)AppendRecord(tables, ObjectKind::Magnet, magnet);
        (void)AppendRecord(tables, ObjectKind::CircDomain, circle);
        (void)AppendRecord(tables, ObjectKind::Wire, wire);
        selection = {true, static_cast<int>(ObjectKind::Magnet), 0, 0};
    }
};

} // namespace

static void BM_DrawFieldLines300High(benchmark::State& state)
{
    BenchModel model;
    DrawingSurface surface;
    CreateDrawingSurface(surface, model.g);
    for (auto _ : state)
        DrawFieldLines(ScreenTarget(surface, model.g), model.field->smoothed, model.field->levels);
}
BENCHMARK(BM_DrawFieldLines300High)->Unit(benchmark::kMillisecond);

static void BM_DrawFluxDensity300(benchmark::State& state)
{
    BenchModel model;
    DrawingSurface surface;
    CreateDrawingSurface(surface, model.g);
    FieldView view;
    view.map = true;
    view.options = MapOptions{MapScale::Colour, true, 1.0f};
    const FieldPicture picture{ModelScene{model.grid, model.tables, model.selection}, model.field.get(), view};
    for (auto _ : state)
        DrawFieldView(ScreenTarget(surface, model.g), picture);
}
BENCHMARK(BM_DrawFluxDensity300)->Unit(benchmark::kMillisecond);

// Everything a field that arrives is worked out into: smoothing, levels,
// the flux density and the map's values, and the meter's |B|.
static void BM_AnalyseField300(benchmark::State& state)
{
    BenchModel model;
    // Default options, unlike the model's own analysis, so this times the path a newly arriving
    // field takes.
    const FieldAnalysisOptions options;
    for (auto _ : state)
        benchmark::DoNotOptimize(AnalyseField(model.grids.solution, model.g.W, model.g.m, options));
}
BENCHMARK(BM_AnalyseField300)->Unit(benchmark::kMillisecond);

static void BM_DrawDotGrid300(benchmark::State& state)
{
    BenchModel model;
    DrawingSurface surface;
    CreateDrawingSurface(surface, model.g);
    for (auto _ : state)
        DrawDotGrid(ScreenTarget(surface, model.g), model.grid);
}
BENCHMARK(BM_DrawDotGrid300)->Unit(benchmark::kMillisecond);


