#pragma once

#include "session/Session.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <memory>

class QAction;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QProgressBar;
class QStatusBar;
class QToolButton;

namespace korvane {

class HelpViewer;
class StatusPanel;
class StartupTipBox;
class WindowProgress;

inline constexpr int kToolButtonSlots = 28; // SpeedButton1 .. SpeedButton27

// The row chosen in a list, or −1 when none is.
int ChosenRow(const QListWidget* list);

// The one window of the simulator: widgets and wiring. Each user action is
// one call of the session, and what the call changed is shown by mirroring
// the session's state into the widgets. The window answers the session's
// questions with boxes and dialogs, and does what only the desktop can do
// (help viewer, printer, clipboard). It is split over several files by
// role: creation, menus, wiring, mirroring, the host's part, events, help.
class MainWindow : public QMainWindow, private SessionHost {
    Q_OBJECT

public:
    // Builds the window and runs the start-up sequence. `programFolder` holds
    // the help pages, the tutorial, the examples and the preferences; empty
    // means the folder of the running program. A `startupModel` is opened in
    // place of the empty model, as File > Open would open it.
    explicit MainWindow(const QString& programFolder = QString(), QWidget* parent = nullptr,
                        const QString& startupModel = QString());
    ~MainWindow() override;

    Session& session() { return *session_; }
    KorvaneState& State() { return session_->State(); }
    const KorvaneState& State() const { return session_->State(); }
    const QString& ProgramFolder() const { return session_->ProgramFolder(); }

    // Shows what a session call changed: the widgets mirror those parts of
    // the session's state again.
    void Show(const ChangeSet& changes);
    // The prompt bar's panels as shown.
    QString PanelText(int panel) const;
    // The picture the drawing area shows.
    QImage& DrawingImage() { return State().surface.area.Image(); }
    const QImage& DrawingImage() const { return State().surface.area.Image(); }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Creation and start-up.
    void CreateMenus();
    void CreateToolPanel();
    void CreateStatusBar();
    void CreateColumnLabels();
    void ConnectCommands();
    void ConnectBoxes();
    void RunStartUp(const QString& startupModel);
    WindowMetrics MeasureWindow() const;
    void SizeStatusPanels();
    void PlaceColumnLabels();
    void PlaceProgressBars();
    void ListExamplesInMenu();

    // Parts of the mirror.
    void ShowControls();
    void ShowAvailability();
    void ShowStatus();
    void ShowLabels();
    void ShowBoxes(const ChangeSet& changes);
    void FillOpenedBox(OverlayBox box);
    void FocusEdit(EditField field);
    void ShowExternalFieldControls();
    PreferenceBoxState PreferenceChoices() const;

    // The session's host.
    void Beep() override;
    void Warn(const Warning& warning) override;
    void Inform(const Warning& note) override;
    Answer Ask(const Question& question) override;
    std::optional<QString> ChooseFile(const FileChoice& choice) override;
    void ShowNow() override;
    void BusyCursor(bool on) override;
    ProgressMonitor& BeginWork(Work work) override;
    void EndWork(Work work) override;
    PrintEnd Print(const PrintRequest& request, const std::function<void(Canvas&, const PageSpec&)>& page) override;
    void PutOnClipboard(QMimeData* data) override;
    void ChangedOnItsOwn() override;
    void CloseWhenIdle() override;

    // Help and the desktop.
    void ShowHelpTopic(int topic);
    void ShowContextHelp();
    int ContextHelpTopic() const;
    void OpenTutorial();
    void OpenWithDesktop(const QUrl& url, const QString& what);

    // Controls by name.
    QAction* Item(const char* name) const;
    QMenu* Menu(const char* name) const;
    QToolButton* ToolButton(int number) const;
    QGroupBox* Box(const char* name) const;
    QListWidget* List(const char* name) const;
    bool IsReachable(const QAction* item) const;

    std::unique_ptr<Session> session_;
    std::unique_ptr<WindowProgress> progress_;

    QWidget* client_ = nullptr; // central widget; everything is placed on it
    QWidget* toolpanel_ = nullptr;
    QWidget* V_ = nullptr;      // the drawing area
    QStatusBar* statusBar1_ = nullptr;
    std::array<StatusPanel*, kPromptPanels> panels_{};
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
    // What the print box was last given, offered again for the rest of the
    // run: the printer, the file a PDF went to, the copies.
    struct LastPrint {
        QString printer;
        QString file;
        int copies = 1;
    } lastPrint_;
};

} // namespace korvane
