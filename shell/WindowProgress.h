#pragma once

#include "session/KorvaneState.h"

#include "analysis/Progress.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProgressBar>

namespace korvane {

// The window's side of long work: the position goes to a progress bar in
// the status bar, and between two steps the window handles what has come
// in meanwhile.
class WindowProgress final : public ProgressMonitor {
public:
    enum class Events {
        // Everything, so the Escape key and the close box reach the window;
        // the work stops when either has been used.
        All,
        // Only repaints and the like: the work runs to its end, and mouse
        // clicks and keys wait until it has.
        RepaintsOnly,
    };

    WindowProgress(QProgressBar& bar, const KorvaneState& state, Events events)
        : bar_(bar), state_(state), events_(events)
    {
    }

    void ReportPosition(int position) override { bar_.setValue(position); }

    bool StopRequested() override
    {
        if (events_ == Events::RepaintsOnly) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        return state_.escapeRequested || state_.closeRequested;
    }

private:
    QProgressBar& bar_;
    const KorvaneState& state_;
    Events events_;
};

} // namespace korvane
