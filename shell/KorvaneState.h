#pragma once

#include <cstdint>

#include <QImage>

#include "analysis/AnalysisSettings.h"
#include "display/DrawingSurface.h"
#include "display/Meter.h"
#include "display/ViewSettings.h"
#include "documents/ModelState.h"
#include "editing/EditState.h"
#include "editing/ModelHistory.h"

#include <QString>

namespace korvane {

// Which commands the window offers: one thing at a time.
enum class WindowMode {
    Created,         // before the first model: only files and help
    Idle,            // a model, nothing in progress
    Busy,            // a command, a box or a calculation occupies the window
    FluxDensityView, // the map is shown: only F>B, Print and the clipboard
    StartupTip,      // busy, and the Help menu waits for the tip box too
};

struct CommandState {
    WindowMode mode = WindowMode::Created;
    // Analyse > Run: only a set-up enables it, and any busy state ends it.
    bool runAvailable = false;
    // Edit > Undo and Redo: there is a step to go back or forward to.
    bool undoAvailable = false;
    bool redoAvailable = false;
};

// The live field: whether the field follows a drag, and which of the frames
// drawn for it is on the picture.
struct LiveFieldState {
    bool on = false;
    std::uint64_t shownGeneration = 0;
    int framesShown = 0;
    // The picture under the outline as the frame drew it.
    QImage lastFrame;
};

// Everything the simulator keeps for the length of a run. The window owns
// one; every test builds its own. Widgets show this state and write their
// choices into it; nothing reads a widget to learn what the program does.
struct KorvaneState {
    ModelState model;
    ModelHistory history;
    AnalysisSettings analysis;
    FieldView view;
    // The interactive command in progress, its step and its scratch values.
    EditingState editing;
    CommandState commands;
    // The drawing area's picture (what `V` shows) and its off-screen copies.
    DrawingSurface surface;
    // The meter, its calibration and the plot line.
    MeterState meter;
    LiveFieldState live;

    // Set by the Escape key; long calculations poll it and stop early.
    bool escapeRequested = false;
    // The window was asked to close while a calculation runs; the calculation
    // stops and the close is carried out when it has.
    bool closeRequested = false;
    bool calculationRunning = false;

    // On-line help: overview texts in the right-hand column; off at start and
    // never stored.
    bool onLineHelp = false;
    bool showStartupTips = true;

    // Number of the start-up tip on display (or last shown), 0 to 11.
    int tipIndex = 0;
    int startCounter = 0;

    // Folder the open and save dialogs show first.
    QString workingDirectory;
};

// The model has changes that were not saved.
bool IsModelChanged(const KorvaneState& state);

// Ends the current interactive command without touching the model or the
// selection.
void ResetEditState(KorvaneState& state);

// ResetEditState, and nothing is selected and no solved field is on display.
void ResetDocumentState(KorvaneState& state);

} // namespace korvane
