#include "MainWindow.h"

#include "LiveFieldWorker.h"

#include "MenuNames.h"
#include "StartupTipBox.h"

#include "analysis/AnalysisSettings.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QToolButton>

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

namespace korvane {

namespace {

enum ItemFlag : unsigned {
    Plain = 0,
    Checkable = 1u << 0,
    Checked = 1u << 1,  // ticked at creation
    Hidden = 1u << 2,   // created hidden; no state ever shows it
    Submenu = 1u << 3,  // the following entries with deeper level belong to it
    SeparatorAfter = 1u << 4,
};

struct MenuEntry {
    int level;          // 0 top-level menu, 1 its items, 2 items of a submenu
    const char* name;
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
    {1, "Gauge1", "Meter", 154, Plain, nullptr},
    {1, "LiveField", "Live &Field", 156, Checkable, nullptr},

    {0, "MnuAnalyse", "&Analyse", 160, Submenu, nullptr},
    {1, "MnuAnalyseSet", "&Set up Mesh", 161, Plain, nullptr},
    {1, "MnuAnalyseRun", "&Run", 162, Plain, nullptr},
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
    {1, "MnuPrintData", "Show &Data", 178, Checkable, nullptr},
    {1, "Meshsize1", "&Mesh Size", 175, Submenu, nullptr},
    {2, "N50", "50 X 50", 0, Checkable | Checked, "mesh"},
    {2, "N76", "80 X 80", 0, Checkable, "mesh"},
    {2, "N100", "100 X 100", 0, Checkable, "mesh"},
    {2, "N150", "150 X 150", 0, Checkable, "mesh"},
    {2, "N200", "200 X 200", 0, Checkable, "mesh"},
    {2, "N300", "300 X 300", 0, Checkable, "mesh"},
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

void MainWindow::CreateMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));

