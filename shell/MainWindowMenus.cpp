// The menu bar: its items, captions, access keys, ticks and shortcuts.
#include "MainWindow.h"

#include "MenuNames.h"

#include "analysis/AnalysisSettings.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

namespace korvane {

namespace {

// Bits combined in MenuEntry::flags; Plain sets none of them.
enum ItemFlag : unsigned {
    Plain = 0,
    Checkable = 1u << 0,
    Checked = 1u << 1,  // ticked at creation
    Hidden = 1u << 2,   // created hidden; no state ever shows it
    Submenu = 1u << 3,  // the following entries with deeper level belong to it
    SeparatorAfter = 1u << 4,
};

// One row of kMenuBar. Order matters: every entry of level n must follow a Submenu entry of level
// n-1, which is the menu it lands in.
struct MenuEntry {
    int level;          // 0 top-level menu, 1 its items, 2 items of a submenu
    // Becomes the object name of the action, and of the menu too for a submenu, which is how Item
    // and Menu find them.
    const char* name;
    // A null caption is replaced by kDefaultErrorCaption when the menus are built.
    const char* caption;
    int helpContext;    // 0: the context of the enclosing menu
    unsigned flags;
    const char* group;  // items of one group carry one tick between them
};

// The menu bar in order. Captions carry their access keys; help contexts
// are the topic numbers of the help pages.
const MenuEntry kMenuBar[] = {
    {0, "MnuFile", "&File", 101, Submenu, nullptr},
    {1, "MnuFileNew", "&New", 102, Plain, nullptr},
    {1, "MnuFileOpen", "&Open", 103, Plain, nullptr},
    {1, "MnuFileExamples", "Open E&xample", 107, Submenu, nullptr}, // filled from the examples folder
    {1, "MnuFileSave", "&Save", 104, Plain, nullptr},
    {1, "MnuFileSaveAs", "Save &As", 105, Plain, nullptr},
    {1, "MnuFilePrint", "&Print", 106, Plain, nullptr},
    {1, "MnuFileExport", "Expor&t Picture...", 108, Plain, nullptr},
    {1, "MnuFileExit", "&Exit", 0, Plain, nullptr},

    {0, "MnuEdit", "&Edit", 110, Submenu, nullptr},
    {1, "MnuEditUndo", "&Undo", 0, Plain, nullptr},
    {1, "MnuEditRedo", "&Redo", 0, SeparatorAfter, nullptr},
    {1, "MnuGuideline", "Add &Guideline", 111, Plain, nullptr},
    {1, "MnuEditMagdom", "Add Rectangular &Magnetic Domain", 112, Plain, nullptr},
    {1, "MnuEditCMagdom", "Add Circular Magnetic &Domain", 113, Plain, nullptr},
    {1, "MnuEditPermag", "Add &Permanent Magnet", 114, Plain, nullptr},
    {1, "MnuEditCoil", "Add &Coil", 123, Plain, nullptr},
    {1, "MnuEditSolenoid", "Add &Solenoid", 124, Plain, nullptr},
    {1, "MnuEditWire", "Add Vertical &Wire", 125, Plain, nullptr},
    {1, "MnuEditCopy", "Co&py", 115, Plain, nullptr},
    {1, "MnuEditMove", "Mo&ve", 116, Plain, nullptr},
    {1, "MnuEditRotate", "&Rotate", 117, Plain, nullptr},
    {1, "MnuEditFlip", "&Flip", 118, Submenu, nullptr},
    {2, "MenuLeftRight", "&Left/Right", 0, Plain, nullptr},
    {2, "TopBottom", "&Top/Bottom", 0, Plain, nullptr},
    {1, "MnuEditSwitchPoles", "Sw&itch Poles", 126, Plain, nullptr},
    {1, "MnuEditChangeData", "C&hange Data", 127, Plain, nullptr},
    {1, "MnuEditSize", "Si&ze", 119, Submenu, nullptr},
    {2, "MnuEditSizeH", "&H", 0, Plain, nullptr},
    {2, "MnuEditSizeV", "&V", 0, Plain, nullptr},
    {2, "MnuEditSizeBoth", "&Both", 0, Plain, nullptr},
    {1, "MnuEditClear", "C&lear", 120, Plain, nullptr},
    {1, "MnuEditClearAll", "Clear &All", 121, Plain, nullptr},
    {1, "Clearallguidelines", "Clear All G&uidelines", 122, Plain, nullptr},

    {0, "Clipbd", "&Clipboard", 130, Submenu, nullptr},
    {1, "Clip", "&Copy to Clipboard", 131, Plain, nullptr},

    {0, "MnuTitle", "T&itle", 140, Submenu, nullptr},
    {1, "Addtitle1", "&Add Title", 141, Plain, nullptr},

    {0, "MnuView", "&View", 150, Submenu, nullptr},
    {1, "MnuFluxlines", "Field &Lines", 151, Checkable | Checked | Hidden, nullptr},
    {1, "MnuFluxdensity", "Flux &Density", 152, Checkable | Hidden, nullptr},
    {1, "Options1", "&Options", 153, Submenu, nullptr},
    {2, "Balone", "Flux &Density alone", 0, Checkable | Checked, "map"},
    {2, "Bpluslines", "Flux Density plus Field &Lines", 0, Checkable, "map"},
    {1, "FluxMap1", "Flux Density Map (F>&B)", 152, Checkable, nullptr},
    {1, "Gauge1", "&Meter", 154, Plain, nullptr},
    {1, "FieldDirection1", "Field &Direction", 157, Checkable, nullptr},
    {1, "CurrentMarks1", "&Currents", 158, Checkable, nullptr},
    {1, "LiveField", "Live &Field", 156, Checkable, nullptr},

    {0, "MnuAnalyse", "&Analyse", 160, Submenu, nullptr},
    {1, "MnuAnalyseSet", "&Set up Mesh", 161, Plain, nullptr},
    {1, "MnuAnalyseRun", "&Run", 162, Plain, nullptr},
    {1, "SetUpAndRun1", "Set up and R&un", 162, Plain, nullptr},
    {1, "Analyseoptions1", "&Analyse Options", 0, Submenu | Hidden, nullptr},
    {2, "CGnormal", "Conjugate Gradient &Normal", 0, Checkable | Checked, "solver"},
    {2, "CGhigh", "Conjugate Gradient &High Accuracy", 0, Checkable, "solver"},
    {2, "Gauss", "&Gaussian Elimination", 0, Checkable, "solver"},
    {1, "Smoothingoptions1", "Smoothing &Options", 163, Submenu, nullptr},
    {2, "Smoothnone", "N&one", 0, Checkable, "smoothing"},
    {2, "smoothnorm", "&Normal", 0, Checkable | Checked, "smoothing"},
    {2, "Smoothhigh", "&High", 0, Checkable, "smoothing"},
    {1, "Errorlevelconjugategradient1", "&Error Level (Conjugate Gradient)", 0, Submenu | Hidden, nullptr},
    {2, "DefaultError", nullptr, 0, Checkable | Checked, "error"}, // caption of the default level
    {2, "SetError", "&Set Level", 0, Checkable, "error"},

    {0, "MnuExtfield", "E&xt Field", 200, Submenu, nullptr},
    {1, "Enterexternalfield1", "&Enter External Field", 201, Plain, nullptr},

    {0, "MnuTools", "&Tools", 170, Submenu, nullptr},
    {1, "MnuGrid", "&Grid", 171, Submenu, nullptr},
    {2, "MnuToolsDots", "&Dots", 0, Checkable, "grid"},
    {2, "MnuToolsLines", "&Lines", 0, Checkable, "grid"},
    {1, "MnuToolsShowGrid", "&Show Grid", 172, Checkable | Checked, nullptr},
    {1, "Showcentrelines", "Show &Center Lines", 173, Checkable | Checked, nullptr},
    {1, "Fluxlines1", "&Field Lines", 174, Submenu, nullptr},
    {2, "Fluxhigh", "&High", 0, Checkable, "density"},
    {2, "FluxNormal", "&Normal", 0, Checkable | Checked, "density"},
    {2, "FluxLow", "&Low", 0, Checkable, "density"},
    {2, "FluxFixed", "Fixed &Flux per Line...", 0, Checkable, "density"},
    {1, "MnuPrintData", "Show &Data", 178, Checkable, nullptr},
    {1, "Meshsize1", "&Mesh Size", 175, Submenu, nullptr},
    {2, "N50", "50 X 50", 0, Checkable | Checked, "mesh"},
    {2, "N76", "80 X 80", 0, Checkable, "mesh"},
    {2, "N100", "100 X 100", 0, Checkable, "mesh"},
    {2, "N150", "150 X 150", 0, Checkable, "mesh"},
    {2, "N200", "200 X 200", 0, Checkable, "mesh"},
    {2, "N300", "300 X 300", 0, Checkable, "mesh"},
    {1, "ForceOnObject1", "F&orce on Object", 179, Plain, nullptr},
    {1, "PhysicalScale1", "Physical &Scale...", 190, Plain, nullptr},
    {1, "MnuPreferences", "&Preferences", 176, Plain, nullptr},
    {1, "Uninstall1", "Uninstall", 177, Plain, nullptr},

    {0, "Help1", "Help", 180, Submenu, nullptr},
    {1, "Help2", "Help", 188, Plain, nullptr},
    {1, "Tutorial1", "Tutorial", 181, Plain, nullptr},
    {1, "OnLineHelp5", "On Line &Help", 182, Checkable, nullptr},
    {1, "Showstartuptips1", "Show start up tips ", 183, Checkable | Checked, nullptr},
    {1, "VisittheKorvanewebsite1", "Visit the Korvane website", 184, Plain, nullptr},
    {1, "Emailtechnicalsupport1", "Email technical support", 186, Plain, nullptr},
    {1, "AboutKorvane1", "About &Korvane", 187, Plain, nullptr},
};

// Pairs an item's name from kMenuBar with a platform standard key.
struct StandardShortcut {
    const char* item;
    QKeySequence::StandardKey key;
};

// The shortcuts desktop users expect, on the items that already do the job.
// F1 is context help and belongs to the window (see the key handling).
const StandardShortcut kShortcuts[] = {
    {"MnuFileNew", QKeySequence::New},   {"MnuFileOpen", QKeySequence::Open}, {"MnuFileSave", QKeySequence::Save},
    {"MnuFilePrint", QKeySequence::Print}, {"MnuFileExit", QKeySequence::Quit}, {"MnuEditUndo", QKeySequence::Undo},
};

} // namespace

// Builds the whole menu bar from kMenuBar in a single pass, then adds the shortcuts. Since the
// shortcuts are looked up by name, CreateMenus must run before any call to Item or Menu can find
// anything.
void MainWindow::CreateMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));

    // Null at first. A Submenu entry at level n fills slot n+1, so with three slots only levels 0
    // and 1 can hold submenus. For example, MnuEditFlip (level 1) goes into Edit and becomes slot
    // 2. MenuLeftRight and TopBottom then go into Flip, and MnuEditSwitchPoles at level 1 falls
    // back into Edit.
    std::array<QMenu*, 3> open{}; // the menu that takes entries of each level
    std::map<std::string, QActionGroup*> groups;
    for (const MenuEntry& entry : kMenuBar) {
        const QString name = QString::fromLatin1(entry.name);
        // Only the DefaultError row lacks a caption.
        const QString caption = entry.caption ? QString::fromUtf8(entry.caption)
                                              : QString::fromUtf8(kDefaultErrorCaption.data(),
                                                                  static_cast<qsizetype>(kDefaultErrorCaption.size()));
        QAction* action = nullptr;
        if (entry.flags & Submenu) {
            // Level 0 menus go straight onto the bar; deeper submenus go into the menu open one
            // level up.
            QMenu* menu = entry.level == 0 ? bar->addMenu(caption) : open[entry.level]->addMenu(caption);
            menu->setObjectName(name);
            // Lets eventFilter see F1 with this menu as the watched object, so it can read the
            // help context of the highlighted item.
            menu->installEventFilter(this); // F1 on a highlighted item
            open[entry.level + 1] = menu;
            // A submenu's action takes the name, help context and flags below just as a plain item
            // does.
            action = menu->menuAction();
        } else {
            action = open[entry.level]->addAction(caption);
        }
        // A submenu's QMenu and its action share this name; Item searches for QAction and Menu for
        // QMenu, so the two do not collide.
        action->setObjectName(name);
        // Read back by the F1 handling in eventFilter, which falls back to the enclosing menu's
        // value when this is 0.
        action->setProperty("helpContext", entry.helpContext);
        if (entry.flags & Checkable) {
            action->setCheckable(true);
            action->setChecked(entry.flags & Checked);
        }
        if (entry.flags & Hidden)
            action->setVisible(false);
        // The separator goes into the menu holding the entry, right after it.
        if (entry.flags & SeparatorAfter)
            open[entry.level]->addSeparator();
        // The first item with a given group name creates a QActionGroup owned by the window, and
        // later items of that name join it. QActionGroup is exclusive by default, so, for example,
        // Balone and Bpluslines in "map" carry one tick between them.
        if (entry.group) {
            QActionGroup*& group = groups[entry.group];
            if (!group)
                group = new QActionGroup(this);
            group->addAction(action);
        }
    }
    // Item returns null for a name not in kMenuBar, so every name in kShortcuts must match a row
    // there.
    for (const StandardShortcut& shortcut : kShortcuts)
        Item(shortcut.item)->setShortcuts(shortcut.key);
    // Both spellings of Redo that desktops use.
    Item("MnuEditRedo")->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    // The tool bar's Run (set up, then run) and F>B, from the keyboard.
    Item("SetUpAndRun1")->setShortcuts({QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_R)});
    Item("FluxMap1")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
}

