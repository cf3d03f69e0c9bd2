// The start-up tip box: one of twelve tips at each start, "Next tip" cycles.
#include "MainWindow.h"

#include "StartupTips.h"
#include "ToolIcons.h"
#include "WindowFonts.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWindow>

namespace korvane {

namespace {

const QColor kOlive(128, 128, 0);

constexpr int kPictureWidth = 58;
constexpr int kPictureHeight = 95;

} // namespace

// Builds the hidden tip box with one read-only memo per tip, all stacked in the same place and
// hidden. Showing a tip means showing just one memo, found again by its TipMemoName name.
void MainWindow::CreateTipBox()
{
    tipBox_ = new QGroupBox(QStringLiteral("Start up tip"), client_);
    tipBox_->setObjectName(QStringLiteral("GroupBox1"));
    tipBox_->setProperty("helpContext", 178);
    tipBox_->resize(419, 282);
    tipBox_->setAutoFillBackground(true);
    tipBox_->setFont(SansBold(12));
    // Olive all over, caption in silver; the controls inside keep black text.
    QPalette boxPalette = tipBox_->palette();
    boxPalette.setColor(QPalette::Window, kOlive);
    boxPalette.setColor(QPalette::WindowText, QColor(192, 192, 192));
    boxPalette.setColor(QPalette::Text, QColor(192, 192, 192));
    tipBox_->setPalette(boxPalette);

    auto* picture = new QLabel(tipBox_);
    picture->setObjectName(QStringLiteral("Image1"));
    // Right-aligns the picture with a 10-pixel margin: x = 419 - 58 - 10 = 351.
    picture->setGeometry(419 - kPictureWidth - 10, 20, kPictureWidth, kPictureHeight);
    picture->setPixmap(TipPicture(kPictureWidth, kPictureHeight, devicePixelRatioF()));

    // The memos get their own palette, olive base with black text, so they do not take the silver
    // text set on the box.
    QPalette memoPalette;
    memoPalette.setColor(QPalette::Base, kOlive);
    memoPalette.setColor(QPalette::Text, Qt::black);
    for (int i = 0; i < kTipCount; ++i) {
        auto* memo = new QPlainTextEdit(TipText(i), tipBox_);
        memo->setObjectName(TipMemoName(i));
        // Width 419 - 58 - 30 = 331, so a memo ends at x 341, 10 pixels before the picture.
        memo->setGeometry(10, 22, 419 - kPictureWidth - 30, 206);
        memo->setReadOnly(true);
        memo->setFrameStyle(QFrame::NoFrame);
        memo->setPalette(memoPalette);
        memo->setFont(SansBold(12));
        memo->setFocusPolicy(Qt::NoFocus);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        memo->hide();
    }

    auto* dontShow = new QCheckBox(QStringLiteral("Don't show start up tips in future"), tipBox_);
    dontShow->setObjectName(QStringLiteral("CheckBox2"));
    dontShow->setGeometry(10, 244, 262, 24);
    QPalette black = dontShow->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    black.setColor(QPalette::Text, Qt::black);
    dontShow->setPalette(black);

    auto* close = new QPushButton(QStringLiteral("Close"), tipBox_);
    close->setObjectName(QStringLiteral("tipclose"));
    close->setGeometry(276, 244, 62, 25);
    auto* next = new QPushButton(QStringLiteral("Next tip"), tipBox_);
    next->setObjectName(QStringLiteral("Button8"));
    next->setGeometry(342, 244, 68, 25);
    // Enter presses Next tip.
    next->setDefault(true);

    tipBox_->hide();
}

void MainWindow::ShowStartupTip()
{
    EnterBusyState();
    // Disabled after EnterBusyState, whose availability pass sets the menus' enabled states.
    Menu("Help1")->menuAction()->setEnabled(false);
    // Overwrites the "Press Escape" prompt that EnterBusyState puts in panel 4.
    SetPanelText(4, QStringLiteral(" "));
    tipBox_->findChild<QPlainTextEdit*>(TipMemoName(state_.tipIndex))->show();
    tipBox_->show();
    tipBox_->raise();
}

void MainWindow::Button8Click()
{
    EnterBusyState();
    Menu("Help1")->menuAction()->setEnabled(false);
    // Every memo is hidden before one is shown, because the previous tip is still visible.
    state_.tipIndex = NextTipIndex(state_.tipIndex);
    for (int i = 0; i < kTipCount; ++i)
        tipBox_->findChild<QPlainTextEdit*>(TipMemoName(i))->hide();
    tipBox_->findChild<QPlainTextEdit*>(TipMemoName(state_.tipIndex))->show();
    tipBox_->show();
}

void MainWindow::tipcloseClick()
{
    // The menu tick takes the inverse of the box's check box.
    const bool dontShow = tipBox_->findChild<QCheckBox*>(QStringLiteral("CheckBox2"))->isChecked();
    Item("Showstartuptips1")->setChecked(!dontShow);
    for (int i = 0; i < kTipCount; ++i)
        tipBox_->findChild<QPlainTextEdit*>(TipMemoName(i))->hide();
    tipBox_->hide();
    // The box has covered part of the drawing, which is restored before returning to idle.
    RestoreDrawingArea();
    ReturnToIdle();
    // Re-enabled only after ReturnToIdle has applied the availability table.
    Menu("Help1")->menuAction()->setEnabled(true);
}

// Qt has already moved the tick, which is the setting itself; the tip box's
// own check box says the opposite and follows it.
void MainWindow::Showstartuptips1Click()
{
    tipBox_->findChild<QCheckBox*>(QStringLiteral("CheckBox2"))->setChecked(!Item("Showstartuptips1")->isChecked());
}

} // namespace korvane
