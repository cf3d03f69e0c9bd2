#include "Solvers.h"

#include "ConjugateGradient.h"
#include "model/Numeric.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <optional>
#include <vector>

namespace korvane {

namespace {

bool HoldsSetUp(const AnalysisGrids& grids)
{
    const int W = grids.W;
    return grids.setUpValid && W > 2 && grids.diagonal.size() >= GridLength(W) &&
           grids.east.size() >= GridLength(W) && grids.south.size() >= GridLength(W) &&
           grids.source.size() >= GridLength(W) && grids.solution.size() >= GridLength(W);
}

// In double so that tiny sources, whose squares vanish in single precision,
// still count as something to solve.
bool SourceIsZero(const AnalysisGrids& grids)
{
    const int n = grids.W * grids.W;
    double sum = 0;
    for (int i = 0; i < n; ++i)
        sum += static_cast<double>(grids.source[i]) * grids.source[i];
    return sum == 0.0;
}

// The power of two that brings the largest source term near 1, or 0 when the
// sources lie where single precision has room for every vector of the
// iteration. Far outside that, products of the normal method's vectors
// underflow or overflow (a wire of strength 1e-45 leaves nothing but zeros
// to divide by); the system is linear, so it is solved scaled by the power,
// which is exact, and scaled back.
int SourceShift(const AnalysisGrids& grids)
{
    const int n = grids.W * grids.W;
    float largest = 0.0f;
    for (int i = 0; i < n; ++i)
        largest = std::max(largest, std::fabs(grids.source[i]));
    if (!std::isfinite(largest) || largest == 0.0f)
        return 0;
    int exponent = 0;
    std::frexp(largest, &exponent);
    constexpr int kRoom = 64;
    return exponent < -kRoom || exponent > kRoom ? -exponent : 0;
}

// Holds values scaled by a power of two while it lives; every way out,
// an exception included, leaves them at their own scale again.
class ScaledGrid {
public:
    ScaledGrid(std::span<float> values, int shift) : values_(values), shift_(shift)
    {
        for (float& value : values_)
            value = std::ldexp(value, shift_);
    }
    ~ScaledGrid()
    {
        for (float& value : values_)
            value = std::ldexp(value, -shift_);
    }
    ScaledGrid(const ScaledGrid&) = delete;
    ScaledGrid& operator=(const ScaledGrid&) = delete;

private:
    std::span<float> values_;
    int shift_;
};

template <typename T>
void ApplyMatrixAll(const AnalysisGrids& grids, const T* x, T* y)
{
    for (int row = 0; row < grids.W; ++row)
        ApplyMatrixRow(grids.diagonal.data(), grids.east.data(), grids.south.data(), grids.W, row, x, y);
}

// The bar of the conjugate-gradient methods creeps a tenth per iteration and
// starts again at the end of its scale.
class CreepingBar {
public:
    CreepingBar(ProgressMonitor& progress, float start) : progress_(progress), t_(start) {}
    void Advance()
    {
        t_ += 0.1f;
        int position = Trunc(t_);
        if (position == kSolverProgressRange) {
            position = 0;
            t_ = 0.0f;
        }
        progress_.ReportPosition(position);
    }

private:
    ProgressMonitor& progress_;
    float t_;
};

// Where a run's stop rule measures the residual from: its first residual
// (a run as the menu starts it) or the source (a warm start, whose first
// residual says nothing about how far it is from a run from zero).
enum class StopMeasure { FirstResidual, Source };

// The iteration shared by both conjugate-gradient methods; x and b are the
// method's own vectors, the hierarchy and the work vectors live in
// `hierarchy` and `storage`. Returns how the run ended; x holds the last
// iterate.
template <typename T>
SolveOutcome IterateConjugateGradient(const AnalysisGrids& grids, std::span<T> x, std::span<const T> b,
                                      float errorTolerance, ProgressMonitor& progress, CreepingBar& bar,
                                      Multigrid<T>& hierarchy, WorkBlock& storage,
                                      StopMeasure measure = StopMeasure::FirstResidual)
{
    const int W = grids.W;
    const long long cap = static_cast<long long>(W) * W;
    // Everything the run needs is allocated here, before the first
    // iteration; the solution grid is not touched when it cannot be had.
    std::optional<MultigridConjugateGradient<T>> iteration;
    try {
        hierarchy.Build(grids);
        iteration.emplace(grids, hierarchy, x, b, storage);
    } catch (const std::bad_alloc&) {
        return {SolveEnd::OutOfMemory, 0, false};
    }
    MultigridConjugateGradient<T>& cg = *iteration;
    const double rr0 = cg.InitialResidualSquared();
    if (!std::isfinite(rr0))
        return {SolveEnd::Breakdown, 0, false};
    if (rr0 == 0.0)
        return {SolveEnd::Converged, 0, true}; // the start value solves the system already
    const double reference = measure == StopMeasure::FirstResidual ? rr0 : cg.RightHandSideSquared();
    const double level = reference * static_cast<double>(errorTolerance);
    if (measure == StopMeasure::Source && rr0 < level)
        return {SolveEnd::Converged, 0, true}; // the start is as close as a run would get

    int sinceReset = 0;
    long long iterations = 0;
    int passes = 0;
    for (;;) {
        const bool trueResidual = sinceReset >= W;
        const auto step = cg.Iterate(trueResidual);
        sinceReset = trueResidual ? 0 : sinceReset + 1;
        ++passes;
        if (!std::isfinite(step.rr) || !std::isfinite(step.alpha))
            return {SolveEnd::Breakdown, passes, false};
        // The second rule ends a single-precision run that can get no
        // further: after a fresh residual the step has become tiny against
        // the change of direction.
        const bool converged =
            step.rr == 0.0 || step.rr < level || (sinceReset == 0 && step.alpha / step.beta < 0.1);
        if (converged)
            return {SolveEnd::Converged, passes, true};
        if (progress.StopRequested())
            return {SolveEnd::Stopped, passes, false};
        bar.Advance();
        if (++iterations == cap)
            return {SolveEnd::IterationCap, passes, true};
    }
}

// Storage of a single run.
template <typename T>
SolveOutcome IterateConjugateGradient(const AnalysisGrids& grids, std::span<T> x, std::span<const T> b,
                                      float errorTolerance, ProgressMonitor& progress, CreepingBar& bar)
{
    Multigrid<T> hierarchy;
    WorkBlock storage;
    return IterateConjugateGradient(grids, x, b, errorTolerance, progress, bar, hierarchy, storage);
}

// What both conjugate-gradient methods check before they start: an outcome
// when there is nothing to iterate. Once the set-up is there, the old
// solution no longer stands for the model, whatever follows.
std::optional<SolveOutcome> RefuseToIterate(AnalysisGrids& grids)
{
    if (!HoldsSetUp(grids))
        return SolveOutcome{SolveEnd::NotSetUp, 0, false};
    grids.solutionValid = false;
    if (SourceIsZero(grids))
        return SolveOutcome{SolveEnd::ZeroSource, 0, false};
    return std::nullopt;
}

} // namespace

std::string_view SolveEndName(SolveEnd end)
{
    switch (end) {
    case SolveEnd::Converged: return "converged";
    case SolveEnd::IterationCap: return "iteration-cap";
    case SolveEnd::Stopped: return "stopped";
    case SolveEnd::ZeroSource: return "zero-source";
    case SolveEnd::NotSetUp: return "not-set-up";
    case SolveEnd::Breakdown: return "breakdown";
    case SolveEnd::OutOfMemory: return "out-of-memory";
    }
    return "unknown";
}

void ApplyMatrix(const AnalysisGrids& grids, std::span<const float> x, std::span<float> y)
{
    ApplyMatrixAll(grids, x.data(), y.data());
}

void ApplyMatrix(const AnalysisGrids& grids, std::span<const double> x, std::span<double> y)
{
    ApplyMatrixAll(grids, x.data(), y.data());
}

float RoundTo15Digits(double value)
{
    if (!std::isfinite(value) || value == 0.0)
        return static_cast<float>(value);
    char text[40];
    std::snprintf(text, sizeof text, "%.14e", value);
    return static_cast<float>(std::strtod(text, nullptr));
}

struct SolverWorkspace::Parts {
    Multigrid<float> hierarchy;
    WorkBlock vectors;
    // The source scaled to the solvable range, for sources far outside it.
    std::vector<float> scaledSource;
};

SolverWorkspace::SolverWorkspace() : parts_(std::make_unique<Parts>()) {}
SolverWorkspace::~SolverWorkspace() = default;
SolverWorkspace::SolverWorkspace(SolverWorkspace&&) noexcept = default;
SolverWorkspace& SolverWorkspace::operator=(SolverWorkspace&&) noexcept = default;

namespace {

SolveOutcome SolveNormalIn(AnalysisGrids& grids, float errorTolerance, ProgressMonitor& progress,
                           SolverWorkspace::Parts& parts, StopMeasure measure)
{
    const std::size_t n = static_cast<std::size_t>(grids.W) * grids.W;
    const std::span<float> x(grids.solution.data(), n);
    CreepingBar bar(progress, 1.0f);
    progress.ReportPosition(1);
    const int shift = SourceShift(grids);
    SolveOutcome outcome;
    if (shift == 0) {
        outcome = IterateConjugateGradient<float>(grids, x, std::span<const float>(grids.source.data(), n),
                                                  errorTolerance, progress, bar, parts.hierarchy, parts.vectors,
                                                  measure);
    } else {
        std::vector<float>& b = parts.scaledSource;
        try {
            b.resize(n);
        } catch (const std::bad_alloc&) {
            return {SolveEnd::OutOfMemory, 0, false};
        }
        for (std::size_t i = 0; i < n; ++i)
            b[i] = std::ldexp(grids.source[i], shift);
        ScaledGrid scaled(x, shift);
        outcome = IterateConjugateGradient<float>(grids, x, std::span<const float>(b.data(), n), errorTolerance,
                                                  progress, bar, parts.hierarchy, parts.vectors, measure);
    }
    grids.solutionValid = outcome.fieldReady;
    return outcome;
}

} // namespace

SolveOutcome SolveNormal(AnalysisGrids& grids, float errorTolerance, ProgressMonitor& progress,
                         SolverWorkspace& workspace)
{
    if (const auto refused = RefuseToIterate(grids))
        return *refused;
    return SolveNormalIn(grids, errorTolerance, progress, workspace.Held(), StopMeasure::FirstResidual);
}

SolveOutcome SolveNormal(AnalysisGrids& grids, float errorTolerance, ProgressMonitor& progress)
{
    SolverWorkspace workspace;
    return SolveNormal(grids, errorTolerance, progress, workspace);
}

SolveOutcome SolveNormalWarm(AnalysisGrids& grids, float errorTolerance, ProgressMonitor& progress,
                             const Grid* start, SolverWorkspace* workspace)
{
    if (const auto refused = RefuseToIterate(grids))
        return *refused;
    SolverWorkspace own;
    SolverWorkspace::Parts& parts = (workspace ? *workspace : own).Held();
    const std::size_t n = static_cast<std::size_t>(grids.W) * grids.W;
    if (!start || start->size() != grids.solution.size())
        return SolveNormalIn(grids, errorTolerance, progress, parts, StopMeasure::FirstResidual);
    std::copy(start->begin(), start->begin() + static_cast<std::ptrdiff_t>(n), grids.solution.begin());
    return SolveNormalIn(grids, errorTolerance, progress, parts, StopMeasure::Source);
}

SolveOutcome SolveHighAccuracy(AnalysisGrids& grids, float errorTolerance, ProgressMonitor& progress)
{
    if (const auto refused = RefuseToIterate(grids))
        return *refused;
    const std::size_t n = static_cast<std::size_t>(grids.W) * grids.W;
    std::vector<double> x, b;
    try {
        x.assign(n, 0.0);
        b.assign(grids.source.begin(), grids.source.begin() + n);
    } catch (const std::bad_alloc&) {
        return {SolveEnd::OutOfMemory, 0, false};
    }
    CreepingBar bar(progress, 0.0f);
    const SolveOutcome outcome = IterateConjugateGradient<double>(grids, x, b, errorTolerance, progress, bar);
    if (outcome.fieldReady) {
        for (std::size_t i = 0; i < n; ++i)
            grids.solution[i] = RoundTo15Digits(x[i]);
        grids.solutionValid = true;
    }
    return outcome;
}

namespace {

// The band elimination. The finished rows go to the band, U(k, i) = entry of
// row i, column i + k (k = 0..W), stored row by row so that back substitution
// reads each row in one sweep. The rows being eliminated are kept whole,
// both sides of the diagonal, in a window of W + 1 rows: the entries below
// the diagonal are carried through the elimination of their own, and are not
// bit-for-bit the mirror of those above it.
class BandElimination {
public:
    BandElimination(const AnalysisGrids& grids)
        : W_(grids.W),
          n_(grids.W * grids.W),
          D_(grids.diagonal.data()),
          E_(grids.east.data()),
          S_(grids.south.data()),
          band_(static_cast<std::size_t>(n_) * (W_ + 1)),
          window_(static_cast<std::size_t>(W_ + 1) * (2 * W_ + 1)),
          b_(grids.source.begin(), grids.source.begin() + n_)
    {
        for (int i = 0; i < n_; ++i)
            U(W_, i) = StartValue(W_, i);
        for (int k = 0; k <= W_; ++k)
            U(k, 0) = StartValue(k, 0);
    }

