// Start-up, the settings that outlive a run (read from their two files at
// start-up, chosen in the preferences box, written at its OK and at every
// end of the program), on-line help, the start-up tips and the About and
// Uninstall boxes.
#include "Session.h"

#include "HelpTexts.h"
#include "StartupTips.h"

#include "documents/ModelDocument.h"
#include "documents/Preferences.h"
#include "documents/ProgramFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace korvane {

QSettings Session::UserSettings()
{
    // Beside the preferences of an installed program: one folder for all of
    // the user's settings.
    return QSettings(QSettings::UserScope, QLatin1String(kUserSettingsName), QLatin1String(kUserSettingsName));
}

// Start-up ---------------------------------------------------------------------

ChangeSet Session::ReadSettings()
{
    // Start values of the analysis and display settings.
    state_.analysis = AnalysisSettings{};
    state_.model.lines = FieldLineSettings{};
    state_.model.externalField.strength = 0.0f;
    state_.model.grid.centreLines = true;
    ReadPreferences();
    state_.view.options = MapOptions{};
    ReadWorkingDirectory();
    ReadLiveFieldSetting();
    ReadMeasurementSettings();
    state_.examplesFolder = FindProgramFile(programFolder_, QStringLiteral("examples"));
    korvane::SetMeshSize(state_.model.geometry, state_.model.grids, state_.model.geometry.N);
    Touch(ChangeSet::Controls);
    return TakeChanges();
}

ChangeSet Session::PlaceDrawing(const WindowMetrics& metrics)
{
    ComputeGeometry(state_.model.geometry, metrics);
    CreateDrawingSurface(state_.surface, state_.model.geometry);
    CanvasFont font = state_.surface.area.Font();
    font.bold = true;
    state_.surface.area.SetFont(font);
    Touch(ChangeSet::Picture);
    return TakeChanges();
}

ChangeSet Session::Begin(const QString& startupModel)
{
    StartNewModel();
    // A model given at start-up (a double-clicked file) takes the empty
    // model's place; one that does not read leaves the empty model.
    if (!startupModel.isEmpty())
        changes_.Merge(OpenModelFile(QFileInfo(startupModel).absoluteFilePath()));
    if (state_.showStartupTips) {
        KeepPicture();
        // The start-up tip keeps the window busy, the Help menu included,
        // until the box is closed.
        EnterBusyState();
        EnterMode(WindowMode::StartupTip);
        SetPanel(4, QStringLiteral(" "));
        OpenBox(OverlayBox::StartupTip);
    }
    return TakeChanges();
}

// Help, tips and boxes ---------------------------------------------------------

// Turning the on-line help on or off counts as a change of the model.
ChangeSet Session::ToggleOnLineHelp()
{
    ClearHelpLabels();
    state_.history.MarkChanged();
    state_.onLineHelp = !state_.onLineHelp;
    Touch(ChangeSet::Controls);
    return TakeChanges();
}

ChangeSet Session::ShowAbout()
{
    KeepPicture();
    OpenBox(OverlayBox::About);
    return TakeChanges();
}

ChangeSet Session::CloseAbout()
{
    CloseBox(OverlayBox::About);
    RestorePicture();
    return TakeChanges();
}

ChangeSet Session::ShowUninstallNote()
{
    KeepPicture();
    OpenBox(OverlayBox::Uninstall);
    return TakeChanges();
}

ChangeSet Session::CloseUninstallNote()
{
    CloseBox(OverlayBox::Uninstall);
    RestorePicture();
    return TakeChanges();
}

ChangeSet Session::ShowNextTip()
{
    state_.tipIndex = NextTipIndex(state_.tipIndex);
    changes_.opened.push_back(OverlayBox::StartupTip);
    Touch(ChangeSet::Boxes);
    return TakeChanges();
}

ChangeSet Session::CloseStartupTip(bool dontShowAgain)
{
    state_.showStartupTips = !dontShowAgain;
    CloseBox(OverlayBox::StartupTip);
    RestorePicture();
    ReturnToIdle();
    Touch(ChangeSet::Controls);
    return TakeChanges();
}

// The tip box's own check box says the opposite of the menu's tick.
ChangeSet Session::ToggleStartupTips()
{
    state_.showStartupTips = !state_.showStartupTips;
    Touch(ChangeSet::Controls);
    return TakeChanges();
}

// Preferences ------------------------------------------------------------------

void Session::ReadPreferences()
{
    const auto records = ReadPreferenceFile(SettingsFileToRead(programFolder_, kPreferenceFileName));
    const StartupPreferences p = records ? InterpretPreferences(*records) : DefaultPreferences();
    state_.model.grid.style = p.gridStyle;
    state_.model.grid.shown = p.gridShown;
    state_.model.lines.lineDensity = p.lineDensity;
    // The mesh menu ticks the mesh in use; the box's list shows the size
    // that will be stored.
    state_.model.geometry.N = p.meshN;
    PreferenceBoxState& box = state_.preferences;
    box.linesSelected = p.gridStyle == GridStyle::Lines;
    box.gridTicked = p.gridShown;
    box.densityRow = p.densityRow;
    box.meshRow = p.meshRow;
    state_.showStartupTips = p.showTips;
    state_.tipIndex = p.tipIndex;
    state_.startCounter = p.startCounter;
}

