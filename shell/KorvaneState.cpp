/*
 * ResetDocumentState ends the interactive command first, then clears the selection, the
 * unsaved-change flag and the shown field.
 */
#include "KorvaneState.h"

namespace korvane {

void ResetEditState(KorvaneState& state)
{
    state.command = CommandActivity{};
}

void ResetDocumentState(KorvaneState& state)
{
    ResetEditState(state);
    state.model.selection.selected = 0;
    state.model.document.modelChanged = false;
    state.model.grids.fieldShown = 0;
}

} // namespace korvane
