// Creation of the window and the start-up sequence.
#include "MainWindow.h"

#include "LiveFieldWorker.h"

#include "HelpViewer.h"
#include "OverlayBoxes.h"
#include "StartupTipBox.h"
#include "WindowFonts.h"

#include "documents/ModelDocument.h"
#include "documents/ProgramFolders.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>

namespace korvane {

namespace {

// Room left for the title bar and frame that the window manager adds when it
// maximises the window; the layout is computed before they are known.
constexpr int kFrameAllowance = 32;

} // namespace

MainWindow::MainWindow(const QString& programFolder, QWidget* parent, const QString& startupModel)
    : QMainWindow(parent)
    , programFolder_(WithSeparator(programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder))
{
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("Korvane"));
    setProperty("helpContext", 100);
    QPalette silver = palette();
    silver.setColor(QPalette::Window, QColor(192, 192, 192));
    silver.setColor(QPalette::Button, QColor(192, 192, 192));
    // Disabled captions must stay readable on silver.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        silver.setColor(QPalette::Disabled, role, QColor(112, 112, 112));
    silver.setColor(QPalette::Disabled, QPalette::Light, QColor(224, 224, 224));
    setPalette(silver);
    setFont(SansBold(13));

    editor_ = std::make_unique<Editor>(state_.editing, state_.model, state_.history, state_.surface,
                                       static_cast<EditorEffects&>(*this));
    liveWorker_ = new LiveFieldWorker(this);

    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("client"));
    setCentralWidget(client_);
    client_->installEventFilter(this);

    CreateMenus();
    CreateToolPanel();
    V_ = new QWidget(client_);
    V_->setObjectName(QStringLiteral("V"));
    V_->setAttribute(Qt::WA_OpaquePaintEvent);
    V_->setMouseTracking(true);
    V_->installEventFilter(this);
    CreateStatusBar();
    CreateColumnLabels();
    CreateOverlayBoxes(client_);
    // Written on every move of the pointer while the meter is shown.
    meterReading_ = findChild<QLabel*>(QStringLiteral("f"));
    tipBox_ = new StartupTipBox(client_, devicePixelRatioF());
    ConnectCommands();
    ListExamplesInMenu();
    ShowAvailability();

    RunStartUp(startupModel);
}

MainWindow::~MainWindow() = default;

WindowMetrics MainWindow::MeasureWindow() const
{
    WindowMetrics metrics;
    metrics.clientWidth = client_->width();
    metrics.statusBarHeight = statusBar1_->height();
    metrics.clientHeight = client_->height() + metrics.statusBarHeight;
    metrics.scrollArrowWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    metrics.toolPanelHeight = toolpanel_->height();
    return metrics;
}

void MainWindow::RunStartUp(const QString& startupModel)
{
    // The size the window will have when maximised, so that the layout below
    // is computed for it.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        resize(available.width(), std::max(available.height() - kFrameAllowance, 200));
    }
    layout()->activate();

    // Every flag starts cleared: the state is freshly built. The progress
    // bars live in the status bar.
    progressBar3_->setParent(statusBar1_);
    progressBar1_->setParent(statusBar1_);
    progressBar3_->hide();
    progressBar1_->hide();
    const WindowMetrics metrics = MeasureWindow();
    const int SB = metrics.scrollArrowWidth;
    SizeStatusPanels();
    const QRect run = ToolButton(21)->geometry();
    setMinimumSize(run.left() + run.width() + 2 * SB, 4 * toolpanel_->height());
    // Start values of the analysis and display settings.
    state_.analysis = AnalysisSettings{};
    state_.model.lines = FieldLineSettings{};
    state_.model.externalField.strength = 0.0f;
    state_.model.grid.centreLines = true;
    ReadPreferences();
    state_.view.options = MapOptions{};
    ReadWorkingDirectory();
    ReadLiveFieldSetting();
    korvane::SetMeshSize(state_.model.geometry, state_.model.grids, state_.model.geometry.N);
    ComputeGeometry(state_.model.geometry, metrics);
    const MeshGeometry& g = state_.model.geometry;
    CreateDrawingSurface(state_.surface, g);
    PlaceColumnLabels();
    V_->setGeometry(g.L, g.T, g.S, g.S);
    PlaceOverlayBoxes(client_, g);
    CanvasFont font = state_.surface.area.Font();
    font.bold = true;
    state_.surface.area.SetFont(font);
    StartNewModel();
    // A model given at start-up (a double-clicked file) takes the empty
    // model's place; one that does not read leaves the empty model.
    if (!startupModel.isEmpty())
        OpenModelFile(QFileInfo(startupModel).absoluteFilePath());
    if (state_.showStartupTips) {
        KeepPicture();
        ShowStartupTip();
    }
    // The window starts with the plain cursor, whatever the steps above left.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void MainWindow::ApplyGeometry()
{
    // The window's layout was fixed at start-up; only the scale follows the
    // new mesh size.
    MeshGeometry& g = state_.model.geometry;
    ComputeGeometryForSide(g, g.S);
    CreateBackingBitmap(state_.surface, g);
    PlaceColumnLabels();
    QGroupBox* filter = Box("BFilter");
    QGroupBox* display = Box("Bdisplay");
    filter->move(filter->x(), g.H - filter->height());
    display->move(display->x(), g.H - filter->height() - display->height());
}

} // namespace korvane
