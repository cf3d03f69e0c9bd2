#include "Editor.h"

#include "Construction.h"
#include "Prompts.h"
#include "Transforms.h"

#include "display/Colours.h"
#include "display/ObjectFigures.h"
#include "model/Numeric.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace korvane {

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

constexpr QRgb kOlive = 0x808000;

PointF At(int x, int y)
{
    return {static_cast<float>(x), static_cast<float>(y)};
}

void Line(Canvas& canvas, int x1, int y1, int x2, int y2)
{
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
}

void Line(Canvas& canvas, PointF a, PointF b)
{
    Line(canvas, Trunc(a.x), Trunc(a.y), Trunc(b.x), Trunc(b.y));
}

// What the undo items call the step that adds an object of a kind.
std::string AddStepName(ObjectKind kind, bool airGap)
{
    switch (kind) {
    case ObjectKind::RectDomain: return airGap ? "Add Air Gap" : "Add Magnetic Domain";
    case ObjectKind::CircDomain: return "Add Circular Domain";
    case ObjectKind::Magnet: return "Add Permanent Magnet";
    case ObjectKind::Coil: return "Add Coil";
    case ObjectKind::Solenoid: return "Add Solenoid";
    case ObjectKind::Wire: return "Add Wire";
    }
    return "Add";
}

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
    const MeshGeometry& g = model_.geometry;
    return !(x < g.xmin || x > g.xmax || y < g.ymin || y > g.ymax);
}

