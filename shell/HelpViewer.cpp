/*
 * A help window that shows local HTML pages in a text browser, with buttons for the contents page,
 * back, forward and close. ShowTopic maps a topic number to a page file in the help folder and
 * falls back to the contents page. When neither page exists it shows a notice, and in every case
 * it then brings the window to the front. Page paths join the folder string and file name
 * directly, so the folder must already end with a separator.
 */
#include "HelpViewer.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace korvane {

namespace {

QString HelpPageName(int topic)
{
    // Topic 0 is index.html; topic 7, for example, is topic7.html.
    return topic == 0 ? QStringLiteral("index.html") : QStringLiteral("topic%1.html").arg(topic);
}

} // namespace

HelpViewer::HelpViewer(const QString& helpFolder, QWidget* parent) : QDialog(parent, Qt::Window), folder_(helpFolder)
{
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowTitle(QStringLiteral("Korvane Help"));
    // The dialog deletes itself when closed, so any holder must expect the pointer to go away.
    setAttribute(Qt::WA_DeleteOnClose);
    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("HelpBrowser"));
    browser_->setOpenExternalLinks(true);
    // Relative links in the pages resolve against the help folder.
    browser_->setSearchPaths({folder_});
    auto* contents = new QPushButton(QStringLiteral("&Contents"), this);
    auto* back = new QPushButton(QStringLiteral("&Back"), this);
    auto* forward = new QPushButton(QStringLiteral("&Forward"), this);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    // They start disabled; the browser's availability signals below turn them on as history
    // builds.
    back->setEnabled(false);
    forward->setEnabled(false);
    // The contents page, wherever the viewer was first opened: home() would
    // go back to the first page shown, which F1 makes a topic.
    connect(contents, &QPushButton::clicked, this, [this] {
        const QString index = folder_ + HelpPageName(0);
        if (QFileInfo::exists(index))
            browser_->setSource(QUrl::fromLocalFile(index));
    });
    connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contents);
    buttons->addWidget(back);
    buttons->addWidget(forward);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(browser_, 1);
    resize(780, 640);
}

void HelpViewer::ShowTopic(int topic)
{
    QString page = folder_ + HelpPageName(topic);
    if (!QFileInfo::exists(page))
        page = folder_ + HelpPageName(0);
    if (QFileInfo::exists(page)) {
        browser_->setSource(QUrl::fromLocalFile(page));
    } else {
        browser_->setHtml(QStringLiteral("<h2>Help is not installed</h2><p>The help pages were expected in "
                                         "<tt>%1</tt>. Reinstall Korvane to restore them.</p>")
                              .arg(folder_.toHtmlEscaped()));
    }
    show();
    raise();
    activateWindow();
}

} // namespace korvane
