// The editor: which tool each command starts, the mouse events handed to the
// tool in progress (or to the selection click), and the read-outs.
#include "Editor.h"

#include "EditorHelpers.h"
#include "PlotLineTool.h"
#include "Tools.h"

#include "display/ObjectFigures.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace korvane {

using namespace editor_detail;

namespace {

// What a command needs of the selection before it may start.
enum class Needs { Nothing, Selected, Rectangle, Poles, NotWire };

// Pairs a command with the selection it needs and a factory that builds its tool from the shared
// ToolKit; Start finds rows by command.
struct CommandRow {
    EditCommand command;
    Needs needs;
    std::unique_ptr<Tool> (*make)(ToolKit&);
};

// One row per command: adding a command is adding a tool and a row here.
const CommandRow kCommands[] = {
    {EditCommand::Guideline, Needs::Nothing, [](ToolKit& k) { return MakeGuidelineTool(k); }},
    {EditCommand::RectDomain, Needs::Nothing, [](ToolKit& k) { return MakeRectangleTool(k, ObjectKind::RectDomain); }},
    {EditCommand::CircDomain, Needs::Nothing, [](ToolKit& k) { return MakeCircleTool(k, ObjectKind::CircDomain); }},
    {EditCommand::Magnet, Needs::Nothing, [](ToolKit& k) { return MakeRectangleTool(k, ObjectKind::Magnet); }},
    {EditCommand::Coil, Needs::Nothing, [](ToolKit& k) { return MakeRectangleTool(k, ObjectKind::Coil); }},
    {EditCommand::Solenoid, Needs::Nothing, [](ToolKit& k) { return MakeCircleTool(k, ObjectKind::Solenoid); }},
    {EditCommand::Wire, Needs::Nothing, [](ToolKit& k) { return MakeWireTool(k); }},
    {EditCommand::Copy, Needs::Selected, [](ToolKit& k) { return MakeCopyTool(k); }},
    {EditCommand::Move, Needs::Selected, [](ToolKit& k) { return MakeMoveTool(k); }},
    {EditCommand::Rotate, Needs::Rectangle, [](ToolKit& k) { return MakeRotateTool(k); }},
    {EditCommand::FlipLeftRight, Needs::Rectangle, [](ToolKit& k) { return MakeFlipTool(k, true); }},
    {EditCommand::FlipTopBottom, Needs::Rectangle, [](ToolKit& k) { return MakeFlipTool(k, false); }},
    {EditCommand::SwitchPoles, Needs::Poles, [](ToolKit& k) { return MakeSwitchPolesTool(k); }},
    {EditCommand::ChangeData, Needs::Selected, [](ToolKit& k) { return MakeChangeDataTool(k); }},
    {EditCommand::SizeH, Needs::Rectangle, [](ToolKit& k) { return MakeSizeTool(k, EditCommand::SizeH); }},
    {EditCommand::SizeV, Needs::Rectangle, [](ToolKit& k) { return MakeSizeTool(k, EditCommand::SizeV); }},
    {EditCommand::SizeBoth, Needs::NotWire, [](ToolKit& k) { return MakeSizeTool(k, EditCommand::SizeBoth); }},
};

// Checks a row's need against the selected object's kind. An empty optional means nothing is
// selected, which only Needs::Nothing accepts.
bool Allows(Needs needs, std::optional<ObjectKind> selected)
{
    switch (needs) {
    case Needs::Nothing: return true;
    case Needs::Selected: return selected.has_value();
    case Needs::Rectangle: return selected && IsRectangleKind(*selected);
    case Needs::Poles: return selected && Traits(*selected).hasPoles;
    case Needs::NotWire: return selected && *selected != ObjectKind::Wire;
    }
    return false;
}

} // namespace

// The kit must exist before the selection tool is made from it. This relies on kit_ being declared
// before selection_, since members initialise in declaration order.
Editor::Editor(EditingState& editing, ModelState& model, DrawingSurface& surface, EditorEffects& effects)
    : kit_(std::make_unique<ToolKit>(editing, model, surface, effects)), selection_(MakeSelectionTool(*kit_))
{
}

Editor::~Editor() = default;

const EditState& Editor::State() const
{
    return kit_->editing.edit;
}

