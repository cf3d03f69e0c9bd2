/*
 * Factors the five-point system into a banded lower-triangular Cholesky factor and solves with it
 * by forward and back substitution; SolveDirectly ties both steps to the set-up grids. Solve reads
 * the band that Factor filled, so it may only follow a Factor that returned true.
 */
#include "BandCholesky.h"

#include <algorithm>
#include <cmath>

namespace korvane {

template <typename Coefficient>
bool BandCholesky::Factor(int w, const Coefficient* D, const Coefficient* E, const Coefficient* S)
{
    w_ = w;
    n_ = w * w;
    // Row i of the factor holds columns i−w..i at offsets 0..w, with the diagonal at offset w.
    // Zeroing first leaves the fill-in between the north and west couplings at 0 until the loop
    // below computes it.
    band_.assign(static_cast<std::size_t>(n_) * (w + 1), 0.0);
    for (int i = 0; i < n_; ++i) {
        double* Li = Row(i);
        const int lo = std::max(0, i - w);
        // Row i of the system left of the diagonal: the north neighbour at
        // i − w and the west one at i − 1 (0 across the start of a row).
        if (i >= w)
            Li[0] = S[i - w];
        if (i >= 1)
            Li[w - 1] = E[i - 1];
        for (int j = lo; j <= i; ++j) {
            const double* Lj = Row(j);
            // Row j only stores columns from j−w onwards, so the dot product over earlier columns
            // starts at the later of the two rows' first stored columns.
            const int from = std::max(lo, j - w);
            // Before it is overwritten, Li[j − i + w] still holds the matrix entry (a coupling or
            // 0), which is the start of the sum.
            double s = j == i ? static_cast<double>(D[i]) : Li[j - i + w];
            const double* a = Li + (from - i + w);
            const double* b = Lj + (from - j + w);
            const int count = j - from;
            double dot = 0;
#pragma omp simd reduction(+ : dot)
            for (int k = 0; k < count; ++k)
                dot += a[k] * b[k];
            s -= dot;
            if (j < i) {
                Li[j - i + w] = s / Lj[w];
            } else {
                // The negated test also rejects a NaN pivot.
                if (!(s > 0.0) || !std::isfinite(s))
                    return false;
                Li[w] = std::sqrt(s);
            }
        }
    }
    return true;
}

template bool BandCholesky::Factor<float>(int, const float*, const float*, const float*);
template bool BandCholesky::Factor<double>(int, const double*, const double*, const double*);

void BandCholesky::Solve(double* x) const
{
    const int w = w_;
    // The forward pass solves L·y = x in place, row by row, using entries already solved to the
    // left.
    for (int i = 0; i < n_; ++i) {
        const double* Li = Row(i);
        const int lo = std::max(0, i - w);
        const double* a = Li + (lo - i + w);
        const double* y = x + lo;
        const int count = i - lo;
        double dot = 0;
#pragma omp simd reduction(+ : dot)
        for (int k = 0; k < count; ++k)
            dot += a[k] * y[k];
        x[i] = (x[i] - dot) / Li[w];
    }
    // The backward pass solves Lᵀ·x = y by columns. Once x[i] is final it is removed from every
    // earlier entry its row couples to, so going down from the last index each x[i] is complete
    // when it is reached.
    for (int i = n_ - 1; i >= 0; --i) {
        const double* Li = Row(i);
        const double xi = x[i] / Li[w];
        x[i] = xi;
        const int lo = std::max(0, i - w);
        const double* a = Li + (lo - i + w);
        double* y = x + lo;
        const int count = i - lo;
#pragma omp simd
        for (int k = 0; k < count; ++k)
            y[k] -= a[k] * xi;
    }
}

std::vector<double> SolveDirectly(const AnalysisGrids& grids)
{
    const int W = grids.W;
    const std::size_t n = static_cast<std::size_t>(W) * W;
    // Grids shorter than W² values give an empty result rather than being read past their end.
    if (W <= 0 || grids.diagonal.size() < n || grids.east.size() < n || grids.south.size() < n ||
        grids.source.size() < n)
        return {};
    BandCholesky factor;
    if (!factor.Factor(W, grids.diagonal.data(), grids.east.data(), grids.south.data()))
        return {};
    std::vector<double> x(grids.source.begin(), grids.source.begin() + static_cast<std::ptrdiff_t>(n));
    factor.Solve(x.data());
    return x;
}

} // namespace korvane
