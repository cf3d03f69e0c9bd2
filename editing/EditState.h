#pragma once

#include "model/ObjectGeometry.h"

#include <array>
#include <optional>

namespace korvane {

// The interactive commands of the Edit menu and its tool buttons.
enum class EditCommand {
    Guideline, RectDomain, CircDomain, Magnet, Coil, Solenoid, Wire,
    Copy, Move, Rotate, FlipLeftRight, FlipTopBottom, SwitchPoles, ChangeData,
    SizeH, SizeV, SizeBoth,
};

// The interactive command in progress and the few marks every tool shares;
// all clear when idle. Each tool keeps its own step here, so that what is
// in progress can be read without the tool.
struct EditState {
    bool active = false;
    std::optional<EditCommand> command;
    // The tool's step: for the add commands 1 first point (centre), 2
    // second point (inner circle), 3 second taken (outer circle), 4 third
    // point with the outline following, 5 and 6 the data frames.
    int step = 0;
    bool rubberBandShown = false;
    bool dragOutlineShown = false;
    bool pointerDown = false;
    bool airGapEntered = false;
    bool inputRejected = false;
};

// Ten values laid out like a record of the kind being built or edited.
using WorkingRecord = std::array<float, 10>;

// The points of an object under construction. For the rectangle kinds P0
// and P1 are the first edge and P2, P3 the other corners (with the ones last
// drawn, for erasing); for the circle kinds P0 is the centre and P1 holds the
// inner (x) and outer (y) radius.
struct ConstructionPoints {
    std::array<PointF, 4> p{};
    PointF drawnP2{};
    PointF drawnP3{};
};

// The pointer as the read-outs and the construction steps see it.
struct PointerState {
    int rawX = 0, rawY = 0;
    int x = 0, y = 0; // current
    int previousX = 0, previousY = 0;
};

// What a transform keeps while it follows the pointer.
struct TransformState {
    PointF centre;
    Quad initial{};  // relative corners when the command started
    Quad current{};  // after the size or rotation applied so far
    BoundsF offsets; // of the initial relative corners
    float theta = 0; // orientation of the first edge, for Size H and V
    float phi = 0;   // pointer angle about the centre, for Rotate
    float referenceLength = 0;
    float grabDistance = 0; // of the pointer from the centre when the button went down
    float circleScale = 1;
    float previousCircleScale = 1;
    PointF held{};   // where the circle outline was last drawn
    Quad poleBuffer{};
    PointF indicatorPoint{};
};

// Everything the editing commands keep between two events.
struct EditingState {
    EditState edit;
    WorkingRecord working{};
    ConstructionPoints points;
    TransformState transform;
    PointerState pointer;
    // The wire symbol drawn at the click, as drawn, so that it can be erased
    // whatever direction is chosen afterwards.
    WorkingRecord wireSymbol{};
    // The rubber circle that previews a wire before its click.
    bool wirePreviewShown = false;
    PointF wirePreviewAt{};
};

// Ends the command in progress; the selection, the working record and the
// construction points stay.
inline void ResetEditState(EditingState& editing)
{
    editing.edit = EditState{};
    editing.wirePreviewShown = false;
}

} // namespace korvane
