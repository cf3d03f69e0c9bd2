#pragma once

#include "DataEntry.h"
#include "EditState.h"
#include "ModelHistory.h"

#include "display/DrawingSurface.h"
#include "documents/ModelState.h"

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
    // The tables, the external field or the selection changed through a
    // completed command; the history holds the step.
    virtual void ModelEdited() = 0;
};

// The interactive editing commands: their steps, checks and drawing, driven
// by the window's commands, mouse events and data frames, and testable
// without a window.
class Editor {
public:
    enum class Command {
        Guideline, RectDomain, CircDomain, Magnet, Coil, Solenoid, Wire,
        Copy, Move, Rotate, FlipLeftRight, FlipTopBottom, SwitchPoles, ChangeData,
        SizeH, SizeV, SizeBoth,
    };

    Editor(EditingState& editing, ModelState& model, ModelHistory& history, DrawingSurface& surface,
           EditorEffects& effects);

    const EditState& State() const { return state_; }
    bool Active() const { return state_.active; }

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
    // outline stands: the tables to solve, and the tables to draw, which
    // leave the object in hand to its outline. Nothing when no outline of a
    // Move, Copy, Rotate or Size stands on the drawing.
    struct DragPreview {
        ObjectTables tables;
        ObjectTables shownTables;
    };
    std::optional<DragPreview> PreviewDrag() const;

    // Draws once more, in exclusive-or, what the command has laid over the
    // picture (outline, rotation indicator, reference line): for a new
    // picture put under them.
    void RedrawDragFigures();

private:
    DrawTarget Screen() const;
    void KeepPicture();
    void RestorePicture();
    void Prompt();
    void UpdateReadouts();
    void Beep() { effects_.Beep(); }
    void Deselect();
    void HideFrames();
    void Finish();
    void Describe();
    int SelectedKindCode() const { return model_.selection.kind; }

    // Construction by mouse.
    void RectangleFeedback(int& step);
    void CircleFeedback(int step);
    void WirePreview();
    void RectangleClick(int& step, int x, int y);
    void CircleClick(int& step, int x, int y);
    void WireClick(int x, int y);
    void GuidelineClick(int x, int y);
    void DrawRubberSides(PointF p2, PointF p3);
    void DrawRubberCircle(PointF centre, float radius);
    void FinishRectangle();
    void FinishCircle();
    bool Inside(float x, float y) const;
    bool BeginClick(ObjectKind kind, bool firstClick);

    // Selection and transforms.
    void SelectionClick(int x, int y);
    void StartTransform(Command command);
    void TransformFeedback();
    void TransformRelease(int x, int y);
    void Flip(bool leftRight);
    void DrawOutline(const Quad& corners);
    void DrawCircleOutline(PointF centre, float scale);
    bool CircleOutlineFits(PointF centre, float scale) const;
    void DrawRotationIndicator();
    void DrawReferenceLine();
    void CompleteTransform(ObjectKind kind, const std::string& step);
    bool AllInside(const Quad& corners) const;

    // Data entry.
    void OpenDataFrame(DataFrame frame);
    void OpenCoilEntry();
    enum class Entry { Accepted, Rejected, NotANumber };
    Entry ReadEnteredValue(const std::string& text, DataField field);
    void StoreWorkingRecord(const std::string& step = {});

    EditingState& editing_;
    EditState& state_;
    WorkingRecord& working_;
    ConstructionPoints& points_;
    PointerState& pointer_;
    TransformState& transform_;
    ModelState& model_;
    ModelHistory& history_;
    DrawingSurface& surface_;
    EditorEffects& effects_;
};

} // namespace korvane
