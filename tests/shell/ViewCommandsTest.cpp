/*
 * Drives the main window through its view commands and checks both the state it shows (checked
 * items, enabled menus and buttons, status panel text) and the picture it draws. Each test builds
 * a WindowUnderTest, closes the startup tip, usually opens a sample model, and then triggers items
 * or clicks buttons by object name. Pictures are compared pixel by pixel, either with
 * ExpectedPicture, which redraws the same saved file with the display code, or with a copy taken
 * before the command. The flux density map, entered and left with SpeedButton24, is covered for
 * menu and button states, the layout of its boxes, each way of showing it, and the way back.
 */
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

using testing::ExpectedPicture;
using testing::ExpectedView;
using testing::DifferentPixels;
using testing::OpenSampleModel;
using testing::WindowUnderTest;

// Writes a sample model with N = 50 at the window's current side S, opens it through the File Open
// dialog, and returns its path so the expected picture can be rebuilt from the same file.
QString OpenSolvedModel(WindowUnderTest& w)
{
    return OpenSampleModel(w, QStringLiteral("solved.KVF"), 50, w->State().model.geometry.S);
}

TEST(ViewCommands, DensityChangeRedrawsTheFieldWithTheNewLines)
{
    WindowUnderTest w;
    w.CloseTip();
    const QString path = OpenSolvedModel(w);
    // S is read after opening because ExpectedPicture must draw at the side the window draws at.
    const int S = w->State().model.geometry.S;

    w.Trigger("Fluxhigh");

    EXPECT_EQ(w->State().model.lines.lineDensity, 41);
    EXPECT_TRUE(w.Item("Fluxhigh")->isChecked());
    EXPECT_FALSE(w.Item("FluxNormal")->isChecked());
    EXPECT_TRUE(FieldShown(w->State().model));
    EXPECT_TRUE(w.MenuEnabled("MnuTools"));
    // The expected picture is drawn at density 41 instead of the density saved in the file, so a
    // match shows the lines were redrawn.
    EXPECT_EQ(DifferentPixels(w->DrawingImage(), ExpectedPicture(path, S, ExpectedView{.density = 41})), 0);
}

TEST(ViewCommands, DensityChangeWithoutAFieldOnlyMovesTheTick)
{
    WindowUnderTest w;
    w.CloseTip();
    // A copy is taken because the window's image may be painted over in place by later commands.
    const QImage before = w->DrawingImage().copy();
    w.Trigger("FluxLow");
    EXPECT_EQ(w->State().model.lines.lineDensity, 9);
    EXPECT_TRUE(w.Item("FluxLow")->isChecked());
    EXPECT_EQ(DifferentPixels(w->DrawingImage(), before), 0);
    // With no field shown there is nothing to redraw, and a density change alone does not mark the
    // model as changed.
    EXPECT_FALSE(IsModelChanged(w->State()));
}

TEST(ViewCommands, FluxDensityViewLeavesOnlyFBPrintExportAndClipboard)
{
    WindowUnderTest w;
    w.CloseTip();
    const QString path = OpenSolvedModel(w);
    const int S = w->State().model.geometry.S;
    // The field-lines picture before the map, kept to prove that leaving the map restores it
    // exactly.
    const QImage lines = w->DrawingImage().copy();

    w.Click("SpeedButton24");

    EXPECT_TRUE(w.Item("MnuFluxdensity")->isChecked());
    EXPECT_FALSE(w.Item("MnuFluxlines")->isChecked());
    EXPECT_EQ(w->PanelText(4), QStringLiteral("Click F>B to return"));
    // These are the map's boxes: display choices, filter, filter slider and its Bset button.
    for (const char* box : {"Bdisplay", "BFilter", "Bfilter_level", "Bset"})
        EXPECT_TRUE(w.Widget(box)->isVisible()) << box;
    EXPECT_TRUE(w.Button("SpeedButton24")->isEnabled());
    EXPECT_TRUE(w.Button("SpeedButton3")->isEnabled());
    EXPECT_TRUE(w.MenuEnabled("Clipbd"));
    // Every other drawing and editing button is disabled while the map is up.
    for (const char* button : {"SpeedButton2", "SpeedButton19", "SpeedButton21", "SpeedButton4"})
        EXPECT_FALSE(w.Button(button)->isEnabled()) << button;
    for (const char* menu : {"MnuEdit", "MnuAnalyse", "MnuTools", "MnuTitle"})
        EXPECT_FALSE(w.MenuEnabled(menu)) << menu;
    // The File menu offers the map to paper and to a file, and Exit; the
    // View menu the way back and the meter.
    EXPECT_TRUE(w.MenuEnabled("MnuFile"));
    // Print, Export and Exit stay enabled; New, Open, Examples, Save and Save As do not.
    for (const char* item : {"MnuFilePrint", "MnuFileExport", "MnuFileExit"})
        EXPECT_TRUE(w.Item(item)->isEnabled()) << item;
    for (const char* item : {"MnuFileNew", "MnuFileOpen", "MnuFileExamples", "MnuFileSave", "MnuFileSaveAs"})
        EXPECT_FALSE(w.Item(item)->isEnabled()) << item;
    EXPECT_TRUE(w.MenuEnabled("MnuView"));
    EXPECT_TRUE(w.Item("FluxMap1")->isChecked());
    for (const char* item : {"Options1", "FieldDirection1", "CurrentMarks1", "LiveField"})
        EXPECT_FALSE(w.Item(item)->isEnabled()) << item;
    // Default ExpectedView values give the map in its starting scale, without log mode, filtering
    // or lines.
    EXPECT_EQ(DifferentPixels(w->DrawingImage(), ExpectedPicture(path, S, ExpectedView{.map = true})), 0);

    w.Click("SpeedButton24");

    EXPECT_TRUE(w.Item("MnuFluxlines")->isChecked());
    for (const char* box : {"Bdisplay", "BFilter"})
        EXPECT_FALSE(w.Widget(box)->isVisible()) << box;
    EXPECT_TRUE(w.MenuEnabled("MnuFile"));
    EXPECT_TRUE(w.Button("SpeedButton21")->isEnabled());
    // Leaving the map clears panel 4 to a single space.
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
    // The box is centred between the drawing's right edge R and the usable width U: for U = 1000,
    // R = 700 and a width of 120, the centre is 150 + 700 = 850 and the left edge is 850 - 60 =
    // 790.
    EXPECT_EQ(display.left(), (g.U - R) / 2 + R - display.width() / 2);
    EXPECT_EQ(filter.left(), display.left());
    // QRect::bottom() is top + height - 1, so bottom() + 1 is the first row below; the filter box
    // ends at H and the display box sits straight on top of it.
    EXPECT_EQ(filter.bottom() + 1, g.H);
    EXPECT_EQ(display.bottom() + 1, filter.top());
}

