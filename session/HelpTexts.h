#pragma once

#include <QString>

#include <array>

namespace korvane {

// The four on-line help labels of the right-hand column, top to bottom.
enum HelpLabel { OnLineHelp1 = 0, OnLineHelp2 = 1, OnlineHelp3 = 2, OnLineHelp4 = 3 };

using HelpLabelTexts = std::array<QString, 4>;

// Help text numbers that callers outside the editing commands use by name.
inline constexpr int kHelpFlip = 1;
inline constexpr int kHelpOpen = 2;
inline constexpr int kHelpSaveAs = 3;
inline constexpr int kHelpPrint = 4;
inline constexpr int kHelpNew = 15;
inline constexpr int kHelpSave = 16;
inline constexpr int kHelpPreferences = 20;
inline constexpr int kHelpFluxDensity = 23;
inline constexpr int kHelpGuideline = 27;

// What the four labels show for a help text number: the entry's texts, a
// single space elsewhere, and the guideline text in the first label while
// the guideline command is in progress. Unknown numbers leave all four blank.
HelpLabelTexts HelpTextsFor(int number, bool guidelineActive);

// The guideline text, one piece as the label shows it.
QString GuidelineHelpText();

} // namespace korvane
