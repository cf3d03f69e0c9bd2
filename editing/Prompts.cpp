/*
 * Chooses the status prompt by running every rule in a fixed order against the edit state. Each
 * matching rule overwrites the text, so when several commands are active the later rule wins. Five
 * ForStep groups map a command's step number from 1 to 4 to its text. Fixed texts cover the
 * single-flag commands, the coil's steps 5 and 6, data changes by selected kind, and the
 * guideline's two steps.
 */
#include "Prompts.h"

#include "model/ObjectKind.h"

namespace korvane {

namespace {

struct StepTexts {
    const char* step1;
    const char* step2;
    const char* step3;
    const char* step4;
};

// Any step outside 1 to 4, such as 0 when the command is not active, yields null, which writes
// nothing.
const char* ForStep(const StepTexts& texts, int step)
{
    switch (step) {
    case 1: return texts.step1;
    case 2: return texts.step2;
    case 3: return texts.step3;
    case 4: return texts.step4;
    }
    return nullptr;
}

} // namespace

std::optional<std::string> PromptFor(const EditState& s, const Selection& selection)
{
    std::optional<std::string> text;
    // Null leaves the text as it is, so a rule that does not match never clears an earlier match.
    auto rule = [&](const char* t) {
        if (t)
            text = t;
    };
    rule(ForStep({"Add magnetic domain: Click on first point ", "Add magnetic domain: Click on second point",
                  "Add magnetic domain: Click on last point ", "Add magnetic domain: Set permeability"},
                 s.rectStep));
    rule(ForStep({"Add Magnetic domain: Click on centre point ",
                  "Add Magnetic domain: Click when inner circle positioned ",
                  "Add Magnetic domain: Click when outer circle positioned ",
                  "Add Magnetic domain: Set permeability and strength"},
                 s.circStep));
    rule(ForStep({"Add Permanent magnet: Click on first point ", "Add Permanent magnet: Click on second point ",
                  "Add Permanent magnet: Click on last point ", "Add Permanent magnet: Set strength"},
                 s.magnetStep));
    // Step 4 of the coil has no text of its own: the last-point prompt stays
    // while the outline follows the pointer.
    rule(ForStep({"Add Coil: Click on first point ", "Add Coil: Click on second point ",
                  "Add Coil: Click on last point ", nullptr},
                 s.coilStep));
    // Steps 5 and 6 share the data prompt.
    if (s.coilStep == 5 || s.coilStep == 6)
        rule("Add Coil: Set permeability and strength");
    rule(ForStep({"Add Solenoid: Click on centre point ", "Add Solenoid: Click when inner circle positioned ",
                  "Add Solenoid: Click when outer circle positioned ",
                  "Add Solenoid: Set permeability, strength, direction"},
                 s.solenoidStep));
    if (s.switchPoles)
        rule("Switch Poles: Click on the new North Pole line");
    // Wire step 4 has no text, so an earlier match stands.
    rule(ForStep({"Add Wire: Click on position", "Add Wire: Set strength", "Add Wire: Set current direction",
                  nullptr},
                 s.wireStep));
    if (s.copy)
        rule("Click on object and drag copy to new position");
    if (s.move)
        rule("Move: Click on object and drag to new position");
    if (s.flip)
        rule("Flip left to right or top to bottom");
    if (s.size)
        rule("Click on object and drag to new size");
    if (s.rotate)
        rule("Click on object and drag to new rotation");
    if (s.changeData) {
        // Only the six listed kinds give a text; any other selected kind leaves the prompt as
        // earlier rules set it.
        switch (selection.kind) {
        case static_cast<int>(ObjectKind::RectDomain):
        case static_cast<int>(ObjectKind::CircDomain): rule("Change Permeability Data"); break;
        case static_cast<int>(ObjectKind::Magnet): rule("Change Strength Data"); break;
        case static_cast<int>(ObjectKind::Coil): rule("Change Permeability and Strength Data"); break;
        case static_cast<int>(ObjectKind::Wire): rule("Change Strength and Direction Data"); break;
        case static_cast<int>(ObjectKind::Solenoid): rule("Change Permeability, Strength and Direction Data"); break;
        }
    }
    // The guideline rules run last, so with rectStep 2 and guidelineStep 1 both set, the
    // guideline's first-point prompt is the one shown.
    if (s.guidelineStep == 1)
        rule("Guideline: Click on the first point");
    if (s.guidelineStep == 2)
        rule("Guideline: Click on the last point");
    return text;
}

} // namespace korvane
