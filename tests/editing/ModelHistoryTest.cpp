/*
 * Tests of the model's undo history. Reset takes the starting model as the base with nothing to
 * undo. Record is called before each change, because it snapshots the model as it is under the
 * step's name. Undo and Redo swap the model with those snapshots and return false once nothing is
 * left. IsChanged compares the model with the saved snapshot, or reports an explicit mark. Each
 * test starts from an empty model set up by InitialiseModelState.
 */
#include "documents/ModelDocument.h"
#include "editing/ModelHistory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace korvane {
namespace {

ModelState EmptyModel()
{
    ModelState s;
    InitialiseModelState(s, 50, 600);
    return s;
}

// A fatal ASSERT here returns only from this helper, not from the calling test. The caller then
// carries on with a table that holds no wire.
void AddWire(ModelState& s, float x)
{
    const float wire[3] = {x, 100, 5};
    // One wire is three values, so after a single AddWire the wire table's count is 3, not 1.
    ASSERT_TRUE(AppendRecord(s.tables, ObjectKind::Wire, wire));
}

TEST(ModelHistory, UndoAndRedoRestoreTablesFieldTitleAndSelection)
{
    ModelState s = EmptyModel();
    ModelHistory history;
    history.Reset(s);
    EXPECT_FALSE(history.CanUndo());

    // Record comes before the change it names, so this snapshot holds the empty tables with
    // nothing selected.
    history.Record(s, "Add Wire");
    AddWire(s, 100);
    s.selection = {true, static_cast<int>(ObjectKind::Wire), 0, 0};
    // The copy keeps the added wire's values so that the redo can be checked against them bit for
    // bit.
    const ModelState afterAdd = s;
    history.Record(s, "External Field");
    s.externalField = {50, 1, 0};
    history.Record(s, "Title");
    s.document.title = "wires";

    EXPECT_EQ(history.UndoName(), "Title");
    // The first undo takes back the title and the second takes back the external field. The wire
    // and its selection remain, because they came before both steps.
    ASSERT_TRUE(history.Undo(s));
    ASSERT_TRUE(history.Undo(s));
    EXPECT_EQ(s.externalField.strength, 0.0f);
    EXPECT_EQ(s.document.title, "");
    EXPECT_EQ(s.tables[ObjectKind::Wire].count, 3);
    EXPECT_TRUE(s.selection.selected);
    ASSERT_TRUE(history.Undo(s));
    EXPECT_EQ(s.tables[ObjectKind::Wire].count, 0);
    EXPECT_FALSE(s.selection.selected);
    // The base set by Reset is reached, so nothing further can be undone and the model matches the
    // state it was begun in.
    EXPECT_FALSE(history.Undo(s));
    EXPECT_FALSE(history.IsChanged(s));

    EXPECT_EQ(history.RedoName(), "Add Wire");
    ASSERT_TRUE(history.Redo(s));
    EXPECT_EQ(s.tables[ObjectKind::Wire].count, 3);
    EXPECT_EQ(std::memcmp(s.tables[ObjectKind::Wire].values.data(), afterAdd.tables[ObjectKind::Wire].values.data(),
                          3 * sizeof(float)),
              0);
    EXPECT_TRUE(s.selection.selected);
    // A new change forgets what could be redone.
    history.Record(s, "Add Wire");
    AddWire(s, 200);
    EXPECT_FALSE(history.CanRedo());
}

// A selection that names no record, whoever left it, is not given back by
// an undo.
TEST(ModelHistory, UndoNeverSelectsARecordThatIsNotThere)
{
    ModelState s = EmptyModel();
    ModelHistory history;
    history.Reset(s);
    // This selection is stored in the snapshot that Record takes next. Undo must not bring it
    // back, because no magnet record exists for it to name.
    s.selection = {true, static_cast<int>(ObjectKind::Magnet), 0, 0}; // no magnet exists
    history.Record(s, "Add Wire");
    AddWire(s, 100);
    s.selection = {true, static_cast<int>(ObjectKind::Wire), 0, 0};
    ASSERT_TRUE(history.Undo(s));
    EXPECT_EQ(s.tables[ObjectKind::Wire].count, 0);
    EXPECT_FALSE(s.selection.selected);
}

TEST(ModelHistory, ChangedIsDerivedFromTheSavedModel)
{
    ModelState s = EmptyModel();
    ModelHistory history;
    history.Reset(s);
    history.Record(s, "Add Wire");
    AddWire(s, 100);
    EXPECT_TRUE(history.IsChanged(s));
    history.Undo(s);
    EXPECT_FALSE(history.IsChanged(s)); // back to the state it was begun in

    history.Redo(s);
    history.MarkSaved(s);
    EXPECT_FALSE(history.IsChanged(s));
    history.Undo(s);
    EXPECT_TRUE(history.IsChanged(s)); // undone after the save: differs from the file

    // Which object is selected does not change the model, nor do values
    // past a table's count.
    history.Redo(s);
    s.selection = {true, static_cast<int>(ObjectKind::Wire), 0, 0};
    // Index 10 lies past the wire table's count of 3, so IsChanged does not look at it.
    s.tables[ObjectKind::Wire].values[10] = 7;
    EXPECT_FALSE(history.IsChanged(s));
    // A value told apart only by its bits still is a change.
    s.tables[ObjectKind::Wire].values[2] = NAN;
    EXPECT_TRUE(history.IsChanged(s));
}

TEST(ModelHistory, AnExplicitMarkStaysUntilSavedOrBegunAnew)
{
    ModelState s = EmptyModel();
    ModelHistory history;
    history.Reset(s);
    // The mark is set without any change to the tables, as a selection click does through
    // RecordingEffects.
    history.MarkChanged();
    EXPECT_TRUE(history.IsChanged(s));
    history.Record(s, "Add Wire");
    AddWire(s, 100);
    // The model is back at its base, yet the explicit mark still counts as a change.
    history.Undo(s);
    EXPECT_TRUE(history.IsChanged(s));
    history.MarkSaved(s);
    EXPECT_FALSE(history.IsChanged(s));
    history.MarkChanged();
    history.Reset(s);
    EXPECT_FALSE(history.IsChanged(s));
    EXPECT_FALSE(history.CanUndo());
}

TEST(ModelHistory, KeepsOnlyTheLatestSteps)
{
    ModelState s = EmptyModel();
    ModelHistory history;
    history.Reset(s);
    // Five more steps are recorded than the history keeps, so the five oldest snapshots are
    // dropped. Each snapshot holds the title from before its step. Step i therefore saved
    // to_string(i - 1), and step 0 saved the empty title.
    for (std::size_t i = 0; i < ModelHistory::kDepth + 5; ++i) {
        history.Record(s, "Title");
        s.document.title = std::to_string(i);
    }
    std::size_t undone = 0;
    while (history.Undo(s))
        ++undone;
    EXPECT_EQ(undone, ModelHistory::kDepth);
    // The oldest snapshot kept is that of step 5, which saved the title "4". After every possible
    // undo, that is the title left.
    EXPECT_EQ(s.document.title, "4");
}

} // namespace
} // namespace korvane
