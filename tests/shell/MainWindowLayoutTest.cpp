/*
 * Checks where the main window puts its status panels, tool buttons, drawing area and boxes, and
 * how these behave when the window is resized. The tests read sizes from the status bar font and
 * the style, and positions from the model's MeshGeometry. They then compare these with the
 * geometry of widgets found by object name. Resizes go through processEvents before any size is
 * read, so that the layouts have been applied.
 */
#include "WindowHarness.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>

#include <gtest/gtest.h>

namespace korvane {
namespace {

using testing::WindowUnderTest;

// Returns the style's scroll-bar extent for this window, which the minimum width counts twice.
int ScrollArrow(const MainWindow& w)
{
    return w.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &w);
}

// With room, the read-outs are six pixels wider than their sample texts and
// the prompt and the hint as wide as their texts; on a narrow window the prompt and the hint give way, shortened in the middle
// with the whole text as the tooltip, and the title keeps enough to be read.
TEST(MainWindowLayout, PanelsTakeTheirSampleWidthsAndGiveWayOnANarrowWindow)
{
    WindowUnderTest w;
    const QFontMetrics metrics(w->findChild<QStatusBar*>(QStringLiteral("StatusBar1"))->font());
    auto panel = [&w](int i) {
        return static_cast<QLabel*>(w.Widget(QStringLiteral("StatusBar1Panel%1").arg(i).toLatin1().constData()));
    };
    const QString prompt = QStringLiteral("Add magnetic domain: Click when outer circle positioned");
    w.CloseTip();
    w->resize(1600, 1000);
    // Lets the pending resize and layout events run before any widths are read.
    QCoreApplication::processEvents();
    // The read-outs keep 50 unless a four-digit position needs more.
    const int readout = std::max(50, metrics.horizontalAdvance(QStringLiteral("X: -9999")) + 6);
    EXPECT_EQ(panel(0)->width(), readout);
    EXPECT_EQ(panel(1)->width(), readout);
    EXPECT_EQ(panel(2)->width(), metrics.horizontalAdvance(QStringLiteral("Rot: -12.34\u00B0")) + 6);
    panel(3)->setText(prompt);
    QCoreApplication::processEvents();
    EXPECT_GE(panel(3)->width(), metrics.horizontalAdvance(prompt));
    // The hint's panel is as wide as its text, which is none at rest.
    EXPECT_LT(panel(4)->width(), metrics.horizontalAdvance(QStringLiteral("Press escape key to exit")));
    // Starting the wire command puts the Escape hint into panel 4, so that panel has to widen.
    w.Trigger("MnuEditWire");
    QCoreApplication::processEvents();
    EXPECT_GE(panel(4)->width(), metrics.horizontalAdvance(QStringLiteral("Press Escape key to exit")));
    w.Press(Qt::Key_Escape);
    EXPECT_GE(panel(5)->width(), 50);

    w.Trigger("Addtitle1");
    ASSERT_TRUE(w.Widget("TitleFrame")->isVisible());
    static_cast<QLineEdit*>(w.Widget("TitleText"))->setText(QStringLiteral("Magnets attract each other"));
    w.Click("TitleOK");
    panel(3)->setText(prompt);
    // At the minimum width the prompt has to be shortened, and the title panel has to keep at
    // least min(160, its text width).
    w->resize(w->minimumWidth(), 600);
    QCoreApplication::processEvents();
    EXPECT_LT(panel(3)->width(), metrics.horizontalAdvance(prompt));
    // Repaints before the tooltip is read, because the test expects the shortened panel to carry
    // the whole prompt as its tooltip by then.
    panel(3)->repaint();
    EXPECT_EQ(panel(3)->toolTip(), prompt);
    EXPECT_GE(panel(5)->width(), std::min(160, metrics.horizontalAdvance(panel(5)->text())));
    EXPECT_EQ(panel(5)->text().trimmed(), QStringLiteral("Magnets attract each other"));
}

TEST(MainWindowLayout, CannotShrinkPastTheRunButtonOrFourToolPanels)
{
    WindowUnderTest w;
    // The minimum is the run button's right edge (648 + 25) plus two scroll arrows. For example,
    // an arrow of 16 gives 705.
    EXPECT_EQ(w->minimumWidth(), 648 + 25 + 2 * ScrollArrow(*w));
    EXPECT_EQ(w->minimumHeight(), 100);
}

TEST(MainWindowLayout, ToolButtonsSitAtTheirPlacesWithHints)
{
    WindowUnderTest w;
    QToolButton* run = w.Button("SpeedButton21");
    EXPECT_EQ(run->geometry(), QRect(648, 0, 25, 25));
    EXPECT_EQ(w.Button("SpeedButton27")->geometry(), QRect(600, 0, 25, 25));
    EXPECT_EQ(w.Button("SpeedButton4")->property("hint").toString(),
              QStringLiteral("Add Rectangular Magnetic Domain/ Air Gap"));
    EXPECT_FALSE(run->icon().isNull());
    // The tool panel must hold exactly 26 tool buttons.
    EXPECT_EQ(w.Widget("toolpanel")->findChildren<QToolButton*>().size(), 26);
}

TEST(MainWindowLayout, DrawingAreaColumnAndBoxesFollowTheGeometry)
{
    WindowUnderTest w;
    const MeshGeometry& g = w->State().model.geometry;
    ASSERT_GT(g.S, 0);
    EXPECT_EQ(g.T, 25);
    // L is a fiftieth of the width U. For example, U = 1000 gives a left margin of 20, with the
    // square drawing area of side S placed at (L, 25).
    EXPECT_EQ(g.L, g.U / 50);
    EXPECT_EQ(w.Widget("V")->geometry(), QRect(g.L, g.T, g.S, g.S));
    EXPECT_EQ(w->DrawingImage().size(), QSize(g.S, g.S));

    const int R = g.S + g.L;
    EXPECT_EQ(w.Widget("datalabel1")->geometry().topLeft(), QPoint(R, g.T));
    EXPECT_EQ(w.Widget("OnLineHelp4")->geometry().bottom() + 1, g.H);

    // Centres a box of the given width in the column between the drawing's right edge R and U. For
    // example, U = 1000, R = 620 and width 218 give 190 + 620 - 109 = 701.
    auto strip = [&](int width) { return (g.U - R) / 2 + R - width / 2; };
    // The tip and About boxes are centred on the whole window from their fixed sizes, while
    // PermFrame sits at a fixed point.
    EXPECT_EQ(w.Widget("GroupBox1")->pos(), QPoint(g.U / 2 - 419 / 2, g.H / 2 - 282 / 2));
    EXPECT_EQ(w.Widget("About")->pos(), QPoint(g.U / 2 - 225 / 2, g.H / 2 - 137 / 2));
    EXPECT_EQ(w.Widget("TitleFrame")->pos(), QPoint(R, g.T));
    EXPECT_EQ(w.Widget("AGage")->pos(), QPoint(strip(218), 213));
    EXPECT_EQ(w.Widget("Bdisplay")->geometry(), QRect(strip(225), g.H - 97, 225, 97));
    EXPECT_EQ(w.Widget("BFilter")->geometry(), QRect(strip(225), g.H - 97 - 97 - 3, 225, 97));
    EXPECT_EQ(w.Widget("PermFrame")->pos(), QPoint(352, 112));
}

TEST(MainWindowLayout, ResizingMovesNeitherTheDrawingAreaNorTheBoxes)
{
    WindowUnderTest w;
    const QRect area = w.Widget("V")->geometry();
    const QPoint tip = w.Widget("GroupBox1")->pos();
    // Shrinking must leave the drawing area and the tip box in place, while the tool panel still
    // spans the client width.
    w->resize(w->width() - 40, w->height() - 30);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.Widget("V")->geometry(), area);
    EXPECT_EQ(w.Widget("GroupBox1")->pos(), tip);
    EXPECT_EQ(w.Widget("toolpanel")->width(), w.Widget("client")->width());
}

TEST(MainWindowLayout, AboutAndUninstallBoxesOpenOverTheDrawingAndGiveItBack)
{
    WindowUnderTest w;
    w.CloseTip();
    const QImage before = w->DrawingImage().copy();
    w.Trigger("AboutKorvane1");
    EXPECT_TRUE(w.Widget("About")->isVisible());
    // Blackens the drawing while the box is open, to show that closing the box restores the image
    // taken before it opened.
    w->DrawingImage().fill(Qt::black); // whatever happens underneath meanwhile
    w.Click("Button11");
    EXPECT_FALSE(w.Widget("About")->isVisible());
    EXPECT_EQ(w->DrawingImage(), before);

    w.Trigger("Uninstall1");
    EXPECT_TRUE(w.Widget("Uninstall")->isVisible());
    w.Click("Button12");
    EXPECT_FALSE(w.Widget("Uninstall")->isVisible());
}

} // namespace
} // namespace korvane
