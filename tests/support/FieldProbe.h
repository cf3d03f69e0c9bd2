#pragma once

#include "analysis/Progress.h"
#include "documents/ModelDocument.h"
#include "model/Grids.h"
#include "model/MeshGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace korvane::testing {

struct FieldVector {
    double x = 0, y = 0;
    double Size() const { return std::hypot(x, y); }
};

// The field of a solved model as a teacher reads it off the drawing: B at a
// drawing-area pixel, x to the right and y up the screen, in units of the
// solution per pixel (so that the same physics reads the same at every mesh
// size), from centred differences of the solution between cell centres.
class FieldProbe {
public:
    explicit FieldProbe(const ModelState& s) : s_(s) {}

    double A(int col, int row) const { return s_.grids.solution[CellIndex(s_.geometry, col, row)]; }

    // B at the centre of visible cell (col, row), per cell.
    FieldVector AtCell(int col, int row) const
    {
        return {-(A(col, row + 1) - A(col, row - 1)) / 2, -(A(col + 1, row) - A(col - 1, row)) / 2};
    }

    FieldVector AtPixel(double x, double y) const
    {
        const double sx = s_.geometry.sx;
        const double col = (x - s_.geometry.x0) / sx - 0.5;
        const double row = (y - s_.geometry.y0) / sx - 0.5;
        const int c = static_cast<int>(std::floor(col));
        const int r = static_cast<int>(std::floor(row));
        const double fc = col - c, fr = row - r;
        const FieldVector b00 = AtCell(c, r), b10 = AtCell(c + 1, r), b01 = AtCell(c, r + 1),
                          b11 = AtCell(c + 1, r + 1);
        auto mix = [&](double v00, double v10, double v01, double v11) {
            return (1 - fr) * ((1 - fc) * v00 + fc * v10) + fr * ((1 - fc) * v01 + fc * v11);
        };
        return {mix(b00.x, b10.x, b01.x, b11.x) / sx, mix(b00.y, b10.y, b01.y, b11.y) / sx};
    }

private:
    const ModelState& s_;
};

// Sets the model up and solves it as Run does.
inline void SetUpAndSolve(ModelState& s)
{
    SetUpModel(s);
    SilentProgress progress;
    const SolveOutcome outcome = SolveModel(s, AnalysisSettings{}, progress);
    EXPECT_TRUE(outcome.fieldReady);
}

} // namespace korvane::testing
