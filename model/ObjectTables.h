#pragma once

#include "model/Selection.h"

#include "ObjectKind.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace korvane {

inline constexpr int kTableValues = 1001;

// One kind's records, back to back from index 0. `count` counts values, not
// records; values at and beyond it have no meaning.
struct ObjectTable {
    std::array<float, kTableValues> values{};
    std::int32_t count = 0;
};

// The six tables, addressed by kind.
struct ObjectTables {
    std::array<ObjectTable, kKindCount> byCode{};

    ObjectTable& operator[](ObjectKind kind) { return byCode[static_cast<int>(kind)]; }
    const ObjectTable& operator[](ObjectKind kind) const { return byCode[static_cast<int>(kind)]; }
};

int RecordCount(const ObjectTables& tables, ObjectKind kind);
bool IsTableFull(const ObjectTables& tables, ObjectKind kind);

// Appends a record (its first RecordLength(kind) values) at the end of the
// table. A full table refuses: the result is false and nothing changes.
[[nodiscard]] bool AppendRecord(ObjectTables& tables, ObjectKind kind, std::span<const float> record);

// Copies a record over the one that starts at `index`.
void OverwriteRecord(ObjectTables& tables, ObjectKind kind, int index, std::span<const float> record);

// Writes only the slots given: permeability (slot 8) and/or strength (slot 9,
// or slot 2 of a wire).
void ChangeRecordData(ObjectTables& tables, ObjectKind kind, int index,
                      const float* permeability, const float* strength);

// Removes the record at `index`; later records move down one record length.
void RemoveRecord(ObjectTables& tables, ObjectKind kind, int index);

// Empties every table. The values stay where they are, without meaning.
void ClearAllTables(ObjectTables& tables);

std::span<const float> RecordAt(const ObjectTables& tables, ObjectKind kind, int index);

// The kind of the record the selection names, when it names one that exists.
std::optional<ObjectKind> SelectedKind(const ObjectTables& tables, const Selection& selection);

// Visits a table's records from index 0 upward: f(index, record values).
template <typename F>
void ForEachRecord(const ObjectTables& tables, ObjectKind kind, F&& f)
{
    const ObjectTable& table = tables[kind];
    const int length = RecordLength(kind);
    for (int index = 0; index + length <= table.count; index += length)
        f(index, std::span<const float>(table.values.data() + index, length));
}

// Divides every coordinate (slots 0..7 of ten-value records, slots 0 and 1 of
// wires) by `divisor`; permeability and strength stay.
void DivideCoordinates(ObjectTables& tables, float divisor);

} // namespace korvane