// A fresh installation keeps its models in the default data folder, which
// the file then names.
void Session::ReadWorkingDirectory()
{
    const auto text = ReadWorkingDirectoryFile(SettingsFileToRead(programFolder_, kWorkingDirectoryFileName));
    if (text && *text != kFreshInstallation) {
        state_.workingDirectory = *text;
    } else {
        state_.workingDirectory = DefaultDataFolder(programFolder_);
        if (text)
            WriteWorkingDirectoryFile(SettingsFolder(programFolder_) + kWorkingDirectoryFileName,
                                      state_.workingDirectory);
    }
    state_.preferences.workingDirectory = state_.workingDirectory;
}

// What the box holds is stored, not what the Tools menu chose for this run.
// The counter advances in memory as well as in the file.
bool Session::WritePreferences(QString& error)
{
    const PreferenceBoxState& box = state_.preferences;
    PreferenceChoices choices;
    choices.linesSelected = box.linesSelected;
    choices.gridTicked = box.gridTicked;
    choices.densityRow = box.densityRow;
    choices.meshRow = box.meshRow;
    choices.showTips = state_.showStartupTips;
    choices.tipIndex = state_.tipIndex;
    choices.startCounter = state_.startCounter;
    const PreferenceRecords records = EncodePreferences(choices);
    state_.startCounter = NextStartCounter(state_.startCounter);
    const QString folder = SettingsFolder(programFolder_);
    QString preferencesError, directoryError;
    const bool preferences = WritePreferenceFile(folder + kPreferenceFileName, records, preferencesError);
    const bool directory =
        WriteWorkingDirectoryFile(folder + kWorkingDirectoryFileName, box.workingDirectory, directoryError);
    error = !preferences ? preferencesError : directoryError;
    return preferences && directory;
}

// One warning for both files: where they were to go, and why they did not.
void Session::WarnPreferencesNotSaved(const QString& error)
{
    host_.ShowNow();
    host_.Warn(Warning{QStringLiteral("The preferences could not be saved in %1: %2")
                           .arg(QDir::toNativeSeparators(SettingsFolder(programFolder_)), error),
                       {}, {}});
}

void Session::ChoosePreferences(const PreferenceBoxState& choices)
{
    state_.preferences = choices;
}

ChangeSet Session::OpenPreferencesBox()
{
    EnterBusyState();
    SetPanel(3, QStringLiteral(" "));
    KeepPicture();
    ShowHelpText(kHelpPreferences);
    OpenBox(OverlayBox::Preferences);
    return TakeChanges();
}

// The working folder is where Open and Save start. A folder typed into the
// box that is missing is offered to be made, one that cannot be written is
// refused, each by name, and the box stays open for another choice. The
// folder already in use is not questioned again at every OK; empty means the
// default.
bool Session::WorkingFolderUsable()
{
    const QString folder = state_.preferences.workingDirectory.trimmed();
    const auto same = [&folder](const QString& other) { return QDir::cleanPath(folder) == QDir::cleanPath(other); };
    // The default data folder is made when a file box first needs it.
    if (folder.isEmpty() || same(state_.workingDirectory) || same(DefaultDataFolder(programFolder_)))
        return true;
    const QString shown = QDir::toNativeSeparators(folder);
    const QFileInfo info(folder);
    auto refuse = [&](const QString& text) {
        host_.Warn(Warning{text, QStringLiteral("WorkingDir"), {}});
        return false;
    };
    if (!info.exists()) {
        const Answer make = host_.Ask(Question{QStringLiteral("CreateWorkingFolder"),
                                               QStringLiteral("The working folder %1 does not exist. Create it?").arg(shown)});
        if (make != Answer::Yes)
            return false;
        if (!QDir().mkpath(folder))
            return refuse(QStringLiteral("The working folder %1 could not be created. Choose another folder.").arg(shown));
        return true;
    }
    if (!info.isDir())
        return refuse(QStringLiteral("%1 is a file, not a folder. Choose a folder for your models.").arg(shown));
    // Permission bits do not tell (a read-only file system, or the root
    // user): a file made and removed does.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".korvane-XXXXXX")));
    if (!probe.open())
        return refuse(QStringLiteral("Models cannot be saved in the working folder %1: %2. Choose another folder.")
                          .arg(shown, probe.errorString()));
    return true;
}

ChangeSet Session::AcceptPreferences()
{
    if (!WorkingFolderUsable())
        return TakeChanges();
    host_.BusyCursor(true);
    QString error;
    const bool written = WritePreferences(error);
    CloseBox(OverlayBox::Preferences);
    RestorePicture();
    ReturnToIdle();
    host_.BusyCursor(false);
    if (!written)
        WarnPreferencesNotSaved(error);
    return TakeChanges();
}

// Nothing is written now; what was changed in the box stays there and is
// written when the program ends.
ChangeSet Session::CancelPreferences()
{
    ReturnToIdle();
    CloseBox(OverlayBox::Preferences);
    RestorePicture();
    return TakeChanges();
}

} // namespace korvane