    // Returns false when stopped; the solution is then not touched.
    bool Eliminate(ProgressMonitor& progress, int& steps)
    {
        for (int j = 0; j <= W_ && j < n_; ++j)
            LoadRow(j);
        const float progressScale = static_cast<float>(2 * n_ - 3);
        for (int P = 0; P <= n_ - 2; ++P) {
            const int reach = P < n_ - W_ ? W_ : n_ - 1 - P;
            const float* pivot = RowAt(P) + W_;
            for (int O = 1; O <= reach; ++O) {
                float* row = RowAt(P + O) + (W_ - O);
                const float q = row[0] / pivot[0];
                b_[P + O] = b_[P + O] - b_[P] * q;
#pragma omp simd
                for (int i = 0; i <= reach; ++i)
                    row[i] = row[i] - pivot[i] * q;
            }
            const float* finished = RowAt(P + 1) + W_;
            float* stored = &U(0, P + 1);
            for (int k = 0; k < W_; ++k)
                stored[k] = finished[k];
            if (P + W_ + 1 < n_)
                LoadRow(P + W_ + 1);
            steps = P + 1;
            progress.ReportPosition(Trunc(static_cast<float>(kSolverProgressRange * P) / progressScale));
            if (progress.StopRequested())
                return false;
        }
        return true;
    }

