#pragma once

#include "Multigrid.h"
#include "WorkBlock.h"
#include "model/Grids.h"

#include <span>
#include <vector>

namespace korvane {

// The row kernel shared by ApplyMatrix and the solvers: y := A·x for the
// cells of grid row `row`, terms in the order diagonal, south, east, west,
// north, each product and sum in T. Returns Σ x·y over the row in double.
template <typename T>
double ApplyMatrixRow(const float* D, const float* E, const float* S, int W, int row, const T* x, T* y);

// Conjugate gradients on the set-up system preconditioned with one multigrid
// cycle (z = M⁻¹ r). The vectors are T; dot products, alpha and beta are
// double. The stop rules read r·r, the squared residual itself, not r·z.
// The work vectors live in a block that is the object's own or the
// caller's, kept from one run to the next; the hierarchy is the caller's,
// built for the run.
template <typename T>
class MultigridConjugateGradient {
public:
    // x is iterated in place; b is the right-hand side. Both hold W² values.
    MultigridConjugateGradient(const AnalysisGrids& grids, Multigrid<T>& preconditioner, std::span<T> x,
                               std::span<const T> b);
    // The same with the work vectors in `storage`, which must outlive the
    // object. Nothing it held before is read.
    MultigridConjugateGradient(const AnalysisGrids& grids, Multigrid<T>& preconditioner, std::span<T> x,
                               std::span<const T> b, WorkBlock& storage);

    struct Step {
        double alpha = 0;
        double beta = 0;
        double rr = 0; // r·r after the step
    };

    // One iteration. With `trueResidual` the residual is recomputed as
    // b − A·x instead of being updated.
    Step Iterate(bool trueResidual);

    double InitialResidualSquared() const { return rr0_; }

    // b·b, the squared residual of a start from zero.
    double RightHandSideSquared() const;

private:
    void Start(WorkBlock& storage);
    void ResidualFromScratch(); // r = b − A·x, rr
    void Precondition();        // z = M⁻¹ r, rz
    double SearchAndMatrix();   // p := z + beta·p (when pending), q := A·p, returns p·q

    int W_;
    int n_;
    const float* D_;
    const float* E_;
    const float* S_;
    Multigrid<T>& preconditioner_;
    std::span<T> x_;
    std::span<const T> b_;
    WorkBlock ownStorage_;
    std::span<T> r_, z_, p_, q_;
    double rr_ = 0;
    double rz_ = 0;
    double rr0_ = 0;
    double beta_ = 0;
    bool betaPending_ = false;
};

extern template class MultigridConjugateGradient<float>;
extern template class MultigridConjugateGradient<double>;

} // namespace korvane
