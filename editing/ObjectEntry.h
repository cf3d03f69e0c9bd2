#pragma once

#include "documents/ModelState.h"
#include "model/ObjectGeometry.h"

#include <string>

namespace korvane {

// The checks the add commands make of their clicks. The window beeps where
// they fail; an object given by its values (from Python) is refused with
// the reason.

// A rectangle's four corners in the order they are clicked, the first edge
// (p0 → p1) a magnet's or coil's North pole: every corner on the drawing and
// every side longer than two cells. Empty when the clicks would be taken,
// else why not, in one line.
std::string RectangleOutlineProblem(const MeshGeometry& g, const Quad& corners);

// A ring's inner circle leaves room on the drawing for an outer circle two
// cells wider.
bool InnerCircleHasRoom(const MeshGeometry& g, PointF centre, float inner);

// A ring's outer circle lies on the drawing and is at least two cells wider
// than its inner one.
bool OuterCircleFits(const MeshGeometry& g, PointF centre, float inner, float outer);

// An object as a script gives it: its place, and its data as they would be
// typed into the data frames.
struct ObjectEntry {
    ObjectKind kind = ObjectKind::Wire;
    Quad corners{};  // rectangle kinds, in the order they are clicked
    PointF centre{}; // ring kinds; a wire's place
    float inner = 0; // ring kinds: the radii in drawing pixels
    float outer = 0;
    std::string permeability; // "A" for an air gap where the kind has one
    std::string strength;     // its size; `reversed` gives its direction
    bool reversed = false;    // a wire's current down, a solenoid's counterclockwise
};

struct ObjectAdded {
    int number = 0;    // from 1 within its kind; 0 when refused
    std::string error; // one line: what refused it
};

// Adds the object when the add command would take it: a table with room, the
// outline the clicks would accept (the four corners of a rectangle must make
// one, as the clicks always do), and the values the data frames accept. The
// rectangle stored is the one the clicks make of its first three corners.
// Nothing changes when it is refused. The object is not selected, and a
// field on display stays until the next run, as after an edit in the window.
ObjectAdded AddObject(ModelState& state, const ObjectEntry& entry);

} // namespace korvane
