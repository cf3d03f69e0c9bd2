/*
 * Checks which menus, menu items and tool buttons are enabled in each window state against a
 * single table: after New, while a box holds the window, back at idle, and in the flux-density
 * view. The table is checked twice: through the live window, where tool hints are also checked,
 * and through AvailabilityFor, which computes availability from a CommandState alone. Further
 * tests cover the start-up tip, the Run item after a busy state, shortcuts under a disabled menu,
 * and the hidden items and ticks of the menu bar.
 */
#include "WindowHarness.h"

#include "CommandAvailability.h"

#include <QAction>
#include <QToolButton>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace korvane {
namespace {

using testing::WindowUnderTest;

// Kind chooses how Enabled asks about a row: top menus through MenuEnabled, items as actions, and
// tools as buttons.
enum Kind { TopMenu, MenuItem, Tool };

// One row of the availability table: enabled after New, during a busy
// command, back at idle, and in the flux-density view (1 on, 0 off).
struct Row {
    Kind kind;
    const char* name;
    // Each column holds 1 for enabled and 0 for disabled.
    int afterNew, busy, idle, fluxView;
};

const Row kTable[] = {
    {TopMenu, "MnuFile", 1, 0, 1, 1},
    {MenuItem, "MnuFileNew", 1, 1, 1, 0},
    {MenuItem, "MnuFileOpen", 1, 1, 1, 0},
    {MenuItem, "MnuFileExit", 1, 1, 1, 1},
    {MenuItem, "MnuFileExamples", 1, 1, 1, 0},
    {MenuItem, "MnuFileSave", 1, 1, 1, 0},
    {MenuItem, "MnuFileSaveAs", 1, 1, 1, 0},
    {MenuItem, "MnuFilePrint", 1, 1, 1, 1},
    {MenuItem, "MnuFileExport", 1, 1, 1, 1},
    {TopMenu, "MnuEdit", 1, 0, 1, 0},
    {MenuItem, "MnuGuideline", 1, 1, 1, 1},
    {MenuItem, "MnuEditFlip", 1, 1, 1, 1},
    {MenuItem, "MnuEditClearAll", 1, 1, 1, 1},
    {MenuItem, "MenuLeftRight", 1, 1, 1, 1},
    {TopMenu, "Clipbd", 1, 0, 1, 1},
    {TopMenu, "MnuTitle", 1, 0, 1, 0},
    {TopMenu, "MnuView", 1, 0, 1, 1},
    {MenuItem, "FluxMap1", 1, 0, 1, 1},
    {MenuItem, "Gauge1", 1, 1, 1, 1},
    {MenuItem, "FieldDirection1", 1, 1, 1, 0},
    {MenuItem, "LiveField", 1, 1, 1, 0},
    {TopMenu, "MnuAnalyse", 1, 0, 1, 0},
    {MenuItem, "MnuAnalyseSet", 1, 1, 1, 1},
    {MenuItem, "MnuAnalyseRun", 0, 0, 0, 0},
    {MenuItem, "SetUpAndRun1", 1, 0, 1, 0},
    {TopMenu, "MnuExtfield", 1, 0, 1, 0},
    {TopMenu, "MnuTools", 1, 0, 1, 0},
    {MenuItem, "MnuGrid", 1, 1, 1, 1},
    {MenuItem, "MnuPreferences", 1, 1, 1, 1},
    {TopMenu, "Help1", 1, 1, 1, 1},
    {Tool, "SpeedButton2", 1, 0, 1, 0},
    {Tool, "SpeedButton19", 1, 0, 1, 0},
    {Tool, "SpeedButton21", 1, 0, 1, 0},
    {Tool, "SpeedButton3", 1, 0, 1, 1},
    {Tool, "SpeedButton24", 1, 0, 1, 1},
    {Tool, "SpeedButton1", 1, 0, 1, 0},
    {Tool, "SpeedButton4", 1, 0, 1, 0},
    {Tool, "SpeedButton18", 1, 0, 1, 0},
    {Tool, "SpeedButton20", 1, 0, 1, 0},
    {Tool, "SpeedButton22", 1, 0, 1, 0},
    {Tool, "SpeedButton25", 1, 0, 1, 0},
    {Tool, "SpeedButton27", 1, 1, 1, 1},
};

bool Enabled(const WindowUnderTest& w, const Row& row)
{
    switch (row.kind) {
    case TopMenu:
        return w.MenuEnabled(row.name);
    case MenuItem:
        return w.Item(row.name)->isEnabled();
    case Tool:
        return w.Button(row.name)->isEnabled();
    }
    // Reached only if a row carries a value outside the three kinds.
    return false;
}

// column is a pointer to a Row member, so one function checks any of the four states; except names
// a single row to leave out.
void ExpectColumn(const WindowUnderTest& w, int Row::*column, const char* state, const char* except = "")
{
    for (const Row& row : kTable) {
        if (std::string(row.name) == except)
            continue;
        EXPECT_EQ(Enabled(w, row), row.*column == 1) << row.name << " " << state;
        // A disabled button shows no hint, except New File and Toggle meter.
        if (row.kind == Tool) {
            const bool always = std::string(row.name) == "SpeedButton19" || std::string(row.name) == "SpeedButton27";
            // A tool shows a hint exactly when it is enabled, apart from the two named buttons,
            // which show one in every state. For example, in the busy column SpeedButton21 is 0
            // and must have no hint, while SpeedButton19 is also 0 but keeps its hint.
            EXPECT_EQ(w.Hint(row.name).isEmpty(), !(row.*column == 1 || always)) << row.name << " " << state;
        }
    }
}

TEST(CommandAvailability, FollowsTheTableThroughNewBusyIdleAndTheFluxView)
{
    WindowUnderTest w;
    w.CloseTip();
    w.Trigger("MnuFileNew");
    ExpectColumn(w, &Row::afterNew, "after New");
    // Adding a title opens a box that holds the window busy.
    w.Trigger("Addtitle1"); // a box takes the window
    ExpectColumn(w, &Row::busy, "busy");
    EXPECT_EQ(w->PanelText(4), QStringLiteral("Press Escape key to exit"));
    w.Click("TitleCancel");
    ExpectColumn(w, &Row::idle, "idle");
    EXPECT_EQ(w->PanelText(4), QStringLiteral(" "));
    EXPECT_EQ(w->PanelText(3), QStringLiteral(" "));
    // The flux-density view is entered from a solved sample through SpeedButton24.
    OpenSampleModel(w, QStringLiteral("solved.KVF"), 50, 510);
    w.Click("SpeedButton24");
    ExpectColumn(w, &Row::fluxView, "flux-density view");
    EXPECT_EQ(w->PanelText(4), QStringLiteral("Click F>B to return"));
}

TEST(CommandAvailability, RunStaysOffOnceABusyStateHasTurnedItOff)
{
    WindowUnderTest w;
    w.CloseTip();
    w.Trigger("MnuAnalyseSet");
    ASSERT_TRUE(w.Item("MnuAnalyseRun")->isEnabled());
    w.Trigger("Addtitle1");
    w.Click("TitleCancel");
    // A busy state turned Run off, and returning to idle does not turn it back on; the combined
    // set-up-and-run button is still available.
    EXPECT_FALSE(w.Item("MnuAnalyseRun")->isEnabled());
    EXPECT_TRUE(w.Button("SpeedButton21")->isEnabled());
}

TEST(CommandAvailability, StartUpTipKeepsEverythingButTheMeterBusyUntilClosed)
{
    WindowUnderTest w;
    ASSERT_TRUE(w.Widget("GroupBox1")->isVisible());
    // Help1 is left out because the tip disables it, although the busy column lists it as enabled.
    ExpectColumn(w, &Row::busy, "tip shown", "Help1");
    EXPECT_FALSE(w.MenuEnabled("Help1"));

    w.Click("tipclose");
    EXPECT_TRUE(w.MenuEnabled("Help1"));
    ExpectColumn(w, &Row::idle, "tip closed");
}

TEST(CommandAvailability, ItemsUnderADisabledMenuCannotBeReachedByShortcut)
{
    WindowUnderTest w;
    w.CloseTip();
    w.Trigger("Addtitle1");
    w->State().model.tables[ObjectKind::Wire].count = 3;
    // The wires are marked as saved so New would clear them without asking; finding 3 wires
    // afterwards shows the trigger did nothing while the File menu was disabled.
    w->State().history.MarkSaved(w->State().model);
    w.Trigger("MnuFileNew"); // what Ctrl+N would do
    EXPECT_EQ(w->State().model.tables[ObjectKind::Wire].count, 3);
}

// The table is a function of the window's state alone. Controls it does not
// list never change.
TEST(CommandAvailability, IsComputedFromTheState)
{
    // Searches the menus, items and buttons of the computed availability for the name, and returns
    // nullopt when no list has it.
    auto enabled = [](const CommandState& state, std::string_view name) -> std::optional<bool> {
        const Availability a = AvailabilityFor(state);
        for (const auto* list : {&a.menus, &a.items, &a.buttons})
            for (const ControlState& control : *list)
                if (control.name == name)
                    return control.enabled;
        return std::nullopt;
    };
    int listed = 0;
    for (const Row& row : kTable) {
        // Rows that the computed availability does not list at idle are skipped here.
        if (!enabled({WindowMode::Idle, false}, row.name))
            continue;
        ++listed;
        EXPECT_EQ(*enabled({WindowMode::Idle, false}, row.name), row.idle == 1) << row.name;
        EXPECT_EQ(*enabled({WindowMode::Busy, false}, row.name), row.busy == 1) << row.name;
        EXPECT_EQ(*enabled({WindowMode::FluxDensityView, false}, row.name), row.fluxView == 1) << row.name;
    }
    // Requiring more than 25 listed rows keeps an empty computation from passing through the
    // skips.
    EXPECT_GT(listed, 25);
    // With the second flag set, Run is available at idle.
    EXPECT_TRUE(*enabled({WindowMode::Idle, true}, "MnuAnalyseRun"));
    EXPECT_FALSE(*enabled({WindowMode::StartupTip, false}, "Help1"));
    EXPECT_TRUE(*enabled({WindowMode::StartupTip, false}, "SpeedButton27"));
    // Before the first model: files, the title and help, Open and New.
    EXPECT_TRUE(*enabled({WindowMode::Created, false}, "MnuFile"));
    EXPECT_FALSE(*enabled({WindowMode::Created, false}, "MnuFileSave"));
    EXPECT_FALSE(*enabled({WindowMode::Created, false}, "MnuEdit"));
    EXPECT_TRUE(*enabled({WindowMode::Created, false}, "SpeedButton2"));
    EXPECT_FALSE(*enabled({WindowMode::Created, false}, "SpeedButton21"));
}

TEST(CommandAvailability, MenuBarHasTheHiddenItemsAndTheirTicks)
{
    WindowUnderTest w;
    // These items exist in the menu bar but are hidden.
    for (const char* hidden : {"MnuFluxlines", "MnuFluxdensity", "Analyseoptions1", "Errorlevelconjugategradient1"})
        EXPECT_FALSE(w.Item(hidden)->isVisible()) << hidden;
    for (const char* ticked : {"MnuFluxlines", "Balone", "CGnormal", "smoothnorm", "DefaultError", "MnuToolsShowGrid",
                               "Showcentrelines", "FluxNormal", "N50", "Showstartuptips1"})
        EXPECT_TRUE(w.Item(ticked)->isChecked()) << ticked;
    EXPECT_FALSE(w.Item("OnLineHelp5")->isChecked());
    EXPECT_EQ(w.Item("MnuEditSwitchPoles")->text(), QStringLiteral("Sw&itch Poles"));
    EXPECT_EQ(w.Item("Showstartuptips1")->text(), QStringLiteral("Show start up tips "));
    EXPECT_EQ(w.Item("MnuEditWire")->property("helpContext").toInt(), 125);
    EXPECT_EQ(w.Item("Enterexternalfield1")->property("helpContext").toInt(), 201);
}

} // namespace
} // namespace korvane
