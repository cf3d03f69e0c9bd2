/*
 * Checks the start-up tip helpers: the index wraps to the first tip after the last, each tip maps
 * to its memo name, and tip texts separate paragraphs with a bare blank line.
 */
#include "session/StartupTips.h"

#include <gtest/gtest.h>

namespace korvane {
namespace {

TEST(StartupTips, CycleBackToTheFirstAfterTheLast)
{
    EXPECT_EQ(NextTipIndex(0), 1);
    EXPECT_EQ(NextTipIndex(10), 11);
    // Index 11 is the last tip, so the next one wraps to 0 rather than 12.
    EXPECT_EQ(NextTipIndex(11), 0);
}

TEST(StartupTips, KeepTheirMemosAndLinesInOrder)
{
    EXPECT_EQ(TipMemoName(0), QStringLiteral("Memo1"));
    EXPECT_EQ(TipMemoName(9), QStringLiteral("Memo14"));
    EXPECT_EQ(TipMemoName(11), QStringLiteral("Memo17"));

    // Paragraphs wrap in the box; only an empty line separates them.
    EXPECT_EQ(TipText(2), QStringLiteral("Selecting and deselecting objects.\n\nClicking on an object will select "
                                         "it and change the colour to red, and clicking away from an object will "
                                         "deselect it and change the colour to green."));
    // No line of any tip may end with a space before its line break.
    for (int i = 0; i < kTipCount; ++i)
        EXPECT_FALSE(TipText(i).contains(QStringLiteral(" \n"))) << i;
    EXPECT_TRUE(TipText(11).startsWith(QStringLiteral("Some basic physical values\n\nRelative permeability: free air 1")));
}

} // namespace
} // namespace korvane
