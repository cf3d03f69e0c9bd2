#pragma once

#include "ChangeSet.h"
#include "KorvaneState.h"
#include "SessionHost.h"

#include "editing/Editor.h"

#include <QObject>
#include <QSettings>
#include <QString>

#include <memory>

namespace korvane {

class LiveFieldWorker;
class PlotLineTool;

// What the program is doing, without a window: the model document and its
// history, the analysis settings, the field on display, the view, the meter,
// the editing command in progress and the command mode. Every user-level
// operation is a function here; each returns what it changed, and asks the
// user what it needs to know through the host. The window turns user
// actions into these calls and change sets into widgets; tests, and any
// other front end, drive the same calls.
class Session : public QObject, private EditorEffects {
    Q_OBJECT

public:
    // `programFolder` (with a trailing separator) holds the help pages, the
    // examples and, unless it cannot be written, the preferences.
    Session(SessionHost& host, QString programFolder);
    ~Session() override;

    // What outlives a run besides the preferences files (the Live Field
    // tick, the physical scale), in the user's own settings folder.
    static QSettings UserSettings();

    KorvaneState& State() { return state_; }
    const KorvaneState& State() const { return state_; }
    const QString& ProgramFolder() const { return programFolder_; }

    // What changed since the last call that returned changes.
    ChangeSet TakeChanges();

    // Start-up --------------------------------------------------------------
    // The settings of a fresh start and the preference files; the mesh size
    // they name. Before the geometry is known.
    ChangeSet ReadSettings();
    // The drawing area's size and place follow from the window's.
    ChangeSet PlaceDrawing(const WindowMetrics& metrics);
    // An empty model, or `startupModel` in its place, and the start-up tip
    // when tips are on.
    ChangeSet Begin(const QString& startupModel);

    // Files -----------------------------------------------------------------
    ChangeSet NewModel();
    ChangeSet OpenModel();
    ChangeSet OpenModelFile(const QString& path);
    ChangeSet OpenExample(const QString& path);
    ChangeSet SaveModel();
    ChangeSet SaveModelAs();
    ChangeSet ClearAll();
    ChangeSet OpenTitleBox();
    ChangeSet AcceptTitle(const QString& title);
    ChangeSet CancelTitle();
    // Whether the program may end: unsaved changes were saved or given up,
    // and the preferences were written.
    bool MayEnd();
    bool IsExample(const std::string& path) const;

    // Analysis --------------------------------------------------------------
    ChangeSet SetUpMesh();
    ChangeSet Run();
    ChangeSet SetUpAndRun();
    ChangeSet ChooseSolverMethod(SolverMethod method);
    ChangeSet ChooseSmoothing(SmoothingLevel level);
    ChangeSet ChooseDefaultErrorLevel();
    ChangeSet OpenErrorLevelBox();
    ChangeSet AcceptErrorLevel(const QString& text);
    ChangeSet CancelErrorLevel();
    ChangeSet ChooseMeshSize(int N);
    // A close of the window that arrived while a calculation ran.
    void RequestClose();

    // View ------------------------------------------------------------------
    ChangeSet SwitchGridStyle(GridStyle style);
    ChangeSet ToggleGrid();
    ChangeSet ToggleCentreLines();
    ChangeSet ChooseLineDensity(int density);
    ChangeSet ToggleFieldView();
    ChangeSet ShowFieldLines();
    ChangeSet ShowFluxDensity();
    ChangeSet ChooseMapColours(int row);
    ChangeSet ChooseMapSpacing(int row);
    ChangeSet ApplyMapFilter(int position);
    ChangeSet ChooseMapAlone();
    ChangeSet ChooseMapWithLines();
    ChangeSet ToggleShowData();
    ChangeSet PrintDrawing();
    ChangeSet CopyDrawing();
    ChangeSet ExportPicture();
    // The picture as it is to be drawn now, and the options of its analysis.
    FieldPicture CurrentPicture() const;
    FieldAnalysisOptions AnalysisOptions() const;

    // Editing ---------------------------------------------------------------
    ChangeSet StartEditCommand(Editor::Command command);
    ChangeSet ClearObject();
    ChangeSet ClearGuidelines();
    ChangeSet MouseMove(int x, int y, bool buttonHeld);
    ChangeSet MousePress(int x, int y);
    ChangeSet MouseRelease(int x, int y);
    ChangeSet AcceptPermeability(const QString& text);
    ChangeSet AcceptStrength(const QString& text);
    ChangeSet ChooseDirection(bool down);
    ChangeSet AcceptSolenoid(const QString& permeability, const QString& strength, int directionRow);
    ChangeSet OpenExternalFieldBox();
    ChangeSet AcceptExternalField(const QString& strength, int verticalRow, int horizontalRow);
    ChangeSet CloseExternalFieldBox();
    ChangeSet Undo();
    ChangeSet Redo();
    // A key: Escape abandons what is in progress; any key clears the hint
    // that it may.
    ChangeSet KeyPressed(bool escape);
    const Editor& EditorInUse() const { return *editor_; }

    // The meter and the plot line -------------------------------------------
    ChangeSet ToggleMeter();
    ChangeSet EndPlot();
    ChangeSet SetCalibrationText(const QString& text);
    ChangeSet PrintPlot();
    ChangeSet CopyPlot();
    ChangeSet SavePlotData();

