/*
 * Holds the twelve start-up tips as a fixed table and serves them by index. TipMemoName gives the
 * object name of the memo that shows a tip, TipText gives its heading and paragraphs as one
 * string, and NextTipIndex gives the index to show after a given one. Both lookups go through
 * std::array::at, so an index outside 0 to kTipCount − 1 throws std::out_of_range. A negative
 * index also throws, because the cast to size_t turns it into a huge value. The table holds
 * exactly kTipCount entries, and an extra entry would not compile.
 */
#include "StartupTips.h"

#include <QStringList>

#include <array>
#include <initializer_list>

namespace korvane {

namespace {

// One tip: the object name of its memo, and its paragraphs, of which the first is the heading.
struct Tip {
    const char* memo;
    std::initializer_list<const char*> paragraphs;
};

// A tip is its heading and its paragraphs; the box wraps them to its width.
const std::array<Tip, kTipCount> kTips{{
    {"Memo1", {"Uninstalling.",
               "You can use the included uninstall utility to remove Korvane, or use your system's software "
               "manager.",
               "An option to archive data is given."}},
    {"Memo4", {"To enter objects.",
               "To enter objects on the drawing area, first select an object type from the EDIT menu or toolbar. "
               "After selecting a rectangle or circle object type, click and release the mouse button to define "
               "the first object point on the screen. Then move the mouse to the next point (a black line or "
               "circle will be drawn, following the mouse pointer). Click and release the mouse button to define "
               "the next point. Simply repeat until all points are complete."}},
    {"Memo5", {"Selecting and deselecting objects.",
               "Clicking on an object will select it and change the colour to red, and clicking away from an "
               "object will deselect it and change the colour to green."}},
    {"Memo6", {"View menu",
               "The VIEW menu has an option to display the flux density alone, or with the field lines "
               "superimposed."}},
    {"Memo7", {"Guidelines.",
               "Guidelines are provided as an aid to model creation, but are not stored when the model is "
               "saved."}},
    {"Memo8", {"Removing field lines.",
               "If a file is opened with FILE OPEN, it will automatically display the field lines. Field lines "
               "may be removed by ANALYSE - SETUP MESH."}},
    {"Memo9", {"Field line density.",
               "In the TOOLS menu is an option for the number of field lines displayed, which may be selected as "
               "high, low or normal."}},
    {"Memo10", {"Flux density display.",
                "The F>B toolbar icon changes the display from field lines to flux density. Note that the display "
                "must be changed back to field lines to permit further editing. Options for color or mono, linear "
                "or log plots are provided."}},
    {"Memo11", {"Printing.",
                "The FILE - PRINT or the PRINT icon will print out whatever is displayed on the drawing area of "
                "the screen (except guidelines). Thus the GRID and centerline options should be set before "
                "printing."}},
    {"Memo14", {"On-line help",
                "In addition to standard context sensitive help, check \"On line help\" in the Help menu for a "
                "mini-tutorial option for new users. Overview text panels display when a function is selected "
                "from the menu or tool bar. In addition an instruction prompt line is shown as a guide through "
                "each step in an edit function."}},
    {"Memo16", {"Resolution and symmetry.",
                "The key things to bear in mind when creating a model are resolution and symmetry.",
                "For good results aim at 5 meshes (i.e. grid squares) across any dimension of a magnetic domain "
                "and 10 across a flux source. Too few elements will cause distortion.",
                "Create models balanced as symmetrically as possible around the centerlines."}},
    {"Memo17", {"Some basic physical values",
                "Relative permeability: free air 1; mild steel about 100 to 2000; grain oriented magnetic iron "
                "about 2000 to 35000; mumetal about 20000 to 100000.",
                "To convert CGS to SI units: multiply H (Oersted) by 1000/4pi to get A/m; multiply B (Gauss) by "
                "1/10000 to get Wb/m2 (Tesla)."}},
}};

} // namespace

QString TipMemoName(int index)
{
    // Memo names are plain ASCII, so Latin-1 decoding reproduces them.
    return QString::fromLatin1(kTips.at(static_cast<std::size_t>(index)).memo);
}

QString TipText(int index)
{
    QStringList paragraphs;
    // Paragraphs are decoded as UTF-8, so non-ASCII text in the table survives.
    for (const char* paragraph : kTips.at(static_cast<std::size_t>(index)).paragraphs)
        paragraphs << QString::fromUtf8(paragraph);
    // Joining with two newlines leaves one empty line between parts and none at the ends: Memo16's
    // four strings give three gaps.
    return paragraphs.join(QStringLiteral("\n\n"));
}

int NextTipIndex(int index)
{
    // At or past the last index the sequence wraps, so 11 gives 0 and 5 gives 6; an index below 0
    // simply steps up by one.
    return index >= kTipCount - 1 ? 0 : index + 1;
}

} // namespace korvane
