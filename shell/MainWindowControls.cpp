// The fixed controls of the window: tool panel, drawing area, prompt bar and
// the label column beside the drawing.
#include "MainWindow.h"
#include "StatusPanel.h"

#include "ToolIcons.h"
#include "WindowFonts.h"

#include "analysis/Progress.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>

namespace korvane {

namespace {

struct ToolButtonPlace {
    int number;
    int left;
    const char* hint;
};

// Left to right on the tool panel; the gaps at 552 and 624 are deliberate.
const ToolButtonPlace kToolButtons[] = {
    {19, 0, "New File"},
    {2, 24, "Open File"},
    {1, 48, "Save File"},
    {3, 72, "Print"},
    {25, 96, "Guideline"},
    {4, 120, "Add Rectangular Magnetic Domain/ Air Gap"},
    {23, 144, "Add Circular Magnetic Domain"},
    {5, 168, "Add Permanent Magnet"},
    {6, 192, "Add Coil"},
    {22, 216, "Add Solenoid"},
    {7, 240, "Add Vertical Wire"},
    {20, 264, "External Field"},
    {8, 288, "Copy"},
    {9, 312, "Move"},
    {10, 336, "Rotate"},
    {11, 360, "Flip Left/Right"},
    {16, 384, "Flip Top/Bottom"},
    {12, 408, "Switch Poles"},
    {13, 432, "Change Data"},
    {17, 456, "Size H"},
    {18, 480, "Size V"},
    {14, 504, "Size Both"},
    {15, 528, "Clear"},
    {24, 576, "Toggle Field Lines / Flux Density"},
    {27, 600, "Toggle meter"},
    {21, 648, "Run"},
};

constexpr int kToolPanelHeight = 25;
constexpr int kToolButtonSide = 25;

// Sample texts that fix the widths of panels 2, 3 and 4.
// The rotation read-out is as wide as its widest text.
constexpr const char* kRotationSample = "Rot: -12.34\u00B0";

constexpr int kFixedPanelWidth = 50;
// Enough of a title to know the model by.
constexpr int kLeastTitleWidth = 160;
const QSize kProgressBarSize(160, 14);

QLabel* ColumnLabel(QWidget* parent, const char* name, const QColor& colour)
{
    auto* label = new QLabel(QStringLiteral(" "), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(SansBold(11));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

} // namespace

void MainWindow::CreateToolPanel()
{
    toolpanel_ = new QWidget(client_);
    toolpanel_->setObjectName(QStringLiteral("toolpanel"));
    toolpanel_->setGeometry(0, 0, client_->width(), kToolPanelHeight);
    for (const ToolButtonPlace& place : kToolButtons) {
        auto* button = new QToolButton(toolpanel_);
        button->setObjectName(QStringLiteral("SpeedButton%1").arg(place.number));
        button->setGeometry(place.left, 0, kToolButtonSide, kToolButtonSide);
        button->setIcon(ToolIcon(place.number));
        button->setIconSize(QSize(20, 20));
        button->setAutoRaise(true);
        // Tab reaches the tool bar; a click leaves the focus where it was.
        button->setFocusPolicy(Qt::TabFocus);
        button->setProperty("hint", QString::fromUtf8(place.hint));
        button->setToolTip(QString::fromUtf8(place.hint));
        toolButtons_[static_cast<std::size_t>(place.number)] = button;
    }
}

QToolButton* MainWindow::ToolButton(int number) const
{
    return toolButtons_.at(static_cast<std::size_t>(number));
}

QGroupBox* MainWindow::Box(const char* name) const
{
    return findChild<QGroupBox*>(QString::fromLatin1(name));
}

QListWidget* MainWindow::List(const char* name) const
{
    return findChild<QListWidget*>(QString::fromLatin1(name));
}

void MainWindow::CreateStatusBar()
{
    statusBar1_ = new QStatusBar(this);
    statusBar1_->setObjectName(QStringLiteral("StatusBar1"));
    statusBar1_->setSizeGripEnabled(false);
    setStatusBar(statusBar1_);
    // The read-outs keep their width; the prompt, the hint and the title give
    // way on a narrow window, shortened with the whole text as a tooltip,
    // the title last of all: it takes what is left, as the last panel of a
    // status bar does.
    for (int i = 0; i < kPromptPanels; ++i) {
        const bool last = i == kPromptPanels - 1;
        // The prompt and the hint ask only for the room their texts need:
        // they are empty while nothing is going on, and the title can use
        // the room then.
        auto* panel = new StatusPanel(statusBar1_, i >= 3 ? 0 : kFixedPanelWidth, last ? kLeastTitleWidth : 60);
        panel->setObjectName(QStringLiteral("StatusBar1Panel%1").arg(i));
        if (i < 3)
            panel->setFixedWidth(kFixedPanelWidth);
        panels_[static_cast<std::size_t>(i)] = panel;
        statusBar1_->addWidget(panel, last ? 1 : 0);
    }

    progressBar1_ = new QProgressBar(this);
    progressBar1_->setObjectName(QStringLiteral("ProgressBar1"));
    progressBar1_->setRange(0, kSolverProgressRange);
    progressBar3_ = new QProgressBar(this);
    progressBar3_->setObjectName(QStringLiteral("ProgressBar3"));
    progressBar3_->setRange(0, kFieldLineProgressRange);
    for (QProgressBar* bar : {progressBar1_, progressBar3_}) {
        bar->resize(kProgressBarSize);
        bar->setTextVisible(false);
        bar->hide();
    }
    statusBar1_->installEventFilter(this); // keeps the progress bars in place in panel 3
}

void MainWindow::SizeStatusPanels()
{
    const QFontMetrics metrics(statusBar1_->font());
    panels_[2]->setFixedWidth(metrics.horizontalAdvance(QString::fromUtf8(kRotationSample)) + 6);
    // The prompt's panel has room for a progress bar after the work's name.
    panels_[3]->SetPreferredWidth(metrics.horizontalAdvance(QStringLiteral("Streamlines    ")) +
                                  kProgressBarSize.width() + 6);
    // The position read-outs are 50 wide, or wider when the status bar's
    // letters need more for a position four digits long.
    const int readout = std::max(kFixedPanelWidth, metrics.horizontalAdvance(QStringLiteral("X: -9999")) + 6);
    panels_[0]->setFixedWidth(readout);
    panels_[1]->setFixedWidth(readout);
}

void MainWindow::ShowStatus()
{
    for (std::size_t i = 0; i < panels_.size(); ++i)
        panels_[i]->setText(State().status.panels[i]);
}

QString MainWindow::PanelText(int panel) const
{
    return panels_.at(static_cast<std::size_t>(panel))->text();
}

// Each bar sits in panel 3 just after the name of the work it measures, as
// far in as the name with four spaces after it reaches.
void MainWindow::PlaceProgressBars()
{
    const QFontMetrics metrics(statusBar1_->font());
    const int panel3 = panels_[3]->x();
    const std::pair<QProgressBar*, const char*> bars[] = {{progressBar1_, "Calculating    "},
                                                          {progressBar3_, "Streamlines    "}};
    for (const auto& [bar, name] : bars) {
        if (bar->parentWidget() != statusBar1_)
            continue;
        const int x = panel3 + metrics.horizontalAdvance(QString::fromLatin1(name));
        bar->move(x, (statusBar1_->height() - bar->height()) / 2 + 1);
    }
}

void MainWindow::CreateColumnLabels()
{
    const QColor red(255, 0, 0);
    const QColor navy(0, 0, 128);
    dataLabels_ = {ColumnLabel(client_, "datalabel1", red), ColumnLabel(client_, "DataLabel2", red),
                   ColumnLabel(client_, "DataLabel3", red)};
    helpLabels_ = {ColumnLabel(client_, "OnLineHelp1", navy), ColumnLabel(client_, "OnLineHelp2", navy),
                   ColumnLabel(client_, "OnlineHelp3", navy), ColumnLabel(client_, "OnLineHelp4", navy)};
}

void MainWindow::PlaceColumnLabels()
{
    // Heights of the labels down the column; the last one takes the rest.
    constexpr int kHeights[] = {33, 33, 33, 97, 81, 97};
    const MeshGeometry& g = State().model.geometry;
    int top = g.T;
    std::array<QLabel*, 7> column{dataLabels_[0], dataLabels_[1], dataLabels_[2], helpLabels_[0],
                                  helpLabels_[1], helpLabels_[2], helpLabels_[3]};
    for (std::size_t i = 0; i < column.size(); ++i) {
        const int height = i < 6 ? kHeights[i] : std::max(0, g.H - top);
        column[i]->setGeometry(g.labelLeft, top, std::max(0, g.labelWidth), height);
        top += height;
    }
}

int ChosenRow(const QListWidget* list)
{
    const QList<QListWidgetItem*> chosen = list->selectedItems();
    return chosen.isEmpty() ? -1 : list->row(chosen.constFirst());
}

} // namespace korvane