bool Editor::TableFull(ObjectKind kind) const
{
    return IsTableFull(model_.tables, kind);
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

void Editor::DrawRubberSides(PointF p2, PointF p3)
{
    Canvas& canvas = surface_.area;
    Line(canvas, points_.p[1], p2);
    Line(canvas, p2, p3);
    Line(canvas, p3, points_.p[0]);
}

void Editor::DrawRubberCircle(PointF centre, float r)
{
    Canvas& canvas = surface_.area;
    canvas.SetBrushStyle(BrushStyle::Clear);
    canvas.Ellipse(Trunc(centre.x - r), Trunc(centre.y - r), Trunc(centre.x + r), Trunc(centre.y + r));
}

void Editor::RectangleFeedback(int& step)
{
    SetRubberBandPen(Screen());
    Canvas& canvas = surface_.area;
    const PointerState& p = pointer_;
    const PointF p0 = points_.p[0];
    if (step == 2) {
        if (state_.rubberBandShown)
            Line(canvas, Trunc(p0.x), Trunc(p0.y), p.previousX, p.previousY);
        Line(canvas, Trunc(p0.x), Trunc(p0.y), p.x, p.y);
        state_.rubberBandShown = true;
    } else if (step == 3) {
        const PointF p1 = points_.p[1];
        if (p.x == Trunc(p1.x) && p.y == Trunc(p1.y))
            return;
        const auto [p2, p3] = ThirdCorner(p0, p1, At(p.x, p.y));
        points_.p[2] = points_.drawnP2 = p2;
        points_.p[3] = points_.drawnP3 = p3;
        DrawRubberSides(p2, p3);
        step = 4;
    } else if (step == 4) {
        DrawRubberSides(points_.drawnP2, points_.drawnP3);
        const auto [p2, p3] = ThirdCorner(p0, points_.p[1], At(p.x, p.y));
        points_.p[2] = points_.drawnP2 = p2;
        points_.p[3] = points_.drawnP3 = p3;
        DrawRubberSides(p2, p3);
    } else {
        return;
    }
    effects_.PictureChanged();
}

void Editor::CircleFeedback(int step)
{
    if (step != 2 && step != 3)
        return;
    SetRubberBandPen(Screen());
    const PointerState& p = pointer_;
    const PointF centre = points_.p[0];
    if (state_.rubberBandShown)
        DrawRubberCircle(centre, Distance(centre, At(p.previousX, p.previousY)));
    const float r = Distance(centre, At(p.x, p.y));
    if (step == 2)
        points_.p[1].x = r;
    else
        points_.p[1].y = r;
    DrawRubberCircle(centre, r);
    state_.rubberBandShown = true;
    effects_.PictureChanged();
}

// The circle of the wire to be placed follows the pointer until the click.
void Editor::WirePreview()
{
    const DrawTarget target = Screen();
    SetRubberBandPen(target);
    if (editing_.wirePreviewShown)
        DrawWireCircle(target, editing_.wirePreviewAt);
    editing_.wirePreviewAt = At(pointer_.x, pointer_.y);
    DrawWireCircle(target, editing_.wirePreviewAt);
    editing_.wirePreviewShown = true;
    effects_.PictureChanged();
}

void Editor::RectangleClick(int& step, int x, int y)
{
    if (!Inside(static_cast<float>(x), static_cast<float>(y))) {
        Beep();
        return;
    }
    const ObjectKind kind = state_.rectStep ? ObjectKind::RectDomain
                            : state_.magnetStep ? ObjectKind::Magnet
                                                : ObjectKind::Coil;
    if (step == 1 && TableFull(kind)) {
        // Nothing is written past a table: the command waits for Escape.
        Beep();
        return;
    }
    if (model_.selection.selected)
        Deselect();
    const MeshGeometry& g = model_.geometry;
    const PointF release = At(x, y);
    const DrawTarget target = Screen();
    switch (step) {
    case 1:
        points_.p[0] = release;
        step = 2;
        Prompt();
        break;
    case 2: {
        if (Distance(points_.p[0], release) < 2 * g.sx) {
            Beep();
            return;
        }
        SetRubberBandPen(target);
        const PointF p0 = points_.p[0];
        if (state_.rubberBandShown)
            Line(surface_.area, Trunc(p0.x), Trunc(p0.y), pointer_.previousX, pointer_.previousY);
        Line(surface_.area, Trunc(p0.x), Trunc(p0.y), x, y);
        points_.p[1] = release;
        step = 3;
        Prompt();
        effects_.PictureChanged();
        break;
    }
    case 3:
        // The pointer has to move before the third point can be given.
        Beep();
        break;
    case 4: {
        const auto [p2, p3] = ThirdCorner(points_.p[0], points_.p[1], release);
        const Quad corners{points_.p[0], points_.p[1], p2, p3};
        if (!std::all_of(corners.begin(), corners.end(), [&](PointF c) { return Inside(c.x, c.y); })) {
            state_.cornerOutside = false;
            Beep();
            return;
        }
        for (int i = 0; i < 4; ++i) {
            if (Distance(corners[i], corners[(i + 1) % 4]) <= 2 * g.sx) {
                state_.tooSmall = false;
                Beep();
                return;
            }
        }
        SetRubberBandPen(target);
        DrawRubberSides(points_.drawnP2, points_.drawnP3);
        points_.p[2] = points_.drawnP2 = p2;
        points_.p[3] = points_.drawnP3 = p3;
        DrawRubberSides(p2, p3);
        effects_.PictureChanged();
        Prompt();
        step = 5;
        KeepPicture();
        if (kind == ObjectKind::RectDomain)
            OpenDataFrame(DataFrame::Permeability);
        else if (kind == ObjectKind::Magnet)
            OpenDataFrame(DataFrame::Strength);
        else
            OpenCoilEntry();
        break;
    }
    default:
        break;
    }
}

void Editor::CircleClick(int& step, int x, int y)
{
    const ObjectKind kind = state_.circStep ? ObjectKind::CircDomain : ObjectKind::Solenoid;
    if (step == 1 && TableFull(kind)) {
        Beep();
        return;
    }
    if (model_.selection.selected)
        Deselect();
    const MeshGeometry& g = model_.geometry;
    const PointF release = At(x, y);
    const PointF c = points_.p[0];
    switch (step) {
    case 1:
        points_.p[0] = release;
        step = 2;
        Prompt();
        break;
    case 2: {
        if (Distance(c, release) < g.sx) {
            Beep();
            return;
        }
        // The outer circle, at least two units larger, must still fit.
        const float r1 = points_.p[1].x;
        if (Trunc(c.x - r1 - 2 * g.sx) < g.xmin || Trunc(c.x + r1 + 2 * g.sx) > g.xmax ||
            Trunc(c.y - r1 - 2 * g.sy) < g.ymin || Trunc(c.y + r1 + 2 * g.sy) > g.ymax) {
            Beep();
            return;
        }
        step = 3;
        state_.rubberBandShown = false;
        Prompt();
        break;
    }
    case 3: {
        const float r1 = points_.p[1].x;
        const float r2 = points_.p[1].y;
        if (Trunc(c.x - r2) < g.xmin || Trunc(c.x + r2) > g.xmax || Trunc(c.y - r2) < g.ymin ||
            Trunc(c.y + r2) > g.ymax || r2 - r1 < 2 * g.sx) {
            Beep();
            return;
        }
        step = 4;
        Prompt();
        KeepPicture();
        OpenDataFrame(kind == ObjectKind::Solenoid ? DataFrame::Solenoid : DataFrame::Permeability);
        break;
    }
    default:
        break;
    }
}

void Editor::WireClick(int x, int y)
{
    if (!Inside(static_cast<float>(x), static_cast<float>(y))) {
        Beep();
        return;
    }
    if (state_.wireStep == 1 && TableFull(ObjectKind::Wire)) {
        Beep();
        return;
    }
    if (model_.selection.selected)
        Deselect();
    if (state_.wireStep != 1)
        return;
    const DrawTarget target = Screen();
    SetRubberBandPen(target);
    if (editing_.wirePreviewShown)
        DrawWireCircle(target, editing_.wirePreviewAt);
    editing_.wirePreviewShown = false;
    working_[0] = static_cast<float>(x);
    working_[1] = static_cast<float>(y);
    working_[kWireStrengthSlot] = 0.0f;
    editing_.wireSymbol = working_;
    DrawWire(target, editing_.wireSymbol);
    effects_.PictureChanged();
    state_.wireStep = 2;
    Prompt();
    KeepPicture();
    OpenDataFrame(DataFrame::Strength);
}

void Editor::GuidelineClick(int x, int y)
{
    if (!Inside(static_cast<float>(x), static_cast<float>(y))) {
        Beep();
        return;
    }
    if (model_.selection.selected)
        Deselect();
    const PointF release = At(x, y);
    if (state_.guidelineStep == 1) {
        points_.p[0] = release;
        state_.guidelineStep = 2;
        Prompt();
        return;
    }
    if (Distance(points_.p[0], release) < 2 * model_.geometry.sx) {
        Beep();
        return;
    }
    Canvas& canvas = surface_.area;
    SetRubberBandPen(Screen());
    const PointF p0 = points_.p[0];
    if (state_.rubberBandShown)
        Line(canvas, Trunc(p0.x), Trunc(p0.y), pointer_.previousX, pointer_.previousY);
    canvas.SetPen(kOlive, 2, PenMode::NotXor);
    Line(canvas, Trunc(p0.x), Trunc(p0.y), x, y);
    points_.p[1] = release;
    effects_.PictureChanged();
    UpdateReadouts();
    ResetEditState();
    effects_.ReturnToIdle();
}

void Editor::FinishRectangle()
{
    const DrawTarget target = Screen();
    SetRubberBandPen(target);
    DrawRubberSides(points_.p[2], points_.p[3]);
    Line(surface_.area, points_.p[0], points_.p[1]);
    for (int i = 0; i < 4; ++i) {
        working_[2 * i] = points_.p[i].x;
        working_[2 * i + 1] = points_.p[i].y;
    }
    SetSelectedPen(target);
    DrawQuad(target, CornersOf(working_));
    model_.selection.selected = true;
    effects_.PictureChanged();
}

void Editor::FinishCircle()
{
    for (int i = 0; i < 4; ++i) {
        working_[2 * i] = points_.p[i].x;
        working_[2 * i + 1] = points_.p[i].y;
    }
    const DrawTarget target = Screen();
    SetRubberBandPen(target);
    DrawRubberCircle(points_.p[0], points_.p[1].x);
    DrawRubberCircle(points_.p[0], points_.p[1].y);
    SetSelectedPen(target);
    DrawCircles(target, working_);
    model_.selection.selected = true;
    effects_.PictureChanged();
}

// Data entry -------------------------------------------------------------------

void Editor::OpenDataFrame(DataFrame frame)
{
    const auto selected = SelectedKind(model_.tables, model_.selection);
    FrameRequest request;
    request.frame = frame;
    switch (frame) {
    case DataFrame::Permeability:
        request.permeability = selected ? FormatValue(working_[kPermeabilitySlot]) : "1";
        break;
    case DataFrame::Strength:
        if (!selected)
            request.strength = "1";
        else if (*selected == ObjectKind::Wire)
            request.strength = FormatValue(std::fabs(working_[kWireStrengthSlot]));
        else
            request.strength = FormatValue(working_[kStrengthSlot]);
        break;
    case DataFrame::Solenoid:
        if (selected) {
            request.permeability = FormatValue(working_[kPermeabilitySlot]);
            request.direction = working_[kStrengthSlot] >= 0 ? 0 : 1;
            request.strength = FormatValue(std::fabs(working_[kStrengthSlot]));
        } else {
            request.permeability = "1";
        }
        break;
    case DataFrame::Direction:
        break;
    }
    effects_.OpenFrame(request);
}

// The coil asks for its permeability (step 5), then its strength (step 6).
void Editor::OpenCoilEntry()
{
    if (state_.coilStep == 5) {
        Prompt();
        OpenDataFrame(DataFrame::Permeability);
    } else if (state_.coilStep == 6) {
        OpenDataFrame(DataFrame::Strength);
    }
}

Editor::Entry Editor::ReadEnteredValue(const std::string& text, DataField field)
{
    const int kind = SelectedKindCode();
    const bool permeability =
        field == DataField::Permeability &&
        (state_.rectStep > 1 || state_.coilStep == 5 || state_.circStep > 0 ||
         (state_.changeData && (kind == static_cast<int>(ObjectKind::RectDomain) ||
                                kind == static_cast<int>(ObjectKind::CircDomain))));
    const bool strength =
        field == DataField::Strength &&
        (state_.magnetStep > 1 || state_.coilStep == 6 || state_.wireStep > 0 ||
         (state_.changeData &&
          (kind == static_cast<int>(ObjectKind::Wire) || kind == static_cast<int>(ObjectKind::Magnet))));
    if (!permeability && !strength)
        return Entry::Rejected;

    state_.airGapEntered = false;
    const NumberCheck check = ValidateNumberText(text, permeability && state_.rectStep >= 1);
    if (check == NumberCheck::Rejected) {
        Beep();
        state_.inputRejected = true;
        return Entry::Rejected;
    }
    if (check == NumberCheck::AirGap) {
        state_.airGapEntered = true;
        working_[kPermeabilitySlot] = 0.0f;
        return Entry::Accepted;
    }
    const auto value = ReadNumber(text);
    if (!value)
        return Entry::NotANumber;
    const float low = permeability ? 1.0f : 0.0f;
    const float high = permeability ? 999.0f : 99.0f;
    if (*value > high || *value < low) {
        state_.inputRejected = true;
        return Entry::Rejected;
    }
    if (permeability)
        working_[kPermeabilitySlot] = *value;
    else if (state_.wireStep > 0 || kind == static_cast<int>(ObjectKind::Wire))
        working_[kWireStrengthSlot] = *value;
    else
        working_[kStrengthSlot] = *value;
    return Entry::Accepted;
}

void Editor::AcceptPermeability(const std::string& text)
{
    const Entry entry = ReadEnteredValue(text, DataField::Permeability);
    effects_.ShowPrompt(" ");
    if (entry != Entry::Accepted) {
        if (entry == Entry::NotANumber)
            effects_.ReportNotANumber(DataField::Permeability, text);
        effects_.FocusField(DataField::Permeability);
        state_.inputRejected = false;
        Beep();
        return;
    }
    if (state_.coilStep == 5) {
        state_.coilStep = 6;
        HideFrames();
        Prompt();
        OpenCoilEntry();
        return;
    }
    HideFrames();
    if (!state_.changeData) {
        if (state_.circStep)
            FinishCircle();
        else
            FinishRectangle();
        KeepPicture();
    }
    StoreWorkingRecord();
    Describe();
    Finish();
}

void Editor::AcceptStrength(const std::string& text)
{
    const Entry entry = ReadEnteredValue(text, DataField::Strength);
    if (entry != Entry::Accepted) {
        if (entry == Entry::NotANumber)
            effects_.ReportNotANumber(DataField::Strength, text);
        effects_.FocusField(DataField::Strength);
        state_.inputRejected = false;
        Beep();
        return;
    }
    if (state_.coilStep != 0 || state_.magnetStep != 0) {
        HideFrames();
        if (!state_.changeData) {
            FinishRectangle();
            DrawPoleMarks(Screen(), CornersOf(working_));
            effects_.PictureChanged();
            KeepPicture();
            effects_.ShowPrompt(" ");
        }
        StoreWorkingRecord();
        Describe();
        Finish();
        return;
    }
    effects_.ShowPrompt(state_.changeData ? "Change current direction" : "Add wire: Set current direction");
    HideFrames();
    KeepPicture();
    OpenDataFrame(DataFrame::Direction);
}

void Editor::ChooseDirection(bool down)
{
    if (down)
        state_.wireStep = 3;
    const DrawTarget target = Screen();
    if (state_.changeData) {
        HideFrames();
        const int index = model_.selection.index;
        history_.Record(model_, "Change Data");
        ObjectTable& wires = model_.tables[ObjectKind::Wire];
        SetSelectedPen(target);
        DrawWireMark(target, RecordAt(model_.tables, ObjectKind::Wire, index));
        if (down)
            working_[kWireStrengthSlot] = -working_[kWireStrengthSlot];
        wires.values[static_cast<std::size_t>(index + kWireStrengthSlot)] = working_[kWireStrengthSlot];
        DrawWireMark(target, working_);
        effects_.PictureChanged();
        KeepPicture();
        Describe();
        effects_.ModelEdited();
    } else {
        if (down)
            working_[kWireStrengthSlot] = -working_[kWireStrengthSlot];
        HideFrames();
        SetRubberBandPen(target);
        DrawWire(target, editing_.wireSymbol);
        SetSelectedPen(target);
        DrawWire(target, working_);
        history_.Record(model_, AddStepName(ObjectKind::Wire, false));
        Selection& selection = model_.selection;
        selection.selected = true;
        selection.kind = static_cast<int>(ObjectKind::Wire);
        selection.index = model_.tables[ObjectKind::Wire].count;
        if (!AppendRecord(model_.tables, ObjectKind::Wire, std::span<const float>(working_.data(), 3)))
            Beep();
        Describe();
        effects_.PictureChanged();
        KeepPicture();
        effects_.ModelEdited();
    }
    Finish();
    RestorePicture();
}

void Editor::AcceptSolenoid(const std::string& permeabilityText, const std::string& strengthText, int directionRow)
{
    auto read = [&](const std::string& text, DataField field, float low, float high) -> std::optional<float> {
        const NumberCheck check = ValidateNumberText(text, false);
        std::optional<float> value;
        if (check == NumberCheck::Accepted) {
            value = ReadNumber(text);
            if (!value)
                effects_.ReportNotANumber(field, text);
        } else {
            Beep();
        }
        if (!value || *value < low || *value > high) {
            effects_.FocusField(field);
            Beep();
            return std::nullopt;
        }
        return value;
    };
    const auto permeability = read(permeabilityText, DataField::SolenoidPermeability, 1.0f, 999.0f);
    if (!permeability)
        return;
    working_[kPermeabilitySlot] = *permeability;
    auto strength = read(strengthText, DataField::SolenoidStrength, 0.0f, 99.0f);
    if (!strength)
        return;
    if (directionRow < 0) {
        FrameRequest clockwise;
        clockwise.frame = DataFrame::Solenoid;
        clockwise.direction = 0;
        effects_.OpenFrame(clockwise);
        Beep();
        return;
    }
    if (directionRow == 1)
        *strength = -*strength;
    working_[kStrengthSlot] = *strength;
    if (!state_.changeData) {
        working_[0] = points_.p[0].x;
        working_[1] = points_.p[0].y;
        working_[2] = points_.p[1].x;
        working_[3] = points_.p[1].y;
    }
    StoreWorkingRecord();
    HideFrames();
    if (!state_.changeData)
        FinishCircle();
    KeepPicture();
    effects_.ShowPrompt(" ");
    Describe();
    Finish();
}

// Writes the working record into its table: appended when a new object is
// finished (or copied), over the selected record otherwise, and only the
// data slots when the data were changed. `step` names the step in the
// history; empty names it after what is stored.
void Editor::StoreWorkingRecord(const std::string& step)
{
    struct Store {
        ObjectKind kind;
        bool append;
        int first, last; // slots written
    };
    const EditState& s = state_;
    const bool moving = s.move || s.size || s.rotate;
    std::optional<Store> store;
    if (s.rectStep == 5)
        store = Store{ObjectKind::RectDomain, !moving, 0, 8};
    else if (s.magnetStep == 5)
        store = Store{ObjectKind::Magnet, !(moving || s.switchPoles), 0, 9};
    else if (s.coilStep == 6 && !s.changeData)
        store = Store{ObjectKind::Coil, !(moving || s.switchPoles), 0, 9};
    else if (s.solenoidStep == 4)
        store = Store{ObjectKind::Solenoid, !(s.move || s.size), 0, 9};
    else if (s.circStep == 4)
        store = Store{ObjectKind::CircDomain, !(s.move || s.size), 0, 9};
    else if (s.changeData) {
        const auto kind = KindFromCode(SelectedKindCode());
        if (!kind)
            return;
        const bool strength = Traits(*kind).strengthSlot == kStrengthSlot;
        const bool permeability = Traits(*kind).hasPermeability;
        store = Store{*kind, false, permeability ? kPermeabilitySlot : kStrengthSlot,
                      strength ? kStrengthSlot : kPermeabilitySlot};
    }
    if (!store)
        return;

    Selection& selection = model_.selection;
    ObjectTable& table = model_.tables[store->kind];
    if (store->append && IsTableFull(model_.tables, store->kind)) {
        Beep();
        return;
    }
    const bool airGap = store->kind == ObjectKind::RectDomain && working_[kPermeabilitySlot] == 0.0f;
    if (!step.empty())
        history_.Record(model_, step);
    else
        history_.Record(model_, store->append ? AddStepName(store->kind, airGap) : std::string("Change Data"));
    selection.kind = static_cast<int>(store->kind);
    if (store->append) {
        selection.index = table.count;
        table.count += RecordLength(store->kind);
    }
    for (int slot = store->first; slot <= store->last; ++slot)
        table.values[static_cast<std::size_t>(selection.index + slot)] = working_[static_cast<std::size_t>(slot)];
    effects_.ModelEdited();
}

} // namespace korvane

