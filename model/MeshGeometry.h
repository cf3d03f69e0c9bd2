#pragma once

#include <array>
#include <optional>

namespace korvane {

// A visible mesh of N × N cells inside a computational grid of W × W.
struct MeshSize {
    int N;
    int W;
};

inline constexpr std::array<MeshSize, 6> kMeshSizes{{
    {50, 60}, {80, 96}, {100, 120}, {150, 180}, {200, 238}, {300, 358},
}};

// Position of N in kMeshSizes (the order of the mesh-size menu items).
std::optional<int> MeshSizeIndex(int N);
std::optional<MeshSize> MeshSizeForN(int N);
bool IsMeshPair(int W, int N);

// The window quantities the layout depends on.
struct WindowMetrics {
    int clientWidth = 0;
    int clientHeight = 0;
    int scrollArrowWidth = 0;
    int statusBarHeight = 0;
    int toolPanelHeight = 0;
};

struct MeshGeometry {
    int N = 50;
    int W = 60;
    int m = 5;         // margin of the computation around the visible mesh
    int U = 0;         // usable client width
    int H = 0;         // usable client height
    int T = 0;         // top of the drawing area (tool panel height)
    int L = 0;         // left offset of the drawing area
    int S = 0;         // side of the square drawing area in pixels
    float sx = 0;      // pixels per mesh cell
    float sy = 0;
    int x0 = 0, y0 = 0;
    int xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    int cx = 0, cy = 0; // centre of the mesh in pixels
    int labelLeft = 0;  // column of data and help labels right of the area
    int labelWidth = 0;
};

// Sets N, W and m for one of the six sizes; false (and no change) otherwise.
bool SetMeshDimensions(MeshGeometry& geometry, int N);

void ComputeGeometry(MeshGeometry& geometry, const WindowMetrics& window);

// The same derivation from a known drawing side, for tools without a window.
void ComputeGeometryForSide(MeshGeometry& geometry, int S);

struct Cell {
    int col;
    int row;
    friend bool operator==(const Cell&, const Cell&) = default;
};

struct PixelPoint {
    int x;
    int y;
    friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

// Visible cell holding a drawing-area point; both run from 0 to N.
Cell PixelToCell(const MeshGeometry& g, float x, float y);

// Index of visible cell (col, row) in a W × W grid stored row by row.
int CellIndex(const MeshGeometry& g, int col, int row);

// Pixel of mesh point (i, j), i, j = 0..N.
PixelPoint MeshPointToPixel(const MeshGeometry& g, int i, int j);

bool InsideMeshBounds(const MeshGeometry& g, float x, float y);

} // namespace korvane
