#pragma once

#include "Editor.h"

#include "display/ObjectFigures.h"

#include <memory>
#include <optional>
#include <string>

namespace korvane {

// What every tool works with: the model and its picture, the editing
// scratch values, and the effects the window shows. The helpers here are the
// steps several tools share.
class ToolKit {
public:
    ToolKit(EditingState& editing, ModelState& model, DrawingSurface& surface, EditorEffects& effects)
        : editing(editing), model(model), surface(surface), effects(effects)
    {
    }

    EditingState& editing;
    ModelState& model;
    DrawingSurface& surface;
    EditorEffects& effects;

    EditState& Edit() { return editing.edit; }
    WorkingRecord& Working() { return editing.working; }
    ConstructionPoints& Points() { return editing.points; }
    const PointerState& Pointer() const { return editing.pointer; }
    TransformState& Transform() { return editing.transform; }
    const MeshGeometry& Geometry() const { return model.geometry; }

    DrawTarget Screen() const { return ScreenTarget(surface, model.geometry); }
    void KeepPicture();
    void RestorePicture();
    void Beep() { effects.Beep(); }
    bool Inside(float x, float y) const;
    bool AllInside(const Quad& corners) const;
    void DrawRubberCircle(PointF centre, float radius);
    // Gives a selected object its unselected look before a construction
    // goes on.
    void Deselect();
    void HideFrames();
    // The selected object's values in the data labels.
    void Describe();
    // The end of a completed command: idle again.
    void Finish();
    // The first click of a new object finds room in its table (nothing is
    // written past a table, and the command waits for Escape), and a
    // selected object goes back to its plain look.
    bool BeginClick(ObjectKind kind, bool firstClick);

    // Data entry: opens a frame filled from the working record (or the
    // entry values of a new object), and reads a typed value into the
    // working record's permeability or strength slot.
    void OpenDataFrame(DataFrame frame);
    enum class Entry { Accepted, Rejected, NotANumber };
    Entry ReadPermeability(const std::string& text, bool airGapAllowed);
    Entry ReadStrength(const std::string& text, bool wire);
    // A refused value: the frame stays open with the focus in its field, and
    // the status bar says what the field takes.
    void RefuseEntry(Entry entry, DataField field, const std::string& text, bool airGapAllowed = false);

    // Writes the working record into the table of `kind` through the one
    // door: appended, over the selected record, or only its data slots. The
    // stored object is the selected one from then on. `step` names the step
    // in the history; empty names it after what is stored.
    enum class Store { Append, Overwrite, Data };
    void StoreWorkingRecord(ObjectKind kind, Store store, const std::string& step = {});
};

// One interactive command: its steps, checks and drawing. The editor hands
// it the events while it is active; a tool ends itself with ToolKit::Finish.
class Tool {
public:
    explicit Tool(ToolKit& kit) : kit_(kit) {}
    virtual ~Tool() = default;

    // The on-line help text of the command, and the step it starts at.
    virtual int HelpText() const = 0;
    virtual int FirstStep() const { return 0; }
    // Once, when the command has started (after its help and prompt).
    virtual void Begin() {}
    virtual void Press(int, int) { kit_.Edit().pointerDown = true; }
    // The pointer moved; the editor has recorded it already.
    virtual void Move(int, int) {}
    virtual void Release(int x, int y) = 0;

    // Whether releases of the mouse reach the tool (and move the read-outs).
    virtual bool TakesClicks() const { return true; }

    // The data frames' OK buttons. A frame the tool did not open refuses.
    virtual void AcceptPermeability(const std::string&) { kit_.Beep(); }
    virtual void AcceptStrength(const std::string&) { kit_.Beep(); }
    virtual void ChooseDirection(bool) {}
    virtual void AcceptSolenoid(const std::string&, const std::string&, int) { kit_.Beep(); }

    // Panel 3's prompt for the step the tool is at; nothing keeps the text
    // the panel shows.
    virtual std::optional<std::string> Prompt() const = 0;
    // A line whose angle the rotation read-out shows: from, to.
    virtual std::optional<std::pair<PointF, PointF>> RotationLine() const { return std::nullopt; }
    // The model with the object in hand where its outline stands.
    virtual std::optional<DragPreview> PreviewDrag() const { return std::nullopt; }
    // The figures the tool laid over the picture, drawn once more.
    virtual void RedrawFigures() {}

protected:
    void ShowPrompt() const;
    // A click the command cannot take: a beep, and the status bar says why
    // and how to go on.
    void Refuse(const std::string& why) const;
    int& Step() { return kit_.Edit().step; }
    int Step() const { return kit_.Edit().step; }

    ToolKit& kit_;
};

// Reads the solenoid frame into the working record: permeability, strength
// with the direction as its sign. False, with the box kept open and the
// user told why, when something is refused.
bool ReadSolenoidData(ToolKit& kit, const std::string& permeability, const std::string& strength, int directionRow);

// What a data field accepts, as the status bar says it after a refusal.
std::string EntryRule(DataField field, bool airGapAllowed);

// The tools, one for each command, and the selection click.
std::unique_ptr<Tool> MakeGuidelineTool(ToolKit& kit);
std::unique_ptr<Tool> MakeRectangleTool(ToolKit& kit, ObjectKind kind);
std::unique_ptr<Tool> MakeCircleTool(ToolKit& kit, ObjectKind kind);
std::unique_ptr<Tool> MakeWireTool(ToolKit& kit);
std::unique_ptr<Tool> MakeCopyTool(ToolKit& kit);
std::unique_ptr<Tool> MakeMoveTool(ToolKit& kit);
std::unique_ptr<Tool> MakeRotateTool(ToolKit& kit);
std::unique_ptr<Tool> MakeSizeTool(ToolKit& kit, EditCommand size);
std::unique_ptr<Tool> MakeFlipTool(ToolKit& kit, bool leftRight);
std::unique_ptr<Tool> MakeSwitchPolesTool(ToolKit& kit);
std::unique_ptr<Tool> MakeChangeDataTool(ToolKit& kit);
std::unique_ptr<Tool> MakeSelectionTool(ToolKit& kit);

} // namespace korvane
