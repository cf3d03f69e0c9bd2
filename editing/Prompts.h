#pragma once

#include "EditState.h"

#include "model/Selection.h"

#include <optional>
#include <string>

namespace korvane {

// The prompt of panel 3 for a state: every rule that matches writes its text
// and the last one wins. Nothing when no rule matches, and the panel keeps
// what it shows.
std::optional<std::string> PromptFor(const EditState& state, const Selection& selection);

} // namespace korvane
