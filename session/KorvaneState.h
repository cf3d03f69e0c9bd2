#pragma once

#include "analysis/AnalysisSettings.h"
#include "display/DrawingSurface.h"
#include "display/Meter.h"
#include "display/ViewSettings.h"
#include "documents/ModelState.h"
#include "documents/ModelMeasurements.h"
#include "documents/Preferences.h"
#include "editing/Editor.h"
#include "editing/EditState.h"
#include "editing/ModelHistory.h"

#include <QImage>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <set>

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
    // Analyse > Run: a set-up was made at the grids' size and no command
    // has taken the window since.
    bool runAvailable = false;
    // Edit > Undo and Redo: there is a step to go back or forward to, and
    // no command is under way.
    bool undoAvailable = false;
    bool redoAvailable = false;
    // A set-up was made and no command has taken the window since; the
    // three above follow from the rest of the state.
    bool setUpArmed = false;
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

// The prompt bar's six panels and the column of labels beside the drawing:
// three data labels and four on-line help labels.
inline constexpr int kPromptPanels = 6;
// Panel 4 while the field on the drawing was solved for an earlier model.
inline const QString kFieldOutOfDate = QStringLiteral("Field out of date \u2014 press Run");
struct StatusTexts {
    std::array<QString, kPromptPanels> panels{};
    std::array<QString, 3> data{QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" ")};
    std::array<QString, 4> help{QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" ")};
};

// The boxes that open over the drawing. The meter has its own flag.
enum class OverlayBox {
    Permeability,
    Strength,
    Direction,
    Solenoid,
    Title,
    ExternalField,
    ErrorLevel,
    Preferences,
    About,
    Uninstall,
    StartupTip,
    // The meter, whose visibility is its own flag; only ever named as a box
    // that opened.
    Meter,
    PhysicalScale,
    FluxStep,
};

// What the preferences box holds: read at start-up, changed by the user in
// the box, written at its OK and when the program ends.
struct PreferenceBoxState {
    bool linesSelected = false;
    bool gridTicked = true;
    std::optional<int> densityRow;
    std::optional<int> meshRow;
    QString workingDirectory;
};

// Everything the simulator keeps for the length of a run. The session owns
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
    // The drawing area's picture (what the window shows) and its off-screen
    // copies.
    DrawingSurface surface;
    // The meter, its calibration and the plot line.
    MeterState meter;
    // What the meter box's value reads, for the calibration.
    QString calibrationText = QStringLiteral("1000");
    // The meter reads |B| in µT from the physical scale instead of the
    // calibration; it shows Bx, By and the angle beside either.
    bool meterPhysical = false;
    QString meterDetail;
    // The flux across the plot line, as the plot shows it.
    QString plotFlux;

    // The physical scale of every measurement, kept across runs.
    PhysicalScale scale;
    // Field lines at multiples of this flux per metre of depth, in place of
    // the density, when set.
    std::optional<double> fixedFluxWbPerM;
    QString fluxStepText;
    // The currents of the sources of the field on display.
    std::vector<SourceCurrent> currents;
    LiveFieldState live;

    // The model the shown field was solved for, as far as the field goes,
    // and the model as the last look at it found it (to tell edits from
    // clicks).
    ModelSnapshot solvedModel;
    ModelSnapshot seenModel;
    // An edit finished with the current marks shown: the picture is drawn
    // again once the window is idle, the marks where the objects now are.
    bool currentMarksBehind = false;

    StatusTexts status;
    std::set<OverlayBox> boxes;
    // What the data frame that opened last shows, and what it says of the
    // current of the source whose data change.
    FrameRequest frame;
    QString frameNote;
    // The title box's text when it opens, the external-field box shows the
    // model's field, and the error-level box its text (kept for Cancel).
    QString titleText;
    QString errorLevelText = QString::fromLatin1(kDefaultErrorPercent.data(),
                                                 static_cast<qsizetype>(kDefaultErrorPercent.size()));
    QString errorLevelBefore;
    PreferenceBoxState preferences;

    // The window's caption.
    QString caption = QStringLiteral("Korvane");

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

    // The choices the print box and the export box offer beside their own,
    // offered again as last made until the program ends: the map printed on
    // white, the title written above an exported picture.
    bool printMapOnWhite = false;
    bool exportTitleOnPicture = false;

    // Folder the open and save dialogs show first.
    QString workingDirectory;
    // Folder of the shipped examples, which are never written to.
    QString examplesFolder;
};

// The model has changes that were not saved.
bool IsModelChanged(const KorvaneState& state);

// Ends the current interactive command without touching the model or the
// selection.
void ResetEditState(KorvaneState& state);

// ResetEditState, and nothing is selected and no solved field is on display.
void ResetDocumentState(KorvaneState& state);

} // namespace korvane
