#pragma once

#include "KorvaneState.h"

#include "display/FluxDensity.h"

#include <QMainWindow>
#include <QPointer>

#include <array>

class QAction;
class QDialog;
class QGroupBox;
class QLabel;
class QMenu;
class QProgressBar;
class QStatusBar;
class QToolButton;

namespace korvane {

// Number of panels of the prompt bar and the tool-button numbers in use.
inline constexpr int kPromptPanels = 6;
inline constexpr int kToolButtonSlots = 28; // SpeedButton1 .. SpeedButton27

// The one window of the simulator. It owns the state and the controls; the
// handlers (named after the controls) only call operations. The window is
// split over several files by role: layout and start-up, menus, tool buttons,
// command availability, help, tips, boxes, keys, files and the drawing area.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    // Builds the window and runs the start-up sequence. `programFolder` holds
    // the help pages, the tutorial and the preferences; empty means the folder
    // of the running program.
    explicit MainWindow(const QString& programFolder = QString(), QWidget* parent = nullptr);
    ~MainWindow() override;

    KorvaneState& State() { return state_; }
    const KorvaneState& State() const { return state_; }
    // With a trailing separator.
    const QString& ProgramFolder() const { return programFolder_; }

    // Command availability.
    void EnableModelCommands();
    void EnterBusyState();
    void ReturnToIdle();
    // The flux-density view: busy, except that F>B, Print and the Clipboard
    // menu stay usable and panel 4 tells how to get back.
    void EnterFluxDensityViewState();

    // On-line help.
    void ShowHelpText(int number);
    void ShowSolverAdvice();
    void ClearHelpLabels();
    void ClearDataLabels();

    // The prompt bar.
    void SetPanelText(int panel, const QString& text);
    QString PanelText(int panel) const;

    // Documents.
    void New();
    // Asks whether to save unsaved changes. False when the caller must stop:
    // the user cancelled, or the save that was asked for did not happen.
    bool SaveChangesPrompt();
    // Asks for a model name and writes the model; true when it was written.
    bool SaveAsFlow();
    void Open();
    void Save();
    void SaveAs();
    void ClearAll();

    // Analysis: the set-up enables Run; a run solves and shows the field.
    void SetUpMesh();
    void RunSolver();
    // One of the six visible mesh sizes; the set-up and any solution go.
    void SetMeshSize(int N);

    // Field display on the drawing area, with the progress of the tracing
    // in the status bar. Both expect the area to be ready for them.
    void DrawFieldLines();
    void DrawFluxDensity();
    // F>B: between field lines and the flux-density map.
    void ToggleFieldView();

    // Boxes over the drawing.
    void HideDataFrames();

    // The drawing area. The screen image is what `V` shows; everything that
    // changes it calls RefreshDrawingArea.
    QImage& DrawingImage() { return state_.surface.area.Image(); }
    void RefreshDrawingArea();
    void ClearDrawingArea();
    void SaveDrawingArea();
    void RestoreDrawingArea();
    void RedrawModel();

    // Start-up tip box.
    void ShowStartupTip();

    // Help viewer: contents (topic 0) or a numbered topic.
    void ShowHelpTopic(int topic);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private slots:
    // File menu and the New button.
    void MnuFileNewClick();
    void MnuFileExitClick();
    // Help menu.
    void Help2Click();
    void Tutorial1Click();
    void OnLineHelp5Click();
    void Showstartuptips1Click();
    void VisittheKorvanewebsite1Click();
    void Emailtechnicalsupport1Click();
    void AboutKorvane1Click();
    // About and Uninstall boxes.
    void Button9Click();
    void Button11Click();
    void Uninstall1Click();
    void Button12Click();
    // Start-up tip box.
    void Button8Click();
    void tipcloseClick();
    // Files and title.
    void MnuFileOpenClick();
    void MnuFileSaveClick();
    void MnuFileSaveAsClick();
    void MnuEditClearAllClick();
    void Addtitle1Click();
    void TitleOKClick();
    void TitleCancelClick();
    // Analyse menu and the Run button.
    void MnuAnalyseSetClick();
    void MnuAnalyseRunClick();
    void SpeedButton21Click();
    void CGnormalClick();
    void CGhighClick();
    void GaussClick();
    void SmoothnoneClick();
    void smoothnormClick();
    void SmoothhighClick();
    void DefaultErrorClick();
    void SetErrorClick();
    void CGErrSetClick();
    void ErrorLevelCancelClick();
    // Tools menu: grid, centre lines, field-line densities, mesh sizes.
    void MnuToolsDotsClick();
    void MnuToolsLinesClick();
    void MnuToolsShowGridClick();
    void ShowcentrelinesClick();
    void FluxhighClick();
    void FluxNormalClick();
    void FluxLowClick();
    // View menu, F>B and the flux-density boxes.
    void SpeedButton24Click();
    void MnuFluxlinesClick();
    void MnuFluxdensityClick();
    void BcolorMouseUp();
    void BmodeMouseUp();
    void Button1Click();

private:
    // Creation, one file each.
    void CreateMenus();
    void CreateToolPanel();
    void CreateStatusBar();
    void CreateColumnLabels();
    void CreateOverlayBoxes();
    void CreateTipBox();
    void ApplyCreationAvailability();
    void ConnectHandlers();

