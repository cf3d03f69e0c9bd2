// Keys, the mouse on the drawing area, painting, the end of the program, and
// what only the desktop does: the help viewer, the tutorial, the web site.
#include "MainWindow.h"

#include "HelpViewer.h"

#include "documents/ProgramFolders.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QStatusBar>
#include <QUrl>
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
            Show(session_->KeyPressed(key->key() == Qt::Key_Escape));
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
    case QEvent::MouseButtonRelease: {
        if (watched != V_)
            break;
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint at = mouse->position().toPoint();
        if (event->type() == QEvent::MouseMove)
            Show(session_->MouseMove(at.x(), at.y(), mouse->buttons() & Qt::LeftButton));
        else if (mouse->button() != Qt::LeftButton)
            break;
        else if (event->type() == QEvent::MouseButtonPress)
            Show(session_->MousePress(at.x(), at.y()));
        else
            Show(session_->MouseRelease(at.x(), at.y()));
        return true;
    }
    case QEvent::Paint:
        if (watched == V_) {
            QPainter painter(V_);
            painter.drawImage(0, 0, DrawingImage());
            return true;
        }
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

void MainWindow::closeEvent(QCloseEvent* event)
{
    // A calculation is running inside this very event loop: stop it first and
    // come back here when it has unwound.
    if (State().calculationRunning) {
        session_->RequestClose();
        event->ignore();
        return;
    }
    if (ending_ || session_->MayEnd()) {
        ending_ = true;
        if (helpViewer_)
            helpViewer_->close();
        event->accept();
    } else {
        Show(session_->TakeChanges());
        event->ignore();
    }
}

// Help and the desktop ------------------------------------------------------------

void MainWindow::ShowHelpTopic(int topic)
{
    if (!helpViewer_)
        helpViewer_ = new HelpViewer(FindProgramFile(ProgramFolder(), QStringLiteral("Help/")), this);
    helpViewer_->ShowTopic(topic);
}

int MainWindow::ContextHelpTopic() const
{
    for (const QWidget* widget = QApplication::focusWidget(); widget; widget = widget->parentWidget()) {
        const int topic = widget->property("helpContext").toInt();
        if (topic != 0)
            return topic;
        if (widget == this)
            break;
    }
    return 0;
}

// F1 outside the menus: the topic of the box that has the focus, else the
// contents; only while the Help menu itself can be opened.
void MainWindow::ShowContextHelp()
{
    if (!IsReachable(Menu("Help1")->menuAction()))
        return;
    ShowHelpTopic(ContextHelpTopic());
}

void MainWindow::OpenWithDesktop(const QUrl& url, const QString& what)
{
    if (QDesktopServices::openUrl(url))
        return;
    QMessageBox::warning(this, QStringLiteral("Korvane"),
                         QStringLiteral("The desktop could not open %1: %2").arg(what, url.toDisplayString()));
}

void MainWindow::OpenTutorial()
{
    const QString path = FindProgramFile(ProgramFolder(), QStringLiteral("Tutorial/tutorial.pdf"));
    if (!QFileInfo::exists(path)) {
        QMessageBox::warning(this, QStringLiteral("Korvane"),
                             QStringLiteral("The tutorial was not found at %1.").arg(path));
        return;
    }
    OpenWithDesktop(QUrl::fromLocalFile(path), QStringLiteral("the tutorial"));
}

} // namespace korvane
