#include "FieldLines.h"

#include "display/Colours.h"
#include "model/Numeric.h"

#include <algorithm>
#include <vector>

namespace korvane {

namespace {

// Places one contour crossing on the surface. Node (r, c) is the centre of
// visible cell (c − m, r − m); fractional positions lie between nodes.
class DotPlotter {
public:
    DotPlotter(Canvas& canvas, const CoordinateMap& map, int m)
        : canvas_(canvas),
          sx_(map.sx), sy_(map.sy),
          x0_(map.x0), y0_(map.y0),
          mx_(m * static_cast<double>(map.sx)), my_(m * static_cast<double>(map.sy))
    {
    }

    void Plot(double row, double column)
    {
        const int x = Trunc(column * sx_ + x0_ + sx_ / 2 - mx_);
        const int y = Trunc(row * sy_ + y0_ + sy_ / 2 - my_);
        canvas_.Dot(x, y);
    }

private:
    Canvas& canvas_;
    double sx_, sy_;
    double x0_, y0_;
    double mx_, my_;
};

// Levels q with lo <= q < hi, as a range of the ascending level list.
std::pair<const float*, const float*> LevelsWithin(const std::vector<float>& levels, float lo, float hi)
{
    const float* first = std::lower_bound(levels.data(), levels.data() + levels.size(), lo);
    const float* last = first;
    const float* end = levels.data() + levels.size();
    while (last != end && *last < hi)
        ++last;
    return {first, last};
}

// Crossings of every level along the pixel lines across one cell: the line
// at fraction f runs from U = u0 + f·(u1 − u0) on one edge to
// V = v0 + f·(v1 − v0) on the opposite one; f steps by `step` from 0 to 1.
template <typename Place>
void ScanCell(const std::vector<float>& levels, float u0, float v0, float u1, float v1, float step, Place&& place)
{
    for (int p = 0; static_cast<double>(p) * step <= 1.0; ++p) {
        const double f = static_cast<double>(p) * step;
        const float U = static_cast<float>(u0 + f * (static_cast<double>(u1) - u0));
        const float V = static_cast<float>(v0 + f * (static_cast<double>(v1) - v0));
        const auto [first, last] = LevelsWithin(levels, std::min(U, V), std::max(U, V));
        for (const float* q = first; q != last; ++q)
            place(f, (static_cast<double>(*q) - U) / (static_cast<double>(V) - U));
    }
}

} // namespace

bool DrawFieldLines(const DrawTarget& target, const Grid& D, const std::vector<float>& levels,
                    ProgressMonitor* progress)
{
    const int W = target.mesh.W;
    const int m = target.mesh.m;

    Canvas& canvas = target.canvas;
    const CoordinateMap& map = target.map;
    canvas.SetPen(kBlack, LineWidth(map, 1, 2), PenMode::Black);
    DotPlotter plotter(canvas, map, m);
    const float ty = 1.0f / map.sy;
    const float tx = 1.0f / map.sx;

    int position = 0;
    const int advance = W > 1 ? kFieldLineProgressRange / (W - 1) : 0;
    if (progress)
        progress->ReportPosition(position);

    if (levels.empty() || D.size() < static_cast<std::size_t>(W) * W)
        return true;
    for (int i = W - 1 - m; i >= m + 1; --i) {
        const float* lower = D.data() + static_cast<std::size_t>(i) * W;
        const float* upper = lower - W;
        for (int c = m; c <= W - 2 - m; ++c) {
            const float A = lower[c];
            const float B = lower[c + 1];
            const float C = upper[c];
            const float E = upper[c + 1];
            const float lo = std::min(std::min(A, B), std::min(C, E));
            const float hi = std::max(std::max(A, B), std::max(C, E));
            const auto [first, last] = LevelsWithin(levels, lo, hi);
            if (first == last)
                continue;
            // Along the pixel rows of the cell, then along its pixel columns.
            ScanCell(levels, A, B, C, E, ty, [&](double f, double across) { plotter.Plot(i - f, c + across); });
            ScanCell(levels, A, C, B, E, tx, [&](double f, double across) { plotter.Plot(i - across, c + f); });
        }
        position += advance;
        if (progress) {
            progress->ReportPosition(position);
            if (i > m + 1 && progress->StopRequested())
                return false;
        }
    }
    return true;
}

} // namespace korvane
