// The wiring: every menu item, tool button, box button and list of the
// window turned into one call of the session, whose changes are shown.
#include "MainWindow.h"

#include "MenuNames.h"
#include "StartupTipBox.h"

#include "documents/ExampleFolder.h"

#include <QAction>
#include <QCheckBox>
#include <QDesktopServices>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSlider>
#include <QToolButton>
#include <QUrl>

#include <functional>
#include <string_view>

namespace korvane {

namespace {

// Handed to OpenWithDesktop by the help menu's site item.
const char* const kWebSite = "https://korvane.example.org/";
// A mailto link with a subject line. It is opened from the help menu and from Button9 of the
// boxes.
const char* const kSupportMail = "mailto:support@korvane.example.org?subject=Korvane";

} // namespace

// Connects each menu item, found by object name, and each tool button, found by number, to one
// session call whose ChangeSet goes to Show. Menu items go through the item helper and tool
// buttons through tool, so only menu items are checked for reachability and re-show the controls
// afterwards.
void MainWindow::ConnectCommands()
{
    // Every command captures this reference, so the session must outlive the window's connections.
    Session& s = *session_;
    // A menu item runs its command only when a user could reach it. Qt moves
    // the tick of a checkable item before the command runs; the command sets
    // the state and the ticks are shown from it again, so an item nobody
    // could reach, or a choice the command refuses, keeps its old tick.
    auto item = [this](const char* name, std::function<ChangeSet()> command) {
        // Item looks the action up by its object name. The action and the command are copied into
        // the slot, so each connection keeps its own.
        QAction* action = Item(name);
        connect(action, &QAction::triggered, this, [this, action, command] {
            if (IsReachable(action))
                Show(command());
            ShowControls();
        });
    };
    // Tool buttons have no reachability check. A click always runs the command and shows its
    // changes, without ShowControls afterwards.
    auto tool = [this](int number, std::function<ChangeSet()> command) {
        connect(ToolButton(number), &QToolButton::clicked, this, [this, command] { Show(command()); });
    };

    item("MnuFileNew", [&s] { return s.NewModel(); });
    item("MnuFileOpen", [&s] { return s.OpenModel(); });
    item("MnuFileSave", [&s] { return s.SaveModel(); });
    item("MnuFileSaveAs", [&s] { return s.SaveModelAs(); });
    // close() only asks the window to close. No session call is made, so an empty ChangeSet is
    // returned.
    item("MnuFileExit", [this] {
        close();
        return ChangeSet{};
    });
    item("MnuFilePrint", [&s] { return s.PrintDrawing(); });
    // Tool 3 and the print item make the same session call. The same pairing holds for tools 19,
    // 2, 1, 15, 20, 21, 24 and 27 below.
    tool(3, [&s] { return s.PrintDrawing(); });
    item("MnuFileExport", [&s] { return s.ExportPicture(); });
    item("Clip", [&s] { return s.CopyDrawing(); });
    item("MnuPrintData", [&s] { return s.ToggleShowData(); });
    item("MnuPreferences", [&s] { return s.OpenPreferencesBox(); });
    item("MnuEditClearAll", [&s] { return s.ClearAll(); });
    item("Addtitle1", [&s] { return s.OpenTitleBox(); });
    tool(19, [&s] { return s.NewModel(); });
    tool(2, [&s] { return s.OpenModel(); });
    // Tool 1 calls SaveModelAs, the call of MnuFileSaveAs, not SaveModel.
    tool(1, [&s] { return s.SaveModelAs(); });

    using Command = Editor::Command;
    // Menu items for the editor's commands. editButtons below lists the same seventeen commands in
    // the same order for the tool buttons. A command added to only one table is reached only from
    // that kind of control.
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
        item(entry.first, [&s, command = entry.second] { return s.StartEditCommand(command); });
    // Each number is the button's own number as ToolButton looks it up, not its place on the
    // panel.
    const std::pair<int, Command> editButtons[] = {
        {25, Command::Guideline}, {4, Command::RectDomain}, {23, Command::CircDomain}, {5, Command::Magnet},
        {6, Command::Coil},       {22, Command::Solenoid},  {7, Command::Wire},        {8, Command::Copy},
        {9, Command::Move},       {10, Command::Rotate},    {11, Command::FlipLeftRight}, {16, Command::FlipTopBottom},
        {12, Command::SwitchPoles}, {13, Command::ChangeData}, {17, Command::SizeH},   {18, Command::SizeV},
        {14, Command::SizeBoth},
    };
    // The init-capture copies each command into its lambda, so every button keeps its own command
    // after the loop moves on.
    for (const auto& entry : editButtons)
        tool(entry.first, [&s, command = entry.second] { return s.StartEditCommand(command); });
    // Clearing the object and clearing all guidelines are separate session calls, ClearObject and
    // ClearGuidelines.
    item("MnuEditClear", [&s] { return s.ClearObject(); });
    tool(15, [&s] { return s.ClearObject(); });
    item("Clearallguidelines", [&s] { return s.ClearGuidelines(); });
    // Undo and redo have no tool button here. They are reached only through their menu items,
    // under the reachability check.
    item("MnuEditUndo", [&s] { return s.Undo(); });
    item("MnuEditRedo", [&s] { return s.Redo(); });
    item("Enterexternalfield1", [&s] { return s.OpenExternalFieldBox(); });
    tool(20, [&s] { return s.OpenExternalFieldBox(); });

    // Setting up the mesh and running are separate items. Tool 21 and SetUpAndRun1 do both in one
    // session call.
    item("MnuAnalyseSet", [&s] { return s.SetUpMesh(); });
    item("MnuAnalyseRun", [&s] { return s.Run(); });
    tool(21, [&s] { return s.SetUpAndRun(); });
    item("SetUpAndRun1", [&s] { return s.SetUpAndRun(); });
    // Each method item passes its enum value. Which item is ticked afterwards comes from the
    // state, since the item helper re-shows the controls.
    item("CGnormal", [&s] { return s.ChooseSolverMethod(SolverMethod::ConjugateGradientNormal); });
    item("CGhigh", [&s] { return s.ChooseSolverMethod(SolverMethod::ConjugateGradientHigh); });
    item("Gauss", [&s] { return s.ChooseSolverMethod(SolverMethod::Gaussian); });
    item("Smoothnone", [&s] { return s.ChooseSmoothing(SmoothingLevel::None); });
    item("smoothnorm", [&s] { return s.ChooseSmoothing(SmoothingLevel::Normal); });
    item("Smoothhigh", [&s] { return s.ChooseSmoothing(SmoothingLevel::High); });
    // DefaultError takes no value. SetError opens a box whose value is accepted by CGErrSet or by
    // Enter in CGErrVal, both wired in ConnectBoxes.
    item("DefaultError", [&s] { return s.ChooseDefaultErrorLevel(); });
    item("SetError", [&s] { return s.OpenErrorLevelBox(); });
    // One menu item per entry of kMeshSizes, named from kMeshItemNames at the size's index.
    // MeshSizeIndex is dereferenced, so every listed size must have an index.
    for (const MeshSize& size : kMeshSizes) {
        // N is copied into the lambda, so each item's command keeps its own size after the loop.
        const int N = size.N;
        item(kMeshItemNames[*MeshSizeIndex(N)], [&s, N] { return s.ChooseMeshSize(N); });
    }

    // Dots and Lines are two items for one setting, and each passes its style.
    item("MnuToolsDots", [&s] { return s.SwitchGridStyle(GridStyle::Dots); });
    item("MnuToolsLines", [&s] { return s.SwitchGridStyle(GridStyle::Lines); });
    item("MnuToolsShowGrid", [&s] { return s.ToggleGrid(); });
    item("Showcentrelines", [&s] { return s.ToggleCentreLines(); });
    // Each density item passes one of three constants, so the tick follows whichever density the
    // state holds.
    item("Fluxhigh", [&s] { return s.ChooseLineDensity(kHighLineDensity); });
    item("FluxNormal", [&s] { return s.ChooseLineDensity(kNormalLineDensity); });
    item("FluxLow", [&s] { return s.ChooseLineDensity(kLowLineDensity); });
    // Field lines and flux density are separate items. Tool 24 and FluxMap1 toggle between the two
    // views instead.
    item("MnuFluxlines", [&s] { return s.ShowFieldLines(); });
    item("MnuFluxdensity", [&s] { return s.ShowFluxDensity(); });
    item("Balone", [&s] { return s.ChooseMapAlone(); });
    item("Bpluslines", [&s] { return s.ChooseMapWithLines(); });
    tool(24, [&s] { return s.ToggleFieldView(); });
    item("FluxMap1", [&s] { return s.ToggleFieldView(); });
    item("Gauge1", [&s] { return s.ToggleMeter(); });
    item("FieldDirection1", [&s] { return s.ToggleFieldDirection(); });
    item("CurrentMarks1", [&s] { return s.ToggleCurrentMarks(); });
    // FluxFixed opens a box whose step is accepted by FluxStepOK or by Enter in FluxStepText.
    // PhysicalScale1 likewise opens a box accepted by ScaleOK or by Enter in any of its three
    // edits.
    item("FluxFixed", [&s] { return s.OpenFluxStepBox(); });
    item("ForceOnObject1", [&s] { return s.ForceOnSelectedObject(); });
    item("PhysicalScale1", [&s] { return s.OpenPhysicalScaleBox(); });
    item("LiveField", [&s] { return s.ToggleLiveField(); });
    tool(27, [&s] { return s.ToggleMeter(); });

    // Help and the tutorial are shown by the window itself, with no session call, so the command
    // returns an empty ChangeSet.
    item("Help2", [this] {
        ShowHelpTopic(0);
        return ChangeSet{};
    });
    item("Tutorial1", [this] {
        OpenTutorial();
        return ChangeSet{};
    });
    item("OnLineHelp5", [&s] { return s.ToggleOnLineHelp(); });
    item("Showstartuptips1", [&s] { return s.ToggleStartupTips(); });
    item("VisittheKorvanewebsite1", [this] {
        OpenWithDesktop(QUrl(QString::fromLatin1(kWebSite)), QStringLiteral("the web site"));
        return ChangeSet{};
    });
    // The same mail link is also opened by Button9 in ConnectBoxes.
    item("Emailtechnicalsupport1", [this] {
        OpenWithDesktop(QUrl(QString::fromLatin1(kSupportMail)), QStringLiteral("a mail to technical support"));
        return ChangeSet{};
    });
    item("AboutKorvane1", [&s] { return s.ShowAbout(); });
    item("Uninstall1", [&s] { return s.ShowUninstallNote(); });
    // The platform's standard help key is a window-wide shortcut, not a menu item. It therefore
    // bypasses the reachability check and ShowControls. As a child of the window, it is deleted
    // with it.
    auto* contextHelp = new QShortcut(QKeySequence::HelpContents, this);
    connect(contextHelp, &QShortcut::activated, this, [this] { ShowContextHelp(); });
}

// The buttons, edits and lists of the boxes over the drawing.
void MainWindow::ConnectBoxes()
{
    Session& s = *session_;
    // Buttons act on clicked and edits on returnPressed, so Enter in an edit does the same as the
    // box's OK button. Both show the command's changes.
    auto button = [this](const char* name, std::function<ChangeSet()> command) {
        connect(findChild<QPushButton*>(QString::fromLatin1(name)), &QPushButton::clicked, this,
                [this, command] { Show(command()); });
    };
    auto edit = [this](const char* name, std::function<ChangeSet()> command) {
        connect(findChild<QLineEdit*>(QString::fromLatin1(name)), &QLineEdit::returnPressed, this,
                [this, command] { Show(command()); });
    };
    // text reads the edit at the moment a command runs, so an accept always sees the current
    // typing.
    auto text = [this](const char* name) { return findChild<QLineEdit*>(QString::fromLatin1(name))->text(); };

    // One accept lambda serves both the OK button and Enter in the edit, so the two paths cannot
    // differ.
    const auto acceptTitle = [&s, text] { return s.AcceptTitle(text("TitleText")); };
    button("TitleOK", acceptTitle);
    edit("TitleText", acceptTitle);
    button("TitleCancel", [&s] { return s.CancelTitle(); });
    const auto acceptPermeability = [&s, text] { return s.AcceptPermeability(text("PermText")); };
    button("PermOK", acceptPermeability);
    edit("PermText", acceptPermeability);
    const auto acceptStrength = [&s, text] { return s.AcceptStrength(text("StrengthText")); };
    button("StrengthOK", acceptStrength);
    edit("StrengthText", acceptStrength);
    // The init-capture copies down out of the structured binding. Up passes false and Down passes
    // true.
    for (const auto& [name, down] : {std::pair{"UpButton", false}, std::pair{"DownButton", true}})
        connect(findChild<QRadioButton*>(QString::fromLatin1(name)), &QRadioButton::clicked, this,
                [this, &s, down = down] { Show(s.ChooseDirection(down)); });
    // Reads both edits and the SolDirection row, which ChosenRow gives as -1 when no row is
    // chosen. Enter in either edit accepts the whole box.
    const auto acceptSolenoid = [this, &s, text] {
        return s.AcceptSolenoid(text("SolPerm"), text("SolStren"), ChosenRow(List("SolDirection")));
    };
    button("SolButton", acceptSolenoid);
    edit("SolPerm", acceptSolenoid);
    edit("SolStren", acceptSolenoid);
    // Passes the strength text and the chosen rows of ListBox1 and ListBox2, each -1 when that
    // list has no chosen row.
    const auto acceptField = [this, &s, text] {
        return s.AcceptExternalField(text("ExtfldStrength"), ChosenRow(List("ListBox1")), ChosenRow(List("ListBox2")));
    };
    button("ExtfldButton", acceptField);
    edit("ExtfldStrength", acceptField);
    button("Extfldcancel", [&s] { return s.CloseExternalFieldBox(); });
    const auto acceptError = [&s, text] { return s.AcceptErrorLevel(text("CGErrVal")); };
    button("CGErrSet", acceptError);
    edit("CGErrVal", acceptError);
    button("ErrorLevelCancel", [&s] { return s.CancelErrorLevel(); });

    // Button2 and Button3 end the preferences box. The choices have already gone to the session as
    // the user made them, through choose below.
    button("Button2", [&s] { return s.AcceptPreferences(); });
    button("Button3", [&s] { return s.CancelPreferences(); });
    // The box's choices are the session's as soon as the user makes them.
    const auto choose = [this, &s] { s.ChoosePreferences(PreferenceChoices()); };
    for (const char* list : {"ListBox3", "ListBox4", "ListBox5"})
        connect(List(list), &QListWidget::itemSelectionChanged, this, choose);
    connect(findChild<QCheckBox*>(QStringLiteral("CheckBox1")), &QCheckBox::toggled, this, choose);
    // textChanged also fires when code sets the text, and toggled fires on setChecked. Filling
    // CheckBox1 or WorkingDir from the state therefore also calls choose.
    connect(findChild<QLineEdit*>(QStringLiteral("WorkingDir")), &QLineEdit::textChanged, this, choose);

    // The slider's value is read only when Bset is clicked. Moving the slider alone changes
    // nothing.
    button("Bset", [this, &s] { return s.ApplyMapFilter(findChild<QSlider*>(QStringLiteral("Bfilter_level"))->value()); });
    for (const char* name : {"Bcolor", "Bmode"}) {
        QListWidget* list = List(name);
        // The name picks the call: Bcolor rows go to ChooseMapColours and Bmode rows to
        // ChooseMapSpacing.
        const bool colours = std::string_view(name) == "Bcolor";
        // Only a user's click is a choice; rows set from the state are not.
        connect(list, &QListWidget::itemClicked, this, [this, &s, list, colours](QListWidgetItem* clicked) {
            // row() gives the clicked item's index, counted from 0.
            const int row = list->row(clicked);
            Show(colours ? s.ChooseMapColours(row) : s.ChooseMapSpacing(row));
        });
        // A click beside the rows would leave none chosen; the state still
        // has its choice, and the list shows it again.
        connect(list, &QListWidget::itemSelectionChanged, this, [this, list] {
            if (list->selectedItems().isEmpty())
                ShowControls();
        });
    }

    // Every change of cal, typed or set by code, goes to the session at once, and nothing is shown
    // from it.
    connect(findChild<QLineEdit*>(QStringLiteral("cal")), &QLineEdit::textChanged, this,
            [&s](const QString& value) { s.SetCalibrationText(value); });
    // clicked, unlike toggled, is not emitted by setChecked, so setting the box from the state
    // does not call back into the session.
    connect(findChild<QCheckBox*>(QStringLiteral("MeterPhysical")), &QCheckBox::clicked, this,
            [this, &s](bool on) { Show(s.SetMeterPhysicalUnits(on)); });
    const auto acceptScale = [&s, text] {
        return s.AcceptPhysicalScale(text("ScaleWidth"), text("ScaleDepth"), text("ScaleAmperes"));
    };
    button("ScaleOK", acceptScale);
    // Enter in any of the three scale edits accepts all three at once.
    for (const char* name : {"ScaleWidth", "ScaleDepth", "ScaleAmperes"})
        edit(name, acceptScale);
    button("ScaleCancel", [&s] { return s.CancelPhysicalScale(); });
    const auto acceptStep = [&s, text] { return s.AcceptFluxStep(text("FluxStepText")); };
    button("FluxStepOK", acceptStep);
    edit("FluxStepText", acceptStep);
    button("FluxStepCancel", [&s] { return s.CancelFluxStep(); });
    button("EndPlot", [&s] { return s.EndPlot(); });
    button("PrintPlot", [&s] { return s.PrintPlot(); });
    button("Button4", [&s] { return s.CopyPlot(); });
    button("SavePlotData", [&s] { return s.SavePlotData(); });

    // Opens the same support mail as the help menu's item, without a session call.
    button("Button9", [this] {
        OpenWithDesktop(QUrl(QString::fromLatin1(kSupportMail)), QStringLiteral("a mail to technical support"));
        return ChangeSet{};
    });
    button("Button11", [&s] { return s.CloseAbout(); });
    button("Button12", [&s] { return s.CloseUninstallNote(); });
    // The tip box's buttons come from its own accessors, not a lookup by name. The don't-show tick
    // is read only when Close is clicked.
    connect(tipBox_->NextButton(), &QPushButton::clicked, this, [this, &s] { Show(s.ShowNextTip()); });
    connect(tipBox_->CloseButton(), &QPushButton::clicked, this,
            [this, &s] { Show(s.CloseStartupTip(tipBox_->DontShowChecked())); });
}

// Rebuilds the examples menu from the state's examples folder. Clearing first means a repeated
// call replaces the entries rather than adding to them.
void MainWindow::ListExamplesInMenu()
{
    QMenu* menu = Menu("MnuFileExamples");
    menu->clear();
    // Entries keep the order in which ListExampleModels returns them.
    const std::vector<ExampleModel> examples = ListExampleModels(State().examplesFolder);
    int number = 0;
    for (const ExampleModel& example : examples) {
        // A title is plain text: an ampersand in it is not an access key.
        QString caption = example.title;
        // Doubling each ampersand makes Qt show a single ampersand instead of underlining the next
        // letter.
        caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // Access keys 1 to 9, then A onwards, as the entries stand in order.
        ++number;
        // Only the first 35 entries get a key: entry 3 gets "&3 ", entry 10 "&A ", entry 12 "&C "
        // and entry 35 "&Z ". From entry 36 on, the title stands alone.
        if (number <= 9 + 26)
            caption = QStringLiteral("&%1 ").arg(number <= 9 ? QChar(u'0' + number) : QChar(u'A' + number - 10)) + caption;
        QAction* action = menu->addAction(caption);
        // Object names run Example1, Example2 and onward in menu order, whether or not the entry
        // has an access key.
        action->setObjectName(QStringLiteral("Example%1").arg(number));
        // Each entry takes the help context of the Examples menu itself.
        action->setProperty("helpContext", menu->menuAction()->property("helpContext"));
        action->setData(example.path);
        const QString path = example.path;
        // The path is copied into the slot. The session is reached through session_ when the entry
        // fires, not through a captured reference.
        connect(action, &QAction::triggered, this, [this, path] { Show(session_->OpenExample(path)); });
    }
    // With no examples the menu still gets one disabled entry, so it is never left empty.
    if (examples.empty())
        menu->addAction(QStringLiteral("(no examples installed)"))->setEnabled(false);
}

} // namespace korvane
