/*
 * Checks the install licence window end to end: its layout, fonts, drawn background picture and
 * licence memo, and what each way of leaving it does. The fixture shows the window for a fixed
 * program folder and gives it a launcher that records each path it is asked to start and replies
 * with launcherAnswer, so tests can make setup start or fail without running anything. A
 * ModalAnswerer is set up before each click or close to answer any message box and record it, so a
 * Count of zero proves no question was asked. The tests under Q_OS_UNIX build the window without a
 * launcher and check the start of a real setup.exe script that WriteFakeSetup writes into a
 * temporary folder.
 */
#include "install/InstallPicture.h"
#include "install/InstallWindow.h"

#include "FakeSetup.h"
#include "ModalAnswerer.h"
#include "ShownWindowTest.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace korvane;

namespace {

class InstallWindowTest : public ShownWindowTest<InstallWindow> {
protected:
    // The folder ends in a slash, so the accepting test expects the launcher to get it with
    // setup.exe appended directly.
    void SetUp() override
    {
        Show(std::make_unique<InstallWindow>(QStringLiteral("/media/korvane/"), [this](const QString& path) {
            launched << path;
            return launcherAnswer;
        }));
    }

    // Every path handed to the launcher, in order; it stays empty when nothing was started.
    QStringList launched;
    // The launcher's reply; set it to false before a click to take the path where setup cannot be
    // started.
    bool launcherAnswer = true;
};

// Tags each failure with the widget's object name, so a failure inside a loop says which control
// broke.
void ExpectArial11Black(QWidget* w)
{
    EXPECT_EQ(w->font().family(), QStringLiteral("Arial")) << w->objectName().toStdString();
    EXPECT_EQ(w->font().pixelSize(), 11) << w->objectName().toStdString();
    EXPECT_EQ(w->palette().color(w->foregroundRole()), QColor(Qt::black))
        << w->objectName().toStdString();
}

} // namespace

