// The Edit menu and its tool buttons, the mouse on the drawing area, the data
// frames and the external-field box, and undo and redo. The steps and checks
// are the editor's; this file only hands it the user's actions and shows
// what it asks for.
#include "MainWindow.h"

#include "documents/ModelDocument.h"

#include "display/ObjectFigures.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QRadioButton>

namespace korvane {

namespace {

// Maps a data field to its edit by object name: the permeability and strength frames, and the two
// edits of the solenoid frame.
QLineEdit* FieldEdit(QWidget* window, DataField field)
{
    switch (field) {
    case DataField::Permeability: return window->findChild<QLineEdit*>(QStringLiteral("PermText"));
    case DataField::Strength: return window->findChild<QLineEdit*>(QStringLiteral("StrengthText"));
    case DataField::SolenoidPermeability: return window->findChild<QLineEdit*>(QStringLiteral("SolPerm"));
    case DataField::SolenoidStrength: return window->findChild<QLineEdit*>(QStringLiteral("SolStren"));
    }
    return nullptr;
}

// The range named in the not-a-number message for each field: 1 to 999 for both permeabilities, 0
// to 99 for both strengths.
const char* FieldRange(DataField field)
{
    switch (field) {
    case DataField::Permeability: return "a whole number from 1 to 999";
    case DataField::SolenoidPermeability: return "a whole number from 1 to 999";
    case DataField::Strength:
    case DataField::SolenoidStrength: return "a whole number from 0 to 99";
    }
    return "";
}

} // namespace

// Availability is shown again only when the editor agrees to start the command. A refused start
// leaves the controls as they were.
void MainWindow::StartEditCommand(Editor::Command command)
{
    if (editor_->Start(command))
        ShowAvailability();
}

// The help labels are cleared before the editor removes the selected object, and the window
// returns to idle afterwards.
void MainWindow::ClearObjectCommand()
{
    ClearHelpLabels();
    editor_->ClearSelected();
    ReturnToIdle();
}

// A full redraw is all it takes: guidelines are pixels only.
void MainWindow::ClearGuidelinesCommand()
{
    // After the redraw, a field that is shown is painted again on the cleared picture base.
    RepaintModel();
    if (FieldShown(state_.model))
        PaintFieldPicture(PictureBase::Cleared);
}

// Mouse ------------------------------------------------------------------------

bool MainWindow::HandleDrawingAreaMouse(QEvent* event)
{
    // The cast relies on only mouse events being passed here.
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint at = mouse->position().toPoint();
    const QEvent::Type type = event->type();
    // Only left-button presses and releases go on, while moves go on whatever buttons are held.
    // Returning false lets other handlers see the event.
    if (type != QEvent::MouseMove && mouse->button() != Qt::LeftButton)
        return false;
    if (type == QEvent::MouseMove) {
        // A move always reaches the editor, the live frame and the meter reading, in every window
        // mode. The meter is also told whether the left button is held.
        editor_->Move(at.x(), at.y());
        RequestLiveFrame();
        ShowMeterReading();
        HandleMeterMouse(type, at.x(), at.y(), mouse->buttons() & Qt::LeftButton);
        return true;
    }
    // A press or release that the meter handles goes no further, so the editor never sees it.
    if (HandleMeterMouse(type, at.x(), at.y(), false))
        return true;
    // The drawing area belongs to the editing commands, and to selection
    // while the window is idle; behind a box or during other work its
    // clicks would change a picture that is about to be put back.
    if (!state_.editing.edit.active && state_.commands.mode != WindowMode::Idle)
        return true;
    // A left double-click passes the checks above but is neither a press nor a release, so it is
    // consumed without reaching the editor.
    if (type == QEvent::MouseButtonPress)
        editor_->Press(at.x(), at.y());
    else if (type == QEvent::MouseButtonRelease)
        editor_->Release(at.x(), at.y());
    return true;
}

// What the editor asks of the window ---------------------------------------------

void MainWindow::Beep()
{
    QApplication::beep();
}

void MainWindow::PictureChanged()
{
    RefreshPicture();
}

void MainWindow::ShowPrompt(const std::string& text)
{
    // The prompt goes to status panel 3, the panel that also holds the progress bars.
    SetPanelText(3, QString::fromStdString(text));
}

void MainWindow::ShowReadout(int panel, const std::string& text)
{
    SetPanelText(panel, QString::fromStdString(text));
}

// Shows one data frame filled from the request and focuses its first control. An empty string
// leaves that edit's text as it was, and a negative direction leaves the solenoid list as it was.
void MainWindow::OpenFrame(const FrameRequest& request)
{
    auto setText = [this](const char* name, const std::string& text) {
        if (!text.empty())
            findChild<QLineEdit*>(QString::fromLatin1(name))->setText(QString::fromStdString(text));
    };
    const char* frame = nullptr;
    const char* firstEdit = nullptr;
    switch (request.frame) {
    case DataFrame::Permeability:
        frame = "PermFrame";
        firstEdit = "PermText";
        setText("PermText", request.permeability);
        break;
    case DataFrame::Strength:
        frame = "StrengthFrame";
        firstEdit = "StrengthText";
        setText("StrengthText", request.strength);
        break;
    case DataFrame::Direction:
        frame = "DirectionFrame";
        for (const char* name : {"UpButton", "DownButton"}) {
            auto* button = findChild<QRadioButton*>(QString::fromLatin1(name));
            // An auto-exclusive radio button cannot be unchecked while it is the checked one.
            // Exclusivity is turned off to clear both buttons and then back on, so the direction
            // frame opens with no choice made.
            button->setAutoExclusive(false);
            button->setChecked(false);
            button->setAutoExclusive(true);
        }
        break;
    case DataFrame::Solenoid:
        frame = "SolData";
        firstEdit = "SolPerm";
        setText("SolPerm", request.permeability);
        setText("SolStren", request.strength);
        if (request.direction >= 0) {
            QListWidget* list = List("SolDirection");
            // Making the row both current and selected lets ChosenRow read it back when the frame
            // is accepted.
            list->setCurrentRow(request.direction);
            list->item(request.direction)->setSelected(true);
        }
        break;
    }
    QGroupBox* box = Box(frame);
    box->show();
    box->raise();
    // Typing a value and pressing Enter works without the mouse.
    if (firstEdit) {
        auto* edit = findChild<QLineEdit*>(QString::fromLatin1(firstEdit));
        edit->setFocus();
        edit->selectAll();
    } else {
        findChild<QRadioButton*>(QStringLiteral("UpButton"))->setFocus();
    }
}

void MainWindow::HideDataFrames()
{
    // The title frame is hidden along with the four data frames.
    for (const char* name : {"PermFrame", "StrengthFrame", "DirectionFrame", "SolData", "TitleFrame"})
        Box(name)->hide();
}

void MainWindow::FocusField(DataField field)
{
    QLineEdit* edit = FieldEdit(this, field);
    // The text is selected whole, so typing replaces it.
    edit->setFocus();
    edit->selectAll();
}

void MainWindow::ReportNotANumber(DataField field, const std::string& text)
{
    // The message quotes the typed text and names the field's range from FieldRange. exec blocks
    // until the user closes it.
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Korvane"),
                    QStringLiteral("\"%1\" is not a number. Type %2.")
                        .arg(QString::fromStdString(text), QString::fromLatin1(FieldRange(field))),
                    QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("NotANumberBox"));
    box.exec();
}

