#include "MeshGeometry.h"

#include "Numeric.h"

namespace korvane {

std::optional<int> MeshSizeIndex(int N)
{
    for (int i = 0; i < static_cast<int>(kMeshSizes.size()); ++i)
        if (kMeshSizes[i].N == N)
            return i;
    return std::nullopt;
}

std::optional<MeshSize> MeshSizeForN(int N)
{
    if (auto index = MeshSizeIndex(N))
        return kMeshSizes[*index];
    return std::nullopt;
}

bool IsMeshPair(int W, int N)
{
    auto size = MeshSizeForN(N);
    return size && size->W == W;
}

bool SetMeshDimensions(MeshGeometry& geometry, int N)
{
    auto size = MeshSizeForN(N);
    if (!size)
        return false;
    geometry.N = size->N;
    geometry.W = size->W;
    geometry.m = (size->W - size->N) / 2;
    return true;
}

void ComputeGeometryForSide(MeshGeometry& g, int S)
{
    g.m = (g.W - g.N) / 2;
    g.S = S;
    g.x0 = 0;
    g.y0 = 0;
    g.sx = static_cast<float>(static_cast<long double>(S) / (g.N + 1));
    g.sy = g.sx;
    g.labelLeft = S + g.L;
    g.labelWidth = g.U - (S + g.L);
    g.xmin = 0;
    g.xmax = S + g.L;
    g.ymin = 0;
    g.ymax = S;
    g.cx = Trunc(static_cast<double>(g.N) * g.sx) / 2;
    g.cy = Trunc(static_cast<double>(g.N) * g.sy) / 2;
}

void ComputeGeometry(MeshGeometry& g, const WindowMetrics& window)
{
    g.U = window.clientWidth - window.scrollArrowWidth;
    g.H = window.clientHeight - window.statusBarHeight;
    g.T = window.toolPanelHeight;
    g.L = g.U / 50;
    ComputeGeometryForSide(g, g.H - g.T);
}

// Single precision, like every other step of the set-up that maps objects
// onto cells.
Cell PixelToCell(const MeshGeometry& g, float x, float y)
{
    return {Trunc((x - static_cast<float>(g.x0)) / g.sx), Trunc((y - static_cast<float>(g.y0)) / g.sy)};
}

int CellIndex(const MeshGeometry& g, int col, int row)
{
    return (row + g.m) * g.W + (col + g.m);
}

// In double a small integer times the single-precision step is exact, so
// the pixel of a mesh point never depends on a rounding of the product and
// every renderer puts it in the same place.
PixelPoint MeshPointToPixel(const MeshGeometry& g, int i, int j)
{
    return {Trunc(g.x0 + static_cast<double>(i) * g.sx), Trunc(g.y0 + static_cast<double>(j) * g.sy)};
}

bool InsideMeshBounds(const MeshGeometry& g, float x, float y)
{
    return x >= g.xmin && x <= g.xmax && y >= g.ymin && y <= g.ymax;
}

} // namespace korvane
