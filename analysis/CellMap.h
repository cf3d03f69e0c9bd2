#pragma once

#include "model/MeshGeometry.h"

#include <span>
#include <vector>

namespace korvane {

// Marks of the set-up's per-object map of visible cells.
inline constexpr char kUnclassified = ' ';
inline constexpr char kOutside = 'o';
inline constexpr char kOutline = 'b';
inline constexpr char kPlusOutline = '+';
inline constexpr char kMinusOutline = '-';

constexpr bool IsOutlineMark(char mark)
{
    return mark == kOutline || mark == kPlusOutline || mark == kMinusOutline;
}

// One mark per visible cell, [row][col] without the margin. It covers rows
// 0..W and columns 0..W-1 with one spare column and row around them, because
// the cell box of an object touching the mesh edge starts at column or row -1
// and the outside walks start there. Cells beyond that are never inside an
// object of a valid model: writes to them are dropped and they read as a mark
// that stops every walk.
class CellMap {
public:
    static constexpr char kBeyond = '#';

    explicit CellMap(int W);

    int firstCol() const { return -1; }
    int lastCol() const { return W_; }
    int firstRow() const { return -1; }
    int lastRow() const { return W_ + 1; }

    bool Contains(int col, int row) const
    {
        return col >= firstCol() && col <= lastCol() && row >= firstRow() && row <= lastRow();
    }
    char At(int col, int row) const { return Contains(col, row) ? marks_[Offset(col, row)] : kBeyond; }
    void Mark(int col, int row, char mark)
    {
        if (Contains(col, row))
            marks_[Offset(col, row)] = mark;
    }
    void Clear();

private:
    int Offset(int col, int row) const { return (row + 1) * (W_ + 2) + (col + 1); }

    int W_;
    std::vector<char> marks_;
};

// Marks the cells of a straight edge between two pixel points.
void TraceLine(CellMap& map, const MeshGeometry& g, float xa, float ya, float xb, float yb, char mark);

// Marks the cells of a circle of radius R about a pixel point. The tracer
// steps a row at a time in floating point and can land twice on one row
// and skip the next (a centre on a cell boundary does it), which would let
// the outside and hole walks through the wall; every row the circle spans
// therefore ends with a mark on either side of the centre, the cell the
// exact circle crosses where the tracer left none. A circle the tracer
// closed gets no extra mark.
void TraceCircle(CellMap& map, const MeshGeometry& g, float xc, float yc, float R, char mark);

// A side of a traced polygon and the mark it was traced with.
struct TracedEdge {
    float xa, ya, xb, yb;
    char mark;
};

// Closes the outline of a convex polygon whose edges were traced into an
// otherwise empty map: every row between its top and bottom gets a mark on
// either side of its middle, the cell where the exact edge crosses the row
// with that edge's mark, where the tracer left none. An outline the tracer
// closed is left as it is.
void CloseTracedPolygon(CellMap& map, const MeshGeometry& g, std::span<const TracedEdge> edges);

} // namespace korvane
