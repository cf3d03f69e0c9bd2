#pragma once

#include "analysis/AnalysisSettings.h"
#include "display/DrawingSurface.h"
#include "documents/ModelState.h"

#include <QString>

namespace korvane {

// What the interactive editing commands tell the window: whether one of them
// is in progress (Escape then abandons it) and whether it is the guideline
// command, whose help text replaces any other.
struct CommandActivity {
    bool active = false;
    bool guideline = false;
};

// Settings of the flux-density view that New and start-up reset.
struct FluxViewSettings {
    float filterScale = 1.0f;
};

// Everything the simulator keeps for the length of a run. The window owns
// one; every test builds its own.
struct KorvaneState {
    ModelState model;
    AnalysisSettings analysis;
    CommandActivity command;
    // The drawing area's picture (what `V` shows) and its off-screen copies.
    DrawingSurface surface;
    FluxViewSettings fluxView;

    // Set by the Escape key; long calculations poll it and stop early.
    bool escapeRequested = false;
    // The window was asked to close while a calculation runs; the calculation
    // stops and the close is carried out when it has.
    bool closeRequested = false;
    bool calculationRunning = false;

    // On-line help: overview texts in the right-hand column; off at start and
    // never stored.
    bool onLineHelp = false;

    // Number of the start-up tip on display (or last shown), 0 to 11.
    int tipIndex = 0;
    int startCounter = 0;

    // Folder the open and save dialogs show first.
    QString workingDirectory;
};

// Ends the current interactive command without touching the model or the
// selection.
void ResetEditState(KorvaneState& state);

// ResetEditState, and the model counts as unchanged, nothing is selected and
// no solved field is on display.
void ResetDocumentState(KorvaneState& state);

} // namespace korvane
