// What the window's measurement commands say, through the session.
#include "SessionHarness.h"

#include "documents/ModelDocument.h"

#include <gtest/gtest.h>

using namespace korvane;
using namespace korvane::testing;

namespace {

// Two wires of 5 A up, 20 cells (40 mm at the default scale) apart.
void TwoWires(SessionUnderTest& s)
{
    s.Wire(150, 255, 5);
    s.Wire(350, 255, 5);
    s.session.SetUpAndRun();
    ASSERT_TRUE(FieldShown(s.State().model));
}

} // namespace

// Change Data tells what a source carries while the field shown is its own.
TEST(ChangeData, SaysWhatTheSourceCarriesAfterARun)
{
    SessionUnderTest s;
    s.Rectangle(EditCommand::Coil, 300, 150, 300, 350, 340, 350);
    s.session.AcceptPermeability(QStringLiteral("1"));
    s.session.AcceptStrength(QStringLiteral("20"));
    s.Wire(150, 255, 5);
    s.Click(150, 255);
    s.session.StartEditCommand(EditCommand::ChangeData);
    EXPECT_TRUE(s.State().frameNote.isEmpty()) << "no run, no current";
    s.session.KeyPressed(true);

    s.session.SetUpAndRun();
    s.Click(150, 255);
    s.session.StartEditCommand(EditCommand::ChangeData);
    EXPECT_EQ(s.State().frameNote, QStringLiteral("Now 5 A"));
    s.session.AcceptStrength(QStringLiteral("7"));
    s.session.ChooseDirection(false);

    // The coil, now that the model is no longer the one solved: nothing; after
    // a run, its ampere-turns and the inductance of one turn.
    s.Click(300, 250);
    ASSERT_EQ(SelectedKind(s.State().model.tables, s.State().model.selection), ObjectKind::Coil);
    s.session.StartEditCommand(EditCommand::ChangeData);
    s.session.AcceptPermeability(QStringLiteral("1"));
    EXPECT_TRUE(s.State().frameNote.isEmpty());
    s.session.KeyPressed(true);
    s.session.SetUpAndRun();
    s.Click(300, 250);
    s.session.StartEditCommand(EditCommand::ChangeData);
    s.session.AcceptPermeability(QStringLiteral("1"));
    const QString note = s.State().frameNote;
    EXPECT_TRUE(note.startsWith(QStringLiteral("Now "))) << note.toStdString();
    EXPECT_TRUE(note.contains(QStringLiteral("A-turns, L = "))) << note.toStdString();
    EXPECT_TRUE(note.contains(QStringLiteral("H/m for one turn (n turns: n² times)"))) << note.toStdString();
}

// Force on Object: two wires carrying current the same way pull each other
// together, the arrow and the numbers say which way, and a stale field or no
// selection gets a reason in place of a number.
TEST(ForceOnObject, TwoWiresPullEachOtherTogether)
{
    SessionUnderTest s;
    TwoWires(s);
    s.session.ForceOnSelectedObject();
    ASSERT_EQ(s.host.warnings.size(), 1u);
    EXPECT_TRUE(s.host.warnings[0].text.startsWith(QStringLiteral("Select an object first")));

    for (const auto& [x, angle] : {std::pair{150, "at 0°"}, std::pair{350, "at 180°"}}) {
        s.Click(x, 255);
        const QImage before = s.State().surface.area.Image().copy();
        s.session.ForceOnSelectedObject();
        const QString said = s.Panel(3);
        EXPECT_TRUE(said.startsWith(QStringLiteral("F = "))) << said.toStdString();
        EXPECT_TRUE(said.contains(QStringLiteral("N/m"))) << said.toStdString();
        EXPECT_TRUE(said.contains(QString::fromUtf8(angle))) << said.toStdString();
        EXPECT_NE(s.State().surface.area.Image(), before) << "the arrow is drawn";
    }
    EXPECT_EQ(s.host.warnings.size(), 1u);

    s.Wire(250, 100, 5);
    s.Click(150, 255);
    s.session.ForceOnSelectedObject();
    ASSERT_EQ(s.host.warnings.size(), 2u);
    EXPECT_TRUE(s.host.warnings[1].text.contains(QStringLiteral("press Run first")));
}