// findChild searches every descendant of the window and returns the first object with this name,
// or null.
QAction* MainWindow::Item(const char* name) const
{
    return findChild<QAction*>(QString::fromLatin1(name));
}

QMenu* MainWindow::Menu(const char* name) const
{
    return findChild<QMenu*>(QString::fromLatin1(name));
}

// Qt keeps an item's shortcut alive while its menu is disabled; the menus'
// state is what decides, so an item counts only when every menu above it is
// enabled too.
bool MainWindow::IsReachable(const QAction* item) const
{
    // Climbs from the item to the menu holding it, then to that menu's own action, and so on, and
    // answers false at the first disabled one. A top-level menu's action is attached to the bar
    // rather than to a QMenu, so the climb ends there with true; MenuLeftRight, for example,
    // checks itself, then Flip, then Edit.
    const QAction* action = item;
    while (action) {
        if (!action->isEnabled())
            return false;
        const QAction* parentMenuAction = nullptr;
        // Only the first QMenu found is followed, so an item placed in several menus is judged by
        // one of them.
        for (QObject* object : action->associatedObjects()) {
            if (auto* menu = qobject_cast<QMenu*>(object)) {
                parentMenuAction = menu->menuAction();
                break;
            }
        }
        action = parentMenuAction;
    }
    return true;
}

} // namespace korvane
