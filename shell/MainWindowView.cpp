// What the drawing shows of the model and its field: grid and centre lines,
// the field lines with their density, the flux-density map and its boxes,
// and the F>B switch between the two views.
#include "MainWindow.h"

#include "HelpTexts.h"
#include "WindowProgress.h"

#include "analysis/Smoothing.h"
#include "display/FieldLines.h"
#include "display/MeshGrid.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

namespace korvane {

namespace {

const char* const kMeshItems[] = {"N50", "N76", "N100", "N150", "N200", "N300"};

} // namespace

void MainWindow::ConnectCommandHandlers()
{
    ConnectItem("MnuFileOpen", &MainWindow::MnuFileOpenClick);
    ConnectItem("MnuFileSave", &MainWindow::MnuFileSaveClick);
    ConnectItem("MnuFileSaveAs", &MainWindow::MnuFileSaveAsClick);
    ConnectItem("MnuEditClearAll", &MainWindow::MnuEditClearAllClick);
    ConnectItem("Addtitle1", &MainWindow::Addtitle1Click);
    ConnectItem("MnuAnalyseSet", &MainWindow::MnuAnalyseSetClick);
    ConnectItem("MnuAnalyseRun", &MainWindow::MnuAnalyseRunClick);
    ConnectItem("CGnormal", &MainWindow::CGnormalClick);
    ConnectItem("CGhigh", &MainWindow::CGhighClick);
    ConnectItem("Gauss", &MainWindow::GaussClick);
    ConnectItem("Smoothnone", &MainWindow::SmoothnoneClick);
    ConnectItem("smoothnorm", &MainWindow::smoothnormClick);
    ConnectItem("Smoothhigh", &MainWindow::SmoothhighClick);
    ConnectItem("DefaultError", &MainWindow::DefaultErrorClick);
    ConnectItem("SetError", &MainWindow::SetErrorClick);
    ConnectItem("MnuToolsDots", &MainWindow::MnuToolsDotsClick);
    ConnectItem("MnuToolsLines", &MainWindow::MnuToolsLinesClick);
    ConnectItem("MnuToolsShowGrid", &MainWindow::MnuToolsShowGridClick);
    ConnectItem("Showcentrelines", &MainWindow::ShowcentrelinesClick);
    ConnectItem("Fluxhigh", &MainWindow::FluxhighClick);
    ConnectItem("FluxNormal", &MainWindow::FluxNormalClick);
    ConnectItem("FluxLow", &MainWindow::FluxLowClick);
    ConnectItem("MnuFluxlines", &MainWindow::MnuFluxlinesClick);
    ConnectItem("MnuFluxdensity", &MainWindow::MnuFluxdensityClick);
    for (std::size_t i = 0; i < std::size(kMeshItems); ++i) {
        QAction* item = Item(kMeshItems[i]);
        const int N = kMeshSizes[i].N;
        connect(item, &QAction::triggered, this, [this, item, N] {
            if (IsReachable(item))
                SetMeshSize(N);
            else
                ShowSettingTicks();
        });
    }

    connect(ToolButton(2), &QToolButton::clicked, this, &MainWindow::MnuFileOpenClick);
    connect(ToolButton(1), &QToolButton::clicked, this, &MainWindow::MnuFileSaveAsClick);
    connect(ToolButton(21), &QToolButton::clicked, this, &MainWindow::SpeedButton21Click);
    connect(ToolButton(24), &QToolButton::clicked, this, &MainWindow::SpeedButton24Click);

    auto button = [this](const char* name) { return findChild<QPushButton*>(QString::fromLatin1(name)); };
    auto edit = [this](const char* name) { return findChild<QLineEdit*>(QString::fromLatin1(name)); };
    connect(button("TitleOK"), &QPushButton::clicked, this, &MainWindow::TitleOKClick);
    connect(button("TitleCancel"), &QPushButton::clicked, this, &MainWindow::TitleCancelClick);
    // Enter in the edit box presses the box's default button.
    connect(edit("TitleText"), &QLineEdit::returnPressed, this, &MainWindow::TitleOKClick);
    connect(button("CGErrSet"), &QPushButton::clicked, this, &MainWindow::CGErrSetClick);
    connect(button("ErrorLevelCancel"), &QPushButton::clicked, this, &MainWindow::ErrorLevelCancelClick);
    connect(edit("CGErrVal"), &QLineEdit::returnPressed, this, &MainWindow::CGErrSetClick);
    connect(button("Bset"), &QPushButton::clicked, this, &MainWindow::Button1Click);
    connect(findChild<QListWidget*>(QStringLiteral("Bcolor")), &QListWidget::currentRowChanged, this,
            &MainWindow::BcolorMouseUp);
    connect(findChild<QListWidget*>(QStringLiteral("Bmode")), &QListWidget::currentRowChanged, this,
            &MainWindow::BmodeMouseUp);
}

void MainWindow::ShowSettingTicks()
{
    const GridSettings& grid = state_.model.grid;
    Item("MnuToolsDots")->setChecked(grid.gridDots == kGridDotsOn);
    Item("MnuToolsLines")->setChecked(grid.gridLines == kGridLinesOn);
    Item("MnuToolsShowGrid")->setChecked(GridIsShown(grid));
    Item("Showcentrelines")->setChecked(grid.centreLinesShown == 1);

    const int density = state_.model.lines.lineDensity;
    Item("Fluxhigh")->setChecked(density == 41);
    Item("FluxNormal")->setChecked(density == 21);
    Item("FluxLow")->setChecked(density == 9);

    const int N = state_.model.geometry.N;
    for (std::size_t i = 0; i < std::size(kMeshItems); ++i)
        Item(kMeshItems[i])->setChecked(kMeshSizes[i].N == N);

    const AnalysisSettings& analysis = state_.analysis;
    Item("CGnormal")->setChecked(analysis.method == SolverMethod::ConjugateGradientNormal);
    Item("CGhigh")->setChecked(analysis.method == SolverMethod::ConjugateGradientHigh);
    Item("Gauss")->setChecked(analysis.method == SolverMethod::Gaussian);
    Item("Smoothnone")->setChecked(analysis.smoothing == SmoothingLevel::None);
    Item("smoothnorm")->setChecked(analysis.smoothing == SmoothingLevel::Normal);
    Item("Smoothhigh")->setChecked(analysis.smoothing == SmoothingLevel::High);
    Item("DefaultError")->setChecked(analysis.defaultErrorLevel);
    Item("SetError")->setChecked(!analysis.defaultErrorLevel);
}

void MainWindow::ApplyGeometry()
{
    // The window's layout was fixed at start-up; only the scale follows the
    // new mesh size.
    MeshGeometry& g = state_.model.geometry;
    ComputeGeometryForSide(g, g.S);
    CreateBackingBitmap(state_.surface, g);
    PlaceColumnLabels();
    auto* filter = findChild<QGroupBox*>(QStringLiteral("BFilter"));
    auto* display = findChild<QGroupBox*>(QStringLiteral("Bdisplay"));
    filter->move(filter->x(), g.H - filter->height());
    display->move(display->x(), g.H - filter->height() - display->height());
}

void MainWindow::RedrawWholeModel()
{
    ClearDrawingArea();
    RedrawModel();
    if (state_.model.grids.fieldShown) {
        DrawFieldLines();
        ReturnToIdle();
        FinishCalculation();
    }
}

// Grid and centre lines ------------------------------------------------------

void MainWindow::ChooseGridStyle(GridStyleChoice choose)
{
    ClearHelpLabels();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (choose(state_.surface, state_.model.geometry, state_.model.grid))
        state_.model.document.modelChanged = true;
    ShowSettingTicks();
    RefreshDrawingArea();
    QApplication::restoreOverrideCursor();
}

void MainWindow::MnuToolsDotsClick()
{
    ChooseGridStyle(ChooseDotGrid);
}

void MainWindow::MnuToolsLinesClick()
{
    ChooseGridStyle(ChooseLineGrid);
}

void MainWindow::MnuToolsShowGridClick()
{
    ClearHelpLabels();
    state_.model.document.modelChanged = true;
    ToggleGridShown(state_.surface, state_.model.geometry, state_.model.grid);
    ShowSettingTicks();
    RefreshDrawingArea();
}

void MainWindow::ShowcentrelinesClick()
{
    ToggleCentreLines(state_.surface, state_.model.geometry, state_.model.grid);
    ShowSettingTicks();
    RefreshDrawingArea();
}

// Field lines -----------------------------------------------------------------

void MainWindow::BeginFieldLineProgress()
{
    PlaceProgressBars();
    SetPanelText(3, QStringLiteral(" Field lines"));
    progressBar3_->setValue(0);
    progressBar3_->show();
    progressBar3_->raise();
    repaint();
    state_.calculationRunning = true;
}

void MainWindow::EndFieldLineProgress()
{
    state_.calculationRunning = false;
    progressBar3_->hide();
}

void MainWindow::DrawFieldLines()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    repaint();
    EnterBusyState();
    ModelState& model = state_.model;
    SmoothSolution(model.grids, model.geometry.m, state_.analysis.smoothing);
    BeginFieldLineProgress();
    WindowProgress progress(*progressBar3_, state_, WindowProgress::Events::RepaintsOnly);
    korvane::DrawFieldLines(state_.surface, model.geometry, model.grids, model.lines.lineDensity, &progress);
    EndFieldLineProgress();
    RefreshDrawingArea();
    QApplication::restoreOverrideCursor();
}

