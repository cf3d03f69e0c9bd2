#pragma once

#include "ImageChecks.h"

#include "display/DrawingSurface.h"
#include "display/ObjectFigures.h"
#include "display/ViewSettings.h"
#include "model/Grids.h"
#include "model/Numeric.h"
#include "model/MeshGeometry.h"

#include <QImage>

#include <cstdint>

namespace korvane::testing {

// A drawing area of side S for mesh size N; S = 510 at N = 50 gives a pitch
// of exactly 10 pixels, which keeps expected positions readable.
inline MeshGeometry Geometry(int N = 50, int S = 510, int L = 10)
{
    MeshGeometry g;
    SetMeshDimensions(g, N);
    g.L = L;
    ComputeGeometryForSide(g, S);
    return g;
}

// What a redraw reads of a model; empty, it is a bare grid.
struct SceneModel {
    GridSettings grid;
    ObjectTables tables;
    Selection selection;
    ModelScene Scene() const { return {grid, tables, selection}; }
};

inline DrawingSurface Surface(const MeshGeometry& g)
{
    DrawingSurface surface;
    CreateDrawingSurface(surface, g);
    return surface;
}

inline QRgb Pixel(const DrawingSurface& surface, int x, int y)
{
    return surface.area.Image().pixel(x, y) & 0xFFFFFFu;
}

// Deterministic, colourful pixels, so that exclusive-or tests do not pass
// by accident on a plain background.
inline void FillNoise(QImage& image)
{
    std::uint32_t state = 12345;
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            state = state * 1664525u + 1013904223u;
            row[x] = 0xFF000000u | (state >> 8);
        }
    }
}

// A W-sized grid whose visible values rise by one per column: the value of
// node (r, c) is c.
inline Grid ColumnRamp(int W)
{
    Grid grid(GridLength(W), 0.0f);
    for (int r = 0; r < W; ++r)
        for (int c = 0; c < W; ++c)
            grid[static_cast<std::size_t>(r) * W + c] = static_cast<float>(c);
    return grid;
}

} // namespace korvane::testing