namespace korvane {

namespace {

// The steps whose value tells StoreWorkingRecord which kind it writes back.
void SetStoreStep(EditState& state, ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::RectDomain: state.rectStep = 5; break;
    case ObjectKind::Magnet: state.magnetStep = 5; break;
    case ObjectKind::Coil: state.coilStep = 6; break;
    case ObjectKind::Solenoid: state.solenoidStep = 4; break;
    case ObjectKind::CircDomain: state.circStep = 4; break;
    case ObjectKind::Wire: break;
    }
}

float Length(PointF v)
{
    return std::sqrt(v.x * v.x + v.y * v.y);
}

} // namespace

// Selection --------------------------------------------------------------------

void Editor::SelectionClick(int x, int y)
{
    const ObjectTables& tables = model_.tables;
    if (std::all_of(kTableOrder.begin(), kTableOrder.end(), [&](ObjectKind k) { return tables[k].count == 0; }))
        return;
    Selection& selection = model_.selection;
    const DrawTarget target = Screen();
    if (const auto kind = SelectedKind(tables, selection)) {
        UnhighlightSelected(target, *kind, RecordAt(tables, *kind, selection.index));
        KeepPicture();
    }
    selection.selected = false;
    working_.fill(0.0f);
    const MeshGeometry& g = model_.geometry;
    const PointF pointer{static_cast<float>(x), static_cast<float>(y)};
    auto choose = [&](ObjectKind kind, int index, std::span<const float> record) {
        selection.selected = true;
        selection.kind = static_cast<int>(kind);
        selection.index = index;
        std::copy(record.begin(), record.end(), working_.begin());
    };

    // Wires first: the first whose box holds the pointer wins outright.
    const float hx = 0.8f * g.sx * (static_cast<float>(g.W) / 76.0f);
    const float hy = 0.8f * g.sy * (static_cast<float>(g.W) / 76.0f);
    bool wireHit = false;
    ForEachRecord(tables, ObjectKind::Wire, [&](int index, std::span<const float> wire) {
        if (wireHit)
            return;
        if (Trunc(wire[0] - hx) < x && x < Trunc(wire[0] + hx) && Trunc(wire[1] - hy) < y && y < Trunc(wire[1] + hy)) {
            choose(ObjectKind::Wire, index, wire);
            wireHit = true;
        }
    });

    if (!wireHit) {
        float best = 0;
        // Not reset between the tables: after a click on a corner, the first
        // object of each later table whose box holds the point is taken too.
        bool onCorner = false;
        for (const ObjectKind kind : {ObjectKind::RectDomain, ObjectKind::Magnet, ObjectKind::Coil,
                                      ObjectKind::Solenoid, ObjectKind::CircDomain}) {
            bool stop = false;
            ForEachRecord(tables, kind, [&](int index, std::span<const float> record) {
                if (stop)
                    return;
                if (IsRectangleKind(kind)) {
                    const Quad corners = CornersOf(record);
                    const BoundsF box = BoundingBox(corners);
                    if (pointer.x < box.xmin || pointer.x > box.xmax || pointer.y < box.ymin || pointer.y > box.ymax)
                        return;
                    const EdgeScore score = ScoreQuad(corners, pointer);
                    onCorner = onCorner || score.onCorner;
                    if (score.score > best || onCorner) {
                        choose(kind, index, record);
                        selection.hitPart = score.nearestEdge;
                        if (onCorner)
                            stop = true;
                        else
                            best = score.score;
                    }
                } else {
                    const float d = Distance({record[0], record[1]}, pointer);
                    if (record[2] <= d && d <= record[3]) {
                        choose(kind, index, record);
                        selection.hitPart = 1;
                    }
                }
            });
        }
    }

    if (selection.selected) {
        const ObjectKind kind = *KindFromCode(selection.kind);
        HighlightSelected(target, kind, RecordAt(tables, kind, selection.index));
        KeepPicture();
        Describe();
    }
    effects_.PictureChanged();
}

