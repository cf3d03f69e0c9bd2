// The editor's commands, the mouse dispatch and the read-outs.
#include "Editor.h"

#include "EditorHelpers.h"
#include "Prompts.h"

#include "display/ObjectFigures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace korvane {

using namespace editor_detail;

namespace {

// On-line help texts of the commands.
constexpr int kHelpRectDomain = 5;
constexpr int kHelpMagnet = 6;
constexpr int kHelpCoil = 7;
constexpr int kHelpWire = 8;
constexpr int kHelpCopy = 9;
constexpr int kHelpMove = 10;
constexpr int kHelpRotate = 11;
constexpr int kHelpSwitchPoles = 12;
constexpr int kHelpChangeData = 13;
constexpr int kHelpSize = 14;
constexpr int kHelpFlip = 1;
constexpr int kHelpSolenoid = 21;
constexpr int kHelpCircDomain = 22;
constexpr int kHelpGuideline = 27;

} // namespace

Editor::Editor(EditingState& editing, ModelState& model, ModelHistory& history, DrawingSurface& surface,
               EditorEffects& effects)
    : editing_(editing), state_(editing.edit), working_(editing.working), points_(editing.points),
      pointer_(editing.pointer), transform_(editing.transform), model_(model), history_(history), surface_(surface),
      effects_(effects)
{
}

DrawTarget Editor::Screen() const
{
    return ScreenTarget(surface_, model_.geometry);
}

void Editor::KeepPicture()
{
    SaveDrawingArea(surface_, model_.geometry);
}

void Editor::RestorePicture()
{
    RestoreDrawingArea(surface_);
    effects_.PictureChanged();
}

void Editor::Prompt()
{
    if (const auto text = PromptFor(state_, model_.selection))
        effects_.ShowPrompt(*text);
}

void Editor::ResetEditState()
{
    korvane::ResetEditState(editing_);
}

bool Editor::Inside(float x, float y) const
{
    return InsideMeshBounds(model_.geometry, x, y);
}

// What every construction click does first: a new object's first click
// finds room in its table (nothing is written past a table, and the command
// waits for Escape), and a selected object goes back to its plain look.
bool Editor::BeginClick(ObjectKind kind, bool firstClick)
{
    if (firstClick && IsTableFull(model_.tables, kind)) {
        Beep();
        return false;
    }
    if (model_.selection.selected)
        Deselect();
    return true;
}

// Gives a selected object its unselected look before a construction goes on.
void Editor::Deselect()
{
    Selection& selection = model_.selection;
    if (const auto kind = SelectedKind(model_.tables, selection))
        UnhighlightSelected(Screen(), *kind, RecordAt(model_.tables, *kind, selection.index));
    selection.selected = false;
    effects_.PictureChanged();
}

void Editor::HideFrames()
{
    effects_.HideDataFrames();
    RestorePicture();
}

void Editor::Describe()
{
    if (const auto kind = KindFromCode(model_.selection.kind))
        effects_.ShowDescription(DescribeObject(*kind, working_));
}

// The end of a completed command: idle again, and nothing in progress when
// the window looks at what it may offer.
void Editor::Finish()
{
    ResetEditState();
    effects_.ReturnToIdle();
}

// Commands ---------------------------------------------------------------------

bool Editor::Start(Command command)
{
    const auto selected = SelectedKind(model_.tables, model_.selection);
    const bool rectangle = selected && IsRectangleKind(*selected);
    bool allowed = true;
    switch (command) {
    case Command::Copy:
    case Command::Move:
    case Command::ChangeData:
        allowed = selected.has_value();
        break;
    case Command::Rotate:
    case Command::FlipLeftRight:
    case Command::FlipTopBottom:
    case Command::SizeH:
    case Command::SizeV:
        allowed = rectangle;
        break;
    case Command::SwitchPoles:
        allowed = selected && Traits(*selected).hasPoles;
        break;
    case Command::SizeBoth:
        allowed = selected && *selected != ObjectKind::Wire;
        break;
    default:
        break;
    }
    if (!allowed)
        return false;
    // The commands on the selected object start from its record as stored.
    if (selected) {
        const auto record = RecordAt(model_.tables, *selected, model_.selection.index);
        std::copy(record.begin(), record.end(), working_.begin());
    }

    effects_.EnterBusyState();
    state_.active = true;
    int help = 0;
    switch (command) {
    case Command::Guideline: state_.guidelineStep = 1; help = kHelpGuideline; break;
    case Command::RectDomain: state_.rectStep = 1; help = kHelpRectDomain; break;
    case Command::CircDomain: state_.circStep = 1; help = kHelpCircDomain; break;
    case Command::Magnet: state_.magnetStep = 1; help = kHelpMagnet; break;
    case Command::Coil: state_.coilStep = 1; help = kHelpCoil; break;
    case Command::Solenoid: state_.solenoidStep = 1; help = kHelpSolenoid; break;
    case Command::Wire: state_.wireStep = 1; help = kHelpWire; break;
    case Command::Copy: state_.copy = true; help = kHelpCopy; break;
    case Command::Move: state_.move = true; help = kHelpMove; break;
    case Command::Rotate: state_.rotate = true; help = kHelpRotate; break;
    case Command::FlipLeftRight:
    case Command::FlipTopBottom: state_.flip = true; help = kHelpFlip; break;
    case Command::SwitchPoles: state_.switchPoles = true; help = kHelpSwitchPoles; break;
    case Command::ChangeData: state_.changeData = true; help = kHelpChangeData; break;
    case Command::SizeH: state_.size = true; help = kHelpSize; break;
    case Command::SizeV: state_.size = true; help = kHelpSize; break;
    case Command::SizeBoth: state_.size = true; help = kHelpSize; break;
    }
    effects_.ShowHelpText(help);
    state_.rubberBandShown = false;
    state_.sizeH = command == Command::SizeH;
    state_.sizeV = command == Command::SizeV;
    Prompt();

    StartTransform(command);
    if (command == Command::ChangeData) {
        KeepPicture();
        switch (*selected) {
        case ObjectKind::RectDomain:
        case ObjectKind::CircDomain: OpenDataFrame(DataFrame::Permeability); break;
        case ObjectKind::Magnet:
            state_.magnetStep = 1;
            OpenDataFrame(DataFrame::Strength);
            break;
        case ObjectKind::Coil:
            state_.coilStep = 5;
            OpenCoilEntry();
            break;
        case ObjectKind::Wire: OpenDataFrame(DataFrame::Strength); break;
        case ObjectKind::Solenoid: OpenDataFrame(DataFrame::Solenoid); break;
        }
    }
    return true;
}