    // Start-up and layout.
    void RunStartUp();
    WindowMetrics MeasureWindow() const;
    void SizeStatusPanels();
    void PlaceColumnLabels();
    void PlaceOverlayBoxes();
    void PlaceProgressBars();

    // Preferences files (read at start-up, written at the end).
    void ReadPreferences();
    void ReadWorkingDirectory();
    void WritePreferences();

    // Keys, painting and ending.
    void FormKeyPress(int key);
    void FormPaint();
    bool EndProgram();

    void DrawNewModelGrid();
    void ConnectCommandHandlers();
    // Menu ticks that mirror settings kept in the state.
    void ShowSettingTicks();
    void ShowExternalFieldControls();
    void ShowTitlePanel();
    // The geometry after the mesh size or the model changed: same window
    // layout, new scale, new backing bitmap, map boxes at the bottom.
    void ApplyGeometry();
    // Redraws the model in memory as it stands, with its field if one is on
    // display; used where a command failed after clearing the area.
    void RedrawWholeModel();
    void ChooseMethod(SolverMethod method);
    void ChooseSmoothing(SmoothingLevel level);
    void ChooseLineDensity(int density);
    // Draws the grid in a style; true when that changed the model's settings.
    using GridStyleChoice = bool (*)(DrawingSurface&, const MeshGeometry&, GridSettings&);
    void ChooseGridStyle(GridStyleChoice choose);
    void ShowFieldAfterRun(bool fieldReady);
    void FinishCalculation();
    MapOptions CurrentMapOptions() const;
    void ShowMapBoxes(bool shown);
    void BeginFieldLineProgress();
    void EndFieldLineProgress();
    void ShowContextHelp();
    int ContextHelpTopic() const;

    // Controls by name.
    QAction* Item(const char* name) const;
    QMenu* Menu(const char* name) const;
    QToolButton* ToolButton(int number) const;
    void SetMenuEnabled(const char* name, bool enabled);
    void SetToolButtonState(int number, bool enabled, bool hintShown);
    void SetToolButtonsState(std::initializer_list<int> numbers, bool enabled);
    bool IsReachable(const QAction* item) const;
    void ConnectItem(const char* name, void (MainWindow::*handler)());

    KorvaneState state_;
    QString programFolder_;
    // Text of the error-level box when it was opened, for its Cancel.
    QString errorLevelBefore_;

    QWidget* client_ = nullptr;    // central widget; everything is placed on it
    QWidget* toolpanel_ = nullptr;
    QWidget* V_ = nullptr;         // the drawing area
    QStatusBar* statusBar1_ = nullptr;
    std::array<QLabel*, kPromptPanels> panels_{};
    QProgressBar* progressBar1_ = nullptr;
    QProgressBar* progressBar3_ = nullptr;
    std::array<QLabel*, 3> dataLabels_{};
    std::array<QLabel*, 4> helpLabels_{};
    std::array<QToolButton*, kToolButtonSlots> toolButtons_{};
    QGroupBox* tipBox_ = nullptr;
    QPointer<QDialog> helpViewer_;
    bool ending_ = false;
    bool keyPreviewInstalled_ = false;
};

} // namespace korvane
