// A refused value in a data box beeps and the status bar says what the box
// takes; the box stays open for another try.
#include "SessionHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace korvane;
using namespace korvane::testing;

namespace {

// One refused entry: `what` names the case in failure messages, `enter` drives a fresh session to
// a data box and submits the bad value, and `rule` is the exact status-bar text expected in panel
// 3 afterwards.
struct Refusal {
    const char* what;
    std::function<void(SessionUnderTest&)> enter;
    const char* rule;
};

// Draws a magnet by the harness's three-point rectangle, from (200, 200) to (300, 260), which
// leaves the magnet's strength box waiting for a value.
void Magnet(SessionUnderTest& s)
{
    s.Rectangle(EditCommand::Magnet, 200, 200, 300, 200, 300, 260);
}

// Builds a solenoid from three clicks along y = 255, moving the pointer between them, so that the
// solenoid's box is open for the case's values.
void Solenoid(SessionUnderTest& s)
{
    s.session.StartEditCommand(EditCommand::Solenoid);
    s.Click(255, 255);
    s.session.MouseMove(275, 255, false);
    s.Click(280, 255);
    s.session.MouseMove(300, 255, false);
    s.Click(320, 255);
}

} // namespace

TEST(DataEntry, ARefusedValueSaysWhatTheBoxTakes)
{
    // Each entry differs from an accepted entry in a single way: a value out of range, a non-digit
    // form such as "1e2" or " 7", or a direction index of -1, meaning none was chosen.
    const Refusal cases[] = {
        {"letters as a domain's permeability",
         [](SessionUnderTest& s) {
             s.Rectangle(EditCommand::RectDomain, 200, 200, 300, 200, 300, 260);
             s.session.AcceptPermeability(QStringLiteral("abc"));
         },
         "Type a whole number from 1 to 999, or A for an air gap"},
        {"0 as a domain's permeability",
         [](SessionUnderTest& s) {
             s.Rectangle(EditCommand::RectDomain, 200, 200, 300, 200, 300, 260);
             s.session.AcceptPermeability(QStringLiteral("0"));
         },
         "Type a whole number from 1 to 999, or A for an air gap"},
        {"1000 as a coil's permeability",
         [](SessionUnderTest& s) {
             s.Rectangle(EditCommand::Coil, 200, 200, 300, 200, 300, 260);
             s.session.AcceptPermeability(QStringLiteral("1000"));
         },
         "Type a whole number from 1 to 999"},
        {"100 as a magnet's strength",
         [](SessionUnderTest& s) {
             Magnet(s);
             s.session.AcceptStrength(QStringLiteral("100"));
         },
         "Type a whole number from 0 to 99"},
        {"1e2 as a magnet's strength",
         [](SessionUnderTest& s) {
             Magnet(s);
             s.session.AcceptStrength(QStringLiteral("1e2"));
         },
         "Type a whole number from 0 to 99"},
        {"a space before a wire's strength",
         [](SessionUnderTest& s) {
             s.session.StartEditCommand(EditCommand::Wire);
             // One click places the wire and opens its strength box straight away.
             s.Click(255, 255);
             s.session.AcceptStrength(QStringLiteral(" 7"));
         },
         "Type a whole number from 0 to 99"},
        {"a solenoid's strength of 100",
         [](SessionUnderTest& s) {
             Solenoid(s);
             s.session.AcceptSolenoid(QStringLiteral("1"), QStringLiteral("100"), 0);
         },
         "Type a whole number from 0 to 99"},
        {"a solenoid without a direction",
         [](SessionUnderTest& s) {
             Solenoid(s);
             // Strength 5 is in range, so only the -1 direction can cause the refusal.
             s.session.AcceptSolenoid(QStringLiteral("1"), QStringLiteral("5"), -1);
         },
         "Choose the flux direction (Clockwise is now chosen), then press OK"},
        {"an external field without a direction",
         [](SessionUnderTest& s) {
             s.session.OpenExternalFieldBox();
             // Both list indexes are -1, so no direction is chosen in either list, although 20 is
             // a valid number.
             s.session.AcceptExternalField(QStringLiteral("20"), -1, -1);
         },
         "Choose a direction in one of the lists and type a whole number from 0 to 999"},
    };
    // Each case gets a new session, so beeps, warnings and open boxes from one case cannot satisfy
    // the checks of another.
    for (const Refusal& c : cases) {
        SessionUnderTest s;
        c.enter(s);
        EXPECT_EQ(s.Panel(3).toStdString(), c.rule) << c.what;
        // At least one beep is required rather than exactly one, so a case may beep more than
        // once.
        EXPECT_GE(s.host.beeps, 1) << c.what;
        EXPECT_FALSE(s.State().boxes.empty()) << c.what << ": the box stays open";
    }
}