void MainWindow::ChooseLineDensity(int density)
{
    ModelState& model = state_.model;
    const bool repaintField = model.grids.fieldShown != 0;
    WindowProgress progress(*progressBar3_, state_, WindowProgress::Events::RepaintsOnly);
    if (repaintField) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        EnterBusyState();
        ClearHelpLabels();
        BeginFieldLineProgress();
    }
    korvane::ChooseLineDensity(state_.surface, model.geometry, ModelScene{model.grid, model.tables, model.selection},
                               model.grids, model.lines, density, state_.analysis.smoothing,
                               repaintField ? &progress : nullptr);
    if (repaintField) {
        EndFieldLineProgress();
        QApplication::restoreOverrideCursor();
    }
    ShowSettingTicks();
    RefreshDrawingArea();
    ReturnToIdle();
    FinishCalculation();
}

void MainWindow::FluxhighClick()
{
    ChooseLineDensity(41);
}

void MainWindow::FluxNormalClick()
{
    ChooseLineDensity(21);
}

void MainWindow::FluxLowClick()
{
    ChooseLineDensity(9);
}

// Flux-density map ------------------------------------------------------------

MapOptions MainWindow::CurrentMapOptions() const
{
    MapOptions options;
    options.mono = findChild<QListWidget*>(QStringLiteral("Bcolor"))->currentRow() == 1;
    options.log = findChild<QListWidget*>(QStringLiteral("Bmode"))->currentRow() == 1;
    options.filterLevel = state_.fluxView.filterScale;
    return options;
}

