#pragma once

#include "model/Grids.h"

#include <span>
#include <vector>

namespace korvane {

// The row kernel shared by ApplyMatrix and the solvers: y := A·x for the
// cells of grid row `row`, terms in the order diagonal, south, east, west,
// north, each product and sum in T. Returns Σ x·y over the row in double.
template <typename T>
double ApplyMatrixRow(const float* D, const float* E, const float* S, int W, int row, const T* x, T* y);

// Conjugate gradients on the set-up system with the diagonal as
// preconditioner (z = r / D). Without it the iteration creeps through
// permeable material: on a disc of permeability 999 the residual test is met
// long before the flux inside is right. The vectors are T; dot products,
// alpha and beta are double. The work vectors live as long as the object.
template <typename T>
class JacobiConjugateGradient {
public:
    // x is iterated in place; b is the right-hand side. Both hold W² values.
    JacobiConjugateGradient(const AnalysisGrids& grids, std::span<T> x, std::span<const T> b);

    struct Step {
        double alpha = 0;
        double beta = 0;
        double rr = 0; // r·r after the step
    };

    // One iteration. With `trueResidual` the residual is recomputed as
    // b − A·x instead of being updated.
    Step Iterate(bool trueResidual);

    double InitialResidualSquared() const { return rr0_; }

private:
    void ResidualFromScratch(); // r = b − A·x, z, rr, rz
    double SearchAndMatrix();   // p := z + beta·p (when pending), q := A·p, returns p·q

    int W_;
    int n_;
    const float* D_;
    const float* E_;
    const float* S_;
    std::span<T> x_;
    std::span<const T> b_;
    std::vector<T> r_, z_, p_, q_;
    double rr_ = 0;
    double rz_ = 0;
    double rr0_ = 0;
    double beta_ = 0;
    bool betaPending_ = false;
};

extern template class JacobiConjugateGradient<float>;
extern template class JacobiConjugateGradient<double>;

} // namespace korvane