    void BackSubstitute(float* x, ProgressMonitor& progress)
    {
        if (U(0, n_ - 1) == 0.0f)
            U(0, n_ - 1) = 1.0f;
        x[n_ - 1] = b_[n_ - 1] / U(0, n_ - 1);
        const float progressScale = static_cast<float>(2 * n_ - 3);
        for (int i = n_ - 2; i >= 0; --i) {
            const float* u = &U(0, i);
            float s = 0.0f;
            for (int k = 1; k <= W_; ++k)
                s += u[k] * x[i + k];
            x[i] = (b_[i] - s) / u[0];
            int position = Trunc(static_cast<float>(kSolverProgressRange * (2 * n_ - 4 - i)) / progressScale + 0.1f);
            if (position == kSolverProgressRange)
                position = 0;
            progress.ReportPosition(position);
        }
    }

private:
    float& U(int k, int i) { return band_[static_cast<std::size_t>(i) * (W_ + 1) + k]; }

    // Row j of the window holds columns j − W .. j + W.
    float* RowAt(int j) { return window_.data() + static_cast<std::size_t>(j % (W_ + 1)) * (2 * W_ + 1); }

    // The band before elimination: the system's own coefficients, and 0
    // only where column i + k lies beyond the grid. Clearing the band of the
    // first cell and of the last W + 1 cells as well would cut real
    // couplings of the corner and of the last row; the elimination would
    // then solve another system, a few percent off near the lower edge when
    // an external field is applied.
    float StartValue(int k, int i) const
    {
        if (k == 0)
            return D_[i];
        if (i + k > n_ - 1)
            return 0.0f;
        if (k == 1)
            return E_[i];
        if (k == W_)
            return S_[i];
        return 0.0f;
    }

