// The widgets show the session's state: after every call, the parts the
// call changed are shown again from the state.
#include "MainWindow.h"

#include "CommandAvailability.h"
#include "MenuNames.h"
#include "OverlayBoxes.h"
#include "StartupTipBox.h"

#include <QAction>
#include <QVariant>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>

namespace korvane {

namespace {

void ShowRow(QListWidget* list, std::optional<int> row)
{
    const QSignalBlocker blocker(list);
    list->setCurrentRow(row.value_or(-1));
    if (!row || *row < 0)
        list->clearSelection();
    else
        list->item(*row)->setSelected(true);
}

// A data frame with what Change Data says of the source's current, grown to
// hold it, or at its design height without.
void ShowSourceNote(QGroupBox* box, const char* label, int plainHeight, int noteWidth, const QString& note)
{
    auto* text = box->findChild<QLabel*>(QString::fromLatin1(label));
    text->setText(note);
    text->setVisible(!note.isEmpty());
    if (!box->property("plainWidth").isValid())
        box->setProperty("plainWidth", box->width());
    const int plainWidth = box->property("plainWidth").toInt();
    if (note.isEmpty())
        box->resize(plainWidth, plainHeight);
    else
        box->resize(std::max(plainWidth, noteWidth), text->y() + text->height() + 6);
}

// The widget of each box that opens over the drawing.
const char* BoxName(OverlayBox box)
{
    switch (box) {
    case OverlayBox::Permeability: return "PermFrame";
    case OverlayBox::Strength: return "StrengthFrame";
    case OverlayBox::Direction: return "DirectionFrame";
    case OverlayBox::Solenoid: return "SolData";
    case OverlayBox::Title: return "TitleFrame";
    case OverlayBox::ExternalField: return "Extfldbox";
    case OverlayBox::ErrorLevel: return "SetErr";
    case OverlayBox::Preferences: return "PrefBox";
    case OverlayBox::About: return "About";
    case OverlayBox::Uninstall: return "Uninstall";
    case OverlayBox::Meter: return "AGage";
    case OverlayBox::PhysicalScale: return "ScaleBox";
    case OverlayBox::FluxStep: return "FluxStepBox";
    case OverlayBox::StartupTip: break;
    }
    return nullptr;
}

const char* EditName(EditField field)
{
    switch (field) {
    case EditField::Permeability: return "PermText";
    case EditField::Strength: return "StrengthText";
    case EditField::SolenoidPermeability: return "SolPerm";
    case EditField::SolenoidStrength: return "SolStren";
    case EditField::ExternalFieldStrength: return "ExtfldStrength";
    case EditField::ErrorLevel: return "CGErrVal";
    }
    return "";
}

} // namespace

// Each flag of the change set picks one part to show again from the state, in this order; a part
// whose flag is not set keeps what it showed.
void MainWindow::Show(const ChangeSet& changes)
{
    if (changes.Has(ChangeSet::Geometry))
        StackMapBoxes(client_, State().model.geometry);
    if (changes.Has(ChangeSet::Controls))
        ShowControls();
    if (changes.Has(ChangeSet::Availability))
        ShowAvailability();
    if (changes.Has(ChangeSet::Status))
        ShowStatus();
    if (changes.Has(ChangeSet::Labels))
        ShowLabels();
    if (changes.Has(ChangeSet::Caption))
        setWindowTitle(State().caption);
    // The boxes are also gone through when the change opened a box without setting the Boxes flag,
    // so that the opened box still gets filled; a Plot change alters the plot buttons that
    // ShowBoxes sets.
    if (changes.Has(ChangeSet::Boxes) || changes.Has(ChangeSet::Plot) || !changes.opened.empty())
        ShowBoxes(changes);
    // The reading itself travels in the change set, while the direction text beside it is read
    // from the state.
    if (changes.Has(ChangeSet::MeterReading)) {
        meterReading_->setText(changes.meterReading);
        findChild<QLabel*>(QStringLiteral("MeterDirection"))->setText(State().meterDetail);
    }
    // The focus moves only after the boxes are shown, so a box opened by the same change is
    // already visible when its edit takes the focus.
    if (changes.focus)
        FocusEdit(*changes.focus);
    // The drawing widget is repainted only when it exists.
    if (changes.Has(ChangeSet::Picture) && V_)
        V_->update();
}

// Every check mark and list row is set from the state, and the method ends in ShowAvailability, so
// a Controls change also brings the enabled states up to date.
void MainWindow::ShowControls()
{
    const KorvaneState& state = State();
    const GridSettings& grid = state.model.grid;
    Item("MnuToolsDots")->setChecked(grid.style == GridStyle::Dots);
    Item("MnuToolsLines")->setChecked(grid.style == GridStyle::Lines);
    Item("MnuToolsShowGrid")->setChecked(grid.shown);
    Item("Showcentrelines")->setChecked(grid.centreLines);

    // While a fixed flux per metre is set, 0 is compared in place of the model's line density, and
    // FluxFixed is the item that carries the tick.
    const int density = state.fixedFluxWbPerM ? 0 : state.model.lines.lineDensity;
    Item("Fluxhigh")->setChecked(density == kHighLineDensity);
    Item("FluxNormal")->setChecked(density == kNormalLineDensity);
    Item("FluxLow")->setChecked(density == kLowLineDensity);
    Item("FluxFixed")->setChecked(state.fixedFluxWbPerM.has_value());
    Item("FieldDirection1")->setChecked(state.view.arrows);
    Item("CurrentMarks1")->setChecked(state.view.currents);
    findChild<QCheckBox*>(QStringLiteral("MeterPhysical"))->setChecked(state.meterPhysical);
    // The calibration has nothing to do while the scale gives the tesla.
    findChild<QLineEdit*>(QStringLiteral("cal"))->setEnabled(!state.meterPhysical);

    // The mesh item whose size has the model's N is ticked; kMeshSizes and kMeshItemNames are
    // walked with one index, so their orders must match and there must be a name for every size.
    const int N = state.model.geometry.N;
    for (std::size_t i = 0; i < kMeshSizes.size(); ++i)
        Item(kMeshItemNames[i])->setChecked(kMeshSizes[i].N == N);

    const AnalysisSettings& analysis = state.analysis;
    Item("CGnormal")->setChecked(analysis.method == SolverMethod::ConjugateGradientNormal);
    Item("CGhigh")->setChecked(analysis.method == SolverMethod::ConjugateGradientHigh);
    Item("Gauss")->setChecked(analysis.method == SolverMethod::Gaussian);
    Item("Smoothnone")->setChecked(analysis.smoothing == SmoothingLevel::None);
    Item("smoothnorm")->setChecked(analysis.smoothing == SmoothingLevel::Normal);
    Item("Smoothhigh")->setChecked(analysis.smoothing == SmoothingLevel::High);
    Item("DefaultError")->setChecked(analysis.defaultErrorLevel);
    Item("SetError")->setChecked(!analysis.defaultErrorLevel);

    const FieldView& view = state.view;
    Item("MnuFluxlines")->setChecked(!view.map);
    Item("MnuFluxdensity")->setChecked(view.map);
    Item("Balone")->setChecked(!view.plusLines);
    Item("Bpluslines")->setChecked(view.plusLines);
    // The colour scale's enum value is used directly as the list row, so the rows of Bcolor must
    // follow the enum's order.
    ShowRow(List("Bcolor"), static_cast<int>(view.options.scale));
    // Row 0 stands for the linear mode and row 1 for the log mode.
    ShowRow(List("Bmode"), view.options.log ? 1 : 0);

    Item("MnuPrintData")->setChecked(state.model.document.showDataMode);
    Item("OnLineHelp5")->setChecked(state.onLineHelp);
    Item("Showstartuptips1")->setChecked(state.showStartupTips);
    Item("LiveField")->setChecked(state.live.on);
    // The tip box's own tick means the opposite of the state's flag.
    tipBox_->SetDontShow(!state.showStartupTips);
    // A box that is not up shows its text when it opens; the error level's
    // keeps what Cancel gives back.
    if (!state.boxes.count(OverlayBox::ErrorLevel))
        findChild<QLineEdit*>(QStringLiteral("CGErrVal"))->setText(state.errorLevelText);
    // For the same reason, an open external-field box keeps whatever is in its controls.
    if (!state.boxes.count(OverlayBox::ExternalField))
        ShowExternalFieldControls();
    ShowAvailability();
}

// The menus, items and tool buttons are enabled from the availability worked out for the current
// commands, and the map's controls are shown only in the flux-density view.
void MainWindow::ShowAvailability()
{
    const KorvaneState& state = State();
    const Availability availability = AvailabilityFor(state.commands);
    for (const ControlState& menu : availability.menus)
        Menu(std::string(menu.name).c_str())->menuAction()->setEnabled(menu.enabled);
    for (const ControlState& item : availability.items)
        Item(std::string(item.name).c_str())->setEnabled(item.enabled);
    Item("FluxMap1")->setChecked(state.commands.mode == WindowMode::FluxDensityView);
    for (const ControlState& button : availability.buttons) {
        auto* tool = findChild<QToolButton*>(QString::fromLatin1(button.name.data(), button.name.size()));
        tool->setEnabled(button.enabled);
        // A disabled button loses its tooltip unless HintAlwaysShown names it; the text is kept on
        // the button's "hint" property, so enabling the button gives the tooltip back.
        const bool hint = button.enabled || HintAlwaysShown(button.name);
        tool->setToolTip(hint ? tool->property("hint").toString() : QString());
    }
    // With an empty undo name the text is "&Undo " and trimmed() drops the trailing space, leaving
    // "&Undo".
    Item("MnuEditUndo")->setText(QStringLiteral("&Undo %1").arg(QString::fromStdString(state.history.UndoName())).trimmed());
    Item("MnuEditRedo")->setText(QStringLiteral("&Redo %1").arg(QString::fromStdString(state.history.RedoName())).trimmed());
    // The map's boxes belong to the flux-density view.
    const bool map = state.commands.mode == WindowMode::FluxDensityView;
    for (const char* name : {"Bdisplay", "BFilter"}) {
        QGroupBox* box = Box(name);
        box->setVisible(map);
        // They are raised so that they lie above any other child widget they overlap.
        if (map)
            box->raise();
    }
    findChild<QSlider*>(QStringLiteral("Bfilter_level"))->setVisible(map);
    findChild<QPushButton*>(QStringLiteral("Bset"))->setVisible(map);
}

// The status texts are indexed by each label list's length, so they must hold at least as many
// entries as there are labels.
void MainWindow::ShowLabels()
{
    const StatusTexts& status = State().status;
    for (std::size_t i = 0; i < dataLabels_.size(); ++i)
        dataLabels_[i]->setText(status.data[i]);
    for (std::size_t i = 0; i < helpLabels_.size(); ++i)
        helpLabels_[i]->setText(status.help[i]);
}

// Each box's visibility comes from the state's set of open boxes, and then only the boxes this
// change opened are filled, so a box that was already open keeps what was typed into it.
void MainWindow::ShowBoxes(const ChangeSet& changes)
{
    const KorvaneState& state = State();
    // The meter is not in this list because its visibility follows state.meter.shown instead.
    for (OverlayBox box : {OverlayBox::Permeability, OverlayBox::Strength, OverlayBox::Direction,
                           OverlayBox::Solenoid, OverlayBox::Title, OverlayBox::ExternalField, OverlayBox::ErrorLevel,
                           OverlayBox::Preferences, OverlayBox::About, OverlayBox::Uninstall,
                           OverlayBox::PhysicalScale, OverlayBox::FluxStep})
        Box(BoxName(box))->setVisible(state.boxes.count(box) != 0);
    tipBox_->setVisible(state.boxes.count(OverlayBox::StartupTip) != 0);
    Box("AGage")->setVisible(state.meter.shown);
    // The plot's buttons appear only while both the meter and its plot are shown.
    const bool plot = state.meter.shown && state.meter.plotShown;
    for (const char* name : {"PrintPlot", "EndPlot", "Button4", "SavePlotData"})
        findChild<QPushButton*>(QString::fromLatin1(name))->setVisible(plot);
    for (OverlayBox box : changes.opened)
        FillOpenedBox(box);
}

// A box that opens shows what the state gives it and takes the focus, so
// that typing a value and pressing Enter works without the mouse.
void MainWindow::FillOpenedBox(OverlayBox box)
{
    const KorvaneState& state = State();
    auto edit = [this](const char* name) { return findChild<QLineEdit*>(QString::fromLatin1(name)); };
    // An empty text leaves the edit as it stands, so a request that carries no value keeps what
    // the edit held.
    auto setText = [&edit](const char* name, const std::string& text) {
        if (!text.empty())
            edit(name)->setText(QString::fromStdString(text));
    };
    // The tip box is not a named group box; it shows the tip at the state's index and returns
    // without moving the focus.
    if (box == OverlayBox::StartupTip) {
        tipBox_->ShowTip(state.tipIndex);
        tipBox_->raise();
        return;
    }
    // The box is raised above the drawing before it is filled; a box with no name skips this step.
    if (const char* name = BoxName(box))
        Box(name)->raise();
    const FrameRequest& frame = state.frame;
    switch (box) {
    case OverlayBox::Permeability:
        setText("PermText", frame.permeability);
        return FocusEdit(EditField::Permeability);
    case OverlayBox::Strength:
        // The strength box is resized around the source note, with 89 as its plain height and 300
        // as its width when a note is shown.
        ShowSourceNote(Box("StrengthFrame"), "StrengthNote", 89, 300, state.frameNote);
        setText("StrengthText", frame.strength);
        return FocusEdit(EditField::Strength);
    case OverlayBox::Direction:
        // A radio button in an auto-exclusive group cannot be unchecked on its own, so exclusivity
        // is turned off while it is unchecked and then back on, which leaves neither direction
        // chosen.
        for (const char* name : {"UpButton", "DownButton"}) {
            auto* button = findChild<QRadioButton*>(QString::fromLatin1(name));
            button->setAutoExclusive(false);
            button->setChecked(false);
            button->setAutoExclusive(true);
        }
        findChild<QRadioButton*>(QStringLiteral("UpButton"))->setFocus();
        return;
    case OverlayBox::Solenoid:
        ShowSourceNote(Box("SolData"), "SolNote", 169, 281, state.frameNote);
        setText("SolPerm", frame.permeability);
        setText("SolStren", frame.strength);
        // A negative direction leaves the list on the row it already had.
        if (frame.direction >= 0)
            ShowRow(List("SolDirection"), frame.direction);
        // The focus goes to the permeability, the first of the two values.
        return FocusEdit(EditField::SolenoidPermeability);
    case OverlayBox::Title:
        // Unlike the fields set through setText, the title is set even when it is empty, and it is
        // selected so that typing replaces it.
        edit("TitleText")->setText(state.titleText);
        edit("TitleText")->setFocus();
        edit("TitleText")->selectAll();
        return;
    case OverlayBox::ExternalField:
        ShowExternalFieldControls();
        return FocusEdit(EditField::ExternalFieldStrength);
    case OverlayBox::ErrorLevel:
        // The error text always comes from the state here, because ShowControls leaves it alone
        // while this box is open.
        edit("CGErrVal")->setText(state.errorLevelText);
        edit("CGErrVal")->setFocus();
        return;
    case OverlayBox::Preferences: {
        // A copy: each widget set below reports the whole box back into the
        // state, with the widgets not yet set still holding what they held
        // (the working folder's text of the form, once), until the last.
        const PreferenceBoxState p = state.preferences;
        // Row 0 means lines; PreferenceChoices below reads row 0 back as lines selected.
        ShowRow(List("ListBox3"), p.linesSelected ? 0 : 1);
        ShowRow(List("ListBox4"), p.densityRow);
        ShowRow(List("ListBox5"), p.meshRow);
        findChild<QCheckBox*>(QStringLiteral("CheckBox1"))->setChecked(p.gridTicked);
        edit("WorkingDir")->setText(p.workingDirectory);
        findChild<QPushButton*>(QStringLiteral("Button2"))->setFocus();
        return;
    }
    case OverlayBox::Meter:
        // For the meter, only the focus moves to the calibration and its text is selected; the
        // meter's visibility is set in ShowBoxes from the meter state.
        edit("cal")->setFocus();
        edit("cal")->selectAll();
        return;
    case OverlayBox::PhysicalScale: {
        const PhysicalScale& scale = state.scale;
        // Eight significant digits in 'g' form: for example, 25.4 shows as "25.4" and one third as
        // "0.33333333".
        edit("ScaleWidth")->setText(QString::number(scale.meshWidthMm, 'g', 8));
        edit("ScaleDepth")->setText(QString::number(scale.depthMm, 'g', 8));
        edit("ScaleAmperes")->setText(QString::number(scale.amperesPerUnit, 'g', 8));
        edit("ScaleWidth")->setFocus();
        edit("ScaleWidth")->selectAll();
        return;
    }
    case OverlayBox::FluxStep:
        edit("FluxStepText")->setText(state.fluxStepText);
        edit("FluxStepText")->setFocus();
        edit("FluxStepText")->selectAll();
        return;
    // These boxes have nothing to fill.
    case OverlayBox::About:
    case OverlayBox::Uninstall:
    case OverlayBox::StartupTip:
        return;
    }
}

// The edit named for the field takes the focus with all of its text selected, so typing replaces
// the value.
void MainWindow::FocusEdit(EditField field)
{
    auto* edit = findChild<QLineEdit*>(QString::fromLatin1(EditName(field)));
    edit->setFocus();
    edit->selectAll();
}

// ShowControls calls this only while the external-field box is closed, and FillOpenedBox calls it
// when the box opens.
void MainWindow::ShowExternalFieldControls()
{
    const ExternalField& field = State().model.externalField;
    ShowRow(List("ListBox1"), field.verticalIndex);
    ShowRow(List("ListBox2"), field.horizontalIndex);
    // Every digit, so that a value read from a file reads back the same.
    findChild<QLineEdit*>(QStringLiteral("ExtfldStrength"))
        ->setText(QString::number(static_cast<double>(field.strength), 'g', 15));
}

// The preference box's widgets are read back into a state value; a list with no chosen row gives
// an empty optional, the reverse of ShowRow.
PreferenceBoxState MainWindow::PreferenceChoices() const
{
    PreferenceBoxState p;
    // Any row other than 0, including no row at all, counts as lines not selected.
    p.linesSelected = ChosenRow(List("ListBox3")) == 0;
    p.gridTicked = findChild<QCheckBox*>(QStringLiteral("CheckBox1"))->isChecked();
    const int density = ChosenRow(List("ListBox4"));
    const int mesh = ChosenRow(List("ListBox5"));
    p.densityRow = density < 0 ? std::nullopt : std::optional<int>(density);
    p.meshRow = mesh < 0 ? std::nullopt : std::optional<int>(mesh);
    p.workingDirectory = findChild<QLineEdit*>(QStringLiteral("WorkingDir"))->text();
    return p;
}

} // namespace korvane
