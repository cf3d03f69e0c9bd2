// Creation of the window and the start-up sequence.
#include "MainWindow.h"

#include "HelpViewer.h"
#include "OverlayBoxes.h"
#include "StartupTipBox.h"
#include "WindowFonts.h"
#include "WindowProgress.h"

#include "documents/ProgramFolders.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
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
{
    session_ = std::make_unique<Session>(
        static_cast<SessionHost&>(*this),
        WithSeparator(programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder));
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
    ConnectBoxes();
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

    // The progress bars live in the status bar.
    progressBar3_->setParent(statusBar1_);
    progressBar1_->setParent(statusBar1_);
    progressBar3_->hide();
    progressBar1_->hide();
    const WindowMetrics metrics = MeasureWindow();
    SizeStatusPanels();
    const QRect run = ToolButton(21)->geometry();
    setMinimumSize(run.left() + run.width() + 2 * metrics.scrollArrowWidth, 4 * toolpanel_->height());

    Show(session_->ReadSettings());
    // The preferences box shows what the files hold from the start.
    FillOpenedBox(OverlayBox::Preferences);
    ListExamplesInMenu();
    // The geometry follows from the window's size: the drawing area, the
    // column of labels and the boxes are placed once.
    Show(session_->PlaceDrawing(metrics));
    const MeshGeometry& g = State().model.geometry;
    PlaceColumnLabels();
    V_->setGeometry(g.L, g.T, g.S, g.S);
    PlaceOverlayBoxes(client_, g);
    Show(session_->Begin(startupModel));
    // The window starts with the plain cursor, whatever the steps above left.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

} // namespace korvane
