#pragma once

#include "AnalysisSettings.h"
#include "Progress.h"
#include "model/Grids.h"

#include <memory>
#include <span>
#include <string_view>

namespace korvane {

// y := A·x for the system of the coefficient grids, terms added in the fixed
// order diagonal, south, east, west, north. The single form rounds after each
// term; the double form keeps double throughout. Both spans hold at least W²
// values.
void ApplyMatrix(const AnalysisGrids& grids, std::span<const float> x, std::span<float> y);
void ApplyMatrix(const AnalysisGrids& grids, std::span<const double> x, std::span<double> y);

enum class SolveEnd {
    Converged,    // a stop rule was met, or elimination and back substitution ran through
    IterationCap, // W² iterations without meeting a stop rule; used as converged
    Stopped,      // the progress monitor asked to stop
    ZeroSource,   // nothing to solve: every source term is 0
    NotSetUp,     // the grids hold no set-up at their size; nothing was touched
    Breakdown,    // the iteration produced a non-finite value (damaged model data)
    OutOfMemory,  // the method's work storage could not be had; nothing was solved
};

std::string_view SolveEndName(SolveEnd end);

struct SolveOutcome {
    SolveEnd end = SolveEnd::NotSetUp;
    // Conjugate-gradient iterations, or elimination steps, carried out.
    int iterations = 0;
    // The window is to draw the field from the solution grid now.
    bool fieldReady = false;
};

// The storage of the normal method's runs: the multigrid hierarchy and the
// work vectors. A run given one keeps its storage there for the next run at
// the same mesh size, which then asks the system for no memory; the results
// are the same as with storage of its own.
class SolverWorkspace {
public:
    SolverWorkspace();
    ~SolverWorkspace();
    SolverWorkspace(SolverWorkspace&&) noexcept;
    SolverWorkspace& operator=(SolverWorkspace&&) noexcept;

    // What it holds is the solvers' own business.
    struct Parts;
    Parts& Held() { return *parts_; }

private:
    std::unique_ptr<Parts> parts_;
};

// Conjugate gradients in single precision, preconditioned with a multigrid
// cycle built for the run, starting from the solution grid and iterating in
// it: when stopped, the grid keeps the last iterate. The run stops when the
// squared residual has fallen to `errorTolerance` times its first value.
SolveOutcome SolveNormal(AnalysisGrids& grids, float errorTolerance, ProgressMonitor& progress);
SolveOutcome SolveNormal(AnalysisGrids& grids, float errorTolerance, ProgressMonitor& progress,
                         SolverWorkspace& workspace);

// The normal method started from `start` (a solution of a system close to
// this one, such as the previous frame of a drag) instead of the solution
// grid, and stopped where a run from zero stops: when the squared residual
// is below `errorTolerance` times b·b, the squared norm of the source.
// Without a start of the grid's length it starts from the solution grid as
// it is, which after a set-up is a run from zero, stopped as SolveNormal
// stops it. Everything else is as SolveNormal.
SolveOutcome SolveNormalWarm(AnalysisGrids& grids, float errorTolerance, ProgressMonitor& progress,
                             const Grid* start, SolverWorkspace* workspace = nullptr);

// The same in double precision from zero; only a finished run is copied into
// the solution grid (rounded to 15 significant digits, stored single).
SolveOutcome SolveHighAccuracy(AnalysisGrids& grids, float errorTolerance, ProgressMonitor& progress);

// Band elimination without pivoting and back substitution in single
// precision. A stop during elimination leaves the solution grid unchanged,
// and the field is still drawn from it. The source grid is left as it is.
// The band needs (W + 1)·W² singles, 184 MB at W = 358: when they cannot be
// had the run ends as OutOfMemory with nothing to draw.
SolveOutcome SolveGaussian(AnalysisGrids& grids, ProgressMonitor& progress);

// The method chosen in the settings.
SolveOutcome RunSolver(const AnalysisSettings& settings, AnalysisGrids& grids, ProgressMonitor& progress);

// A value rounded to 15 significant decimal digits, then to single precision.
float RoundTo15Digits(double value);

} // namespace korvane