// A click the circle cannot take says why and how to go on; the next right
// click carries on where it was.
TEST(Construction, ACircleThatCannotBeDrawnSaysWhy)
{
    SessionUnderTest s; // ten pixels a grid unit
    s.session.StartEditCommand(EditCommand::CircDomain);
    s.Click(255, 255);
    s.session.MouseMove(258, 255, false);
    // The point at 260 is 5 pixels from the centre at 255, half a grid unit, so the inner radius
    // is refused.
    s.Click(260, 255);
    EXPECT_EQ(s.Panel(3).toStdString(),
              "The inner circle's radius must be at least one grid unit: click further from the centre");
    s.session.MouseMove(264, 255, false);
    // The point at 265 is 10 pixels from the centre, one grid unit, which is enough for the inner
    // circle.
    s.Click(265, 255);
    s.session.MouseMove(270, 255, false);
    // The point at 275 is 20 pixels from the centre, only 10 pixels (one unit) outside the inner
    // circle, so it is refused.
    s.Click(275, 255);
    EXPECT_EQ(s.Panel(3).toStdString(),
              "The outer circle must be at least two grid units outside the inner one: click further out");
    s.session.MouseMove(290, 255, false);
    // The point at 300 is 45 pixels from the centre, 35 pixels (3.5 units) outside the inner
    // circle, so it is accepted.
    s.Click(300, 255);
    EXPECT_TRUE(s.State().boxes.count(OverlayBox::Permeability)) << "on to the permeability";
    // There were two refusals, each beeping once.
    EXPECT_EQ(s.host.beeps, 2);
}

// While rotating, the read-out is the inclination of the outline's first
// edge as it is drawn, so the last movement, the release and the stored
// object agree.
TEST(Construction, TheRotationReadOutFollowsTheOutlineDrawn)
{
    SessionUnderTest s;
    // The magnet spans (200, 230) to (300, 280), so its centre is (250, 255).
    s.Rectangle(EditCommand::Magnet, 200, 230, 300, 230, 300, 280);
    s.session.AcceptStrength(QStringLiteral("5"));
    s.session.StartEditCommand(EditCommand::Rotate);
    s.session.MouseMove(300, 255, false);
    // The press is 50 pixels due east of the centre, at angle 0.
    s.session.MousePress(300, 255);
    // The pointer 72° anticlockwise round the centre (250, 255) in a few steps.
    QString shown;
    for (const int degrees : {20, 45, 60, 72}) {
        const double a = degrees * 3.14159265 / 180;
        // The radius is 60, and y is subtracted because screen y grows downward, so rising angles
        // turn the pointer anticlockwise as seen.
        s.session.MouseMove(250 + static_cast<int>(std::lround(60 * std::cos(a))),
                            255 - static_cast<int>(std::lround(60 * std::sin(a))), true);
        shown = s.Panel(2);
    }
    const double a = 72 * 3.14159265 / 180;
    s.session.MouseRelease(250 + static_cast<int>(std::lround(60 * std::cos(a))),
                           255 - static_cast<int>(std::lround(60 * std::sin(a))));
    // The first two coordinate pairs of the stored magnet's record are the ends of its first edge.
    const auto r = RecordAt(s.State().model.tables, ObjectKind::Magnet, 0);
    // The inclination is the edge's angle to the horizontal, folded into 0–90° by the absolute
    // value, so an edge at 72° or at 108° both read 72.
    const double inclination = std::atan(std::fabs((r[1] - r[3]) / (r[0] - r[2]))) * 180 / 3.141593;
    EXPECT_EQ(shown, s.Panel(2));
    EXPECT_EQ(shown, QString::asprintf("Rot: %.2f\u00B0", inclination));
    // The tolerance allows for the pointer positions having been rounded to whole pixels.
    EXPECT_NEAR(inclination, 72, 1.5);
}