void MainWindow::ShowDescription(const Description& labels)
{
    // Each description line goes to the data label with the same index, so a description may have
    // at most as many lines as there are data labels.
    for (std::size_t i = 0; i < labels.size(); ++i)
        dataLabels_[i]->setText(QString::fromStdString(labels[i]));
}

void MainWindow::ModelEdited()
{
    // The labels follow every change, the selection's red included.
    if (state_.model.document.showDataMode)
        ShowDataLabels();
    // Availability and the live field follow every edit, whether or not the labels are shown.
    ShowAvailability();
    FollowModelLive();
}

// The data frames ----------------------------------------------------------------

void MainWindow::AcceptPermeabilityFrame()
{
    editor_->AcceptPermeability(findChild<QLineEdit*>(QStringLiteral("PermText"))->text().toStdString());
}

void MainWindow::AcceptStrengthFrame()
{
    editor_->AcceptStrength(findChild<QLineEdit*>(QStringLiteral("StrengthText"))->text().toStdString());
}

void MainWindow::AcceptSolenoidFrame()
{
    // The solenoid's direction is the SolDirection row, or -1 when no row is chosen.
    editor_->AcceptSolenoid(findChild<QLineEdit*>(QStringLiteral("SolPerm"))->text().toStdString(),
                            findChild<QLineEdit*>(QStringLiteral("SolStren"))->text().toStdString(),
                            ChosenRow(List("SolDirection")));
}

