#include "WindowHarness.h"

#include <QAction>
#include <QPushButton>
#include <QToolButton>
#include <QListWidget>
#include <QTest>
#include <QSlider>

#include <gtest/gtest.h>

namespace korvane {
namespace {

using testing::BatchRender;
using testing::DifferentPixels;
using testing::OpenSampleModel;
using testing::WindowUnderTest;

QString OpenSolvedModel(WindowUnderTest& w)
{
    return OpenSampleModel(w, QStringLiteral("solved.KVF"), 50, w->State().model.geometry.S);
}

TEST(ViewCommands, DensityChangeRedrawsTheFieldWithTheNewLines)
{
    WindowUnderTest w;
    w.CloseTip();
    const QString path = OpenSolvedModel(w);
    const int S = w->State().model.geometry.S;

    w.Trigger("Fluxhigh");

    EXPECT_EQ(w->State().model.lines.lineDensity, 41);
    EXPECT_TRUE(w.Item("Fluxhigh")->isChecked());
    EXPECT_FALSE(w.Item("FluxNormal")->isChecked());
    EXPECT_TRUE(w->State().model.grids.fieldShown);
    EXPECT_TRUE(w.MenuEnabled("MnuTools"));
    EXPECT_EQ(DifferentPixels(w->DrawingImage(), BatchRender(path, S, {QStringLiteral("--density"), "41"})), 0);
}

TEST(ViewCommands, DensityChangeWithoutAFieldOnlyMovesTheTick)
{
    WindowUnderTest w;
    w.CloseTip();
    const QImage before = w->DrawingImage().copy();
    w.Trigger("FluxLow");
    EXPECT_EQ(w->State().model.lines.lineDensity, 9);
    EXPECT_TRUE(w.Item("FluxLow")->isChecked());
    EXPECT_EQ(DifferentPixels(w->DrawingImage(), before), 0);
    EXPECT_FALSE(IsModelChanged(w->State()));
}

TEST(ViewCommands, FluxDensityViewLeavesOnlyFBPrintAndClipboard)
{
    WindowUnderTest w;
    w.CloseTip();
    const QString path = OpenSolvedModel(w);
    const int S = w->State().model.geometry.S;
    const QImage lines = w->DrawingImage().copy();

    w.Click("SpeedButton24");

    EXPECT_TRUE(w.Item("MnuFluxdensity")->isChecked());
    EXPECT_FALSE(w.Item("MnuFluxlines")->isChecked());
    EXPECT_EQ(w->PanelText(4), QStringLiteral("Click F>B to return"));
    for (const char* box : {"Bdisplay", "BFilter", "Bfilter_level", "Bset"})
        EXPECT_TRUE(w.Widget(box)->isVisible()) << box;
    EXPECT_TRUE(w.Button("SpeedButton24")->isEnabled());
    EXPECT_TRUE(w.Button("SpeedButton3")->isEnabled());
    EXPECT_TRUE(w.MenuEnabled("Clipbd"));
    for (const char* button : {"SpeedButton2", "SpeedButton19", "SpeedButton21", "SpeedButton4"})
        EXPECT_FALSE(w.Button(button)->isEnabled()) << button;
    for (const char* menu : {"MnuFile", "MnuEdit", "MnuView", "MnuAnalyse", "MnuTools", "MnuTitle"})
        EXPECT_FALSE(w.MenuEnabled(menu)) << menu;
    EXPECT_EQ(DifferentPixels(w->DrawingImage(), BatchRender(path, S, {QStringLiteral("--view"), "map"})), 0);

    w.Click("SpeedButton24");

    EXPECT_TRUE(w.Item("MnuFluxlines")->isChecked());
    for (const char* box : {"Bdisplay", "BFilter"})
        EXPECT_FALSE(w.Widget(box)->isVisible()) << box;
    EXPECT_TRUE(w.MenuEnabled("MnuFile"));
    EXPECT_TRUE(w.Button("SpeedButton21")->isEnabled());
    EXPECT_EQ(w->PanelText(4), QStringLiteral(" "));
    EXPECT_EQ(DifferentPixels(w->DrawingImage(), lines), 0);
}

TEST(ViewCommands, MapBoxesSitInTheRightHandColumnDownToTheBottom)
{
    WindowUnderTest w;
    w.CloseTip();
    OpenSolvedModel(w);
    w.Click("SpeedButton24");
    const MeshGeometry& g = w->State().model.geometry;
    const QRect display = w.Widget("Bdisplay")->geometry();
    const QRect filter = w.Widget("BFilter")->geometry();
    // Centred in the strip between the drawing and the usable width.
    const int R = g.S + g.L;
    EXPECT_EQ(display.left(), (g.U - R) / 2 + R - display.width() / 2);
    EXPECT_EQ(filter.left(), display.left());
    EXPECT_EQ(filter.bottom() + 1, g.H);
    EXPECT_EQ(display.bottom() + 1, filter.top());
}

// One way of showing the map, chosen with the boxes, and the batch options
// that draw the same.
struct MapCase {
    const char* name;
    std::function<void(WindowUnderTest&)> choose;
    QStringList batch;
};

class MapChoices : public ::testing::TestWithParam<MapCase> {};

TEST_P(MapChoices, RepaintTheMapAsTheBatchToolDraws)
{
    WindowUnderTest w;
    w.CloseTip();
    const QString path = OpenSolvedModel(w);
    const int S = w->State().model.geometry.S;
    w.Click("SpeedButton24");

    GetParam().choose(w);

    EXPECT_EQ(w->PanelText(4), QStringLiteral("Click F>B to return"));
    EXPECT_TRUE(w.Button("SpeedButton24")->isEnabled());
    const QImage expected = BatchRender(path, S, QStringList{QStringLiteral("--view")} + GetParam().batch);
    ASSERT_FALSE(expected.isNull());
    EXPECT_EQ(DifferentPixels(w->DrawingImage(), expected), 0);
}

// A click on a row, as a user chooses it.
void Row(WindowUnderTest& w, const char* name, int row)
{
    auto* list = static_cast<QListWidget*>(w.Widget(name));
    const QRect rect = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

INSTANTIATE_TEST_SUITE_P(
    ViewCommands, MapChoices,
    ::testing::Values(
        MapCase{"Mono", [](WindowUnderTest& w) { Row(w, "Bcolor", 1); }, {"map", "--mono"}},
        MapCase{"Log", [](WindowUnderTest& w) { Row(w, "Bmode", 1); }, {"map", "--log"}},
        MapCase{"Filter",
                [](WindowUnderTest& w) {
                    static_cast<QSlider*>(w.Widget("Bfilter_level"))->setValue(30);
                    w.Click("Bset");
                },
                {"map", "--filter", "30"}},
        MapCase{"PlusLines",
                [](WindowUnderTest& w) {
                    // Applies at the next painting: F>B back and forth.
                    w.Click("SpeedButton24");
                    w.Trigger("Bpluslines");
                    w.Click("SpeedButton24");
                },
                {"both"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ViewCommands, FBBeforeAnyRunOnlyMovesTheTicks)
{
    WindowUnderTest w;
    w.CloseTip();
    const QImage before = w->DrawingImage().copy();
    w.Click("SpeedButton24");
    EXPECT_TRUE(w.Item("MnuFluxdensity")->isChecked());
    EXPECT_FALSE(w.Widget("Bdisplay")->isVisible());
    EXPECT_TRUE(w.MenuEnabled("MnuFile"));
    EXPECT_EQ(DifferentPixels(w->DrawingImage(), before), 0);
}

TEST(ViewCommands, GridCommandsFollowTheirRules)
{
    WindowUnderTest w;
    w.CloseTip();
    OpenSolvedModel(w);
    const QImage start = w->DrawingImage().copy();

    // The style in use: nothing happens, nothing counts as changed.
    w.Trigger("MnuToolsDots");
    EXPECT_FALSE(IsModelChanged(w->State()));
    EXPECT_TRUE(w.Item("MnuToolsDots")->isChecked());

    w.Trigger("MnuToolsLines");
    EXPECT_TRUE(IsModelChanged(w->State()));
    EXPECT_TRUE(w.Item("MnuToolsLines")->isChecked());
    EXPECT_FALSE(w.Item("MnuToolsDots")->isChecked());
    EXPECT_EQ(w->State().model.grid.style, GridStyle::Lines);
    EXPECT_GT(DifferentPixels(w->DrawingImage(), start), 0);
    w.Trigger("MnuToolsDots");
    EXPECT_EQ(DifferentPixels(w->DrawingImage(), start), 0);

    // Hidden and shown again: the picture is as it was.
    w.Trigger("MnuToolsShowGrid");
    EXPECT_FALSE(w.Item("MnuToolsShowGrid")->isChecked());
    EXPECT_FALSE(w->State().model.grid.shown);
    // While hidden no style can be chosen.
    w.Trigger("MnuToolsLines");
    EXPECT_TRUE(w.Item("MnuToolsDots")->isChecked());
    EXPECT_EQ(w->State().model.grid.style, GridStyle::Dots);
    w.Trigger("MnuToolsShowGrid");
    EXPECT_EQ(DifferentPixels(w->DrawingImage(), start), 0);

    w.Trigger("Showcentrelines");
    EXPECT_FALSE(w.Item("Showcentrelines")->isChecked());
    EXPECT_FALSE(w->State().model.grid.centreLines);
    EXPECT_GT(DifferentPixels(w->DrawingImage(), start), 0);
    w.Trigger("Showcentrelines");
    EXPECT_EQ(DifferentPixels(w->DrawingImage(), start), 0);
}

} // namespace
} // namespace korvane
