#pragma once

#include "session/KorvaneState.h"

#include <string_view>
#include <vector>

namespace korvane {

// One control and whether it is enabled.
struct ControlState {
    std::string_view name;
    bool enabled;
};

// The enabled state of every menu, menu item and tool button whose state
// changes, for a state of the window. Items not listed never change.
struct Availability {
    std::vector<ControlState> menus;   // top-level menus
    std::vector<ControlState> items;   // menu items
    std::vector<ControlState> buttons; // tool buttons by object name
};

Availability AvailabilityFor(const CommandState& state);

// The tool buttons whose hints stay on whether they are enabled or not.
bool HintAlwaysShown(std::string_view button);

} // namespace korvane