// The external field ---------------------------------------------------------------

void MainWindow::OpenExternalFieldBox()
{
    // CloseExternalFieldBox undoes these two steps: it puts the kept picture back and returns to
    // idle.
    EnterBusyState();
    KeepPicture();
    ShowExternalFieldControls();
    QGroupBox* box = Box("Extfldbox");
    box->show();
    box->raise();
    auto* strength = findChild<QLineEdit*>(QStringLiteral("ExtfldStrength"));
    strength->setFocus();
    strength->selectAll();
}

void MainWindow::AcceptExternalField()
{
    auto* strength = findChild<QLineEdit*>(QStringLiteral("ExtfldStrength"));
    ExternalField field;
    // ReadExternalField fills field only when it returns Accepted. Every other result keeps the
    // box open.
    switch (ReadExternalField(strength->text().toStdString(), ChosenRow(List("ListBox1")), ChosenRow(List("ListBox2")),
                              field)) {
    case FieldEntry::Accepted:
        break;
    case FieldEntry::NotANumber: {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Korvane"),
                        QStringLiteral("\"%1\" is not a number. Type a whole number from 0 to 999.")
                            .arg(strength->text()),
                        QMessageBox::Ok, this);
        box.setObjectName(QStringLiteral("NotANumberBox"));
        box.exec();
        // After the message, a non-number also beeps and refocuses, like the other refusals.
        [[fallthrough]];
    }
    case FieldEntry::NoDirection:
    case FieldEntry::Rejected:
        QApplication::beep();
        strength->setFocus();
        return;
    }
    const ExternalField& now = state_.model.externalField;
    // Accepting the same strength with both rows unchanged records no history step and skips
    // ModelEdited, but still closes the box.
    const bool changed = field.strength != now.strength || field.verticalIndex != now.verticalIndex ||
                         field.horizontalIndex != now.horizontalIndex;
    if (changed) {
        // The history step is recorded from the model as it stood, before the new field is stored.
        state_.history.Record(state_.model, "External Field");
        state_.model.externalField = field;
    }
    // The box is closed after the new field is stored, so ShowExternalFieldControls inside it runs
    // with the new field in place.
    CloseExternalFieldBox();
    // ModelEdited runs only after the box is hidden and the window is idle again.
    if (changed)
        ModelEdited();
}

// Cancel leaves the field as it was, lists and strength included.
void MainWindow::CloseExternalFieldBox()
{
    Box("Extfldbox")->hide();
    ShowExternalFieldControls();
    RestorePicture();
    ReturnToIdle();
    // The edit state is reset last, after the window has returned to idle.
    ResetEditState(state_);
}

// Undo and redo --------------------------------------------------------------------

void MainWindow::UndoCommand()
{
    // Undo reports whether a step was taken. With none, nothing is shown again.
    if (state_.history.Undo(state_.model))
        ShowRestoredModel();
}

void MainWindow::RedoCommand()
{
    if (state_.history.Redo(state_.model))
        ShowRestoredModel();
}

// The model as a step of the history left it. Its field is to be set up and
// run again, as after any edit.
void MainWindow::ShowRestoredModel()
{
    ResetEditState(state_);
    ModelState& model = state_.model;
    HideField(model);
    InvalidateField(model.grids);
    state_.commands.runAvailable = false;
    RepaintModel();
    ClearDataLabels();
    // Only a selection that still names an object gets a description, on labels cleared just
    // before.
    if (const auto kind = SelectedKind(model.tables, model.selection))
        ShowDescription(DescribeObject(*kind, RecordAt(model.tables, *kind, model.selection.index)));
    ShowTitlePanel();
    ShowExternalFieldControls();
    ShowState();
    FollowModelLive();
}

} // namespace korvane