bool Editor::Active() const
{
    return kit_->editing.edit.active;
}

// Drops the tool lazily: whatever clears edit.active, the next call here frees the tool, so
// callers never reach a tool whose command has ended.
Tool* Editor::ActiveTool()
{
    // A command ended from outside (Escape, a new model) leaves no tool.
    if (!kit_->editing.edit.active)
        tool_.reset();
    return tool_.get();
}

const Tool* Editor::ActiveTool() const
{
    // The const overload cannot reset tool_, so it only hides the tool while idle.
    return kit_->editing.edit.active ? tool_.get() : nullptr;
}

// Unlike the free ResetEditState, this also destroys the tool.
void Editor::ResetEditState()
{
    korvane::ResetEditState(kit_->editing);
    tool_.reset();
}

bool Editor::Start(Command command)
{
    ModelState& model = kit_->model;
    const auto selected = SelectedKind(model.tables, model.selection);
    const CommandRow* row = nullptr;
    // The loop keeps the last matching row; each command appears once in kCommands, so that row is
    // the only match.
    for (const CommandRow& r : kCommands)
        if (r.command == command)
            row = &r;
    // An unknown command or an unmet need returns before any state or effect changes.
    if (!row || !Allows(row->needs, selected))
        return false;
    // The commands on the selected object start from its record as stored.
    if (selected) {
        const auto record = RecordAt(model.tables, *selected, model.selection.index);
        // The tool works on this copy of the stored record. With nothing selected, the working
        // record keeps whatever it held.
        std::copy(record.begin(), record.end(), kit_->Working().begin());
    }

    // The tool is made before edit is marked active and before FirstStep, HelpText and Prompt are
    // asked of it. Begin comes last, so it runs with the step, help text and prompt already set.
    tool_ = row->make(*kit_);
    EditState& edit = kit_->Edit();
    kit_->effects.EnterBusyState();
    edit.active = true;
    edit.command = command;
    edit.step = tool_->FirstStep();
    kit_->effects.ShowHelpText(tool_->HelpText());
    edit.rubberBandShown = false;
    if (const auto text = tool_->Prompt())
        kit_->effects.ShowPrompt(*text);
    tool_->Begin();
    // If Begin ended the command by clearing edit.active, this call frees the tool at once.
    ActiveTool(); // a command that ends as it starts (Flip) leaves no tool
    return true;
}

void Editor::ClearSelected()
{
    ModelState& model = kit_->model;
    const auto kind = SelectedKind(model.tables, model.selection);
    if (!kind)
        return;
    EditorEffects& effects = kit_->effects;
    effects.EnterBusyState();
    kit_->Edit().active = true;
    const int index = model.selection.index;
    // The record is copied before ChangeModel removes it, because EraseSelected afterwards still
    // needs its values to erase the figure.
    const std::vector<float> record(RecordAt(model.tables, *kind, index).begin(),
                                    RecordAt(model.tables, *kind, index).end());
    // Goes through ChangeModel so the history records the model under the step "Clear" before the
    // removal; the selection is cleared in the same change.
    effects.ChangeModel("Clear", [&](ModelState& m) {
        RemoveRecord(m.tables, *kind, index);
        m.selection.selected = false;
    });
    EraseSelected(kit_->Screen(), *kind, record);
    // Three blank labels empty the description of the removed object.
    effects.ShowDescription({" ", " ", " "});
    kit_->KeepPicture();
    effects.PictureChanged();
    effects.ModelEdited();
    // edit.active was set only for the duration of the clear, and resetting ends it.
    ResetEditState();
}

// Mouse ------------------------------------------------------------------------

void Editor::UpdateReadouts()
{
    // Shifts current to previous before copying in the raw position, so previousX and previousY
    // hold the position of the prior update.
    PointerState& p = kit_->editing.pointer;
    p.previousX = p.x;
    p.previousY = p.y;
    p.x = p.rawX;
    p.y = p.rawY;
    const MeshGeometry& g = kit_->Geometry();
    EditorEffects& effects = kit_->effects;
    // The read-outs are relative to the mesh centre: a pointer at x 300 with cx 250 shows "X: 50".
    effects.ShowReadout(0, "X: " + std::to_string(p.x - g.cx));
    effects.ShowReadout(1, "Y: " + std::to_string(p.y - g.cy));
    ShowRotationReadout();
}

