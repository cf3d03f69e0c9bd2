#pragma once

#include "documents/ModelState.h"

#include <string>
#include <vector>

namespace korvane::examples {

// Every example is drawn on a 100 × 100 mesh at a drawing side of 606
// pixels, so that one mesh cell is exactly 6 pixels and visible cell
// (col, row) is centred on pixel (6·col + 3, 6·row + 3). The window scales
// the drawing to its own side when it opens a model.
inline constexpr int kExampleMesh = 100;
inline constexpr int kExampleSide = 606;
inline constexpr float kCellPixels = 6.0f;

struct ExampleDefinition {
    const char* baseName; // file name without extension; sorts in teaching order
    const char* title;    // at most 32 characters
    void (*draw)(ModelState&);
};

// The examples, in the order they are taught.
const std::vector<ExampleDefinition>& ExampleDefinitions();

// The example as a model: drawn, titled, not yet set up.
ModelState BuildExample(const ExampleDefinition& example);

// Writes every example's trio into `folder`; on failure false and the reason.
bool WriteExamples(const std::string& folder, std::string& error);

} // namespace korvane::examples
