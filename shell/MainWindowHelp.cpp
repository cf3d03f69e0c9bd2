// On-line help texts, the help viewer, the tutorial, the product's web site
// and mail, the About and Uninstall boxes and the start-up tips.
#include "MainWindow.h"

#include "HelpTexts.h"
#include "HelpViewer.h"
#include "StartupTipBox.h"
#include "StartupTips.h"

#include "documents/ProgramFolders.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QUrl>

namespace korvane {

namespace {

const char* const kWebSite = "https://korvane.example.org/";
const char* const kSupportMail = "mailto:support@korvane.example.org?subject=Korvane";

} // namespace

void MainWindow::ShowHelpText(int number)
{
    if (!state_.onLineHelp)
        return;
    const HelpLabelTexts texts = HelpTextsFor(number, state_.editing.edit.guidelineStep > 0);
    for (std::size_t i = 0; i < texts.size(); ++i)
        helpLabels_[i]->setText(texts[i]);
}

void MainWindow::ShowSolverAdvice()
{
    ClearHelpLabels();
    const int number = PerformanceTipText(state_.analysis.method, state_.model.geometry.N);
    if (number != 0)
        ShowHelpText(number);
}

// Turning the on-line help on or off counts as a change of the model.
void MainWindow::ToggleOnLineHelp()
{
    ClearHelpLabels();
    state_.history.MarkChanged();
    state_.onLineHelp = !state_.onLineHelp;
}

void MainWindow::ShowHelpContents()
{
    ShowHelpTopic(0);
}

void MainWindow::ShowHelpTopic(int topic)
{
    if (!helpViewer_)
        helpViewer_ = new HelpViewer(FindProgramFile(programFolder_, QStringLiteral("Help/")), this);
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
    const QString path = FindProgramFile(programFolder_, QStringLiteral("Tutorial/tutorial.pdf"));
    if (!QFileInfo::exists(path)) {
        QMessageBox::warning(this, QStringLiteral("Korvane"),
                             QStringLiteral("The tutorial was not found at %1.").arg(path));
        return;
    }
    OpenWithDesktop(QUrl::fromLocalFile(path), QStringLiteral("the tutorial"));
}

void MainWindow::VisitWebSite()
{
    OpenWithDesktop(QUrl(QString::fromLatin1(kWebSite)), QStringLiteral("the web site"));
}

void MainWindow::MailSupport()
{
    OpenWithDesktop(QUrl(QString::fromLatin1(kSupportMail)), QStringLiteral("a mail to technical support"));
}

void MainWindow::ShowAbout()
{
    KeepPicture();
    QGroupBox* about = Box("About");
    about->show();
    about->raise();
}

void MainWindow::CloseAbout()
{
    Box("About")->hide();
    RestorePicture();
}

void MainWindow::ShowUninstallNote()
{
    KeepPicture();
    QGroupBox* uninstall = Box("Uninstall");
    uninstall->show();
    uninstall->raise();
}

void MainWindow::CloseUninstallNote()
{
    Box("Uninstall")->hide();
    RestorePicture();
}

// The start-up tip keeps the window busy, the Help menu included, until the
// box is closed.
void MainWindow::ShowStartupTip()
{
    EnterBusyState();
    state_.commands.mode = WindowMode::StartupTip;
    ShowAvailability();
    SetPanelText(4, QStringLiteral(" "));
    tipBox_->ShowTip(state_.tipIndex);
}

void MainWindow::ShowNextTip()
{
    state_.tipIndex = NextTipIndex(state_.tipIndex);
    tipBox_->ShowTip(state_.tipIndex);
}

void MainWindow::CloseStartupTip()
{
    state_.showStartupTips = !tipBox_->DontShowChecked();
    tipBox_->hide();
    RestorePicture();
    ReturnToIdle();
    ShowState();
}

// The tip box's own check box says the opposite of the menu's tick.
void MainWindow::ToggleStartupTips()
{
    state_.showStartupTips = !state_.showStartupTips;
}

} // namespace korvane