// Transforms -------------------------------------------------------------------

void Editor::StartTransform(Command command)
{
    switch (command) {
    case Command::Copy:
    case Command::Move:
    case Command::Rotate:
    case Command::SizeH:
    case Command::SizeV:
    case Command::SizeBoth: {
        const TransformFrame frame = PrepareTransform(working_);
        transform_.centre = frame.centre;
        transform_.initial = frame.initial;
        transform_.current = frame.initial;
        transform_.offsets = frame.offsets;
        transform_.referenceLength = Length(frame.initial[0]);
        transform_.circleScale = 1.0f;
        transform_.previousCircleScale = 1.0f;
        transform_.held = {working_[0], working_[1]};
        if (command == Command::SizeH || command == Command::SizeV)
            transform_.theta = EdgeAngle(frame.initial[1].x - frame.initial[0].x, frame.initial[1].y - frame.initial[0].y);
        if (command == Command::Rotate) {
            DrawReferenceLine();
            effects_.PictureChanged();
        }
        break;
    }
    case Command::SwitchPoles:
        transform_.poleBuffer = CornersOf(working_);
        break;
    case Command::FlipLeftRight:
    case Command::FlipTopBottom:
        Flip(command == Command::FlipLeftRight);
        break;
    default:
        break;
    }
}

