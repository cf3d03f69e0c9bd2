// Keys, painting, and the end of the program.
#include "MainWindow.h"

#include "LiveFieldWorker.h"

#include "HelpViewer.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QStatusBar>
#include <QWindow>

namespace korvane {

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // The window sees every key before the focused control does.
        if (watched == windowHandle()) {
            // A control keeps the focus when its box is hidden under it; a
            // key must not reach what cannot be seen (Enter would confirm
            // a box nobody sees).
            if (QWidget* focused = focusWidget(); focused && !focused->isVisible())
                focused->clearFocus();
            HandleKey(key->key());
            return false;
        }
        if (auto* menu = qobject_cast<QMenu*>(watched); menu && key->key() == Qt::Key_F1) {
            const QAction* item = menu->activeAction();
            int topic = item ? item->property("helpContext").toInt() : 0;
            if (topic == 0)
                topic = menu->menuAction()->property("helpContext").toInt();
            while (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
            ShowHelpTopic(topic);
            return true;
        }
        break;
    }
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        if (watched == V_ && HandleDrawingAreaMouse(event))
            return true;
        break;
    case QEvent::Paint:
        if (watched == V_) {
            QPainter painter(V_);
            painter.drawImage(0, 0, state_.surface.area.Image());
            return true;
        }
        if (watched == client_)
            ClearDataLabelsWhenNothingSelected();
        break;
    case QEvent::Resize:
        // Only the tool panel and the status bar follow the window's size;
        // everything else keeps the place it got at start-up.
        if (watched == client_)
            toolpanel_->resize(client_->width(), toolpanel_->height());
        if (watched == statusBar1_)
            PlaceProgressBars();
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!keyPreviewInstalled_ && windowHandle()) {
        windowHandle()->installEventFilter(this);
        keyPreviewInstalled_ = true;
    }
    PlaceProgressBars();
}

void MainWindow::HandleKey(int key)
{
    if (key == Qt::Key_Escape) {
        state_.escapeRequested = true;
        if (state_.editing.edit.active || Box("Extfldbox")->isVisible()) {
            AbandonCommand();
        } else if (Box("TitleFrame")->isVisible()) {
            CloseDataBoxes();
            ReturnToIdle();
        } else if (Box("SetErr")->isVisible()) {
            CancelErrorLevel();
        } else if (Box("PrefBox")->isVisible()) {
            CancelPreferences();
        } else if (state_.meter.plotShown || state_.meter.lineStarted) {
            // The status bar promises an Escape out of the plot as well: it
            // goes as Exit Plot takes it, and a line being dragged is dropped.
            state_.escapeRequested = false;
            EndPlot(state_.meter.plotShown);
        } else if (state_.commands.mode == WindowMode::FluxDensityView && !state_.calculationRunning) {
            // The status bar promises that Escape leaves the map, as F>B does.
            state_.escapeRequested = false;
            ToggleFieldView();
        }
    }
    SetPanelText(4, QString());
}

// Escape abandons the command in progress: the model is redrawn as the
// tables hold it, without the field, and whether it counts as changed stays.
void MainWindow::AbandonCommand()
{
    CloseDataBoxes();
    Box("Extfldbox")->hide();
    ShowExternalFieldControls();
    // With the live field the model keeps its last solved field: the frames
    // of the drag were never the model's.
    const bool keepField = state_.live.on && state_.model.grids.fieldShown;
    liveWorker_->Cancel();
    ResetDocumentState(state_);
    state_.model.grids.fieldShown = keepField;
    if (keepField)
        PaintFieldPicture(PictureBase::Cleared);
    else
        RepaintModel();
    ClearDataLabels();
    state_.escapeRequested = false;
    ReturnToIdle();
}

void MainWindow::ClearDataLabelsWhenNothingSelected()
{
    if (!state_.model.selection.selected)
        ClearDataLabels();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // A calculation is running inside this very event loop: stop it first and
    // come back here when it has unwound.
    if (state_.calculationRunning) {
        state_.escapeRequested = true;
        state_.closeRequested = true;
        event->ignore();
        return;
    }
    if (ending_ || EndProgram()) {
        ending_ = true;
        if (helpViewer_)
            helpViewer_->close();
        event->accept();
    } else {
        event->ignore();
    }
}

bool MainWindow::EndProgram()
{
    if (IsModelChanged(state_) && !AskToSaveChanges())
        return false;
    // The program ends either way; the user learns that the next start will
    // not have what was chosen.
    QString error;
    if (!WritePreferences(error))
        WarnPreferencesNotSaved(error);
    return true;
}

} // namespace korvane
