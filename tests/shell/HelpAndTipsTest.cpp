/*
 * Tests cover the window's on-line help labels, the start-up tip box, the help viewer and the Help
 * menu's hand-offs to the desktop. Help texts are shown through session().ShowHelpTextNumber, and
 * the four labels are compared as strings. The tip tests step through the Memo labels in GroupBox1
 * with Button8 and check that exactly one tip shows and that it fits. UrlCatcher takes over the
 * desktop URL schemes so that the Help menu's links can be recorded rather than launched.
 */
#include "WindowHarness.h"
#include "session/StartupTips.h"

#include "session/HelpTexts.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QFile>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>

#include <gtest/gtest.h>

namespace korvane {
namespace {

using testing::WindowUnderTest;

// Reads the four help labels in order; the object names must match exactly, including
// "OnlineHelp3".
std::array<QString, 4> HelpLabels(WindowUnderTest& w)
{
    std::array<QString, 4> texts;
    const char* names[] = {"OnLineHelp1", "OnLineHelp2", "OnlineHelp3", "OnLineHelp4"};
    for (int i = 0; i < 4; ++i)
        texts[static_cast<std::size_t>(i)] = static_cast<QLabel*>(w.Widget(names[i]))->text();
    return texts;
}

TEST(OnLineHelp, OffLeavesTheLabelsAsTheyWere)
{
    WindowUnderTest w;
    w.CloseTip();
    const auto before = HelpLabels(w);
    // With on-line help off, showing a help text leaves the labels as they were.
    w->Show(w->session().ShowHelpTextNumber(kHelpOpen));
    EXPECT_EQ(HelpLabels(w), before);
}

TEST(OnLineHelp, OnShowsOnlyTheLabelsOfTheText)
{
    WindowUnderTest w;
    w.CloseTip();
    w.Trigger("OnLineHelp5");
    ASSERT_TRUE(w.Item("OnLineHelp5")->isChecked());

    w->Show(w->session().ShowHelpTextNumber(kHelpOpen));
    auto labels = HelpLabels(w);
    // The Open text fills only labels 1 and 2; unused labels hold a single space.
    EXPECT_EQ(labels[0], QStringLiteral(" "));
    EXPECT_TRUE(labels[1].startsWith(QStringLiteral("OPEN File puts")));
    EXPECT_TRUE(labels[2].startsWith(QStringLiteral("Use ANALYSE")));
    EXPECT_EQ(labels[3], QStringLiteral(" "));

    w.Trigger("MnuGuideline"); // the guideline command starts with its help text
    labels = HelpLabels(w);
    EXPECT_EQ(labels[0], GuidelineHelpText());
    EXPECT_EQ(labels[1], QStringLiteral(" "));
    EXPECT_EQ(labels[2], QStringLiteral(" "));
}

TEST(OnLineHelp, TogglingMarksTheModelChangedAndBlanksTheLabels)
{
    WindowUnderTest w;
    w.CloseTip();
    // A known old text shows that the toggle blanks the fourth label.
    static_cast<QLabel*>(w.Widget("OnLineHelp4"))->setText(QStringLiteral("old"));
    w.Trigger("OnLineHelp5");
    // Turning help on counts as a change of the model.
    EXPECT_TRUE(IsModelChanged(w->State()));
    EXPECT_TRUE(w->State().onLineHelp);
    EXPECT_EQ(HelpLabels(w)[3], QStringLiteral(" "));
    w.Trigger("OnLineHelp5");
    EXPECT_FALSE(w->State().onLineHelp);
    EXPECT_FALSE(w.Item("OnLineHelp5")->isChecked());
}

// The one tip on display; a tip fits its box, so the whole text is seen.
QLabel* VisibleMemo(WindowUnderTest& w)
{
    QLabel* shown = nullptr;
    for (auto* memo : w.Widget("GroupBox1")->findChildren<QLabel*>()) {
        // Only visible labels whose names start with "Memo" count as tips.
        if (!memo->objectName().startsWith(QStringLiteral("Memo")) || !memo->isVisible())
            continue;
        EXPECT_EQ(shown, nullptr) << "two tips shown";
        // The height the text needs at the label's width must not exceed the label's height.
        EXPECT_LE(memo->heightForWidth(memo->width()), memo->height()) << memo->objectName().toStdString();
        shown = memo;
    }
    EXPECT_NE(shown, nullptr);
    return shown;
}

TEST(StartupTip, ShowsTheStoredTipAndNextWrapsToTheFirst)
{
    WindowUnderTest w;
    ASSERT_TRUE(w.Widget("GroupBox1")->isVisible());
    EXPECT_EQ(VisibleMemo(w)->objectName(), QStringLiteral("Memo4")) << "a new user's first tip: entering objects";

    // From index 10, Next shows Memo17, and the following Next wraps the index to 0, so 11 is the
    // last index.
    w->State().tipIndex = 10;
    w.Click("Button8");
    EXPECT_EQ(VisibleMemo(w)->objectName(), QStringLiteral("Memo17"));
    EXPECT_TRUE(VisibleMemo(w)->text().startsWith(QStringLiteral("Some basic physical values")));
    w.Click("Button8");
    EXPECT_EQ(w->State().tipIndex, 0);
    EXPECT_EQ(VisibleMemo(w)->objectName(), QStringLiteral("Memo1"));
    // The Help menu stays disabled while the tip box is shown.
    EXPECT_FALSE(w.MenuEnabled("Help1"));
}

TEST(StartupTip, EveryTipFitsItsBoxWithoutScrolling)
{
    WindowUnderTest w;
    for (int i = 0; i < kTipCount; ++i) {
        // Starting at kFirstTipForNewUser, kTipCount clicks visit every tip once and wrap modulo
        // kTipCount.
        EXPECT_EQ(VisibleMemo(w)->objectName(), TipMemoName((i + kFirstTipForNewUser) % kTipCount));
        w.Click("Button8");
    }
}

// F1 waits for the tip box, as the Help menu does.
TEST(StartupTip, FOneOpensNoHelpWhileTheTipIsShown)
{
    WindowUnderTest w(true);
    ASSERT_TRUE(w.Widget("GroupBox1")->isVisible());
    QTest::keyClick(w.operator->(), Qt::Key_F1);
    EXPECT_EQ(w->findChild<QDialog*>(QStringLiteral("HelpViewer")), nullptr);
    w.Click("tipclose");
    QTest::keyClick(w.operator->(), Qt::Key_F1);
    EXPECT_NE(w->findChild<QDialog*>(QStringLiteral("HelpViewer")), nullptr);
}

TEST(StartupTip, CloseWithDontShowUnticksTheMenuItem)
{
    WindowUnderTest w;
    // CheckBox2 is the "don't show" box that unticks the menu item when the tip is closed.
    w.Click("CheckBox2");
    w.Click("tipclose");
    EXPECT_FALSE(w.Widget("GroupBox1")->isVisible());
    EXPECT_FALSE(w.Item("Showstartuptips1")->isChecked());
    EXPECT_TRUE(w.MenuEnabled("Help1"));
    EXPECT_TRUE(w.MenuEnabled("MnuFile"));
}

TEST(StartupTip, CloseWithoutDontShowKeepsTheTick)
{
    WindowUnderTest w;
    w.Click("tipclose");
    EXPECT_TRUE(w.Item("Showstartuptips1")->isChecked());
}

QTextBrowser* HelpBrowser(WindowUnderTest& w)
{
    return w->findChild<QTextBrowser*>(QStringLiteral("HelpBrowser"));
}

TEST(HelpViewer, OpensAtTheContentsFromTheMenu)
{
    WindowUnderTest w(true);
    w.CloseTip();
    w.Trigger("Help2");
    ASSERT_NE(HelpBrowser(w), nullptr);
    EXPECT_TRUE(HelpBrowser(w)->isVisible());
    EXPECT_EQ(HelpBrowser(w)->source().fileName(), QStringLiteral("index.html"));
    EXPECT_TRUE(HelpBrowser(w)->toPlainText().contains(QStringLiteral("Contents")));
}

TEST(HelpViewer, F1OnAMenuItemOpensItsTopic)
{
    WindowUnderTest w(true);
    w.CloseTip();
    QMenu* edit = w->findChild<QMenu*>(QStringLiteral("MnuEdit"));
    // The menu is popped up with the coil item active, so F1 applies to that item.
    edit->popup(QPoint(0, 0));
    edit->setActiveAction(w.Item("MnuEditCoil"));
    QTest::keyClick(edit, Qt::Key_F1);
    ASSERT_NE(HelpBrowser(w), nullptr);
    EXPECT_EQ(HelpBrowser(w)->source().fileName(), QStringLiteral("topic123.html"));
    EXPECT_FALSE(edit->isVisible());

    // Contents goes to the contents, not back to the page F1 opened with.
    auto* viewer = w->findChild<QWidget*>(QStringLiteral("HelpViewer"));
    // The Contents button is found by its text.
    for (QPushButton* button : viewer->findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("&Contents"))
            button->click();
    }
    EXPECT_EQ(HelpBrowser(w)->source().fileName(), QStringLiteral("index.html"));
}

TEST(HelpViewer, EveryHelpTopicHasItsPage)
{
    WindowUnderTest w(true);
    for (QAction* action : w->findChildren<QAction*>()) {
        // A helpContext of zero means the action has no topic.
        const int topic = action->property("helpContext").toInt();
        if (topic != 0) {
            EXPECT_TRUE(QFile::exists(w.Folder() + QStringLiteral("Help/topic%1.html").arg(topic)))
                << action->objectName().toStdString() << " " << topic;
        }
    }
    // These topics are needed even though no action carries them.
    for (int topic : {100, 155, 176, 178, 191})
        EXPECT_TRUE(QFile::exists(w.Folder() + QStringLiteral("Help/topic%1.html").arg(topic))) << topic;
}

// Receives what the window hands to the desktop.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // The three schemes are routed to Open, so desktop URL requests are recorded rather than
    // launched.
    UrlCatcher()
    {
        for (const char* scheme : {"file", "https", "mailto"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "Open");
    }
    // The handlers are removed so later tests are not routed to a destroyed object.
    ~UrlCatcher() override
    {
        for (const char* scheme : {"file", "https", "mailto"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    // URLs in the order they were received.
    QList<QUrl> opened;
public slots:
    void Open(const QUrl& url) { opened << url; }
};

TEST(HelpMenu, TutorialWebSiteAndMailGoToTheDesktop)
{
    WindowUnderTest w(true);
    w.CloseTip();
    UrlCatcher catcher;
    w.Trigger("Tutorial1");
    w.Trigger("VisittheKorvanewebsite1");
    w.Trigger("Emailtechnicalsupport1");
    ASSERT_EQ(catcher.opened.size(), 3);
    EXPECT_EQ(catcher.opened[0], QUrl::fromLocalFile(w.Folder() + QStringLiteral("Tutorial/tutorial.pdf")));
    EXPECT_EQ(catcher.opened[1].scheme(), QStringLiteral("https"));
    EXPECT_EQ(catcher.opened[2].scheme(), QStringLiteral("mailto"));
}

TEST(HelpMenu, TutorialIsABuiltPdf)
{
    // KORVANE_PROGRAM_DIR is a compile-time path, so the check reads the built tutorial file.
    QFile pdf(QStringLiteral(KORVANE_PROGRAM_DIR "/Tutorial/tutorial.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // A PDF file begins with the bytes "%PDF-".
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF-"));
    EXPECT_GT(pdf.size(), 10000);
}

} // namespace
} // namespace korvane

#include "HelpAndTipsTest.moc"
