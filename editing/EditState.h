#pragma once

#include "model/ObjectGeometry.h"

#include <array>

namespace korvane {

// The interactive command in progress and its step; all zero when idle. The
// add commands count their steps per kind, and two commands borrow another
// kind's step: Change Data sets the magnet step to 1 for a magnet and the
// coil step to 5 for a coil, so that the data frames route the values.
struct EditState {
    bool active = false;
    int rectStep = 0;      // 1 first point, 2 second, 3 second taken, 4 third (outline follows), 5 permeability
    int circStep = 0;      // 1 centre, 2 inner circle, 3 outer circle, 4 permeability
    int magnetStep = 0;    // as rectStep; 5 strength
    int coilStep = 0;      // as rectStep; 5 permeability, 6 strength
    int solenoidStep = 0;  // as circStep; 4 permeability, strength and direction
    int wireStep = 0;      // 1 position, 2 strength, 3 Down chosen
    int guidelineStep = 0; // 1 first point, 2 last point
    bool copy = false, move = false, rotate = false, flip = false, switchPoles = false, changeData = false,
         clear = false;
    bool size = false, sizeH = false, sizeV = false;
    bool rubberBandShown = false;
    bool tooSmall = false, cornerOutside = false;
    bool airGapEntered = false, inputRejected = false;
    bool dragOutlineShown = false, outlineHeld = false;
    bool pointerDown = false;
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
