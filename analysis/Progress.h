#pragma once

namespace korvane {

// Full scale of the two long jobs' progress: the solvers report 0..100, the
// field-line tracing 0..1000 (each row of cells advances it by
// kFieldLineProgressRange div (W − 1)).
inline constexpr int kSolverProgressRange = 100;
inline constexpr int kFieldLineProgressRange = 1000;

// What long work needs from whoever started it. The window answers with its
// progress bar and a message pump (so Escape and closing are seen between two
// iterations); tests and the batch tool answer with their own.
class ProgressMonitor {
public:
    virtual ~ProgressMonitor() = default;

    // New position of the progress bar, from 0 to the full scale of the work
    // (kSolverProgressRange or kFieldLineProgressRange).
    virtual void ReportPosition(int position) = 0;

    // Asked once per iteration or elimination step; true ends the work there.
    virtual bool StopRequested() = 0;
};

// Reports nowhere and never stops.
class SilentProgress final : public ProgressMonitor {
public:
    void ReportPosition(int) override {}
    bool StopRequested() override { return false; }
};

} // namespace korvane