void Editor::DrawOutline(const Quad& corners)
{
    Canvas& canvas = surface_.area;
    for (int i = 0; i < 4; ++i)
        Line(canvas, corners[i], corners[(i + 1) % 4]);
}

void Editor::DrawCircleOutline(PointF centre, float scale)
{
    DrawRubberCircle(centre, working_[2] * scale);
    DrawRubberCircle(centre, working_[3] * scale);
}

bool Editor::CircleOutlineFits(PointF c, float s) const
{
    const MeshGeometry& g = model_.geometry;
    const float R = working_[3];
    const int left = Trunc(c.x - s * R);
    const int right = Trunc(c.x + s * R);
    const int top = Trunc(c.y - s * R);
    const int bottom = Trunc(c.y + s * R);
    return left >= g.xmin && right <= g.xmax && top >= g.ymin && bottom <= g.ymax && right - left >= 4 * g.sx &&
           bottom - top >= 4 * g.sy;
}

bool Editor::AllInside(const Quad& corners) const
{
    return std::all_of(corners.begin(), corners.end(), [&](PointF c) { return Inside(c.x, c.y); });
}

void Editor::DrawReferenceLine()
{
    const MeshGeometry& g = model_.geometry;
    const PointF c = transform_.centre;
    SetRubberBandPen(Screen());
    Line(surface_.area, Trunc(c.x + 5 * g.sx), Trunc(c.y), Trunc(c.x + 10 * g.sx), Trunc(c.y));
}

