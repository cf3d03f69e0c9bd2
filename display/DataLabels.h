#pragma once

#include "analysis/Measurements.h"
#include "display/CoordinateMap.h"
#include "model/ObjectTables.h"
#include "model/Selection.h"

#include <QString>

#include <vector>

namespace korvane {

// Writes beside every object the numbers that define it: permeability as
// "µ" and the value, strength with its sign (a solenoid's sign is its flux
// direction, a wire's its current). Green, the selected object red; bold on
// a page. Rectangles are labelled at the mean of their corners, circles at
// their centre, wires one mesh unit right of their point; a single label
// ends just above its anchor.
// After a run, the sources' currents follow their strengths.
void DrawDataLabels(const DrawTarget& target, const ObjectTables& tables, const Selection& selection,
                    const std::vector<SourceCurrent>* currents = nullptr);

// The shortest decimal form of a value with at most 15 significant digits and
// no trailing zeros: 1 gives "1", 2.5 gives "2.5".
QString GeneralDecimal(float value);

} // namespace korvane
