/*
 * Small state helpers: unsaved changes are judged by the history against the model; a document
 * reset ends the command, deselects and hides the field.
 */
#include "KorvaneState.h"

#include "documents/ModelDocument.h"

namespace korvane {

bool IsModelChanged(const KorvaneState& state)
{
    return state.history.IsChanged(state.model);
}

void ResetEditState(KorvaneState& state)
{
    ResetEditState(state.editing);
}

void ResetDocumentState(KorvaneState& state)
{
    ResetEditState(state);
    state.model.selection.selected = false;
    HideField(state.model);
}

} // namespace korvane
