/*
 * Checks the help-label texts returned by HelpTextsFor for a help number and a guideline flag. The
 * parameterised suite states, for each listed number, which of the four labels carry text and how
 * the first of them begins; every other label must be exactly one space. Two further tests pin the
 * full wording of two entries and show that the guideline flag puts the guideline text in the
 * first label whatever the number.
 */
#include "session/HelpTexts.h"

#include <gtest/gtest.h>

#include <string>

namespace korvane {
namespace {

// Which of the four labels an entry fills; the others stay a single space.
struct FilledLabels {
    int number;
    // The array is indexed like the labels: true means that label holds real text.
    bool filled[4];
    // This prefix is compared against the lowest-indexed filled label only; it is never read when
    // no label is filled.
    const char* startOfFirstFilled;
};

class HelpTextEntries : public ::testing::TestWithParam<FilledLabels> {};

TEST_P(HelpTextEntries, FillOnlyTheirOwnLabels)
{
    const FilledLabels c = GetParam();
    const HelpLabelTexts texts = HelpTextsFor(c.number, false);
    bool firstSeen = false;
    for (int i = 0; i < 4; ++i) {
        if (!c.filled[i]) {
            EXPECT_EQ(texts[i], QStringLiteral(" ")) << "label " << i;
            continue;
        }
        // A length above one tells a real text apart from the single-space placeholder.
        EXPECT_GT(texts[i].size(), 1) << "label " << i;
        if (!firstSeen) {
            EXPECT_TRUE(texts[i].startsWith(QString::fromUtf8(c.startOfFirstFilled))) << texts[i].toStdString();
            firstSeen = true;
        }
    }
}

// The generator names each instance "Text" plus its number, so every number in the list must be
// distinct; 27 and 17 expect all four labels blank.
INSTANTIATE_TEST_SUITE_P(Numbers, HelpTextEntries,
    ::testing::Values(FilledLabels{1, {true, false, false, false}, "FLIP reverses"},
                      FilledLabels{2, {false, true, true, false}, "OPEN File puts"},
                      FilledLabels{3, {false, false, true, false}, "SAVE As will"},
                      FilledLabels{4, {false, false, true, false}, "KORVANE will print"},
                      FilledLabels{6, {true, true, true, false}, "ADD PERMANENT MAGNET"},
                      FilledLabels{8, {true, true, false, false}, "ADD WIRE"},
                      FilledLabels{15, {true, true, false, false}, "NEW File clears"},
                      FilledLabels{16, {false, false, true, false}, "SAVE will save"},
                      FilledLabels{20, {true, false, false, false}, "PREFERENCES used"},
                      FilledLabels{23, {false, true, false, false}, "Choose log display"},
                      FilledLabels{26, {false, true, false, false}, "High resolution modes"},
                      FilledLabels{27, {false, false, false, false}, ""},
                      FilledLabels{17, {false, false, false, false}, ""}),
    [](const ::testing::TestParamInfo<FilledLabels>& info) { return "Text" + std::to_string(info.param.number); });

TEST(HelpTexts, KeepTheirWordingExactly)
{
    // The exact comparison also pins the double space before "for" and the trailing space.
    EXPECT_EQ(HelpTextsFor(15, false)[0],
              QStringLiteral("NEW File clears all objects on the mesh and sets up a grid pattern ready  for new "
                             "objects to be added. Use TOOLS to choose between a grid pattern of dots, lines or no "
                             "grid. Use EDIT to add or modify objects and data. Use TITLE to add a title. "));
    EXPECT_EQ(HelpTextsFor(26, false)[1],
              QStringLiteral("High resolution modes can be slow. Consider using a lower resolution for a \"quick "
                             "look\", followed by a final high resolution run."));
}

TEST(HelpTexts, GuidelineCommandReplacesTheFirstLabelWhateverTheNumber)
{
    const QString guideline = QStringLiteral(
        "Guidelines aid object building and editing. Object commands leave them; Undo, Redo, Escape, Live Field "
        "and every other full redraw remove them, as does CLEAR ALL GUIDELINES (EDIT menu). They are not stored in "
        "the data file.");
    // With the guideline flag set, number 27 gives the guideline text and leaves labels 1 and 2
    // blank; label 3 is not checked here.
    const HelpLabelTexts own = HelpTextsFor(27, true);
    EXPECT_EQ(own[0], guideline);
    EXPECT_EQ(own[1], QStringLiteral(" "));
    EXPECT_EQ(own[2], QStringLiteral(" "));

    // Without the flag, number 6 opens label 0 with "ADD PERMANENT MAGNET"; with it, label 0 is
    // replaced and label 1 changes as well.
    const HelpLabelTexts other = HelpTextsFor(6, true);
    EXPECT_EQ(other[0], guideline);
    EXPECT_TRUE(other[1].startsWith(QStringLiteral("Other EDIT commands")));
}

} // namespace
} // namespace korvane