void Editor::ClearSelected()
{
    const auto kind = SelectedKind(model_.tables, model_.selection);
    if (!kind)
        return;
    effects_.EnterBusyState();
    state_.active = true;
    state_.clear = true;
    const int index = model_.selection.index;
    const std::vector<float> record(RecordAt(model_.tables, *kind, index).begin(),
                                    RecordAt(model_.tables, *kind, index).end());
    history_.Record(model_, "Clear");
    RemoveRecord(model_.tables, *kind, index);
    EraseSelected(Screen(), *kind, record);
    model_.selection.selected = false;
    effects_.ShowDescription({" ", " ", " "});
    KeepPicture();
    effects_.PictureChanged();
    effects_.ModelEdited();
    ResetEditState();
}

// Mouse ------------------------------------------------------------------------

void Editor::UpdateReadouts()
{
    PointerState& p = pointer_;
    p.previousX = p.x;
    p.previousY = p.y;
    p.x = p.rawX;
    p.y = p.rawY;
    const MeshGeometry& g = model_.geometry;
    effects_.ShowReadout(0, "X: " + std::to_string(p.x - g.cx));
    effects_.ShowReadout(1, "Y: " + std::to_string(p.y - g.cy));
    if (state_.rubberBandShown && (state_.rotate || state_.guidelineStep == 2)) {
        const PointF from = points_.p[0];
        const PointF to = state_.rotate ? points_.p[1] : At(p.x, p.y);
        const float dx = from.x - to.x;
        const float dy = from.y - to.y;
        const float a = dx == 0 ? 90.0f
                                : static_cast<float>(std::atan(std::fabs(static_cast<double>(dy) / dx)) * 180.0 /
                                                     3.141593);
        char text[32];
        std::snprintf(text, sizeof text, "Rot: %.2f\u00B0", static_cast<double>(a));
        effects_.ShowReadout(2, text);
    }
}

void Editor::Press(int, int)
{
    state_.pointerDown = true;
}

void Editor::Move(int x, int y)
{
    pointer_.rawX = x;
    pointer_.rawY = y;
    UpdateReadouts();
    if (state_.guidelineStep == 1)
        return;
    if (state_.guidelineStep == 2)
        RectangleFeedback(state_.guidelineStep);
    else if (state_.rectStep > 0)
        RectangleFeedback(state_.rectStep);
    else if (state_.circStep > 0)
        CircleFeedback(state_.circStep);
    else if (state_.magnetStep > 0)
        RectangleFeedback(state_.magnetStep);
    else if (state_.coilStep > 0)
        RectangleFeedback(state_.coilStep);
    else if (state_.solenoidStep > 0)
        CircleFeedback(state_.solenoidStep);
    else if (state_.wireStep == 1)
        WirePreview();
    TransformFeedback();
}

void Editor::Release(int x, int y)
{
    if (state_.changeData)
        return;
    state_.pointerDown = false;
    // A click that only selects or deselects still counts as a change.
    if (!state_.active)
        history_.MarkChanged();
    pointer_.rawX = x;
    pointer_.rawY = y;
    UpdateReadouts();
    if (state_.guidelineStep >= 1)
        GuidelineClick(x, y);
    else if (!state_.active)
        SelectionClick(x, y);
    else if (state_.rectStep >= 1)
        RectangleClick(state_.rectStep, x, y);
    else if (state_.circStep >= 1)
        CircleClick(state_.circStep, x, y);
    else if (state_.magnetStep >= 1)
        RectangleClick(state_.magnetStep, x, y);
    else if (state_.coilStep >= 1)
        RectangleClick(state_.coilStep, x, y);
    else if (state_.solenoidStep >= 1)
        CircleClick(state_.solenoidStep, x, y);
    else if (state_.wireStep >= 1)
        WireClick(x, y);
    else
        TransformRelease(x, y);
}

// Construction -----------------------------------------------------------------

} // namespace korvane
