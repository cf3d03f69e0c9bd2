/*
 * Checks that the startup tips wrap from the last index back to the first, and that each tip maps
 * to its memo name and to its exact text, blank lines and trailing spaces included.
 */
#include "StartupTips.h"

#include <gtest/gtest.h>

namespace korvane {
namespace {

TEST(StartupTips, CycleBackToTheFirstAfterTheLast)
{
    EXPECT_EQ(NextTipIndex(0), 1);
    EXPECT_EQ(NextTipIndex(10), 11);
    // Index 11 is the last tip here, so stepping past it wraps to 0 rather than giving 12.
    EXPECT_EQ(NextTipIndex(11), 0);
}

TEST(StartupTips, KeepTheirMemosAndLinesInOrder)
{
    EXPECT_EQ(TipMemoName(0), QStringLiteral("Memo1"));
    // Memo names do not follow index plus one: index 9 gives Memo14 and index 11 gives Memo17, so
    // numbers are skipped.
    EXPECT_EQ(TipMemoName(9), QStringLiteral("Memo14"));
    EXPECT_EQ(TipMemoName(11), QStringLiteral("Memo17"));

    // Empty lines are real lines of the memo, and trailing spaces stay.
    EXPECT_EQ(TipText(2), QStringLiteral("Selecting and deselecting objects.\n\nClicking on an object will select "
                                         "it and change \nthe colour to red, and clicking away from an \nobject "
                                         "will deselect it and change the colour to \ngreen. "));
    EXPECT_TRUE(TipText(11).startsWith(QStringLiteral("Some basic physical values\n\nPermeability:   Free air 1 ")));
    EXPECT_TRUE(TipText(11).endsWith(QStringLiteral("(Tesla) \n\t\t \n")));
}

} // namespace
} // namespace korvane
