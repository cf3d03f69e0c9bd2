#pragma once

#include "KorvaneState.h"

#include "display/FieldPicture.h"
#include "editing/Editor.h"

#include <QMainWindow>
#include <QEvent>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QProgressBar;
class QSettings;
class QStatusBar;
class QToolButton;

namespace korvane {

class HelpViewer;
class LiveFieldWorker;
class StartupTipBox;

// Number of panels of the prompt bar and the tool-button numbers in use.
inline constexpr int kPromptPanels = 6;
inline constexpr int kToolButtonSlots = 28; // SpeedButton1 .. SpeedButton27

// The row chosen in a list, or −1 when none is.
int ChosenRow(const QListWidget* list);

// The one window of the simulator. It owns the state and the controls and
// turns each user action into one operation on the state and a redraw; the
// controls only show the state. The window is split over several files by
// role: start-up, menus, controls, availability, files, analysis, view,
// help, keys and preferences.
class MainWindow : public QMainWindow, private EditorEffects {
    Q_OBJECT

public:
    // Builds the window and runs the start-up sequence. `programFolder` holds
    // the help pages, the tutorial, the examples and the preferences; empty
    // means the folder of the running program. A `startupModel` is opened in
    // place of the empty model, as File > Open would open it.
    explicit MainWindow(const QString& programFolder = QString(), QWidget* parent = nullptr,
                        const QString& startupModel = QString());
    ~MainWindow() override;

    KorvaneState& State() { return state_; }
    const KorvaneState& State() const { return state_; }
    // With a trailing separator.
    const QString& ProgramFolder() const { return programFolder_; }

    // Command availability: the mode goes into the state and the controls
    // follow it.
    void EnterBusyState() override;
    void ReturnToIdle() override;
    // The flux-density view: busy, except that F>B, Print and the Clipboard
    // menu stay usable and panel 4 tells how to get back.
    void EnterFluxDensityViewState();

    // On-line help.
    void ShowHelpText(int number) override;
    void ShowSolverAdvice();

    // The prompt bar.
    void SetPanelText(int panel, const QString& text);
    QString PanelText(int panel) const;

    // The picture `V` shows.
    QImage& DrawingImage() { return state_.surface.area.Image(); }
    const QImage& DrawingImage() const { return state_.surface.area.Image(); }

    // What outlives a run besides the preferences files (the Live Field
    // tick), in the user's own settings folder.
    static QSettings UserSettings();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Creation, one file each.
    void CreateMenus();
    void CreateToolPanel();
    void CreateStatusBar();
    void CreateColumnLabels();
    void ConnectCommands();

    // Start-up and layout.
    void RunStartUp(const QString& startupModel);
    WindowMetrics MeasureWindow() const;
    void SizeStatusPanels();
    void PlaceColumnLabels();
    void PlaceProgressBars();
    // The geometry after the mesh size or the model changed: same window
    // layout, new scale, new backing bitmap, map boxes at the bottom.
    void ApplyGeometry();

    // The controls show the state: ticks, list rows, the title panel, the
    // external-field boxes, which boxes are up, what is enabled.
    void ShowState();
    void ShowAvailability();
    void ShowTitlePanel();
    void ShowExternalFieldControls();

    // File commands.
    void NewModelCommand();
    void OpenModelCommand();
    bool BeginOpen();
    void SaveModelCommand();
    void SaveModelAsCommand();
    void ClearAllCommand();
    void ExitCommand();
    // Open after the file is chosen: reads it, shows it, or warns and keeps
    // the model that was open.
    void OpenModelFile(const QString& path);
    // File > Open Example: the shipped models, listed by title.
    void ListExamplesInMenu();
    void OpenExampleCommand(const QString& path);
    // Examples are never written to: saving one asks for a name elsewhere.
    bool IsExampleModel(const std::string& path) const;
    // Asks whether to save unsaved changes. False when the caller must stop:
    // the user cancelled, or the save that was asked for did not happen.
    bool AskToSaveChanges();
    // Asks for a model name and writes the model; true when it was written.
    bool SaveUnderNewName();
    QString DialogFolder();
    void StartNewModel();
    // Title box.
    void OpenTitleBox();
    void AcceptTitle();
    void CloseDataBoxes();

    // Analysis commands.
    void SetUpMeshCommand();
    void RunCommand();
    void SetUpAndRunCommand();
    void SetUpModelInWindow();
    void RunSolverInWindow(PictureBase base = PictureBase::Current);
    void ChooseSolverMethod(SolverMethod method);
    void ChooseSmoothing(SmoothingLevel level);
    void ChooseDefaultErrorLevel();
    void OpenErrorLevelBox();
    void AcceptErrorLevel();
    void CancelErrorLevel();
    void ChooseMeshSize(int N);
    // Carries out a close that arrived while a calculation ran.
    void FinishCalculation();

    // The picture.
    void ClearPicture();
    void KeepPicture();
    void RestorePicture();
    void RefreshPicture();
    // The grid and objects as they stand, saved as the finished picture.
    void RepaintModel();
    // The whole picture: model, and the field in the chosen view when one is
    // shown, with the progress of the field lines in the status bar.
    void PaintFieldPicture(PictureBase base);
    // PaintFieldPicture, then the window's state of the view it shows.
    void ShowFieldInItsView(PictureBase base);
    // The mode that goes with what is shown: the map view or idle.
    void ReturnToItsView();
    FieldPicture CurrentPicture();