// One way of showing the map, chosen with the boxes, and the picture it
// should give.
struct MapCase {
    // Used as the suffix of the test case name.
    const char* name;
    // The user action on the boxes that selects this way of showing the map.
    std::function<void(WindowUnderTest&)> choose;
    // What ExpectedPicture should draw after that action.
    ExpectedView view;
};

class MapChoices : public ::testing::TestWithParam<MapCase> {};

TEST_P(MapChoices, RepaintTheMapAsChosen)
{
    WindowUnderTest w;
    w.CloseTip();
    const QString path = OpenSolvedModel(w);
    const int S = w->State().model.geometry.S;
    w.Click("SpeedButton24");

    GetParam().choose(w);

    EXPECT_EQ(w->PanelText(4), QStringLiteral("Click F>B to return"));
    EXPECT_TRUE(w.Button("SpeedButton24")->isEnabled());
    const QImage expected = ExpectedPicture(path, S, GetParam().view);
    // A null image means the saved model could not be read back, so comparing would be
    // meaningless.
    ASSERT_FALSE(expected.isNull());
    EXPECT_EQ(DifferentPixels(w->DrawingImage(), expected), 0);
}

// A click on a row, as a user chooses it.
void Row(WindowUnderTest& w, const char* name, int row)
{
    // The click goes to the viewport at the centre of the row's rectangle, since a list widget
    // takes its mouse events there.
    auto* list = static_cast<QListWidget*>(w.Widget(name));
    const QRect rect = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

INSTANTIATE_TEST_SUITE_P(
    ViewCommands, MapChoices,
    ::testing::Values(
        MapCase{"Mono", [](WindowUnderTest& w) { Row(w, "Bcolor", 1); },
                ExpectedView{.map = true, .scale = MapScale::Mono}},
        MapCase{"Viridis", [](WindowUnderTest& w) { Row(w, "Bcolor", 2); },
                ExpectedView{.map = true, .scale = MapScale::Viridis}},
        MapCase{"Log", [](WindowUnderTest& w) { Row(w, "Bmode", 1); }, ExpectedView{.map = true, .log = true}},
        MapCase{"Filter",
                [](WindowUnderTest& w) {
                    // Moving the slider alone does not repaint; Bset applies the level.
                    static_cast<QSlider*>(w.Widget("Bfilter_level"))->setValue(30);
                    w.Click("Bset");
                },
                ExpectedView{.map = true, .filterPosition = 30}},
        MapCase{"PlusLines",
                [](WindowUnderTest& w) {
                    // Applies at the next painting: F>B back and forth.
                    w.Click("SpeedButton24");
                    // Bpluslines is a menu item, triggered while the field lines are showing so
                    // that returning to the map repaints with it.
                    w.Trigger("Bpluslines");
                    w.Click("SpeedButton24");
                },
                ExpectedView{.map = true, .plusLines = true}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ViewCommands, FBBeforeAnyRunOnlyMovesTheTicks)
{
    WindowUnderTest w;
    w.CloseTip();
    // No model is open, so there is no field and no map to draw.
    const QImage before = w->DrawingImage().copy();
    w.Click("SpeedButton24");
    EXPECT_TRUE(w.Item("MnuFluxdensity")->isChecked());
    // Without a field the map boxes stay hidden, and the File menu stays usable.
    EXPECT_FALSE(w.Widget("Bdisplay")->isVisible());
    EXPECT_TRUE(w.MenuEnabled("MnuFile"));
    EXPECT_EQ(DifferentPixels(w->DrawingImage(), before), 0);
}

TEST(ViewCommands, GridCommandsFollowTheirRules)
{
    WindowUnderTest w;
    w.CloseTip();
    OpenSolvedModel(w);
    // The picture with the model's starting grid style, dots, shown with centre lines.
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
    // Switching to lines both marks the model changed and alters the picture.
    EXPECT_GT(DifferentPixels(w->DrawingImage(), start), 0);
    w.Trigger("MnuToolsDots");
    // Switching back gives exactly the starting picture.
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
    // Showing the grid again draws the same dots picture as before hiding it.
    EXPECT_EQ(DifferentPixels(w->DrawingImage(), start), 0);

    w.Trigger("Showcentrelines");
    EXPECT_FALSE(w.Item("Showcentrelines")->isChecked());
    EXPECT_FALSE(w->State().model.grid.centreLines);
    // Removing the centre lines changes the picture; restoring them returns it exactly.
    EXPECT_GT(DifferentPixels(w->DrawingImage(), start), 0);
    w.Trigger("Showcentrelines");
    EXPECT_EQ(DifferentPixels(w->DrawingImage(), start), 0);
}

} // namespace
} // namespace korvane

namespace korvane {
namespace {

// A click beside the rows of the map's lists leaves the chosen row chosen.
TEST(ViewCommands, TheMapListsAlwaysKeepARow)
{
    WindowUnderTest w;
    w.CloseTip();
    OpenSolvedModel(w);
    w.Click("SpeedButton24");
    Row(w, "Bcolor", 1);
    auto* list = static_cast<QListWidget*>(w.Widget("Bcolor"));
    // The point is near the bottom-left of the viewport, below the rows, where no item lies.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(5, list->viewport()->height() - 2));
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(list->selectedItems().size(), 1);
    // The stored scale still follows row 1, so the stray click changed neither the list nor the
    // view.
    EXPECT_EQ(w->State().view.options.scale, MapScale::Mono);
}

// A new smoothing shows at once on a shown field, as a new density does.
TEST(ViewCommands, SmoothingRedrawsAShownField)
{
    WindowUnderTest w;
    w.CloseTip();
    OpenSolvedModel(w);
    const QImage normal = w->DrawingImage().copy();
    w.Trigger("Smoothnone");
    // Smoothnone changes the drawn lines at once, and the Analyse menu stays usable afterwards.
    EXPECT_GT(DifferentPixels(w->DrawingImage(), normal), 0);
    EXPECT_TRUE(w.MenuEnabled("MnuAnalyse"));
    w.Trigger("smoothnorm");
    // Going back to normal smoothing restores the exact picture, matching the smoothing that
    // ExpectedPicture uses.
    EXPECT_EQ(DifferentPixels(w->DrawingImage(), normal), 0);
}

// A close that arrives while field lines are drawn waits for the drawing
// and is then carried out, whichever command asked for the picture.
TEST(ViewCommands, ACloseDuringTheDrawingOfLinesIsCarriedOutAfterIt)
{
    // Two commands that both redraw the field lines, each checked in its own fresh window.
    for (const char* item : {"Clearallguidelines", "Smoothnone"}) {
        SCOPED_TRACE(item);
        WindowUnderTest w;
        w.CloseTip();
        OpenSolvedModel(w);
        w->State().closeRequested = true; // as the close handler leaves it
        w.Trigger(item);
        // Lets the deferred close be delivered after the drawing has finished.
        QCoreApplication::processEvents();
        EXPECT_FALSE(w->isVisible());
    }
}

// The status bar promises that Escape leaves the map; it does, as F>B does.
TEST(ViewCommands, EscapeInTheMapReturnsToTheFieldLines)
{
    WindowUnderTest w;
    w.CloseTip();
    OpenSolvedModel(w);
    const QImage lines = w->DrawingImage().copy();
    w.Click("SpeedButton24");
    ASSERT_EQ(w->PanelText(4), QStringLiteral("Click F>B to return"));
    // The key is sent to the window, not to a particular button.
    w.Press(Qt::Key_Escape);
    EXPECT_TRUE(w.Item("MnuFluxlines")->isChecked());
    EXPECT_FALSE(w.Widget("Bdisplay")->isVisible());
    EXPECT_TRUE(w.MenuEnabled("MnuEdit"));
    // Escape gives back the Edit menu and the exact field-lines picture, as a second F>B click
    // would.
    EXPECT_EQ(DifferentPixels(w->DrawingImage(), lines), 0);
}

} // namespace
} // namespace korvane
