// Construction by mouse: the rubber bands and the clicks of the add commands.
#include "Editor.h"

#include "Construction.h"
#include "EditorHelpers.h"

#include "display/ObjectFigures.h"

#include <algorithm>

namespace korvane {

using namespace editor_detail;

namespace {

constexpr QRgb kOlive = 0x808000;

} // namespace

// Draws the sides p1→p2, p2→p3 and p3→p0 of the rectangle being built. The side p0→p1 is drawn on
// its own when the second corner is clicked, so these calls can take the moving sides off and put
// them back without touching it.
void Editor::DrawRubberSides(PointF p2, PointF p3)
{
    Canvas& canvas = surface_.area;
    Line(canvas, points_.p[1], p2);
    Line(canvas, p2, p3);
    Line(canvas, p3, points_.p[0]);
}

// The clear brush leaves only the ring. The box is truncated to whole pixels: centre (10.7, 5)
// with r 2.5 gives 8, 2, 13, 7.
void Editor::DrawRubberCircle(PointF centre, float r)
{
    Canvas& canvas = surface_.area;
    canvas.SetBrushStyle(BrushStyle::Clear);
    canvas.Ellipse(Trunc(centre.x - r), Trunc(centre.y - r), Trunc(centre.x + r), Trunc(centre.y + r));
}

// Rubber band for the rectangle commands, chosen by step. At 2 a line stretches from the first
// corner to the pointer, at 3 it waits for the pointer to leave the second corner, and at 4 the
// two far corners swing with it. Each band is first drawn again at its old place, which is how it
// is taken off before the new one goes on. Only this method moves step from 3 to 4, and
// RectangleClick accepts the third point only at 4.
void Editor::RectangleFeedback(int& step)
{
    SetRubberBandPen(Screen());
    Canvas& canvas = surface_.area;
    const PointerState& p = pointer_;
    const PointF p0 = points_.p[0];
    // previousX/previousY is where the band was drawn last; it is redrawn there only while a band
    // is on screen.
    if (step == 2) {
        if (state_.rubberBandShown)
            Line(canvas, Trunc(p0.x), Trunc(p0.y), p.previousX, p.previousY);
        Line(canvas, Trunc(p0.x), Trunc(p0.y), p.x, p.y);
        state_.rubberBandShown = true;
    } else if (step == 3) {
        const PointF p1 = points_.p[1];
        // While the pointer is still on the second corner nothing is drawn and step stays 3, so a
        // click there is refused by RectangleClick.
        if (p.x == Trunc(p1.x) && p.y == Trunc(p1.y))
            return;
        // The far corners are kept twice: in p for the record, and in drawnP2/drawnP3 so the next
        // move takes off exactly what was drawn.
        const auto [p2, p3] = ThirdCorner(p0, p1, At(p.x, p.y));
        points_.p[2] = points_.drawnP2 = p2;
        points_.p[3] = points_.drawnP3 = p3;
        DrawRubberSides(p2, p3);
        step = 4;
    } else if (step == 4) {
        // Takes off the sides drawn at the last move before working out the new ones.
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

// Rubber circle for the circle commands, its radius the distance from the centre to the pointer.
// Step 2 sizes the inner radius into p[1].x and step 3 the outer into p[1].y; CircleClick checks
// these values and FinishCircle stores them. The old circle is found again from the previous
// pointer position.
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
    // Takes off the circle left at the last position before drawing it at the pointer.
    if (editing_.wirePreviewShown)
        DrawWireCircle(target, editing_.wirePreviewAt);
    editing_.wirePreviewAt = At(pointer_.x, pointer_.y);
    DrawWireCircle(target, editing_.wirePreviewAt);
    editing_.wirePreviewShown = true;
    effects_.PictureChanged();
}

// Clicks of the rectangle commands. step goes 1 → 2 → 3, then RectangleFeedback moves it to 4, and
// the last click gives 5. A click that breaks a rule beeps and leaves step unchanged, so the user
// can simply click again.
void Editor::RectangleClick(int& step, int x, int y)
{
    if (!Inside(static_cast<float>(x), static_cast<float>(y))) {
        Beep();
        return;
    }
    // rectStep is tested before magnetStep, and a coil is assumed when neither is set.
    const ObjectKind kind = state_.rectStep ? ObjectKind::RectDomain
                            : state_.magnetStep ? ObjectKind::Magnet
                                                : ObjectKind::Coil;
    // BeginClick is told whether this is the first click; when it refuses, nothing here changes.
    if (!BeginClick(kind, step == 1))
        return;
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
        // The second corner must be at least two horizontal units from the first: with sx 2, four
        // pixels.
        if (Distance(points_.p[0], release) < 2 * g.sx) {
            Beep();
            return;
        }
        SetRubberBandPen(target);
        const PointF p0 = points_.p[0];
        // The moving band is swapped for the fixed first side, from the first corner to the click.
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
        // The far corners are worked out again from the click itself, not taken from the last
        // feedback.
        const auto [p2, p3] = ThirdCorner(points_.p[0], points_.p[1], release);
        const Quad corners{points_.p[0], points_.p[1], p2, p3};
        if (!AllInside(corners)) {
            state_.cornerOutside = false;
            Beep();
            return;
        }
        // Every side, including the closing one from corner 3 back to 0, must be longer than two
        // units.
        for (int i = 0; i < 4; ++i) {
            if (Distance(corners[i], corners[(i + 1) % 4]) <= 2 * g.sx) {
                state_.tooSmall = false;
                Beep();
                return;
            }
        }
        SetRubberBandPen(target);
        // The band from the last move is replaced by the sides through the clicked point.
        DrawRubberSides(points_.drawnP2, points_.drawnP3);
        points_.p[2] = points_.drawnP2 = p2;
        points_.p[3] = points_.drawnP3 = p3;
        DrawRubberSides(p2, p3);
        effects_.PictureChanged();
        Prompt();
        step = 5;
        KeepPicture();
        // The frame matching the kind opens: permeability for a domain, strength for a magnet, and
        // the coil's two-frame entry.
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

// Clicks of the circle commands. The first click fixes the centre. The second and third accept the
// inner and outer radius that CircleFeedback stored in p[1].x and p[1].y; the click position
// itself is not used as a radius.
void Editor::CircleClick(int& step, int x, int y)
{
    const ObjectKind kind = state_.circStep ? ObjectKind::CircDomain : ObjectKind::Solenoid;
    if (!BeginClick(kind, step == 1))
        return;
    const MeshGeometry& g = model_.geometry;
    const PointF release = At(x, y);
    // Read before case 1 sets it, so c means something only from step 2 on.
    const PointF c = points_.p[0];
    switch (step) {
    case 1:
        points_.p[0] = release;
        step = 2;
        Prompt();
        break;
    case 2: {
        // The inner-radius click must be at least one unit from the centre.
        if (Distance(c, release) < g.sx) {
            Beep();
            return;
        }
        // The outer circle, at least two units larger, must still fit.
        const float r1 = points_.p[1].x;
        // Example: centre x 50, r1 10, sx 2 → the outer bound needs 36 ≥ xmin and 64 ≤ xmax.
        if (Trunc(c.x - r1 - 2 * g.sx) < g.xmin || Trunc(c.x + r1 + 2 * g.sx) > g.xmax ||
            Trunc(c.y - r1 - 2 * g.sy) < g.ymin || Trunc(c.y + r1 + 2 * g.sy) > g.ymax) {
            Beep();
            return;
        }
        step = 3;
        // CircleFeedback then starts the outer circle without taking anything off, so the inner
        // circle stays on screen.
        state_.rubberBandShown = false;
        Prompt();
        break;
    }
    case 3: {
        const float r1 = points_.p[1].x;
        const float r2 = points_.p[1].y;
        // The outer circle must fit the mesh and be at least two units larger than the inner: r1
        // 10 with sx 2 needs r2 ≥ 14.
        if (Trunc(c.x - r2) < g.xmin || Trunc(c.x + r2) > g.xmax || Trunc(c.y - r2) < g.ymin ||
            Trunc(c.y + r2) > g.ymax || r2 - r1 < 2 * g.sx) {
            Beep();
            return;
        }
        step = 4;
        Prompt();
        KeepPicture();
        // A solenoid takes permeability, strength and direction in one frame; a circular domain
        // takes only permeability.
        OpenDataFrame(kind == ObjectKind::Solenoid ? DataFrame::Solenoid : DataFrame::Permeability);
        break;
    }
    default:
        break;
    }
}

// Places a wire with one click, only while wireStep is 1. Its pixel position goes into working_
// slots 0 and 1 with strength 0 until the frames give one. wireStep 2 hands the command to
// AcceptStrength.
void Editor::WireClick(int x, int y)
{
    if (!Inside(static_cast<float>(x), static_cast<float>(y))) {
        Beep();
        return;
    }
    if (!BeginClick(ObjectKind::Wire, state_.wireStep == 1) || state_.wireStep != 1)
        return;
    const DrawTarget target = Screen();
    SetRubberBandPen(target);
    // Takes the following preview circle off before the wire is drawn.
    if (editing_.wirePreviewShown)
        DrawWireCircle(target, editing_.wirePreviewAt);
    editing_.wirePreviewShown = false;
    working_[0] = static_cast<float>(x);
    working_[1] = static_cast<float>(y);
    working_[kWireStrengthSlot] = 0.0f;
    // A copy of the record as first drawn, which ChooseDirection draws again to take it off before
    // drawing the final wire.
    editing_.wireSymbol = working_;
    DrawWire(target, editing_.wireSymbol);
    effects_.PictureChanged();
    state_.wireStep = 2;
    Prompt();
    KeepPicture();
    OpenDataFrame(DataFrame::Strength);
}

// Two clicks give a guide line. Only p[0] and p[1] are set, nothing goes into the tables, and the
// command ends on the second click.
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
    // Same minimum length as a rectangle side: two horizontal units.
    if (Distance(points_.p[0], release) < 2 * model_.geometry.sx) {
        Beep();
        return;
    }
    Canvas& canvas = surface_.area;
    SetRubberBandPen(Screen());
    const PointF p0 = points_.p[0];
    if (state_.rubberBandShown)
        Line(canvas, Trunc(p0.x), Trunc(p0.y), pointer_.previousX, pointer_.previousY);
    // Over the removed band the guide line is drawn olive, two pixels wide.
    canvas.SetPen(kOlive, 2, PenMode::NotXor);
    Line(canvas, Trunc(p0.x), Trunc(p0.y), x, y);
    points_.p[1] = release;
    effects_.PictureChanged();
    UpdateReadouts();
    ResetEditState();
    effects_.ReturnToIdle();
}

// Called once the frames are accepted. It takes off the three moving sides and the first side,
// then draws the rectangle with the selected pen from the corners now in working_ slots 0..7.
void Editor::FinishRectangle()
{
    const DrawTarget target = Screen();
    SetRubberBandPen(target);
    DrawRubberSides(points_.p[2], points_.p[3]);
    Line(surface_.area, points_.p[0], points_.p[1]);
    SetCorners(working_, points_.p);
    SetSelectedPen(target);
    DrawQuad(target, CornersOf(working_));
    effects_.PictureChanged();
}

// For a circle p[0] is the centre and p[1] holds the two radii. SetCorners therefore leaves centre
// x, centre y, inner and outer radius in slots 0..3, the layout DrawCircles and the selection test
// read.
void Editor::FinishCircle()
{
    SetCorners(working_, points_.p);
    const DrawTarget target = Screen();
    SetRubberBandPen(target);
    DrawRubberCircle(points_.p[0], points_.p[1].x);
    DrawRubberCircle(points_.p[0], points_.p[1].y);
    SetSelectedPen(target);
    DrawCircles(target, working_);
    effects_.PictureChanged();
}

// Data entry -------------------------------------------------------------------

} // namespace korvane