    std::array<QMenu*, 3> open{}; // the menu that takes entries of each level
    std::map<std::string, QActionGroup*> groups;
    for (const MenuEntry& entry : kMenuBar) {
        const QString name = QString::fromLatin1(entry.name);
        const QString caption = entry.caption ? QString::fromUtf8(entry.caption)
                                              : QString::fromUtf8(kDefaultErrorCaption.data(),
                                                                  static_cast<qsizetype>(kDefaultErrorCaption.size()));
        QAction* action = nullptr;
        if (entry.flags & Submenu) {
            QMenu* menu = entry.level == 0 ? bar->addMenu(caption) : open[entry.level]->addMenu(caption);
            menu->setObjectName(name);
            menu->installEventFilter(this); // F1 on a highlighted item
            open[entry.level + 1] = menu;
            action = menu->menuAction();
        } else {
            action = open[entry.level]->addAction(caption);
        }
        action->setObjectName(name);
        action->setProperty("helpContext", entry.helpContext);
        if (entry.flags & Checkable) {
            action->setCheckable(true);
            action->setChecked(entry.flags & Checked);
        }
        if (entry.flags & Hidden)
            action->setVisible(false);
        if (entry.flags & SeparatorAfter)
            open[entry.level]->addSeparator();
        if (entry.group) {
            QActionGroup*& group = groups[entry.group];
            if (!group)
                group = new QActionGroup(this);
            group->addAction(action);
        }
    }
    for (const StandardShortcut& shortcut : kShortcuts)
        Item(shortcut.item)->setShortcuts(shortcut.key);
    // Both spellings of Redo that desktops use.
    Item("MnuEditRedo")->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
}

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
    const QAction* action = item;
    while (action) {
        if (!action->isEnabled())
            return false;
        const QAction* parentMenuAction = nullptr;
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

void MainWindow::ConnectCommands()
{
    // A menu item runs its command only when a user could reach it. Qt moves
    // the tick of a checkable item before the command runs; the command sets
    // the state and the ticks are shown from it again, so an item nobody
    // could reach, or a choice the command refuses, keeps its old tick.
    auto item = [this](const char* name, std::function<void()> command) {
        QAction* action = Item(name);
        connect(action, &QAction::triggered, this, [this, action, command] {
            if (IsReachable(action))
                command();
            ShowState();
        });
    };
    auto button = [this](const char* name, std::function<void()> command) {
        connect(findChild<QPushButton*>(QString::fromLatin1(name)), &QPushButton::clicked, this, command);
    };
    auto tool = [this](int number, std::function<void()> command) {
        connect(ToolButton(number), &QToolButton::clicked, this, command);
    };
    auto edit = [this](const char* name, std::function<void()> command) {
        connect(findChild<QLineEdit*>(QString::fromLatin1(name)), &QLineEdit::returnPressed, this, command);
    };

    item("MnuFileNew", [this] { NewModelCommand(); });
    item("MnuFileOpen", [this] { OpenModelCommand(); });
    item("MnuFileSave", [this] { SaveModelCommand(); });
    item("MnuFileSaveAs", [this] { SaveModelAsCommand(); });
    item("MnuFileExit", [this] { ExitCommand(); });
    item("MnuFilePrint", [this] { PrintDrawingCommand(); });
    tool(3, [this] { PrintDrawingCommand(); });
    item("MnuFileExport", [this] { ExportPictureCommand(); });
    item("Clip", [this] { CopyDrawingToClipboard(); });
    item("MnuPrintData", [this] { ToggleShowData(); });
    item("MnuPreferences", [this] { OpenPreferencesBox(); });
    button("Button2", [this] { AcceptPreferences(); });
    button("Button3", [this] { CancelPreferences(); });
    item("MnuEditClearAll", [this] { ClearAllCommand(); });
    item("Addtitle1", [this] { OpenTitleBox(); });
    tool(19, [this] { NewModelCommand(); });
    tool(2, [this] { OpenModelCommand(); });
    tool(1, [this] { SaveModelAsCommand(); });
    button("TitleOK", [this] { AcceptTitle(); });
    edit("TitleText", [this] { AcceptTitle(); });
    button("TitleCancel", [this] {
        CloseDataBoxes();
        ReturnToIdle();
    });

    using Command = Editor::Command;
    const std::pair<const char*, Command> editItems[] = {
        {"MnuGuideline", Command::Guideline},     {"MnuEditMagdom", Command::RectDomain},
        {"MnuEditCMagdom", Command::CircDomain},  {"MnuEditPermag", Command::Magnet},
        {"MnuEditCoil", Command::Coil},           {"MnuEditSolenoid", Command::Solenoid},
        {"MnuEditWire", Command::Wire},           {"MnuEditCopy", Command::Copy},
        {"MnuEditMove", Command::Move},           {"MnuEditRotate", Command::Rotate},
        {"MenuLeftRight", Command::FlipLeftRight}, {"TopBottom", Command::FlipTopBottom},
        {"MnuEditSwitchPoles", Command::SwitchPoles}, {"MnuEditChangeData", Command::ChangeData},
        {"MnuEditSizeH", Command::SizeH},         {"MnuEditSizeV", Command::SizeV},
        {"MnuEditSizeBoth", Command::SizeBoth},
    };
    // Plain pairs rather than structured bindings: clang before 16 cannot
    // capture a binding in a lambda.
    for (const auto& entry : editItems)
        item(entry.first, [this, command = entry.second] { StartEditCommand(command); });
    const std::pair<int, Command> editButtons[] = {
        {25, Command::Guideline}, {4, Command::RectDomain}, {23, Command::CircDomain}, {5, Command::Magnet},
        {6, Command::Coil},       {22, Command::Solenoid},  {7, Command::Wire},        {8, Command::Copy},
        {9, Command::Move},       {10, Command::Rotate},    {11, Command::FlipLeftRight}, {16, Command::FlipTopBottom},
        {12, Command::SwitchPoles}, {13, Command::ChangeData}, {17, Command::SizeH},   {18, Command::SizeV},
        {14, Command::SizeBoth},
    };
    for (const auto& entry : editButtons)
        tool(entry.first, [this, command = entry.second] { StartEditCommand(command); });
    item("MnuEditClear", [this] { ClearObjectCommand(); });
    tool(15, [this] { ClearObjectCommand(); });
    item("Clearallguidelines", [this] { ClearGuidelinesCommand(); });
    item("MnuEditUndo", [this] { UndoCommand(); });
    item("MnuEditRedo", [this] { RedoCommand(); });
    button("PermOK", [this] { AcceptPermeabilityFrame(); });
    edit("PermText", [this] { AcceptPermeabilityFrame(); });
    button("StrengthOK", [this] { AcceptStrengthFrame(); });
    edit("StrengthText", [this] { AcceptStrengthFrame(); });
    for (const auto& [name, down] : {std::pair{"UpButton", false}, std::pair{"DownButton", true}})
        connect(findChild<QRadioButton*>(QString::fromLatin1(name)), &QRadioButton::clicked, this,
                [this, down = down] { editor_->ChooseDirection(down); });
    button("SolButton", [this] { AcceptSolenoidFrame(); });
    edit("SolPerm", [this] { AcceptSolenoidFrame(); });
    edit("SolStren", [this] { AcceptSolenoidFrame(); });
    item("Enterexternalfield1", [this] { OpenExternalFieldBox(); });
    tool(20, [this] { OpenExternalFieldBox(); });
    button("ExtfldButton", [this] { AcceptExternalField(); });
    edit("ExtfldStrength", [this] { AcceptExternalField(); });
    button("Extfldcancel", [this] { CloseExternalFieldBox(); });

    item("MnuAnalyseSet", [this] { SetUpMeshCommand(); });
    item("MnuAnalyseRun", [this] { RunCommand(); });
    tool(21, [this] { SetUpAndRunCommand(); });
    item("CGnormal", [this] { ChooseSolverMethod(SolverMethod::ConjugateGradientNormal); });
    item("CGhigh", [this] { ChooseSolverMethod(SolverMethod::ConjugateGradientHigh); });
    item("Gauss", [this] { ChooseSolverMethod(SolverMethod::Gaussian); });
    item("Smoothnone", [this] { ChooseSmoothing(SmoothingLevel::None); });
    item("smoothnorm", [this] { ChooseSmoothing(SmoothingLevel::Normal); });
    item("Smoothhigh", [this] { ChooseSmoothing(SmoothingLevel::High); });
    item("DefaultError", [this] { ChooseDefaultErrorLevel(); });
    item("SetError", [this] { OpenErrorLevelBox(); });
    button("CGErrSet", [this] { AcceptErrorLevel(); });
    edit("CGErrVal", [this] { AcceptErrorLevel(); });
    button("ErrorLevelCancel", [this] { CancelErrorLevel(); });
    for (const MeshSize& size : kMeshSizes) {
        const int N = size.N;
        item(kMeshItemNames[*MeshSizeIndex(N)], [this, N] { ChooseMeshSize(N); });
    }

    item("MnuToolsDots", [this] { SwitchGridStyle(GridStyle::Dots); });
    item("MnuToolsLines", [this] { SwitchGridStyle(GridStyle::Lines); });
    item("MnuToolsShowGrid", [this] { ToggleGridCommand(); });
    item("Showcentrelines", [this] { ToggleCentreLinesCommand(); });
    item("Fluxhigh", [this] { ChooseLineDensity(kHighLineDensity); });
    item("FluxNormal", [this] { ChooseLineDensity(kNormalLineDensity); });
    item("FluxLow", [this] { ChooseLineDensity(kLowLineDensity); });
    item("MnuFluxlines", [this] { ShowFieldLinesItem(); });
    item("MnuFluxdensity", [this] { ShowFluxDensityItem(); });
    item("Balone", [this] { ChooseMapAlone(); });
    item("Bpluslines", [this] { ChooseMapWithLines(); });
    tool(24, [this] { ToggleFieldView(); });
    button("Bset", [this] { ApplyMapFilter(); });
    for (const char* name : {"Bcolor", "Bmode"}) {
        QListWidget* list = List(name);
        const bool colours = std::string_view(name) == "Bcolor";
        // Only a user's click is a choice; rows set from the state are not.
        connect(list, &QListWidget::itemClicked, this, [this, list, colours](QListWidgetItem* clicked) {
            const int row = list->row(clicked);
            if (colours)
                ChooseMapColours(row);
            else
                ChooseMapSpacing(row);
        });
        // A click beside the rows would leave none chosen; the state still
        // has its choice, and the list shows it again.
        connect(list, &QListWidget::itemSelectionChanged, this, [this, list] {
            if (list->selectedItems().isEmpty())
                ShowState();
        });
    }

    item("Gauge1", [this] { ToggleMeter(); });
    item("LiveField", [this] { ToggleLiveField(); });
    connect(liveWorker_, &LiveFieldWorker::FrameReady, this, &MainWindow::ShowLiveFrame);
    tool(27, [this] { ToggleMeter(); });
    button("EndPlot", [this] { EndPlot(state_.meter.plotShown); });
    button("PrintPlot", [this] { PrintPlotCommand(); });
    button("Button4", [this] { CopyPlotToClipboard(); });
    button("SavePlotData", [this] { SavePlotData(); });

    item("Help2", [this] { ShowHelpContents(); });
    item("Tutorial1", [this] { OpenTutorial(); });
    item("OnLineHelp5", [this] { ToggleOnLineHelp(); });
    item("Showstartuptips1", [this] { ToggleStartupTips(); });
    item("VisittheKorvanewebsite1", [this] { VisitWebSite(); });
    item("Emailtechnicalsupport1", [this] { MailSupport(); });
    item("AboutKorvane1", [this] { ShowAbout(); });
    item("Uninstall1", [this] { ShowUninstallNote(); });
    button("Button9", [this] { MailSupport(); });
    button("Button11", [this] { CloseAbout(); });
    button("Button12", [this] { CloseUninstallNote(); });
    connect(tipBox_->NextButton(), &QPushButton::clicked, this, [this] { ShowNextTip(); });
    connect(tipBox_->CloseButton(), &QPushButton::clicked, this, [this] { CloseStartupTip(); });
    auto* contextHelp = new QShortcut(QKeySequence::HelpContents, this);
    connect(contextHelp, &QShortcut::activated, this, [this] { ShowContextHelp(); });
}

} // namespace korvane
