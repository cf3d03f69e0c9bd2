#pragma once

#include "documents/ModelState.h"

#include <cstddef>
#include <deque>
#include <string>

namespace korvane {

// What an edit can change of a model: the tables, the external field and the
// title, with the selection that goes with them.
struct ModelSnapshot {
    ObjectTables tables;
    ExternalField externalField;
    std::string title;
    Selection selection;
};

ModelSnapshot CaptureSnapshot(const ModelState& state);
void RestoreSnapshot(ModelState& state, const ModelSnapshot& snapshot);

// Whether two snapshots describe the same model: tables value for value
// within their counts, external field and title. Which object is selected
// does not make a model different.
bool SameModel(const ModelSnapshot& a, const ModelSnapshot& b);

// Whether the model holds the objects and external field of `snapshot`,
// whatever its title and selection: what its field is solved from. Nothing
// is copied, so that it can be asked at every pointer movement.
bool SameSources(const ModelState& state, const ModelSnapshot& snapshot);

// The model's history: a snapshot before every completed change, the state
// it was last saved (or opened, or begun) in, and whether the model differs
// from that. Undo and redo step through the snapshots.
class ModelHistory {
public:
    // Steps kept; the oldest are forgotten first.
    static constexpr std::size_t kDepth = 200;

    // A new or opened model: nothing to undo, and the model is as saved.
    void Reset(const ModelState& state);

    // Call before a change with the model as it is; `name` names the step in
    // the Undo and Redo items ("Add Coil"). Clears what could be redone.
    void Record(const ModelState& before, std::string name);

    // The model was written: it is as saved now, and no explicit mark stands.
    void MarkSaved(const ModelState& state);

    // Marks the model changed without changing it, for the few commands that
    // count as a change of their own (the grid, a selection click, on-line
    // help). The mark stands until the model is saved, opened or begun anew.
    void MarkChanged() { marked_ = true; }

    bool IsChanged(const ModelState& state) const;

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    const std::string& UndoName() const;
    const std::string& RedoName() const;

    // Restores the model as it was before the last step (after it, for
    // redo). False when there is nothing to go back (or forward) to.
    bool Undo(ModelState& state);
    bool Redo(ModelState& state);

private:
    struct Step {
        ModelSnapshot snapshot;
        std::string name;
    };

    std::deque<Step> undo_;
    std::deque<Step> redo_;
    ModelSnapshot saved_;
    bool marked_ = false;
};

} // namespace korvane
