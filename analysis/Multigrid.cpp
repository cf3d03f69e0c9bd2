#include "Multigrid.h"

#include <algorithm>

namespace korvane {

namespace {

// Coarsening stops at a side this small; the last level is solved directly.
// (Solved exactly at a few hundred cells instead, it saves iterations, but
// leaves a larger error in the flux density inside permeable material at
// the same residual: more than the default level allows on the accuracy
// set.)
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

constexpr int CoarserSide(int w)
{
    return (w + 1) / 2;
}

// A level's values by grid position; the kernels below work on runs of one
// colour and fall back on this at the ends of rows and in the first and
// last rows.
template <typename T>
struct Cells {
    const typename Multigrid<T>::Level& L;
    int Colour(int r, int c) const { return (r + c) & 1; }
    int Index(int r, int c) const { return r * L.h + (c >> 1); }
    T& x(int r, int c) const { return L.x[Colour(r, c)][Index(r, c)]; }
    T b(int r, int c) const { return L.b[Colour(r, c)][Index(r, c)]; }
    float D(int r, int c) const { return L.cD[Colour(r, c)][Index(r, c)]; }
    float E(int r, int c) const { return L.cE[Colour(r, c)][Index(r, c)]; }
    float S(int r, int c) const { return L.cS[Colour(r, c)][Index(r, c)]; }

