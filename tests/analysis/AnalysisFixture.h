#pragma once

#include "analysis/MeshSetup.h"
#include "model/Grids.h"
#include "model/MeshGeometry.h"
#include "model/ObjectTables.h"

#include <gtest/gtest.h>

#include <array>

namespace korvane::testing {

// A model on a drawing side chosen so that one mesh cell is exactly 10
// pixels: pixel (10·col + 5, 10·row + 5) is the centre of visible cell
// (col, row).
struct Model {
    explicit Model(int N = 50)
    {
        SetMeshDimensions(geometry, N);
        ComputeGeometryForSide(geometry, 10 * (N + 1));
    }

    void Rectangle(ObjectKind kind, std::array<float, 8> corners, float permeability, float strength = 0)
    {
        std::array<float, 10> record{};
        std::copy(corners.begin(), corners.end(), record.begin());
        record[kPermeabilitySlot] = permeability;
        record[kStrengthSlot] = strength;
        ASSERT_TRUE(AppendRecord(tables, kind, record));
    }

    void Ring(ObjectKind kind, float xc, float yc, float inner, float outer, float permeability, float strength = 0)
    {
        std::array<float, 10> record{xc, yc, inner, outer, 0, 0, 0, 0, permeability, strength};
        ASSERT_TRUE(AppendRecord(tables, kind, record));
    }

    void Wire(float x, float y, float strength)
    {
        std::array<float, 3> record{x, y, strength};
        ASSERT_TRUE(AppendRecord(tables, ObjectKind::Wire, record));
    }

    void SetUp() { SetUpMesh(tables, geometry, field, grids); }

    // Grid index of visible cell (col, row).
    int Cell(int col, int row) const { return CellIndex(geometry, col, row); }
    float Source(int col, int row) const { return grids.source[Cell(col, row)]; }
    // Reluctivity of the face between visible cell (col, row) and its east
    // or south neighbour, read back from the coefficients.
    float EastFace(int col, int row) const { return -grids.east[Cell(col, row)]; }
    float SouthFace(int col, int row) const { return -grids.south[Cell(col, row)]; }

    ObjectTables tables;
    MeshGeometry geometry;
    ExternalField field;
    using Grids = AnalysisGrids;
    AnalysisGrids grids;
};

// Corners of an axis-parallel rectangle given as p0, p1, p2 (p3 follows).
inline std::array<float, 8> Corners(float x0, float y0, float x1, float y1, float x2, float y2)
{
    return {x0, y0, x1, y1, x2, y2, x2 - (x1 - x0), y2 - (y1 - y0)};
}

} // namespace korvane::testing
