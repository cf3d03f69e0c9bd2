#pragma once

namespace korvane {

// What long work needs from whoever started it. The window answers with its
// progress bar and a message pump (so Escape and closing are seen between two
// iterations); tests and the batch tool answer with their own.
class ProgressMonitor {
public:
    virtual ~ProgressMonitor() = default;

    // New position of the progress bar, 0..100.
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
