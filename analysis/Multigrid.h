#pragma once

#include "BandCholesky.h"
#include "WorkBlock.h"
#include "model/Grids.h"

#include <cstddef>
#include <span>
#include <vector>

namespace korvane {

// An approximate inverse of the set-up system for the conjugate-gradient
// methods: one multigrid cycle. Each coarser level joins 2 × 2 cells into
// one and takes the Galerkin product of the finer system, which couples a
// joined cell only to its four neighbours, so every level is a five-point
// system like the set-up's own; permeability jumps are carried down as they
// are instead of being smeared. The smallest level is solved directly.
//
// The cycle is a fixed linear operator, symmetric and positive definite:
// the smoothing after the coarse correction is the exact reverse of the
// smoothing before it (red-black Gauss-Seidel, reds then blacks going down,
// blacks then reds coming back), and every coarse correction is itself
// symmetric positive definite. That keeps the conjugate-gradient iteration
// what it is.
//
// T is the precision of the vectors; the coefficients of every level are
// single precision, the finest being the set-up grids themselves.
template <typename T>
class Multigrid {
public:
    // Builds the hierarchy from the coefficient grids, which must outlive
    // this object and stay unchanged until the next Build.
    explicit Multigrid(const AnalysisGrids& grids);
    Multigrid() = default;

    // Builds the hierarchy afresh from the coefficient grids, in the storage
    // of the last build when the mesh size is the same. The result does not
    // depend on what was built before. Throws std::bad_alloc when storage
    // cannot be had.
    void Build(const AnalysisGrids& grids);

    // z := M⁻¹ r for the W² values of the finest grid; z and r must not
    // overlap.
    void Apply(const T* r, T* z);

    int LevelCount() const { return static_cast<int>(levels_.size()); }
    int CoarsestSide() const { return levels_.back().w; }
    // Bytes held by the hierarchy beyond the set-up grids.
    std::size_t StoredBytes() const;

private:
    struct Level {
        int w = 0;
        const float* D = nullptr;
        const float* E = nullptr;
        const float* S = nullptr;
        float* coefficients = nullptr; // D, E, S of a coarse level, one after another
        T* x = nullptr; // a coarse level's correction
        T* b = nullptr; // and right-hand side
    };

    // Lays out the coarse levels of a finest side W in `layout`.
    void Layout(int W, BlockLayout& layout);
    void BuildCoarser(const Level& fine, Level& coarse);
    void Cycle(std::size_t level, T* x, const T* b, bool zeroStart);
    void SolveCoarsest(T* x, const T* b);

    std::vector<Level> levels_;
    BandCholesky coarsest_;
    // Coefficients and vectors of the coarse levels, the direct solve's
    // work and the residual of one row on its way down; nothing in it is
    // read before a cycle or a build has written it.
    WorkBlock storage_;
    std::span<double> coarsestWork_;
    std::span<T> row_;
    std::size_t storedBytes_ = 0;
};

extern template class Multigrid<float>;
extern template class Multigrid<double>;

} // namespace korvane