    // A·x at cell (r, c) less its own term, terms in the order south, east,
    // west, north, each left out where its index lies outside the grid. The
    // east and west neighbours across the end of a row are the next row's
    // first cell and the last row's last one, as in the grid's order (the
    // set-up couples them by 0).
    template <typename Step>
    inline T Neighbours(int r, int c, T v, Step step) const
    {
        const int w = L.w;
        if (r + 1 < w)
            v = step(v, x(r + 1, c) * S(r, c));
        if (c + 1 < w)
            v = step(v, x(r, c + 1) * E(r, c));
        else if (r + 1 < w)
            v = step(v, x(r + 1, 0) * E(r, c));
        if (c > 0)
            v = step(v, x(r, c - 1) * E(r, c - 1));
        else if (r > 0)
            v = step(v, x(r - 1, w - 1) * E(r - 1, w - 1));
        if (r > 0)
            v = step(v, x(r - 1, c) * S(r - 1, c));
        return v;
    }
};

struct Minus {
    template <typename T>
    T operator()(T v, T term) const
    {
        return v - term;
    }
};

struct Plus {
    template <typename T>
    T operator()(T v, T term) const
    {
        return v + term;
    }
};

// Where a row's run of one colour can be taken whole: the cells whose east
// and west neighbours lie in the same row, in a row with rows above and
// below. [first, last] in the colour's numbering, empty when last < first.
struct Run {
    int first;
    int last;
};

inline Run InnerRun(int w, int r, int parity)
{
    if (r == 0 || r == w - 1)
        return {0, -1};
    // Columns 1 .. w − 2 of parity `parity`.
    return {1 - parity, (w - 2 - parity) / 2};
}

// One colour of row r relaxed: x := (b − Σ neighbours·x) / D for each of its
// cells, neighbours in the order south, east, west, north.
template <typename T>
[[gnu::always_inline]] inline void RelaxRow(const typename Multigrid<T>::Level& L, int r, int colour)
{
    const int w = L.w;
    const int h = L.h;
    const int other = colour ^ 1;
    const int parity = (r + colour) & 1;
    const int count = (w - parity + 1) / 2;
    const Cells<T> cells{L};
    auto relaxCell = [&](int k) {
        const int c = 2 * k + parity;
        cells.x(r, c) = cells.Neighbours(r, c, cells.b(r, c), Minus{}) / cells.D(r, c);
    };
    const Run run = InnerRun(w, r, parity);
    if (run.last < run.first) {
        for (int k = 0; k < count; ++k)
            relaxCell(k);
        return;
    }
    T* x = L.x[colour] + r * h;
    const T* b = L.b[colour] + r * h;
    const float* D = L.cD[colour] + r * h;
    const float* E = L.cE[colour] + r * h;
    const float* S = L.cS[colour] + r * h;
    const T* south = L.x[other] + (r + 1) * h;
    const T* north = L.x[other] + (r - 1) * h;
    const float* northS = L.cS[other] + (r - 1) * h;
    const T* east = L.x[other] + r * h + parity;
    const T* west = east - 1;
    const float* westE = L.cE[other] + r * h + parity - 1;
    for (int k = 0; k < run.first; ++k)
        relaxCell(k);
#pragma omp simd
    for (int k = run.first; k <= run.last; ++k) {
        T v = b[k];
        v = v - south[k] * S[k];
        v = v - east[k] * E[k];
        v = v - west[k] * westE[k];
        v = v - north[k] * northS[k];
        x[k] = v / D[k];
    }
    for (int k = run.last + 1; k < count; ++k)
        relaxCell(k);
}

// The residual b − A·x of one colour of row r, A·x formed in the order
// diagonal, south, east, west, north.
template <typename T>
[[gnu::always_inline]] inline void ResidualRow(const typename Multigrid<T>::Level& L, int r, int colour, T* residual)
{
    const int w = L.w;
    const int h = L.h;
    const int other = colour ^ 1;
    const int parity = (r + colour) & 1;
    const int count = (w - parity + 1) / 2;
    const Cells<T> cells{L};
    auto residualCell = [&](int k) {
        const int c = 2 * k + parity;
        residual[k] = cells.b(r, c) - cells.Neighbours(r, c, cells.x(r, c) * cells.D(r, c), Plus{});
    };
    const Run run = InnerRun(w, r, parity);
    if (run.last < run.first) {
        for (int k = 0; k < count; ++k)
            residualCell(k);
        return;
    }
    const T* x = L.x[colour] + r * h;
    const T* b = L.b[colour] + r * h;
    const float* D = L.cD[colour] + r * h;
    const float* E = L.cE[colour] + r * h;
    const float* S = L.cS[colour] + r * h;
    const T* south = L.x[other] + (r + 1) * h;
    const T* north = L.x[other] + (r - 1) * h;
    const float* northS = L.cS[other] + (r - 1) * h;
    const T* east = L.x[other] + r * h + parity;
    const T* west = east - 1;
    const float* westE = L.cE[other] + r * h + parity - 1;
    for (int k = 0; k < run.first; ++k)
        residualCell(k);
#pragma omp simd
    for (int k = run.first; k <= run.last; ++k) {
        T v = x[k] * D[k];
        v = v + south[k] * S[k];
        v = v + east[k] * E[k];
        v = v + west[k] * westE[k];
        v = v + north[k] * northS[k];
        residual[k] = b[k] - v;
    }
    for (int k = run.last + 1; k < count; ++k)
        residualCell(k);
}

// The residual of row r summed over the cells of each coarse cell, stored
// into (even r) or added to (odd r) the coarse row, which is in the grid's
// order. Column 2C is cell C of the colour whose row starts with column 0,
// column 2C + 1 cell C of the other.
template <typename T>
[[gnu::always_inline]] inline void RestrictRow(const typename Multigrid<T>::Level& L, int r, T* const residual[2], T* coarse)
{
    const int w = L.w;
    const int even = r & 1; // the colour of column 0
    ResidualRow<T>(L, r, even, residual[0]);
    ResidualRow<T>(L, r, even ^ 1, residual[1]);
    const T* left = residual[0];
    const T* right = residual[1];
    const int pairs = w / 2;
    if ((r & 1) == 0) {
#pragma omp simd
        for (int C = 0; C < pairs; ++C)
            coarse[C] = left[C] + right[C];
        if (w & 1)
            coarse[pairs] = left[pairs];
    } else {
#pragma omp simd
        for (int C = 0; C < pairs; ++C)
            coarse[C] = coarse[C] + (left[C] + right[C]);
        if (w & 1)
            coarse[pairs] = coarse[pairs] + left[pairs];
    }
}

// x[r][c] += scale · coarse[c div 2] for the cells of row r; the coarse row
// is in the grid's order.
template <typename T>
[[gnu::always_inline]] inline void ProlongRow(const typename Multigrid<T>::Level& L, int r, T scale, const T* coarse)
{
    const int w = L.w;
    const int even = r & 1;
    T* left = L.x[even] + r * L.h;
    T* right = L.x[even ^ 1] + r * L.h;
    const int pairs = w / 2;
#pragma omp simd
    for (int C = 0; C < pairs; ++C) {
        const T v = scale * coarse[C];
        left[C] = left[C] + v;
        right[C] = right[C] + v;
    }
    if (w & 1)
        left[pairs] = left[pairs] + scale * coarse[pairs];
}

// Row R of a level of side w (half-row h) between the grid's order (`row`)
// and colour order.
template <typename V>
[[gnu::always_inline]] inline void StoreRow(int w, int h, V* const to[2], int R, const V* row)
{
    const int first = R & 1;
    V* even = to[first] + R * h;
    V* odd = to[first ^ 1] + R * h;
    const int pairs = w / 2;
    for (int C = 0; C < pairs; ++C) {
        even[C] = row[2 * C];
        odd[C] = row[2 * C + 1];
    }
    if (w & 1)
        even[pairs] = row[w - 1];
}

template <typename V>
[[gnu::always_inline]] inline void LoadRow(int w, int h, V* const from[2], int R, V* row)
{
    const int first = R & 1;
    const V* even = from[first] + R * h;
    const V* odd = from[first ^ 1] + R * h;
    const int pairs = w / 2;
    for (int C = 0; C < pairs; ++C) {
        row[2 * C] = even[C];
        row[2 * C + 1] = odd[C];
    }
    if (w & 1)
        row[w - 1] = even[pairs];
}

// The two passes of a cycle over one level. Every pass is a single sweep
// down (or up) the rows, each stage trailing the one before it by a row,
// which is all a red-black stage needs of the stage before; the result is
// that of doing the stages one after the other.
//
// Down: red and black half-sweeps in turn (from x = 0 when `zeroStart`,
// whatever x held), then the residual restricted row by row into a coarse
// row, which goes to the coarse level's right-hand side once its second
// fine row (or the last row) is in.
template <typename T>
[[gnu::always_inline]] inline void DownPass(const typename Multigrid<T>::Level& level,
                                            const typename Multigrid<T>::Level& coarse, T* const residual[2], T* row,
                                            bool zeroStart)
{
    const int w = level.w;
    const int h = level.h;
    const int stages = 2 * kSweeps;
    auto clearRow = [&](int r) {
        std::fill(level.x[0] + r * h, level.x[0] + (r + 1) * h, T(0));
        std::fill(level.x[1] + r * h, level.x[1] + (r + 1) * h, T(0));
    };
    if (zeroStart)
        clearRow(0);
    for (int t = 0; t < w + stages; ++t) {
        if (zeroStart && t + 1 < w)
            clearRow(t + 1);
        for (int stage = 0; stage < stages; ++stage) {
            const int r = t - stage;
            if (r >= 0 && r < w)
                RelaxRow<T>(level, r, stage & 1);
        }
        const int r = t - stages;
        if (r >= 0) {
            RestrictRow<T>(level, r, residual, row);
            if ((r & 1) == 1 || r == w - 1)
                StoreRow(coarse.w, coarse.h, coarse.b, r / 2, row);
        }
    }
}

// Up: the coarse correction, then the half-sweeps of the way down in
// reverse, blacks first and the rows from the bottom.
template <typename T>
[[gnu::always_inline]] inline void UpPass(const typename Multigrid<T>::Level& level,
                                          const typename Multigrid<T>::Level& coarse, T* row)
{
    const int w = level.w;
    const int stages = 2 * kSweeps;
    const T scale = static_cast<T>(kOverCorrection);
    int loaded = -1;
    for (int t = w - 1; t >= -stages; --t) {
        if (t >= 0) {
            if (t / 2 != loaded) {
                loaded = t / 2;
                LoadRow(coarse.w, coarse.h, coarse.x, loaded, row);
            }
            ProlongRow<T>(level, t, scale, row);
        }
        for (int stage = 0; stage < stages; ++stage) {
            const int r = t + 1 + stage;
            if (r >= 0 && r < w)
                RelaxRow<T>(level, r, 1 - (stage & 1));
        }
    }
}

// The passes are compiled twice where the processor family has wider
// vectors than every one of its members: once for all, once with them, and
// the program takes the one its processor runs. Each value comes from the
// same operations in the same order either way (no sums across the lanes
// of a vector, no fused multiply-adds), so the results are the same on
// every processor.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__)) && !defined(KORVANE_ONE_VECTOR_WIDTH)
#define KORVANE_WIDER_VECTORS __attribute__((target_clones("avx2", "default")))
#else
#define KORVANE_WIDER_VECTORS
#endif

KORVANE_WIDER_VECTORS void WideDownPass(const Multigrid<float>::Level& level, const Multigrid<float>::Level& coarse,
                                        float* const residual[2], float* row, bool zeroStart)
{
    DownPass<float>(level, coarse, residual, row, zeroStart);
}

KORVANE_WIDER_VECTORS void WideDownPass(const Multigrid<double>::Level& level, const Multigrid<double>::Level& coarse,
                                        double* const residual[2], double* row, bool zeroStart)
{
    DownPass<double>(level, coarse, residual, row, zeroStart);
}

KORVANE_WIDER_VECTORS void WideUpPass(const Multigrid<float>::Level& level, const Multigrid<float>::Level& coarse,
                                      float* row)
{
    UpPass<float>(level, coarse, row);
}

KORVANE_WIDER_VECTORS void WideUpPass(const Multigrid<double>::Level& level, const Multigrid<double>::Level& coarse,
                                      double* row)
{
    UpPass<double>(level, coarse, row);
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
    levels_.clear();
    for (int w = W;; w = CoarserSide(w)) {
        Level level;
        level.w = w;
        level.h = (w + 1) / 2;
        const std::size_t half = static_cast<std::size_t>(w) * level.h;
        for (int colour = 0; colour < 2; ++colour) {
            level.cD[colour] = layout.Take<float>(half).data();
            level.cE[colour] = layout.Take<float>(half).data();
            level.cS[colour] = layout.Take<float>(half).data();
            level.x[colour] = layout.Take<T>(half).data();
            level.b[colour] = layout.Take<T>(half).data();
        }
        levels_.push_back(level);
        if (levels_.size() == 1)
            finestBytes_ = layout.Bytes();
        if (w <= kCoarsestSide)
            break;
    }
    const std::size_t cells = static_cast<std::size_t>(levels_.back().w) * levels_.back().w;
    coarsestWork_ = layout.Take<double>(cells);
    coarsestSystem_ = layout.Take<float>(3 * cells);
    const std::size_t row = static_cast<std::size_t>(W);
    residual_[0] = layout.Take<T>(row);
    residual_[1] = layout.Take<T>(row);
    coarseRow_ = layout.Take<T>(row);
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
    for (int r = 0; r < W; ++r) {
        StoreRow(W, fine.h, fine.cD, r, grids.diagonal.data() + r * W);
        StoreRow(W, fine.h, fine.cE, r, grids.east.data() + r * W);
        StoreRow(W, fine.h, fine.cS, r, grids.south.data() + r * W);
    }
    for (std::size_t k = 1; k < levels_.size(); ++k)
        BuildCoarser(levels_[k - 1], levels_[k]);
    // The direct solve takes the smallest level in the grid's order.
    const Level& last = levels_.back();
    const int w = last.w;
    const std::size_t cells = static_cast<std::size_t>(w) * w;
    float* D = coarsestSystem_.data();
    float* E = D + cells;
    float* S = E + cells;
    for (int r = 0; r < w; ++r) {
        LoadRow(w, last.h, last.cD, r, D + r * w);
        LoadRow(w, last.h, last.cE, r, E + r * w);
        LoadRow(w, last.h, last.cS, r, S + r * w);
    }
    // A Galerkin product of a positive definite system is positive
    // definite; a failure here means the set-up was not.
    coarsest_.Factor(w, D, E, S);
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
    const Cells<T> in{fine};
    for (int R = 0; R < wc; ++R) {
        const int rEnd = std::min(2 * R + 2, w);
        for (int C = 0; C < wc; ++C) {
            const int cEnd = std::min(2 * C + 2, w);
            double D = 0.0, E = 0.0, S = 0.0;
            for (int r = 2 * R; r < rEnd; ++r)
                for (int c = 2 * C; c < cEnd; ++c) {
                    D += in.D(r, c);
                    if (c + 1 < w) {
                        if ((c & 1) == 0)
                            D += 2.0 * in.E(r, c);
                        else
                            E += in.E(r, c);
                    }
                    if (r + 1 < w) {
                        if ((r & 1) == 0)
                            D += 2.0 * in.S(r, c);
                        else
                            S += in.S(r, c);
                    }
                }
            const int colour = (R + C) & 1;
            const int I = R * coarse.h + (C >> 1);
            coarse.cD[colour][I] = static_cast<float>(D);
            coarse.cE[colour][I] = static_cast<float>(E);
            coarse.cS[colour][I] = static_cast<float>(S);
        }
    }
}

template <typename T>
void Multigrid<T>::SolveCoarsest(Level& level)
{
    const int w = level.w;
    T* row = coarseRow_.data();
    double* work = coarsestWork_.data();
    for (int r = 0; r < w; ++r) {
        LoadRow(w, level.h, level.b, r, row);
        for (int c = 0; c < w; ++c)
            work[r * w + c] = static_cast<double>(row[c]);
    }
    coarsest_.Solve(work);
    for (int r = 0; r < w; ++r) {
        for (int c = 0; c < w; ++c)
            row[c] = static_cast<T>(work[r * w + c]);
        StoreRow(w, level.h, level.x, r, row);
    }
}

// One cycle on level `index`: x := x + B·(b − A·x), B the cycle's operator;
// from x = 0 when `zeroStart`, whatever x held.
template <typename T>
void Multigrid<T>::Cycle(std::size_t index, bool zeroStart)
{
    Level& level = levels_[index];
    if (index + 1 == levels_.size()) {
        SolveCoarsest(level);
        return;
    }
    Level& coarse = levels_[index + 1];
    T* const residual[2] = {residual_[0].data(), residual_[1].data()};
    WideDownPass(level, coarse, residual, coarseRow_.data(), zeroStart);
    // The smallest level is solved exactly: a second visit would add nothing.
    const int visits = index + 2 == levels_.size() ? 1 : kCoarseVisits;
    for (int visit = 0; visit < visits; ++visit)
        Cycle(index + 1, visit == 0);
    WideUpPass(level, coarse, coarseRow_.data());
}

template <typename T>
void Multigrid<T>::Apply(const T* r, T* z)
{
    Level& fine = levels_[0];
    const int W = fine.w;
    for (int row = 0; row < W; ++row)
        StoreRow(W, fine.h, fine.b, row, r + row * W);
    Cycle(0, true);
    for (int row = 0; row < W; ++row)
        LoadRow(W, fine.h, fine.x, row, z + row * W);
}

template class Multigrid<float>;
template class Multigrid<double>;

} // namespace korvane
