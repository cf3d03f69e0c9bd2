/*
 * Keeps two stacks of whole-model snapshots for undo and redo, and one snapshot of the model as
 * last saved. Record pushes the state before an edit and clears redo. Undo and Redo each capture
 * the current state onto the opposite stack before restoring, so the two can alternate any number
 * of times. IsChanged compares against the snapshot taken by Reset or MarkSaved, or reports the
 * explicit mark.
 */
#include "ModelHistory.h"

#include <cstring>

namespace korvane {

ModelSnapshot CaptureSnapshot(const ModelState& s)
{
    return ModelSnapshot{s.tables, s.externalField, s.document.title, s.selection};
}

void RestoreSnapshot(ModelState& s, const ModelSnapshot& snapshot)
{
    s.tables = snapshot.tables;
    s.externalField = snapshot.externalField;
    s.document.title = snapshot.title;
    s.selection = snapshot.selection;
}

namespace {

// Bit for bit, so that a value the user can tell apart (−0, a NaN from a
// damaged model) is a change, and so that NaN equals itself.
bool SameValues(const float* a, const float* b, int count)
{
    return std::memcmp(a, b, static_cast<std::size_t>(count) * sizeof(float)) == 0;
}

bool SameTables(const ObjectTables& a, const ObjectTables& b)
{
    for (ObjectKind kind : kTableOrder) {
        const ObjectTable& x = a[kind];
        const ObjectTable& y = b[kind];
        // Counts are compared first, so only the first x.count values are read, and values beyond
        // the count never make two tables differ.
        if (x.count != y.count || !SameValues(x.values.data(), y.values.data(), x.count))
            return false;
    }
    return true;
}

bool SameField(const ExternalField& a, const ExternalField& b)
{
    return SameValues(&a.strength, &b.strength, 1) && a.verticalIndex == b.verticalIndex &&
           a.horizontalIndex == b.horizontalIndex;
}

} // namespace

bool SameModel(const ModelSnapshot& a, const ModelSnapshot& b)
{
    return SameTables(a.tables, b.tables) && SameField(a.externalField, b.externalField) && a.title == b.title;
}

bool SameSources(const ModelState& state, const ModelSnapshot& snapshot)
{
    return SameTables(state.tables, snapshot.tables) && SameField(state.externalField, snapshot.externalField);
}

void ModelHistory::Reset(const ModelState& state)
{
    undo_.clear();
    redo_.clear();
    MarkSaved(state);
}

void ModelHistory::Record(const ModelState& before, std::string name)
{
    ModelSnapshot snapshot = CaptureSnapshot(before);
    // Whatever the caller's selection says, a step never gives back a
    // selection of a record that its tables do not hold.
    if (!SelectedKind(snapshot.tables, snapshot.selection))
        snapshot.selection.selected = false;
    undo_.push_back(Step{std::move(snapshot), std::move(name)});
    // At most kDepth steps are kept: the 201st record drops the oldest, which can then no longer
    // be undone.
    if (undo_.size() > kDepth)
        undo_.pop_front();
    // A new edit starts from this state, so the steps that could be redone no longer follow from
    // it.
    redo_.clear();
}

void ModelHistory::MarkSaved(const ModelState& state)
{
    saved_ = CaptureSnapshot(state);
    marked_ = false;
}

bool ModelHistory::IsChanged(const ModelState& state) const
{
    // Undoing back to the saved state reports no change, unless MarkChanged set the mark, which
    // only Reset and MarkSaved clear.
    return marked_ || !SameModel(CaptureSnapshot(state), saved_);
}

const std::string& ModelHistory::UndoName() const
{
    // A static empty string, so the returned reference stays valid after the call.
    static const std::string none;
    return undo_.empty() ? none : undo_.back().name;
}

const std::string& ModelHistory::RedoName() const
{
    static const std::string none;
    return redo_.empty() ? none : redo_.back().name;
}

bool ModelHistory::Undo(ModelState& state)
{
    if (undo_.empty())
        return false;
    Step step = std::move(undo_.back());
    undo_.pop_back();
    // The current state goes to redo under the same name, so Redo comes back to it and its item
    // reads as the undo item did.
    redo_.push_back(Step{CaptureSnapshot(state), step.name});
    RestoreSnapshot(state, step.snapshot);
    return true;
}

bool ModelHistory::Redo(ModelState& state)
{
    if (redo_.empty())
        return false;
    Step step = std::move(redo_.back());
    redo_.pop_back();
    undo_.push_back(Step{CaptureSnapshot(state), step.name});
    RestoreSnapshot(state, step.snapshot);
    return true;
}

} // namespace korvane