void Editor::DrawRotationIndicator()
{
    const MeshGeometry& g = model_.geometry;
    const PointF c = transform_.centre;
    const PointF at = transform_.indicatorPoint;
    Canvas& canvas = surface_.area;
    SetRubberBandPen(Screen());
    Line(canvas, Trunc(c.x), Trunc(c.y), Trunc(at.x), Trunc(at.y));
    canvas.Arc(Trunc(c.x - 5 * g.sx), Trunc(c.y - 5 * g.sy), Trunc(c.x + 5 * g.sx), Trunc(c.y + 5 * g.sy),
               Trunc(c.x + 5 * g.sx), Trunc(c.y), Trunc(at.x), Trunc(at.y));
}

void Editor::TransformFeedback()
{
    const EditState& s = state_;
    if (!(s.copy || s.move || s.size || s.rotate))
        return;
    const auto kind = KindFromCode(SelectedKindCode());
    if (!kind)
        return;
    const PointF pointer{static_cast<float>(pointer_.x), static_cast<float>(pointer_.y)};
    TransformState& t = transform_;
    const MeshGeometry& g = model_.geometry;
    const bool rectangle = IsRectangleKind(*kind);
    const bool circle = IsCircleKind(*kind);
    if (s.size) {
        if (rectangle) {
            const float f = Distance(pointer, t.centre) / t.referenceLength;
            if (s.sizeH || s.sizeV)
                t.current = SizedCorners(t.initial, t.theta, f, s.sizeH);
            else
                t.current = ScaledCorners(t.initial, f);
        } else if (circle) {
            t.circleScale = std::max(Distance(pointer, {working_[0], working_[1]}), g.sx) / working_[2];
            if (!s.rubberBandShown)
                t.previousCircleScale = t.circleScale;
        }
    }
    if (s.rotate && rectangle) {
        t.phi = EdgeAngle(pointer.x - t.centre.x, pointer.y - t.centre.y);
        t.current = RotatedCorners(t.initial, t.phi);
    }
    if (!s.pointerDown)
        return;

    SetRubberBandPen(Screen());
    if (*kind == ObjectKind::Wire) {
        if (!Inside(pointer.x, pointer.y)) {
            Beep();
            return;
        }
        const float r = 0.7f * g.sx * (static_cast<float>(g.N) / 76.0f);
        if (s.rubberBandShown)
            DrawRubberCircle(points_.p[0], r);
        points_.p[0] = pointer;
        DrawRubberCircle(points_.p[0], r);
    } else if (circle) {
        if (!s.size)
            t.circleScale = t.previousCircleScale = 1.0f;
        const PointF centre = s.size ? PointF{working_[0], working_[1]} : pointer;
        if (!CircleOutlineFits(centre, t.circleScale)) {
            Beep();
            return;
        }
        if (s.rubberBandShown)
            DrawCircleOutline(t.held, t.previousCircleScale);
        DrawCircleOutline(centre, t.circleScale);
        t.previousCircleScale = t.circleScale;
        t.held = centre;
    } else {
        const Quad corners = (s.size || s.rotate) ? Placed(t.current, t.centre) : Placed(t.initial, pointer);
        if (!AllInside(corners)) {
            Beep();
            return;
        }
        if (s.rotate) {
            if (s.rubberBandShown)
                DrawRotationIndicator();
            t.indicatorPoint = pointer;
            DrawRotationIndicator();
        }
        if (s.rubberBandShown)
            DrawOutline(points_.p);
        points_.p = corners;
        DrawOutline(points_.p);
    }
    state_.rubberBandShown = true;
    state_.dragOutlineShown = true;
    effects_.PictureChanged();
}