TEST_F(InstallWindowTest, WindowHasItsDesignSizeCaptionAndBlueBackground)
{
    EXPECT_EQ(window->objectName(), QStringLiteral("Form1"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Install - Korvane"));
    EXPECT_EQ(window->size(), QSize(497, 385));
    auto* panel = Child<QFrame>("Panel1");
    EXPECT_EQ(panel->geometry(), QRect(0, 0, 497, 385));
    EXPECT_EQ(panel->palette().color(QPalette::Window), QColor(0, 0, 255));
    // Below the picture the blue panel shows.
    const QImage shot = window->grab().toImage();
    // The picture label is 313 pixels high, so row 380 lies in the strip of panel under it.
    EXPECT_EQ(QColor(shot.pixel(5, 380)), QColor(0, 0, 255));
}

TEST_F(InstallWindowTest, ControlsSitAtTheirDesignPlaces)
{
    EXPECT_EQ(Child<QLabel>("GIFImage1")->geometry(), QRect(0, 0, 497, 313));
    EXPECT_EQ(Child<QPlainTextEdit>("Memo1")->geometry(), QRect(32, 112, 425, 145));
    EXPECT_EQ(Child<QLabel>("Label1")->pos(), QPoint(32, 272));
    EXPECT_EQ(Child<QLabel>("Label2")->pos(), QPoint(32, 288));
    EXPECT_EQ(Child<QPushButton>("Button1")->geometry(), QRect(72, 336, 169, 25));
    EXPECT_EQ(Child<QPushButton>("Button2")->geometry(), QRect(312, 336, 81, 25));
}

TEST_F(InstallWindowTest, TextsAreTheProductOnesInArial11Black)
{
    auto* label1 = Child<QLabel>("Label1");
    auto* label2 = Child<QLabel>("Label2");
    auto* button1 = Child<QPushButton>("Button1");
    auto* button2 = Child<QPushButton>("Button2");
    EXPECT_EQ(label1->text(), QStringLiteral("Do you accept all the terms of the preceding license "
                                             "conditions? If you choose No, Install"));
    EXPECT_EQ(label2->text(),
              QStringLiteral("will close. To install Korvane you should accept this agreement."));
    EXPECT_EQ(button1->text(), QStringLiteral("I accept the license conditons"));
    EXPECT_EQ(button2->text(), QStringLiteral("I don't accept"));
    // Memo1 is held to the same font and colour as the labels and buttons.
    for (QWidget* w : std::initializer_list<QWidget*>{label1, label2, button1, button2,
                                                     Child<QPlainTextEdit>("Memo1")})
        ExpectArial11Black(w);
    // The question fits inside the window.
    EXPECT_LE(label1->geometry().right(), window->width() - 1);
    // QRect::right() is left + width − 1, so comparing with width − 1 means the label's last pixel
    // column is still inside the window.
    EXPECT_LE(label2->geometry().right(), window->width() - 1);
}

TEST_F(InstallWindowTest, MemoShowsTheLicenceWithAVerticalScrollBar)
{
    auto* memo = Child<QPlainTextEdit>("Memo1");
    EXPECT_TRUE(memo->isVisible());
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_TRUE(memo->toPlainText().startsWith(QStringLiteral("KORVANE END-USER LICENCE AGREEMENT")));
    EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // Only a maximum above zero shows the text actually overflows; ScrollBarAlwaysOn alone would
    // keep the bar visible either way.
    EXPECT_TRUE(memo->verticalScrollBar()->isVisible());
    // The agreement is longer than the memo: it scrolls.
    EXPECT_GT(memo->verticalScrollBar()->maximum(), 0);
}

TEST_F(InstallWindowTest, BackgroundPictureIsDrawnByTheProgram)
{
    auto* picture = Child<QLabel>("GIFImage1");
    // The label's pixmap has the same 497 by 313 size as the label's geometry.
    EXPECT_EQ(picture->pixmap().size(), QSize(497, 313));
    const QImage image = DrawInstallPicture();
    EXPECT_EQ(image.size(), kInstallPictureSize);
    // The band under the question is light, so black text reads on it.
    EXPECT_GT(QColor(image.pixel(300, 280)).lightness(), 200);
    // The rest is a blue sky.
    const QColor corner(image.pixel(2, 2));
    // Blue must exceed three times the larger of red and green; for example (40, 60, 200) passes,
    // since 200 > 180.
    EXPECT_GT(corner.blue(), 3 * std::max(corner.red(), corner.green()));
}

TEST_F(InstallWindowTest, AcceptingStartsSetupFromTheProgramFolderAndEndsWithoutAQuestion)
{
    // No is ready as the answer so that any stray question would be answered and counted; a Count
    // of zero shows accepting asked nothing.
    ModalAnswerer answerer(QMessageBox::No);
    Click("Button1");
    EXPECT_EQ(answerer.Count(), 0);
    ASSERT_EQ(launched.size(), 1);
    EXPECT_EQ(launched[0], QStringLiteral("/media/korvane/setup.exe"));
    EXPECT_FALSE(window->isVisible());
    // The controls are hidden as well as the window itself.
    EXPECT_TRUE(Child<QPlainTextEdit>("Memo1")->isHidden());
    EXPECT_TRUE(Child<QPushButton>("Button1")->isHidden());
    EXPECT_TRUE(Child<QPushButton>("Button2")->isHidden());
}

TEST_F(InstallWindowTest, AcceptingWarnsWithThePathWhenSetupCannotBeStartedThenEnds)
{
    launcherAnswer = false;
    ModalAnswerer answerer(QMessageBox::Ok);
    Click("Button1");
    ASSERT_EQ(answerer.Count(), 1);
    EXPECT_EQ(answerer.icons[0], QMessageBox::Warning);
    EXPECT_EQ(answerer.titles[0], QStringLiteral("Install - Korvane"));
    EXPECT_TRUE(answerer.texts[0].contains(QStringLiteral("/media/korvane/setup.exe")))
        << answerer.texts[0].toStdString();
    // The launcher was still called once; the warning follows its false reply, and the window ends
    // anyway.
    EXPECT_EQ(launched.size(), 1);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(InstallWindowTest, DecliningAndAnsweringNoChangesNothing)
{
    ModalAnswerer answerer(QMessageBox::No);
    // Button2 raises a Yes/No question; answering No must leave every control shown and start
    // nothing.
    Click("Button2");
    ASSERT_EQ(answerer.Count(), 1);
    EXPECT_EQ(answerer.texts[0], QStringLiteral("Do you wish to terminate installation?"));
    EXPECT_EQ(answerer.icons[0], QMessageBox::Question);
    EXPECT_EQ(answerer.buttons[0], QMessageBox::Yes | QMessageBox::No);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(Child<QPlainTextEdit>("Memo1")->isVisible());
    EXPECT_TRUE(Child<QPushButton>("Button1")->isVisible());
    EXPECT_TRUE(Child<QPushButton>("Button2")->isVisible());
    EXPECT_TRUE(launched.isEmpty());
}

TEST_F(InstallWindowTest, DecliningAndAnsweringYesEnds)
{
    ModalAnswerer answerer(QMessageBox::Yes);
    Click("Button2");
    EXPECT_EQ(answerer.Count(), 1);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(launched.isEmpty());
}

TEST_F(InstallWindowTest, CloseBoxAnsweredNoKeepsTheLicenceOnScreen)
{
    ModalAnswerer answerer(QMessageBox::No);
    // close() returns false when the close is refused, so the No answer keeps the window on
    // screen.
    EXPECT_FALSE(window->close());
    ASSERT_EQ(answerer.Count(), 1);
    EXPECT_EQ(answerer.texts[0], QStringLiteral("Do you wish to terminate installation?"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(Child<QPlainTextEdit>("Memo1")->isVisible());
}

TEST_F(InstallWindowTest, CloseBoxAnsweredYesEnds)
{
    ModalAnswerer answerer(QMessageBox::Yes);
    EXPECT_TRUE(window->close());
    EXPECT_EQ(answerer.Count(), 1);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(launched.isEmpty());
}

#ifdef Q_OS_UNIX
TEST(InstallWindowLaunch, AcceptingRunsTheRealSetupProgramBesideInstall)
{
    // Keeps the application from quitting when accepting hides this, its only window.
    QApplication::setQuitOnLastWindowClosed(false);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // An empty path means setup.exe could not be opened for writing.
    ASSERT_FALSE(WriteFakeSetup(dir.path()).isEmpty());

    // Built without a launcher, so the click uses the window's own way of starting setup; the
    // folder gets a trailing slash like the one in SetUp.
    InstallWindow window(dir.path() + QLatin1Char('/'));
    window.show();
    ModalAnswerer answerer(QMessageBox::No);
    window.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    EXPECT_EQ(answerer.Count(), 0);
    EXPECT_FALSE(window.isVisible());
    // The script writes "started" beside itself; WaitForFile polls for up to about five seconds,
    // 500 waits of 10 ms.
    EXPECT_TRUE(WaitForFile(dir.filePath(QStringLiteral("started"))));
}

TEST(InstallWindowLaunch, AcceptingWithoutSetupProgramWarnsWithItsPathAndEnds)
{
    QApplication::setQuitOnLastWindowClosed(false);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // No setup.exe is written here, so starting it fails.
    InstallWindow window(dir.path() + QLatin1Char('/'));
    window.show();
    ModalAnswerer answerer(QMessageBox::Ok);
    window.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    ASSERT_EQ(answerer.Count(), 1);
    EXPECT_EQ(answerer.icons[0], QMessageBox::Warning);
    // The path is compared in native separators, which on Unix leave it unchanged.
    EXPECT_TRUE(answerer.texts[0].contains(
        QDir::toNativeSeparators(dir.filePath(QStringLiteral("setup.exe")))))
        << answerer.texts[0].toStdString();
    EXPECT_FALSE(window.isVisible());
}
#endif
