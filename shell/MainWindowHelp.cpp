// On-line help texts, the help viewer, the tutorial and the product's web
// site and mail.
#include "MainWindow.h"

#include "HelpTexts.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace korvane {

namespace {

const char* const kWebSite = "https://korvane.example.org/";
const char* const kSupportMail = "mailto:support@korvane.example.org?subject=Korvane";

QString HelpPageName(int topic)
{
    return topic == 0 ? QStringLiteral("index.html") : QStringLiteral("topic%1.html").arg(topic);
}

} // namespace

void MainWindow::ShowHelpText(int number)
{
    if (!state_.onLineHelp)
        return;
    const HelpLabelTexts texts = HelpTextsFor(number, state_.command.guideline);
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

// Qt has already moved the tick; it and the state say the same from here on.
void MainWindow::OnLineHelp5Click()
{
    ClearHelpLabels();
    state_.model.document.modelChanged = true;
    state_.onLineHelp = Item("OnLineHelp5")->isChecked();
}

void MainWindow::Help2Click()
{
    ShowHelpTopic(0);
}

void MainWindow::ShowHelpTopic(int topic)
{
    const QString folder = programFolder_ + QStringLiteral("Help/");
    if (!helpViewer_) {
        auto* viewer = new QDialog(this, Qt::Window);
        viewer->setObjectName(QStringLiteral("HelpViewer"));
        viewer->setWindowTitle(QStringLiteral("Korvane Help"));
        viewer->setAttribute(Qt::WA_DeleteOnClose);
        auto* browser = new QTextBrowser(viewer);
        browser->setObjectName(QStringLiteral("HelpBrowser"));
        browser->setOpenExternalLinks(true);
        browser->setSearchPaths({folder});
        auto* contents = new QPushButton(QStringLiteral("&Contents"), viewer);
        auto* back = new QPushButton(QStringLiteral("&Back"), viewer);
        auto* forward = new QPushButton(QStringLiteral("&Forward"), viewer);
        auto* close = new QPushButton(QStringLiteral("Close"), viewer);
        back->setEnabled(false);
        forward->setEnabled(false);
        connect(contents, &QPushButton::clicked, browser, &QTextBrowser::home);
        connect(back, &QPushButton::clicked, browser, &QTextBrowser::backward);
        connect(forward, &QPushButton::clicked, browser, &QTextBrowser::forward);
        connect(browser, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
        connect(browser, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
        connect(close, &QPushButton::clicked, viewer, &QDialog::close);
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(contents);
        buttons->addWidget(back);
        buttons->addWidget(forward);
        buttons->addStretch(1);
        buttons->addWidget(close);
        auto* layout = new QVBoxLayout(viewer);
        layout->addLayout(buttons);
        layout->addWidget(browser, 1);
        viewer->resize(720, 640);
        helpViewer_ = viewer;
    }
    auto* browser = helpViewer_->findChild<QTextBrowser*>(QStringLiteral("HelpBrowser"));
    QString page = folder + HelpPageName(topic);
    if (!QFileInfo::exists(page))
        page = folder + HelpPageName(0);
    if (QFileInfo::exists(page)) {
        browser->setSource(QUrl::fromLocalFile(page));
    } else {
        browser->setHtml(QStringLiteral("<h2>Help is not installed</h2><p>The help pages were expected in "
                                        "<tt>%1</tt>. Reinstall Korvane to restore them.</p>")
                             .arg(folder.toHtmlEscaped()));
    }
    helpViewer_->show();
    helpViewer_->raise();
    helpViewer_->activateWindow();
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
// contents.
void MainWindow::ShowContextHelp()
{
    ShowHelpTopic(ContextHelpTopic());
}

void MainWindow::Tutorial1Click()
{
    const QString path = programFolder_ + QStringLiteral("Tutorial/tutorial.pdf");
    if (!QFileInfo::exists(path)) {
        QMessageBox::warning(this, QStringLiteral("Korvane"),
                             QStringLiteral("The tutorial was not found at %1.").arg(path));
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void MainWindow::VisittheKorvanewebsite1Click()
{
    QDesktopServices::openUrl(QUrl(QString::fromLatin1(kWebSite)));
}

void MainWindow::Emailtechnicalsupport1Click()
{
    QDesktopServices::openUrl(QUrl(QString::fromLatin1(kSupportMail)));
}

} // namespace korvane