    // A row enters the window untouched by elimination: the entries below the
    // diagonal are the mirror of the band's start values.
    void LoadRow(int j)
    {
        float* row = RowAt(j);
        for (int offset = -W_; offset <= W_; ++offset) {
            const int c = j + offset;
            float value = 0.0f;
            if (c >= 0 && c < n_)
                value = offset >= 0 ? StartValue(offset, j) : StartValue(-offset, c);
            row[offset + W_] = value;
        }
    }

    int W_;
    int n_;
    const float* D_;
    const float* E_;
    const float* S_;
    std::vector<float> band_;
    std::vector<float> window_;
    std::vector<float> b_;
};

} // namespace

SolveOutcome SolveGaussian(AnalysisGrids& grids, ProgressMonitor& progress)
{
    if (!HoldsSetUp(grids))
        return {SolveEnd::NotSetUp, 0, false};
    const int W = grids.W;
    const int n = W * W;
    // The elimination draws whatever the solution grid holds at its end, even
    // when it had nothing to do or was stopped.
    grids.solutionValid = true;
    if (SourceIsZero(grids))
        return {SolveEnd::ZeroSource, 0, true};
    std::optional<BandElimination> elimination;
    try {
        elimination.emplace(grids);
    } catch (const std::bad_alloc&) {
        // The band alone is (W + 1)·W² singles; without it nothing is
        // solved, and the set-up zeros stand for no field.
        grids.solutionValid = false;
        return {SolveEnd::OutOfMemory, 0, false};
    }
    std::fill(grids.solution.begin() + n, grids.solution.begin() + n + W, 0.0f);
    int steps = 0;
    if (!elimination->Eliminate(progress, steps))
        return {SolveEnd::Stopped, steps, true};
    elimination->BackSubstitute(grids.solution.data(), progress);
    return {SolveEnd::Converged, steps, true};
}

SolveOutcome RunSolver(const AnalysisSettings& settings, AnalysisGrids& grids, ProgressMonitor& progress)
{
    switch (settings.method) {
    case SolverMethod::ConjugateGradientHigh:
        return SolveHighAccuracy(grids, settings.errorTolerance, progress);
    case SolverMethod::Gaussian:
        return SolveGaussian(grids, progress);
    case SolverMethod::ConjugateGradientNormal:
        break;
    }
    return SolveNormal(grids, settings.errorTolerance, progress);
}

} // namespace korvane
