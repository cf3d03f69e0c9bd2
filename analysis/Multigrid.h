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
// Every level keeps its cells sorted by colour: the reds of a row side by
// side, then, in an array of their own, the blacks. A half-sweep then reads
// and writes whole runs of memory instead of every other value; the
// arithmetic of each cell is the same as in the grid's own order.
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
    // Bytes held for the coarse levels, for the factor of the direct solve,
    // and for everything the cycle holds beyond the set-up grids: those and
    // the finest level's copy in colour order.
    std::size_t CoarseLevelBytes() const { return storedBytes_ - finestBytes_; }
    std::size_t DirectSolveBytes() const { return coarsest_.StoredValues() * sizeof(double); }
    std::size_t StoredBytes() const { return DirectSolveBytes() + storedBytes_; }

    // A level in colour order: cell (r, c) of a level of side w is value
    // r·h + c div 2 of the arrays of colour (r + c) mod 2, h = (w + 1) div 2.
    struct Level {
        int w = 0;
        int h = 0;
        // The system, a copy of the set-up grids on the finest level and
        // the Galerkin product on the others, the level's correction and its
        // right-hand side.
        float* cD[2] = {nullptr, nullptr};
        float* cE[2] = {nullptr, nullptr};
        float* cS[2] = {nullptr, nullptr};
        T* x[2] = {nullptr, nullptr};
        T* b[2] = {nullptr, nullptr};
    };

private:
    // Lays out the levels of a finest side W in `layout`.
    void Layout(int W, BlockLayout& layout);
    void BuildCoarser(const Level& fine, Level& coarse);
    void Cycle(std::size_t level, bool zeroStart);
    void SolveCoarsest(Level& level);

    std::vector<Level> levels_;
    BandCholesky coarsest_;
    // Every level in colour order and the work of the direct solve; nothing
    // in it is read before a cycle or a build has written it.
    WorkBlock storage_;
    std::span<double> coarsestWork_;
    std::span<float> coarsestSystem_; // D, E, S of the smallest level in the grid's order
    // Row buffers: the residual of one row by colour on its way down, and a
    // coarse row in the grid's order.
    std::span<T> residual_[2];
    std::span<T> coarseRow_;
    std::size_t storedBytes_ = 0;
    std::size_t finestBytes_ = 0;
};

extern template class Multigrid<float>;
extern template class Multigrid<double>;

} // namespace korvane