    // View commands.
    void SwitchGridStyle(GridStyle style);
    void ToggleGridCommand();
    void ToggleCentreLinesCommand();
    void ChooseLineDensity(int density);
    void ToggleFieldView();
    void ShowFieldLinesItem();
    void ShowFluxDensityItem();
    void ChooseMapColours(int row);
    void ChooseMapSpacing(int row);
    void ApplyMapFilter();
    void ChooseMapAlone();
    void ChooseMapWithLines();
    void RepaintMap();

    // Help and information.
    void ClearHelpLabels();
    void ClearDataLabels();
    void ShowHelpTopic(int topic);
    void ShowHelpContents();
    void ShowContextHelp();
    int ContextHelpTopic() const;
    void OpenTutorial();
    void ToggleOnLineHelp();
    void ToggleStartupTips();
    void VisitWebSite();
    void MailSupport();
    // Opens a file or address with the desktop, or says why it could not.
    void OpenWithDesktop(const QUrl& url, const QString& what);
    void ShowAbout();
    void CloseAbout();
    void ShowUninstallNote();
    void CloseUninstallNote();
    void ShowStartupTip();
    void ShowNextTip();
    void CloseStartupTip();

    // Keys, painting and ending.
    void HandleKey(int key);
    void AbandonCommand();
    void ClearDataLabelsWhenNothingSelected();
    bool EndProgram();

    // Editing: the Edit menu, the mouse on the drawing area, the data frames,
    // the external field, undo and redo.
    void StartEditCommand(Editor::Command command);
    void ClearObjectCommand();
    void ClearGuidelinesCommand();
    bool HandleDrawingAreaMouse(QEvent* event);
    void AcceptPermeabilityFrame();
    void AcceptStrengthFrame();
    void AcceptSolenoidFrame();
    void OpenExternalFieldBox();
    void AcceptExternalField();
    void CloseExternalFieldBox();
    void UndoCommand();
    void RedoCommand();
    void ShowRestoredModel();

    // The meter and the plot line.
    void ToggleMeter();
    void EndPlot(bool plotWasShown);
    void ShowMeterReading();
    void SetDefaultMeterCalibration();
    bool HandleMeterMouse(QEvent::Type type, int x, int y, bool buttonHeld);
    void PlotLineReleased(Cell end);
    void CalibrateAt(int x, int y);
    void PrintPlotCommand();
    void CopyPlotToClipboard();
    void SavePlotData();

    // Printing, Show Data, the clipboard and export.
    enum class PrintEnd { Printed, Cancelled, NoPrinter, Failed };
    // Asks for a printer in the print dialog and prints the copies chosen,
    // one page each, drawn by `page`; says what went wrong itself.
    PrintEnd PrintThroughDialog(const std::function<void(Canvas&, const PageSpec&)>& page);
    void PrintDrawingCommand();
    void ToggleShowData();
    void ShowDataLabels();
    void CopyDrawingToClipboard();
    void ExportPictureCommand();

    // The live field.
    void ReadLiveFieldSetting();
    void ToggleLiveField();
    void RequestLiveFrame();
    void ShowLiveFrame(quint64 generation, const QImage& frame);
    void FollowModelLive();
    void RefreshLiveField();
    void NoteSolvedModel();
    void NoteModelSeen();

    // What the editor asks of the window.
    void Beep() override;
    void PictureChanged() override;
    void ShowPrompt(const std::string& text) override;
    void ShowReadout(int panel, const std::string& text) override;
    void OpenFrame(const FrameRequest& request) override;
    void HideDataFrames() override;
    void FocusField(DataField field) override;
    void ReportNotANumber(DataField field, const std::string& text) override;
    void ShowDescription(const Description& labels) override;
    void ModelEdited() override;

    // Preferences files (read at start-up, written at OK and at the end),
    // and the box that chooses them.
    void ReadPreferences();
    void ReadWorkingDirectory();
    // False with the reason when a file could not be written.
    bool WritePreferences(QString& error);
    void WarnPreferencesNotSaved(const QString& error);
    void OpenPreferencesBox();
    void AcceptPreferences();
    void CancelPreferences();

    // Progress of the field lines in the status bar.
    void BeginFieldLineProgress();
    void EndFieldLineProgress();

    // Controls by name.
    QAction* Item(const char* name) const;
    QMenu* Menu(const char* name) const;
    QToolButton* ToolButton(int number) const;
    QGroupBox* Box(const char* name) const;
    QListWidget* List(const char* name) const;
    bool IsReachable(const QAction* item) const;

    KorvaneState state_;
    std::unique_ptr<Editor> editor_;
    QString programFolder_;
    QString examplesFolder_;
    // Text of the error-level box when it was opened, for its Cancel.
    QString errorLevelBefore_;
    // The model the shown field was solved for, as far as the field goes.
    ModelSnapshot solvedModel_;
    // The model as the last look at it found it, to tell edits from clicks.
    ModelSnapshot seenModel_;
    LiveFieldWorker* liveWorker_ = nullptr;
    // What the window was doing when a plot took it over, to return to.

    QWidget* client_ = nullptr; // central widget; everything is placed on it
    QWidget* toolpanel_ = nullptr;
    QWidget* V_ = nullptr;      // the drawing area
    QStatusBar* statusBar1_ = nullptr;
    std::array<QLabel*, kPromptPanels> panels_{};
    QProgressBar* progressBar1_ = nullptr;
    QProgressBar* progressBar3_ = nullptr;
    std::array<QLabel*, 3> dataLabels_{};
    std::array<QLabel*, 4> helpLabels_{};
    QLabel* meterReading_ = nullptr;
    std::array<QToolButton*, kToolButtonSlots> toolButtons_{};
    StartupTipBox* tipBox_ = nullptr;
    QPointer<HelpViewer> helpViewer_;
    bool ending_ = false;
    bool keyPreviewInstalled_ = false;
};

} // namespace korvane
