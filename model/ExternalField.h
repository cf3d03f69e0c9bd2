#pragma once

namespace korvane {

// The uniform external field: its strength and the item indices of the
// vertical (None, Top to bottom, Bottom to top) and horizontal (None, Left to
// right, Right to left) lists; −1 means no item chosen.
struct ExternalField {
    float strength = 0.0f;
    int verticalIndex = -1;
    int horizontalIndex = -1;
};

} // namespace korvane