// The inclination of the first edge of the outline (or of the guideline) as
// it stands, 0 to 90 degrees without direction.
void Editor::ShowRotationReadout()
{
    const Tool* tool = ActiveTool();
    // Shown only while the rubber band is up and the tool offers a line; otherwise panel 2 keeps
    // its last text.
    const auto line = tool && kit_->Edit().rubberBandShown ? tool->RotationLine() : std::nullopt;
    if (!line)
        return;
    const float dx = line->first.x - line->second.x;
    const float dy = line->first.y - line->second.y;
    // atan of |dy/dx| gives 0 to 90 degrees whatever the direction, and a vertical line (dx 0) is
    // set to 90 instead of dividing by zero. For example, dx 10 and dy -10 give 45.00.
    const float a = dx == 0 ? 90.0f
                            : static_cast<float>(std::atan(std::fabs(static_cast<double>(dy) / dx)) * 180.0 /
                                                 3.141593);
    char text[32];
    std::snprintf(text, sizeof text, "Rot: %.2f\u00B0", static_cast<double>(a));
    kit_->effects.ShowReadout(2, text);
}

// A press goes to the active tool, or else to the selection tool that handles clicks while idle.
void Editor::Press(int x, int y)
{
    if (Tool* tool = ActiveTool())
        tool->Press(x, y);
    else
        selection_->Press(x, y);
}

void Editor::Move(int x, int y)
{
    // The raw position is stored before UpdateReadouts, which copies it into x and y.
    PointerState& p = kit_->editing.pointer;
    p.rawX = x;
    p.rawY = y;
    UpdateReadouts();
    if (Tool* tool = ActiveTool()) {
        tool->Move(x, y);
        // The outline has moved since the read-outs were updated: the
        // read-out follows the outline the user sees, not the one before it.
        ShowRotationReadout();
    }
}

void Editor::Release(int x, int y)
{
    Tool* tool = ActiveTool();
    // A tool that takes no clicks swallows the release entirely, leaving pointerDown and the
    // read-outs unchanged.
    if (tool && !tool->TakesClicks())
        return;
    kit_->Edit().pointerDown = false;
    // A click that only selects or deselects still counts as a change.
    if (!tool)
        kit_->effects.SelectionClicked();
    // Like Move, the release updates the read-outs first, so the receiver finds the release
    // position in editing.pointer.
    PointerState& p = kit_->editing.pointer;
    p.rawX = x;
    p.rawY = y;
    UpdateReadouts();
    (tool ? tool : selection_.get())->Release(x, y);
}

// Data entry ---------------------------------------------------------------------

void Editor::AcceptPermeability(const std::string& text)
{
    // A data-frame OK reaches only an active tool and is ignored while idle.
    if (Tool* tool = ActiveTool())
        tool->AcceptPermeability(text);
}

void Editor::AcceptStrength(const std::string& text)
{
    if (Tool* tool = ActiveTool())
        tool->AcceptStrength(text);
}

void Editor::ChooseDirection(bool down)
{
    if (Tool* tool = ActiveTool())
        tool->ChooseDirection(down);
}

void Editor::AcceptSolenoid(const std::string& permeability, const std::string& strength, int directionRow)
{
    if (Tool* tool = ActiveTool())
        tool->AcceptSolenoid(permeability, strength, directionRow);
}

std::unique_ptr<PlotLineTool> Editor::MakePlotLineTool(MeterState& meter, std::function<const Grid&()> strength,
                                                       std::function<float()> factor)
{
    // The plot line tool shares this editor's kit, and so its model, surface and effects; the
    // editor does not route mouse events to it.
    return std::make_unique<PlotLineTool>(*kit_, meter, std::move(strength), std::move(factor));
}

// The drag ------------------------------------------------------------------------

std::optional<DragPreview> Editor::PreviewDrag() const
{
    // Nothing while idle; otherwise whatever the active tool reports.
    const Tool* tool = ActiveTool();
    return tool ? tool->PreviewDrag() : std::nullopt;
}

void Editor::RedrawDragFigures()
{
    // Does nothing while idle.
    if (Tool* tool = ActiveTool())
        tool->RedrawFigures();
}

} // namespace korvane