void MainWindow::ShowMapBoxes(bool shown)
{
    for (const char* name : {"Bdisplay", "BFilter"}) {
        auto* box = findChild<QGroupBox*>(QString::fromLatin1(name));
        box->setVisible(shown);
        if (shown)
            box->raise();
    }
    findChild<QSlider*>(QStringLiteral("Bfilter_level"))->setVisible(shown);
    findChild<QPushButton*>(QStringLiteral("Bset"))->setVisible(shown);
}

void MainWindow::DrawFluxDensity()
{
    ModelState& model = state_.model;
    if (!model.grids.fieldShown)
        return;
    ShowMapBoxes(true);
    ShowHelpText(kHelpFluxDensity);
    repaint();
    QApplication::setOverrideCursor(Qt::WaitCursor);

    const bool plusLines = Item("Bpluslines")->isChecked();
    std::optional<int> linesDensity;
    WindowProgress progress(*progressBar3_, state_, WindowProgress::Events::RepaintsOnly);
    if (plusLines) {
        SmoothSolution(model.grids, model.geometry.m, state_.analysis.smoothing);
        linesDensity = model.lines.lineDensity;
        BeginFieldLineProgress();
    }
    korvane::DrawFluxDensity(state_.surface, model.geometry, model.grids,
                             ModelScene{model.grid, model.tables, model.selection}, CurrentMapOptions(), linesDensity,
                             plusLines ? &progress : nullptr);
    if (plusLines)
        EndFieldLineProgress();

    EnterFluxDensityViewState();
    RefreshDrawingArea();
    QApplication::restoreOverrideCursor();
}

void MainWindow::ToggleFieldView()
{
    const bool toMap = Item("MnuFluxlines")->isChecked();
    Item("MnuFluxlines")->setChecked(!toMap);
    Item("MnuFluxdensity")->setChecked(toMap);
    if (!state_.model.grids.fieldShown)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    EnterBusyState();
    ClearDrawingArea();
    if (toMap) {
        DrawFluxDensity();
    } else {
        ShowMapBoxes(false);
        helpLabels_[OnLineHelp2]->setText(QString());
        RedrawModel();
        DrawFieldLines();
        ReturnToIdle();
    }
    QApplication::restoreOverrideCursor();
    FinishCalculation();
}

void MainWindow::SpeedButton24Click()
{
    ToggleFieldView();
}

// The two view items switch only when the other view is on; Qt has already
// flipped the tick of the one that was chosen.
void MainWindow::MnuFluxlinesClick()
{
    Item("MnuFluxlines")->setChecked(!Item("MnuFluxlines")->isChecked());
    if (!Item("MnuFluxlines")->isChecked())
        ToggleFieldView();
}

void MainWindow::MnuFluxdensityClick()
{
    Item("MnuFluxdensity")->setChecked(!Item("MnuFluxdensity")->isChecked());
    if (!Item("MnuFluxdensity")->isChecked())
        ToggleFieldView();
}

// The list boxes repaint the map only while it is on display; New and
// start-up set them back without painting anything. The area is cleared
// first: the grid is drawn over the map in exclusive-or, and its dots on the
// last row and column, which no map cell covers, would vanish on every
// second painting.
void MainWindow::BcolorMouseUp()
{
    if (findChild<QGroupBox*>(QStringLiteral("Bdisplay"))->isHidden())
        return;
    ClearDrawingArea();
    DrawFluxDensity();
    FinishCalculation();
}

void MainWindow::BmodeMouseUp()
{
    BcolorMouseUp();
}

void MainWindow::Button1Click()
{
    state_.fluxView.filterScale =
        FilterLevelForPosition(findChild<QSlider*>(QStringLiteral("Bfilter_level"))->value());
    BcolorMouseUp();
}

} // namespace korvane
