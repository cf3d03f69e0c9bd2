/*
 * Times two mesh operations at mesh size 300: converting a pixel to its cell on a 900-pixel side,
 * and setting the mesh size along with its analysis grids.
 */
#include "model/Grids.h"
#include "model/MeshGeometry.h"

#include <benchmark/benchmark.h>

using namespace korvane;

// Pixel-to-cell conversion runs for every pointer move and every object walk.
static void BM_PixelToCell(benchmark::State& state)
{
    MeshGeometry g;
    SetMeshDimensions(g, 300);
    ComputeGeometryForSide(g, 900);
    float x = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(PixelToCell(g, x, x));
        // x advances by 1.25 and wraps to 0 past 899, so the calls sweep through whole and
        // fractional positions across the side.
        x = x < 899 ? x + 1.25f : 0;
    }
}
BENCHMARK(BM_PixelToCell);

static void BM_SetMeshSize300(benchmark::State& state)
{
    MeshGeometry g;
    AnalysisGrids grids;
    for (auto _ : state)
        SetMeshSize(g, grids, 300);
}
BENCHMARK(BM_SetMeshSize300);
