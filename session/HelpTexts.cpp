/*
 * Maps a help text number to what the four on-line help labels beside the drawing show. A static
 * table pairs each number with one to three pieces, each naming a label and its text. HelpTextsFor
 * starts from four single spaces, copies in the pieces of every matching entry, and then lets the
 * guideline text take the first label while the guideline command runs. Numbers missing from the
 * table, such as 17 to 19 and 27, leave the labels blank unless that override applies.
 */
#include "HelpTexts.h"

#include <initializer_list>

namespace korvane {

namespace {

// One label's text within an entry; the label is used as an index into HelpLabelTexts, so it must
// be one of the four HelpLabel values, 0 to 3.
struct HelpPiece {
    HelpLabel label;
    const char* text;
};

// All texts for one help number; labels an entry does not name stay blank when it is shown, so
// entry 9 fills only the first label.
struct HelpEntry {
    int number;
    std::initializer_list<HelpPiece> pieces;
};

// The texts are kept word for word, slips and double spaces included.
const HelpEntry kEntries[] = {
    {1, {{OnLineHelp1, "FLIP reverses the direction of a selected object either horizontally or vertically about its centre."}}},
    {2, {{OnLineHelp2, "OPEN File puts a saved file on the mesh, with its grid pattern and title. Use TOOLS to choose between a grid pattern of dots, lines or no grid. Use EDIT to add or modify objects and data. Use TEXT to choose a font or add a title."},
         {OnlineHelp3, "Use ANALYSE to calculate and display magnetic fields. Click on an object to select it, a blank area to deselect."}}},
    {3, {{OnlineHelp3, "SAVE As will save all objects, data, title and grid pattern settings on disk. You must give the file a name. Always use the .KVF extension."}}},
    {4, {{OnlineHelp3, "KORVANE will print all the image displayed on the mesh area. Use TOOLS to remove the grid pattern and to print the permeability and strength data on each object. Click on a blank area to remove object highlighting."}}},
    {5, {{OnLineHelp1, "ADD MAGNETIC DOMAIN adds a region in which magnetic permeability can be varied from +1 (free air) to +999. Three points must be entered to define the region, which must be greater than 2 grid units in length and height and will always be rectangular. Enter permeability as \"A\" to specify an air gap."},
         {OnLineHelp2, "EDIT commands can be used to copy, move, size, rotate, flip and change data. The region can be selected and the data displayed by clicking on it."}}},
    {6, {{OnLineHelp1, "ADD PERMANENT MAGNET in which the strength can be varied from zero to +99. Three points must be entered to define the magnet, which must be greater than 2 grid units in length and height and will always be rectangular."},
         {OnLineHelp2, "Other EDIT commands can be used to copy, move, size, rotate, flip, switch poles and change data. The first two points entered define the North pole (which can be changed at any time by the Switch Poles EDIT command)."},
         {OnlineHelp3, "The magnet can be selected and the data displayed by clicking on it."}}},
    {7, {{OnLineHelp1, "ADD COIL in which the strength can be varied from zero to +99, and the permeability from +1 (free air) to +999. Three points must be entered to define the coil which must be greater than 2 grid units in length and height and will always be rectangular."},
         {OnLineHelp2, "Other EDIT commands can be used to copy, move, size, rotate, flip, switch poles and change data. The first two points entered define the North pole (which can be changed at any time by the SwitchPoles EDIT command)."},
         {OnlineHelp3, "The coil can be selected and the data displayed by clicking on it."}}},
    {8, {{OnLineHelp1, "ADD WIRE which will be vertical and carries a current with strength which can be varied from zero to +99. The current direction can be up (+) out of the mesh, or down (-) into the mesh. A wire occupies one complete grid square."},
         {OnLineHelp2, "Other EDIT commands can be used to copy, move and change data. The wire can be selected and the data displayed by clicking on it."}}},
    {9, {{OnLineHelp1, "COPY makes an identical copy of a selected object and its data onto another part of the mesh"}}},
    {10, {{OnLineHelp1, "MOVE a selected object and its data to another part of the mesh."}}},
    {11, {{OnLineHelp1, "ROTATE a selected object about its centre. An object cannot be rotated past the edge of the mesh."}}},
    {12, {{OnLineHelp1, "SWITCHPOLES changes the position of the North pole of a selected magnet or coil. Click on the line which is to be the new North pole"}}},
    {13, {{OnLineHelp1, "CHANGE DATA will allow the strength, permeability, current and current direction to be changed."}}},
    {14, {{OnLineHelp1, "SIZE increases the size of a selected object either horizontally, vertically or both. Horizontal and vertical direction is defined as along the axes."}}},
    {15, {{OnLineHelp1, "NEW File clears all objects on the mesh and sets up a grid pattern ready  for new objects to be added. Use TOOLS to choose between a grid pattern of dots, lines or no grid. Use EDIT to add or modify objects and data. Use TITLE to add a title. "},
          {OnLineHelp2, "Use ANALYSE to calculate and display magnetic fields. Click on an object to select it; click on a blank area to deselect."}}},
    {16, {{OnlineHelp3, "SAVE will save all objects, data, title and grid pattern settings on disk. Always use the .KVF extension."}}},
    {20, {{OnLineHelp1, "PREFERENCES used the next time the program is started. The working directory (for Korvane data files storage) must exist or be created using the File-New-Folder command in Windows Explorer"}}},
    {21, {{OnLineHelp1, "ADD SOLENOID in which the strength can be varied from zero to +99, and the permeability from +1 (free air) to +999. Three points must be entered to define the solenoid, which must be greater than 2 grid units for the inner diameter and the width."},
          {OnLineHelp2, "Other EDIT commands can be used to copy, move, size and change data.The coil can be selected and the data displayed by clicking on it."}}},
    {22, {{OnLineHelp1, "ADD MAGNETIC DOMAIN adds a region in which magnetic permeability can be varied from +1 (free air) to +999. Three points must be entered to define the region: the centre point and the inner and outer radii. "},
          {OnLineHelp2, "Other EDIT commands can be used to copy, move, size and change data. The region can be selected and the data displayed by clicking on it."}}},
    {23, {{OnLineHelp2, "Choose log display mode to amplify low level detail in the far field. Set the filter level to eliminate high flux density values and show the far field in more detail."}}},
    {24, {{OnLineHelp2, "The Gaussian elimation mode can be slow at higher resolutions. Consider using a lower resolution or the Conjugate Gradient normal mode."}}},
    {25, {{OnLineHelp2, "The Conjugate Gradient double precision mode can be slow. Consider using the normal mode."}}},
    {26, {{OnLineHelp2, "High resolution modes can be slow. Consider using a lower resolution for a \"quick look\", followed by a final high resolution run."}}},
    // 27, Add Guideline, has no texts of its own: the guideline rule fills
    // the first label.
};

} // namespace

// Joins four literals into one string; HelpTextsFor puts all of it in the first label, replacing
// whatever that label's entry held.
QString GuidelineHelpText()
{
    // Guidelines are pixels only: whatever draws the whole model again
    // takes them away. Short enough for the label; the help page lists the
    // commands.
    return QStringLiteral("Guidelines aid object building and editing.")
         + QStringLiteral(" Object commands leave them; Undo, Redo, Escape, Live Field and every other full redraw")
         + QStringLiteral(" remove them, as does CLEAR ALL GUIDELINES (EDIT menu).")
         + QStringLiteral(" They are not stored in the data file.");
}

// Scans the whole table rather than stopping at the first match, so a number listed twice would
// have its later entry's pieces overwrite earlier ones label by label. Example: number 6 fills
// labels 0, 1 and 2 and leaves the fourth as a space; number 24 fills only label 1.
HelpLabelTexts HelpTextsFor(int number, bool guidelineActive)
{
    // A single space, not an empty string, marks a blank label, matching the blanks StatusTexts
    // starts with.
    const QString blank = QStringLiteral(" ");
    // Every label starts blank, so each of the four holds a text even for an unknown number.
    HelpLabelTexts texts{blank, blank, blank, blank};
    // A linear scan over the 23 entries, done on each call.
    for (const HelpEntry& entry : kEntries) {
        if (entry.number != number)
            continue;
        // A label named twice within one entry keeps the later piece's text.
        for (const HelpPiece& piece : entry.pieces)
            texts[piece.label] = QString::fromUtf8(piece.text);
    }
    // Applied after the table, so while the guideline command is active its text wins over the
    // entry's for any number: number 9 with the flag set shows the guideline text in the first
    // label and blanks elsewhere, while number 2 keeps its second and third labels from its entry.
    if (guidelineActive)
        texts[OnLineHelp1] = GuidelineHelpText();
    return texts;
}

} // namespace korvane