// Writes the transformed object back and ends the command.
void Editor::CompleteTransform(ObjectKind kind, const std::string& step)
{
    KeepPicture();
    model_.selection.selected = true;
    SetStoreStep(state_, kind);
    StoreWorkingRecord(step);
    Describe();
    effects_.ShowPrompt(" ");
    effects_.PictureChanged();
    Finish();
}

void Editor::TransformRelease(int x, int y)
{
    const EditState& s = state_;
    const auto kind = KindFromCode(SelectedKindCode());
    if (!kind)
        return;
    const DrawTarget target = Screen();
    const MeshGeometry& g = model_.geometry;
    TransformState& t = transform_;
    const PointF release{static_cast<float>(x), static_cast<float>(y)};

    if (s.switchPoles) {
        const EdgeScore nearest = ScoreQuad(t.poleBuffer, release);
        DrawPoleMarks(target, CornersOf(working_));
        const Quad switched = SwitchedPoles(t.poleBuffer, nearest.nearestEdge);
        for (int i = 0; i < 4; ++i) {
            working_[2 * i] = switched[i].x;
            working_[2 * i + 1] = switched[i].y;
        }
        DrawPoleMarks(target, switched);
        CompleteTransform(*kind, "Switch Poles");
        return;
    }
    if (!(s.copy || s.move || s.size || s.rotate))
        return;
    if (s.copy && IsTableFull(model_.tables, *kind)) {
        Beep();
        return;
    }

    if (IsCircleKind(*kind)) {
        const float scale = s.size ? t.circleScale : 1.0f;
        const PointF centre = s.size ? PointF{working_[0], working_[1]} : release;
        if (!CircleOutlineFits(centre, scale)) {
            Beep();
            return;
        }
        SetRubberBandPen(target);
        if (s.dragOutlineShown)
            DrawCircleOutline(t.held, t.previousCircleScale);
        SetSelectedPen(target);
        DrawCircles(target, working_);
        if (s.copy) {
            SetUnselectedPen(target);
            DrawCircles(target, working_);
        }
        if (s.size) {
            working_[2] *= scale;
            working_[3] *= scale;
        } else {
            working_[0] = centre.x;
            working_[1] = centre.y;
        }
        SetSelectedPen(target);
        DrawCircles(target, working_);
        CompleteTransform(*kind, s.copy ? "Copy" : s.move ? "Move" : "Size");
        return;
    }

    if (*kind == ObjectKind::Wire) {
        if (!Inside(release.x, release.y)) {
            Beep();
            return;
        }
        SetRubberBandPen(target);
        if (s.dragOutlineShown)
            DrawRubberCircle(points_.p[0], 0.7f * g.sx * (static_cast<float>(g.N) / 76.0f));
        Selection& selection = model_.selection;
        const int index = selection.index;
        // Copies and moved wires land one pixel right of and below the
        // release point.
        const float placed[3] = {release.x + 1, release.y + 1, working_[kWireStrengthSlot]};
        if (s.copy) {
            UnhighlightSelected(target, ObjectKind::Wire, RecordAt(model_.tables, ObjectKind::Wire, index));
            history_.Record(model_, "Copy");
            selection.index = model_.tables[ObjectKind::Wire].count;
            (void)AppendRecord(model_.tables, ObjectKind::Wire, placed);
        } else {
            SetSelectedPen(target);
            DrawWire(target, RecordAt(model_.tables, ObjectKind::Wire, index));
            history_.Record(model_, "Move");
            OverwriteRecord(model_.tables, ObjectKind::Wire, index, placed);
        }
        std::copy(std::begin(placed), std::end(placed), working_.begin());
        SetSelectedPen(target);
        DrawWire(target, working_);
        KeepPicture();
        selection.selected = true;
        Describe();
        effects_.ShowPrompt(" ");
        effects_.PictureChanged();
        effects_.ModelEdited();
        Finish();
        return;
    }

    // Rectangle kinds.
    const bool placing = s.copy || s.move;
    const Quad corners = placing ? Placed(t.initial, release) : Placed(t.current, t.centre);
    if (!AllInside(corners)) {
        Beep();
        return;
    }
    if (s.size) {
        for (int i = 0; i < 4; ++i)
            if (Distance(corners[i], corners[(i + 1) % 4]) <= 2 * g.sx) {
                Beep();
                return;
            }
    }
    SetRubberBandPen(target);
    if (s.rotate) {
        if (s.dragOutlineShown)
            DrawRotationIndicator();
        DrawReferenceLine();
    }
    const Selection& selection = model_.selection;
    if (s.copy) {
        UnhighlightSelected(target, *kind, RecordAt(model_.tables, *kind, selection.index));
    } else {
        EraseSelected(target, *kind, working_);
        effects_.ShowDescription({" ", " ", " "});
    }
    SetRubberBandPen(target);
    if (s.dragOutlineShown)
        DrawOutline(points_.p);
    for (int i = 0; i < 4; ++i) {
        working_[2 * i] = corners[i].x;
        working_[2 * i + 1] = corners[i].y;
    }
    SetSelectedPen(target);
    DrawQuad(target, corners);
    if (Traits(*kind).hasPoles)
        DrawPoleMarks(target, corners);
    CompleteTransform(*kind, s.copy ? "Copy" : s.move ? "Move" : s.rotate ? "Rotate" : "Size");
}

void Editor::Flip(bool leftRight)
{
    const auto kind = KindFromCode(SelectedKindCode());
    if (!kind)
        return;
    const DrawTarget target = Screen();
    EraseSelected(target, *kind, working_);
    const Quad flipped = FlippedCorners(CornersOf(working_), leftRight);
    for (int i = 0; i < 4; ++i) {
        working_[2 * i] = flipped[i].x;
        working_[2 * i + 1] = flipped[i].y;
    }
    SetSelectedPen(target);
    DrawQuad(target, flipped);
    if (Traits(*kind).hasPoles)
        DrawPoleMarks(target, flipped);
    history_.Record(model_, "Flip");
    ObjectTable& table = model_.tables[*kind];
    for (int slot = 0; slot <= kPermeabilitySlot; ++slot)
        table.values[static_cast<std::size_t>(model_.selection.index + slot)] = working_[static_cast<std::size_t>(slot)];
    effects_.ModelEdited();
    Finish();
    KeepPicture();
    effects_.PictureChanged();
}

} // namespace korvane
