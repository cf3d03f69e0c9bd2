#pragma once

#include "DataEntry.h"
#include "EditState.h"

#include "display/DrawingSurface.h"
#include "documents/ModelState.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace korvane {

// The data frames the editing commands open.
enum class DataFrame { Permeability, Strength, Direction, Solenoid };

// The fields of the frames, for focus and messages.
enum class DataField { Permeability, Strength, SolenoidPermeability, SolenoidStrength };

// What a frame shows when it opens. Empty texts and a direction of −1 leave
// the field as it was.
struct FrameRequest {
    DataFrame frame = DataFrame::Permeability;
    std::string permeability;
    std::string strength;
    int direction = -1; // solenoid: 0 clockwise, 1 counterclockwise
};

// What the editing commands ask of the window that shows them. The editor
// draws on the drawing surface itself; everything else a user sees or hears
// goes through here.
class EditorEffects {
public:
    virtual ~EditorEffects() = default;
    virtual void Beep() = 0;
    // The picture on the drawing surface changed.
    virtual void PictureChanged() = 0;
    // Panel 3 of the status bar, and the read-outs in panels 0 to 2.
    virtual void ShowPrompt(const std::string& text) = 0;
    virtual void ShowReadout(int panel, const std::string& text) = 0;
    virtual void ShowHelpText(int number) = 0;
    virtual void EnterBusyState() = 0;
    virtual void ReturnToIdle() = 0;
    virtual void OpenFrame(const FrameRequest& request) = 0;
    // Hides the data frames (and the title box); the editor puts the picture
    // under them back itself.
    virtual void HideDataFrames() = 0;
    virtual void FocusField(DataField field) = 0;
    // A text that passed the character check but is no number.
    virtual void ReportNotANumber(DataField field, const std::string& text) = 0;
    virtual void ShowDescription(const Description& labels) = 0;
    // The one door for changes of the model: the model is recorded as it
    // is under `step` (the name the Undo and Redo items show), then
    // `change` changes it. Every change of the tables goes through here.
    virtual void ChangeModel(const std::string& step, const std::function<void(ModelState&)>& change) = 0;
    // A command that changed the model has completed; the history holds the
    // step.
    virtual void ModelEdited() = 0;
    // A click that only chose another object (or none): the model counts as
    // changed without a step to undo.
    virtual void SelectionClicked() = 0;
};

// The drag preview: the model as it would be if the object in hand were let
// go where its outline stands. The tables to solve, and the tables to draw,
// which leave the object in hand to its outline.
struct DragPreview {
    ObjectTables tables;
    ObjectTables shownTables;
};

class PlotLineTool;
class Tool;
class ToolKit;
struct MeterState;

// The interactive editing commands, driven by the window's commands, mouse
// events and data frames, and testable without a window. Each command is a
// tool of its own (see Tools.h); the editor starts the tool a command names
// and hands it the events, and the selection click belongs to the editor
// while no command is active.
class Editor {
public:
    using Command = EditCommand;
    using DragPreview = korvane::DragPreview;

    Editor(EditingState& editing, ModelState& model, DrawingSurface& surface, EditorEffects& effects);
    ~Editor();

    const EditState& State() const;
    bool Active() const;

    // Starts a command; false, and nothing at all happens, when its
    // precondition on the selection fails.
    bool Start(Command command);

    // Clear: removes the selected object, when there is one.
    void ClearSelected();

    // Mouse events on the drawing area, in its pixels.
    void Press(int x, int y);
    void Move(int x, int y);
    void Release(int x, int y);

    // The OK buttons of the data frames, with the texts their fields hold.
    void AcceptPermeability(const std::string& text);
    void AcceptStrength(const std::string& text);
    void ChooseDirection(bool down);
    void AcceptSolenoid(const std::string& permeability, const std::string& strength, int directionRow);

    // Ends the command without touching the model or the selection.
    void ResetEditState();

    // The model as it would be if the object in hand were let go where its
    // outline stands. Nothing when no outline of a Move, Copy, Rotate or
    // Size stands on the drawing.
    std::optional<DragPreview> PreviewDrag() const;

    // Draws once more, in exclusive-or, what the command has laid over the
    // picture (outline, rotation indicator, reference line): for a new
    // picture put under them.
    void RedrawDragFigures();

    // The meter's plot line, a tool on the same model and picture.
    std::unique_ptr<PlotLineTool> MakePlotLineTool(MeterState& meter, std::function<const Grid&()> strength,
                                                   std::function<float()> factor);

private:
    // The tool of the command in progress; none when idle (or when the
    // command was ended from outside).
    Tool* ActiveTool();
    const Tool* ActiveTool() const;
    void UpdateReadouts();
    void ShowRotationReadout();

    std::unique_ptr<ToolKit> kit_;
    std::unique_ptr<Tool> tool_;
    std::unique_ptr<Tool> selection_;
};

} // namespace korvane
