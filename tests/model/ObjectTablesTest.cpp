/*
 * Checks the flat per-kind object tables: appending fixed-length float records, removing one, the
 * fill limit, writing permeability and strength, clearing, and dividing coordinates. Each table
 * keeps its records back to back in values, and count is the number of floats, not of records.
 */
#include "model/ObjectTables.h"

#include <gtest/gtest.h>

#include <vector>

using namespace korvane;

namespace {
// Fills the record with first, first + 1, and so on, so each value shows which slot it came from.
std::vector<float> Record(float first, int length = 10)
{
    std::vector<float> r(length);
    for (int i = 0; i < length; ++i)
        r[i] = first + i;
    return r;
}
} // namespace

TEST(ObjectTables, RemovingFirstOfThreeMagnetsShiftsTheOthersDown)
{
    ObjectTables t;
    for (float first : {100.0f, 200.0f, 300.0f})
        ASSERT_TRUE(AppendRecord(t, ObjectKind::Magnet, Record(first)));
    // Removing record 0 moves the other two down by one record length of 10 floats, leaving a
    // count of 20.
    RemoveRecord(t, ObjectKind::Magnet, 0);
    EXPECT_EQ(t[ObjectKind::Magnet].count, 20);
    EXPECT_EQ(t[ObjectKind::Magnet].values[0], 200.0f);
    EXPECT_EQ(t[ObjectKind::Magnet].values[9], 209.0f);
    EXPECT_EQ(t[ObjectKind::Magnet].values[10], 300.0f);
    EXPECT_EQ(t[ObjectKind::Magnet].values[19], 309.0f);
}

TEST(ObjectTables, FullTablesRefuseAppendAndStayUnchanged)
{
    struct Case { ObjectKind kind; int records; };
    // A Coil table is full at 100 records and a Wire table at 300.
    for (Case c : {Case{ObjectKind::Coil, 100}, Case{ObjectKind::Wire, 300}}) {
        ObjectTables t;
        const int length = RecordLength(c.kind);
        for (int i = 0; i < c.records; ++i)
            ASSERT_TRUE(AppendRecord(t, c.kind, Record(float(i), length)));
        // Copied before the refused append, so count and values can be compared whole.
        const ObjectTable before = t[c.kind];
        EXPECT_TRUE(IsTableFull(t, c.kind));
        EXPECT_FALSE(AppendRecord(t, c.kind, Record(-1, length)));
        EXPECT_EQ(t[c.kind].count, before.count);
        EXPECT_EQ(t[c.kind].values, before.values);
    }
}

TEST(ObjectTables, ChangeDataWritesOnlyTheNamedSlots)
{
    ObjectTables t;
    ASSERT_TRUE(AppendRecord(t, ObjectKind::Solenoid, Record(0)));
    ASSERT_TRUE(AppendRecord(t, ObjectKind::Wire, Record(0, 3)));
    const float mu = 500, strength = -5, down = -7;
    // A null pointer leaves its slot unchanged: the solenoid keeps slot 8 and gets -5 in slot 9.
    // For the three-float wire, mu changes neither coordinate, and the strength -7 goes to slot 2.
    ChangeRecordData(t, ObjectKind::Solenoid, 0, nullptr, &strength);
    ChangeRecordData(t, ObjectKind::Wire, 0, &mu, &down);
    const auto& s = t[ObjectKind::Solenoid].values;
    EXPECT_EQ(s[8], 8.0f);
    EXPECT_EQ(s[9], -5.0f);
    const auto& w = t[ObjectKind::Wire].values;
    EXPECT_EQ(w[0], 0.0f);
    EXPECT_EQ(w[1], 1.0f);
    EXPECT_EQ(w[2], -7.0f);
    EXPECT_EQ(t[ObjectKind::Wire].count, 3);
}

TEST(ObjectTables, ClearAllEmptiesEveryTableAndIterationSeesNothing)
{
    ObjectTables t;
    for (ObjectKind k : kTableOrder)
        ASSERT_TRUE(AppendRecord(t, k, Record(1, RecordLength(k))));
    ClearAllTables(t);
    int visited = 0;
    for (ObjectKind k : kTableOrder)
        ForEachRecord(t, k, [&](int, std::span<const float>) { ++visited; });
    EXPECT_EQ(visited, 0);
}

TEST(ObjectTables, DivideCoordinatesLeavesPermeabilityAndStrength)
{
    ObjectTables t;
    ASSERT_TRUE(AppendRecord(t, ObjectKind::CircDomain, Record(10)));
    ASSERT_TRUE(AppendRecord(t, ObjectKind::Wire, std::vector<float>{50, 60, 7}));
    // Dividing by 0.5 doubles the domain's slots 0 to 7 and both wire coordinates, while slots 8
    // and 9 and the wire's last slot stay as they were.
    DivideCoordinates(t, 0.5f);
    const auto& c = t[ObjectKind::CircDomain].values;
    for (int slot = 0; slot < 8; ++slot)
        EXPECT_EQ(c[slot], (10.0f + slot) * 2);
    EXPECT_EQ(c[8], 18.0f);
    EXPECT_EQ(c[9], 19.0f);
    const auto& w = t[ObjectKind::Wire].values;
    EXPECT_EQ(w[0], 100.0f);
    EXPECT_EQ(w[1], 120.0f);
    EXPECT_EQ(w[2], 7.0f);
}

TEST(ObjectKind, AirGapIsARectangularDomainWithoutPermeability)
{
    // The same rectangular kind reads as an air gap only when its permeability is 0.
    EXPECT_EQ(KindDisplayName(ObjectKind::RectDomain, 0.0f), "Air gap");
    EXPECT_EQ(KindDisplayName(ObjectKind::RectDomain, 1.0f), "Rectangular magnetic domain");
    EXPECT_EQ(KindDisplayName(ObjectKind::CircDomain, 0.0f), "Circular magnetic domain");
}
