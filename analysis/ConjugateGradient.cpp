/*
 * Runs multigrid-preconditioned conjugate gradients on the five-point system, with one row kernel
 * shared by every matrix product. Construction carves four work vectors out of a WorkBlock and
 * forms the residual r = b − A·x, keeping its square as the start value. Unless that value is zero
 * or not finite, it then sets z = M⁻¹r and the first direction p = z. Each Iterate forms q = A·p,
 * moves x and r by alpha, preconditions again and computes beta. The next Iterate folds beta into
 * p before its own product, so the state only stays consistent across successive Iterate calls.
 */
#include "ConjugateGradient.h"

#include <algorithm>
#include <cmath>

namespace korvane {

template <typename T>
double ApplyMatrixRow(const float* D, const float* E, const float* S, int W, int row, const T* x, T* y)
{
    const int n = W * W;
    const int first = row * W;
    const int last = first + W;
    double dot = 0;
    if (row > 0 && row < W - 1) {
        // Inside the first and last rows every neighbour term exists; the
        // east term of a row's last cell is there too, with E = 0.
#pragma omp simd reduction(+ : dot)
        for (int i = first; i < last; ++i) {
            T v = x[i] * D[i];
            v = v + x[i + W] * S[i];
            v = v + x[i + 1] * E[i];
            v = v + x[i - 1] * E[i - 1];
            v = v + x[i - W] * S[i - W];
            y[i] = v;
            // Summed over all rows, the returned values give x·A·x, which the solver uses as p·q.
            dot += static_cast<double>(x[i]) * static_cast<double>(v);
        }
        return dot;
    }
    // The first and last rows test each neighbour by flat index instead: cell 0 gets no west or
    // north term, and the last cell no east or south term.
    for (int i = first; i < last; ++i) {
        T v = x[i] * D[i];
        if (i < n - W)
            v = v + x[i + W] * S[i];
        if (i < n - 1)
            v = v + x[i + 1] * E[i];
        if (i >= 1)
            v = v + x[i - 1] * E[i - 1];
        if (i >= W)
            v = v + x[i - W] * S[i - W];
        y[i] = v;
        dot += static_cast<double>(x[i]) * static_cast<double>(v);
    }
    return dot;
}

template double ApplyMatrixRow<float>(const float*, const float*, const float*, int, int, const float*, float*);
template double ApplyMatrixRow<double>(const float*, const float*, const float*, int, int, const double*, double*);

// The target constructor default-constructs ownStorage_ in its member initialisation before its
// body calls Start, so passing it as the storage is valid.
template <typename T>
MultigridConjugateGradient<T>::MultigridConjugateGradient(const AnalysisGrids& grids, Multigrid<T>& preconditioner,
                                                          std::span<T> x, std::span<const T> b)
    : MultigridConjugateGradient(grids, preconditioner, x, b, ownStorage_)
{
}

template <typename T>
MultigridConjugateGradient<T>::MultigridConjugateGradient(const AnalysisGrids& grids, Multigrid<T>& preconditioner,
                                                          std::span<T> x, std::span<const T> b, WorkBlock& storage)
    : W_(grids.W),
      n_(grids.W * grids.W),
      D_(grids.diagonal.data()),
      E_(grids.east.data()),
      S_(grids.south.data()),
      preconditioner_(preconditioner),
      x_(x),
      b_(b)
{
    Start(storage);
}

template <typename T>
void MultigridConjugateGradient<T>::Start(WorkBlock& storage)
{
    const std::size_t length = GridLength(W_);
    auto layOut = [&](BlockLayout& layout) {
        r_ = layout.Take<T>(length);
        z_ = layout.Take<T>(length);
        p_ = layout.Take<T>(length);
        q_ = layout.Take<T>(length);
    };
    // The layout runs twice: once without memory to measure the bytes the four vectors need, then
    // over the reserved block to hand out the spans.
    BlockLayout measure;
    layOut(measure);
    storage.Reserve(measure.Bytes());
    BlockLayout carve(storage.Data());
    layOut(carve);
    ResidualFromScratch();
    rr0_ = rr_;
    if (rr0_ == 0.0 || !std::isfinite(rr0_))
        return; // nothing to precondition: the caller ends the run here
    Precondition();
    // The first search direction is the preconditioned residual. Beta is not pending yet, so the
    // first SearchAndMatrix uses p as it is.
    std::copy(z_.begin(), z_.begin() + n_, p_.begin());
}

template <typename T>
double MultigridConjugateGradient<T>::RightHandSideSquared() const
{
    const T* b = b_.data();
    double bb = 0;
    for (int row = 0; row < W_; ++row) {
        const int first = row * W_;
        const int last = first + W_;
#pragma omp simd reduction(+ : bb)
        for (int i = first; i < last; ++i)
            bb += static_cast<double>(b[i]) * static_cast<double>(b[i]);
    }
    return bb;
}

template <typename T>
void MultigridConjugateGradient<T>::ResidualFromScratch()
{
    T* r = r_.data();
    const T* b = b_.data();
    double rr = 0;
    for (int row = 0; row < W_; ++row) {
        // ApplyMatrixRow writes only this row of r and reads only x, so r can hold A·x for the row
        // before it is turned into b − A·x.
        ApplyMatrixRow(D_, E_, S_, W_, row, x_.data(), r);
        const int first = row * W_;
        const int last = first + W_;
#pragma omp simd reduction(+ : rr)
        for (int i = first; i < last; ++i) {
            const T ri = b[i] - r[i];
            r[i] = ri;
            rr += static_cast<double>(ri) * static_cast<double>(ri);
        }
    }
    rr_ = rr;
}

template <typename T>
void MultigridConjugateGradient<T>::Precondition()
{
    // rz is the numerator of alpha in the next step and of the following beta.
    preconditioner_.Apply(r_.data(), z_.data());
    const T* r = r_.data();
    const T* z = z_.data();
    double rz = 0;
#pragma omp simd reduction(+ : rz)
    for (int i = 0; i < n_; ++i)
        rz += static_cast<double>(r[i]) * static_cast<double>(z[i]);
    rz_ = rz;
}

template <typename T>
double MultigridConjugateGradient<T>::SearchAndMatrix()
{
    T* p = p_.data();
    const T* z = z_.data();
    const double beta = beta_;
    // The new search direction is formed one row ahead of the product that
    // reads it, so both happen while the rows are still in cache.
    auto updateRow = [&](int row) {
        const int first = row * W_;
        const int last = first + W_;
#pragma omp simd
        for (int i = first; i < last; ++i)
            p[i] = static_cast<T>(static_cast<double>(z[i]) + beta * static_cast<double>(p[i]));
    };
    if (betaPending_)
        updateRow(0);
    double pq = 0;
    for (int row = 0; row < W_; ++row) {
        // Row r's product reads p in rows r − 1, r and r + 1, so the update stays one row ahead:
        // row 0 before the loop, row r + 1 before row r's product. Without that lead the product
        // would read the previous direction for the south neighbours.
        if (betaPending_ && row + 1 < W_)
            updateRow(row + 1);
        pq += ApplyMatrixRow(D_, E_, S_, W_, row, p, q_.data());
    }
    betaPending_ = false;
    return pq;
}

template <typename T>
typename MultigridConjugateGradient<T>::Step MultigridConjugateGradient<T>::Iterate(bool trueResidual)
{
    const double pq = SearchAndMatrix();
    // The step length is alpha = (r·z)/(p·A·p).
    const double alpha = rz_ / pq;
    const double rzOld = rz_;
    T* x = x_.data();
    const T* p = p_.data();
    const int n = n_;
    if (trueResidual) {
#pragma omp simd
        for (int i = 0; i < n; ++i)
            x[i] = static_cast<T>(static_cast<double>(x[i]) + alpha * static_cast<double>(p[i]));
        // The recomputed residual replaces the updated one, dropping the drift that repeated r −=
        // alpha·q builds up in T.
        ResidualFromScratch();
    } else {
        T* r = r_.data();
        const T* q = q_.data();
        double rr = 0;
#pragma omp simd reduction(+ : rr)
        for (int i = 0; i < n; ++i) {
            x[i] = static_cast<T>(static_cast<double>(x[i]) + alpha * static_cast<double>(p[i]));
            const T ri = static_cast<T>(static_cast<double>(r[i]) - alpha * static_cast<double>(q[i]));
            r[i] = ri;
            rr += static_cast<double>(ri) * static_cast<double>(ri);
        }
        rr_ = rr;
    }
    Precondition();
    // beta is the new r·z over the old r·z. It is only recorded here and applied to p at the start
    // of the next Iterate.
    beta_ = rz_ / rzOld;
    betaPending_ = true;
    return {alpha, beta_, rr_};
}

template class MultigridConjugateGradient<float>;
template class MultigridConjugateGradient<double>;

} // namespace korvane
