#pragma once

#include "model/Grids.h"

#include <cstddef>
#include <vector>

namespace korvane {

// The Cholesky factor, in double precision, of a symmetric five-point system
// on a w × w grid of cells: diagonal D, east coupling E, south coupling S,
// cell (r, c) at r·w + c, as the set-up lays them out. The factor fills the
// band of half-width w and nothing outside it, so it needs (w + 1)·w² values
// and about w⁴ / 2 multiplications: meant for the small grids at the bottom
// of the multigrid hierarchy, and for reference solutions in tests and
// measurements.
class BandCholesky {
public:
    // False when the system is not positive definite (a pivot is not above
    // zero or not finite); the factor is then unusable.
    template <typename Coefficient>
    bool Factor(int w, const Coefficient* D, const Coefficient* E, const Coefficient* S);

    // x := A⁻¹ x for w² values.
    void Solve(double* x) const;

    std::size_t StoredValues() const { return band_.size(); }

private:
    // Row i of the factor, columns i − w .. i.
    double* Row(int i) { return band_.data() + static_cast<std::size_t>(i) * (w_ + 1); }
    const double* Row(int i) const { return band_.data() + static_cast<std::size_t>(i) * (w_ + 1); }

    int w_ = 0;
    int n_ = 0;
    std::vector<double> band_;
};

extern template bool BandCholesky::Factor<float>(int, const float*, const float*, const float*);
extern template bool BandCholesky::Factor<double>(int, const double*, const double*, const double*);

// The set-up system solved directly in double precision; empty when the
// grids hold no positive definite system.
std::vector<double> SolveDirectly(const AnalysisGrids& grids);

} // namespace korvane