    // Measurements in SI ----------------------------------------------------
    ChangeSet OpenPhysicalScaleBox();
    ChangeSet AcceptPhysicalScale(const QString& width, const QString& depth, const QString& amperes);
    ChangeSet CancelPhysicalScale();
    ChangeSet SetMeterPhysicalUnits(bool on);
    ChangeSet ToggleFieldDirection();
    ChangeSet ToggleCurrentMarks();
    ChangeSet OpenFluxStepBox();
    ChangeSet AcceptFluxStep(const QString& text);
    ChangeSet CancelFluxStep();
    ChangeSet ForceOnSelectedObject();
    // The measurements of the field on display, at the session's scale.
    ModelMeasurements Measurements() const;
    // A field is shown and it was solved for the model as it stands.
    bool FieldIsCurrent() const;

    // The live field --------------------------------------------------------
    ChangeSet ToggleLiveField();
    const LiveFieldWorker& LiveWorker() const { return *liveWorker_; }

    // Help, tips and boxes --------------------------------------------------
    ChangeSet ToggleOnLineHelp();
    ChangeSet ShowAbout();
    ChangeSet CloseAbout();
    ChangeSet ShowUninstallNote();
    ChangeSet CloseUninstallNote();
    ChangeSet ShowNextTip();
    ChangeSet CloseStartupTip(bool dontShowAgain);
    ChangeSet ToggleStartupTips();
    // Help text `number` in the on-line help labels, when on-line help is on.
    ChangeSet ShowHelpTextNumber(int number);

    // Preferences -----------------------------------------------------------
    ChangeSet OpenPreferencesBox();
    ChangeSet AcceptPreferences();
    ChangeSet CancelPreferences();
    // The box's choices as the user leaves them; written at OK and at the end.
    void ChoosePreferences(const PreferenceBoxState& choices);
    // The working folder the file boxes open in (made when it is the default
    // data folder and missing).
    QString DialogFolder() const;

private:
    // EditorEffects: what the editing commands ask for.
    void Beep() override;
    void PictureChanged() override;
    void ShowPrompt(const std::string& text) override;
    void ShowReadout(int panel, const std::string& text) override;
    void ShowHelpText(int number) override;
    void EnterBusyState() override;
    void ReturnToIdle() override;
    void OpenFrame(const FrameRequest& request) override;
    void HideDataFrames() override;
    void FocusField(DataField field) override;
    void ReportNotANumber(DataField field, const std::string& text) override;
    void ShowDescription(const Description& labels) override;
    void ChangeModel(const std::string& step, const std::function<void(ModelState&)>& change) override;
    void ModelEdited() override;
    void SelectionClicked() override;

    // The state's derived parts and what the window mirrors.
    void Touch(unsigned parts) { changes_.Add(parts); }
    void SetPanel(int panel, const QString& text);
    void SetCaption(const QString& caption);
    void ClearHelpLabels();
    void ClearDataLabels();
    void OpenBox(OverlayBox box);
    void CloseBox(OverlayBox box);
    void EnterFluxDensityViewState();
    void EnterMode(WindowMode mode);

    // The picture.
    void KeepPicture();
    void RestorePicture();
    void RepaintModel();
    void PaintFieldPicture(PictureBase base);
    void ShowFieldInItsView(PictureBase base);
    void ReturnToItsView();

    // Steps shared by the file commands.
    void StartNewModel();
    bool BeginOpen();
    bool AskToSaveChanges();
    bool SaveUnderNewName();
    void ShowOpenedModel(const std::string& path);

    // Steps shared by the analysis commands.
    void SetUpModelInWindow();
    void RunSolverInWindow(PictureBase base);
    void FinishCalculation();
    void ShowSolverAdvice();

    // The meter.
    bool MeterMouse(int type, int x, int y, bool buttonHeld);
    void CalibrateAt(int x, int y);
    void ShowMeterReading();
    void SetDefaultMeterCalibration();
    void EndPlotShown(bool plotWasShown);
    void ShowPlotFlux();
    std::string PlotText(char separator) const;
    const Grid& MeterGrid() const;
    // Micro-tesla per unit of the meter's grid: the calibration, or the
    // physical scale when the meter reads in physical units.
    float MeterFactor() const;

    // Measurements.
    void ReadMeasurementSettings();
    void FieldArrived();
    QString SourceNote() const;

    // The live field.
    void ReadLiveFieldSetting();
    void RequestLiveFrame();
    void ShowLiveFrame(quint64 generation, const QImage& frame);
    void FollowModelLive();
    void RepaintWithCurrentMarks();
    void RefreshLiveField();
    void NoteSolvedModel();
    void NoteModelSeen();

    // After an undo or redo.
    void ShowRestoredModel();
    void AbandonCommand();

    // Preferences files.
    void ReadPreferences();
    void ReadWorkingDirectory();
    // False with the reason when a file could not be written.
    bool WritePreferences(QString& error);
    bool WorkingFolderUsable();
    void WarnPreferencesNotSaved(const QString& error);

    SessionHost& host_;
    QString programFolder_;
    KorvaneState state_;
    std::unique_ptr<Editor> editor_;
    std::unique_ptr<PlotLineTool> plotLine_;
    LiveFieldWorker* liveWorker_ = nullptr;
    ChangeSet changes_;
};

} // namespace korvane
