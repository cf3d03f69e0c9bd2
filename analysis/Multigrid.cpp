#include "Multigrid.h"

#include <algorithm>

namespace korvane {

namespace {

// Coarsening stops at a side this small; the last level is solved directly.
constexpr int kCoarsestSide = 8;
// Red-black sweeps before and after each coarse correction.
constexpr int kSweeps = 2;
// Each coarse level is cycled twice per visit of the level above (a
// W-cycle): once is not enough for joined-cell levels, whose corrections
// come out too small, and the iteration count would creep up with the
// number of levels.
constexpr int kCoarseVisits = 2;
// The coarse correction is added 1.8 times over, which makes up for the
// same shortfall. Below 2 the preconditioner stays positive definite: a
// cycle's operator B then has B·A with eigenvalues in (0, 1.8], so two
// cycles on a level, 2B − B·A·B, stay positive definite as well, and so
// does every level above.
constexpr float kOverCorrection = 1.8f;

// One colour of one row relaxed: x[i] := (b[i] − Σ neighbours·x) / D[i]
// for the cells (r, c) with (r + c) % 2 == colour. The first and last rows
// leave out the neighbours beyond the grid.
template <typename T>
inline void RelaxRow(const float* D, const float* E, const float* S, int w, int r, int colour, T* x, const T* b)
{
    const int first = r * w;
    const int start = first + ((r + colour) & 1);
    const int last = first + w;
    if (r > 0 && r < w - 1) {
#pragma omp simd
        for (int k = 0; k < (last - start + 1) / 2; ++k) {
            const int j = start + 2 * k;
            T v = b[j];
            v = v - x[j + w] * S[j];
            v = v - x[j + 1] * E[j];
            v = v - x[j - 1] * E[j - 1];
            v = v - x[j - w] * S[j - w];
            x[j] = v / D[j];
        }
        return;
    }
    const int n = w * w;
    for (int i = start; i < last; i += 2) {
        T v = b[i];
        if (i + w < n)
            v = v - x[i + w] * S[i];
        if (i + 1 < n)
            v = v - x[i + 1] * E[i];
        if (i >= 1)
            v = v - x[i - 1] * E[i - 1];
        if (i >= w)
            v = v - x[i - w] * S[i - w];
        x[i] = v / D[i];
    }
}

// The restricted residual of row r: b − A·x summed over the cells of each
// coarse cell, added to (odd r) or stored into (even r) coarse row r / 2.
template <typename T>
inline void RestrictRow(const float* D, const float* E, const float* S, int w, int r, const T* x, const T* b,
                        T* residual, T* coarse)
{
    const int first = r * w;
    if (r > 0 && r < w - 1) {
#pragma omp simd
        for (int c = 0; c < w; ++c) {
            const int i = first + c;
            T v = x[i] * D[i];
            v = v + x[i + w] * S[i];
            v = v + x[i + 1] * E[i];
            v = v + x[i - 1] * E[i - 1];
            v = v + x[i - w] * S[i - w];
            residual[c] = b[i] - v;
        }
    } else {
        const int n = w * w;
        for (int c = 0; c < w; ++c) {
            const int i = first + c;
            T v = x[i] * D[i];
            if (i + w < n)
                v = v + x[i + w] * S[i];
            if (i + 1 < n)
                v = v + x[i + 1] * E[i];
            if (i >= 1)
                v = v + x[i - 1] * E[i - 1];
            if (i >= w)
                v = v + x[i - w] * S[i - w];
            residual[c] = b[i] - v;
        }
    }
    const int pairs = w / 2;
    if ((r & 1) == 0) {
        for (int C = 0; C < pairs; ++C)
            coarse[C] = residual[2 * C] + residual[2 * C + 1];
        if (w & 1)
            coarse[pairs] = residual[w - 1];
    } else {
        for (int C = 0; C < pairs; ++C)
            coarse[C] = coarse[C] + (residual[2 * C] + residual[2 * C + 1]);
        if (w & 1)
            coarse[pairs] = coarse[pairs] + residual[w - 1];
    }
}

// x[r][c] += scale · xc[r / 2][c / 2] for the cells of row r.
template <typename T>
inline void ProlongRow(int w, int r, T scale, const T* coarse, T* x)
{
    T* row = x + r * w;
    const int pairs = w / 2;
    for (int C = 0; C < pairs; ++C) {
        const T v = scale * coarse[C];
        row[2 * C] = row[2 * C] + v;
        row[2 * C + 1] = row[2 * C + 1] + v;
    }
    if (w & 1)
        row[w - 1] = row[w - 1] + scale * coarse[pairs];
}

constexpr int CoarserSide(int w)
{
    return (w + 1) / 2;
}

} // namespace

template <typename T>
Multigrid<T>::Multigrid(const AnalysisGrids& grids)
{
    Build(grids);
}

template <typename T>
void Multigrid<T>::Layout(int W, BlockLayout& layout)
{
    levels_.resize(1);
    levels_[0].w = W;
    while (levels_.back().w > kCoarsestSide) {
        Level coarse;
        coarse.w = CoarserSide(levels_.back().w);
        const std::size_t length = GridLength(coarse.w);
        coarse.coefficients = layout.Take<float>(3 * length).data();
        if (coarse.coefficients) {
            coarse.D = coarse.coefficients;
            coarse.E = coarse.coefficients + length;
            coarse.S = coarse.coefficients + 2 * length;
        }
        coarse.x = layout.Take<T>(length).data();
        coarse.b = layout.Take<T>(length).data();
        levels_.push_back(coarse);
    }
    const int last = levels_.back().w;
    coarsestWork_ = layout.Take<double>(static_cast<std::size_t>(last) * last);
    row_ = layout.Take<T>(static_cast<std::size_t>(W));
}

template <typename T>
void Multigrid<T>::Build(const AnalysisGrids& grids)
{
    const int W = grids.W;
    if (levels_.empty() || levels_[0].w != W || !storage_.Data()) {
        BlockLayout measure;
        Layout(W, measure);
        storedBytes_ = measure.Bytes();
        storage_.Reserve(storedBytes_);
        BlockLayout carve(storage_.Data());
        Layout(W, carve);
    }
    Level& fine = levels_[0];
    fine.D = grids.diagonal.data();
    fine.E = grids.east.data();
    fine.S = grids.south.data();
    for (std::size_t k = 1; k < levels_.size(); ++k)
        BuildCoarser(levels_[k - 1], levels_[k]);
    const Level& last = levels_.back();
    // A Galerkin product of a positive definite system is positive
    // definite; a failure here means the set-up was not.
    coarsest_.Factor(last.w, last.D, last.E, last.S);
}

// The coarse system is Pᵀ·A·P with P copying each coarse value to its 2 × 2
// fine cells (1 × 2, 2 × 1 or 1 × 1 at an odd edge). A fine coupling inside
// one block adds twice to the block's diagonal; one between neighbouring
// blocks adds to their coupling. Sums are formed in double, the fine rows of
// a block in turn and the cells of a row from the left, and stored single.
// A coupling across the end of a row (never made by the set-up) has no place
// in the five-point pattern and is left out, which only strengthens the
// coarse diagonal.
template <typename T>
void Multigrid<T>::BuildCoarser(const Level& fine, Level& coarse)
{
    const int w = fine.w;
    const int wc = coarse.w;
    const std::size_t length = GridLength(wc);
    float* cD = coarse.coefficients;
    float* cE = cD + length;
    float* cS = cD + 2 * length;
    for (int R = 0; R < wc; ++R) {
        const int rEnd = std::min(2 * R + 2, w);
        for (int C = 0; C < wc; ++C) {
            const int cEnd = std::min(2 * C + 2, w);
            double D = 0.0, E = 0.0, S = 0.0;
            for (int r = 2 * R; r < rEnd; ++r)
                for (int c = 2 * C; c < cEnd; ++c) {
                    const int i = r * w + c;
                    D += fine.D[i];
                    if (c + 1 < w) {
                        if ((c & 1) == 0)
                            D += 2.0 * fine.E[i];
                        else
                            E += fine.E[i];
                    }
                    if (r + 1 < w) {
                        if ((r & 1) == 0)
                            D += 2.0 * fine.S[i];
                        else
                            S += fine.S[i];
                    }
                }
            const int I = R * wc + C;
            cD[I] = static_cast<float>(D);
            cE[I] = static_cast<float>(E);
            cS[I] = static_cast<float>(S);
        }
    }
    // The spare tail, which no cycle reads, holds zeros like the set-up's.
    const std::size_t n = static_cast<std::size_t>(wc) * wc;
    std::fill(cD + n, cD + length, 0.0f);
    std::fill(cE + n, cE + length, 0.0f);
    std::fill(cS + n, cS + length, 0.0f);
}

template <typename T>
std::size_t Multigrid<T>::StoredBytes() const
{
    return coarsest_.StoredValues() * sizeof(double) + storedBytes_;
}

template <typename T>
void Multigrid<T>::SolveCoarsest(T* x, const T* b)
{
    const std::size_t n = coarsestWork_.size();
    for (std::size_t i = 0; i < n; ++i)
        coarsestWork_[i] = static_cast<double>(b[i]);
    coarsest_.Solve(coarsestWork_.data());
    for (std::size_t i = 0; i < n; ++i)
        x[i] = static_cast<T>(coarsestWork_[i]);
}

// One cycle on level `index`: x := x + B·(b − A·x), B the cycle's operator;
// from x = 0 when `zeroStart`, whatever x held. Every pass over the level is
// a single sweep down (or up) the rows, each stage trailing the one before
// it by a row, which is all a red-black stage needs of the stage before;
// the result is that of doing the stages one after the other.
template <typename T>
void Multigrid<T>::Cycle(std::size_t index, T* x, const T* b, bool zeroStart)
{
    Level& level = levels_[index];
    if (index + 1 == levels_.size()) {
        SolveCoarsest(x, b);
        return;
    }
    const int w = level.w;
    const float* D = level.D;
    const float* E = level.E;
    const float* S = level.S;
    const int stages = 2 * kSweeps;
    Level& coarse = levels_[index + 1];
    const int wc = coarse.w;
    T* xc = coarse.x;
    T* bc = coarse.b;
    T* residual = row_.data();

    // Down: red and black half-sweeps in turn, then the residual restricted.
    if (zeroStart)
        std::fill(x, x + w, T(0));
    for (int t = 0; t < w + stages; ++t) {
        if (zeroStart && t + 1 < w)
            std::fill(x + (t + 1) * w, x + (t + 2) * w, T(0));
        for (int stage = 0; stage < stages; ++stage) {
            const int r = t - stage;
            if (r >= 0 && r < w)
                RelaxRow(D, E, S, w, r, stage & 1, x, b);
        }
        const int r = t - stages;
        if (r >= 0)
            RestrictRow(D, E, S, w, r, x, b, residual, bc + (r / 2) * wc);
    }

    // The smallest level is solved exactly: a second visit would add nothing.
    const int visits = index + 2 == levels_.size() ? 1 : kCoarseVisits;
    for (int visit = 0; visit < visits; ++visit)
        Cycle(index + 1, xc, bc, visit == 0);

    // Up: the coarse correction, then the half-sweeps of the way down in
    // reverse, blacks first and the rows from the bottom.
    const T scale = static_cast<T>(kOverCorrection);
    for (int t = w - 1; t >= -stages; --t) {
        if (t >= 0)
            ProlongRow(w, t, scale, xc + (t / 2) * wc, x);
        for (int stage = 0; stage < stages; ++stage) {
            const int r = t + 1 + stage;
            if (r >= 0 && r < w)
                RelaxRow(D, E, S, w, r, 1 - (stage & 1), x, b);
        }
    }
}

template <typename T>
void Multigrid<T>::Apply(const T* r, T* z)
{
    Cycle(0, z, r, true);
}

template class Multigrid<float>;
template class Multigrid<double>;

} // namespace korvane
