/*
 * Stores records in fixed arrays, addressed by value offset. Every index here is the offset of a
 * record's first value, not a record number, and operations that get an out-of-range index do
 * nothing. Removal closes the gap, so offsets after it shift down.
 */
#include "ObjectTables.h"

#include <algorithm>

namespace korvane {

int RecordCount(const ObjectTables& tables, ObjectKind kind)
{
    // Integer division. For example, count 25 with length 10 gives 2 whole records.
    return tables[kind].count / RecordLength(kind);
}

bool IsTableFull(const ObjectTables& tables, ObjectKind kind)
{
    // A table is full when one more record would pass the capacity. For example, a count of 990
    // plus 10 gives 1000, which still fits, while a count of 1000 is full. Wires fill at 900
    // values, which is 300 wires.
    return tables[kind].count + RecordLength(kind) > TableCapacity(kind);
}

bool AppendRecord(ObjectTables& tables, ObjectKind kind, std::span<const float> record)
{
    const int length = RecordLength(kind);
    // A span shorter than one record is refused as well, so the copy never reads past it.
    if (IsTableFull(tables, kind) || static_cast<int>(record.size()) < length)
        return false;
    ObjectTable& table = tables[kind];
    std::copy_n(record.begin(), length, table.values.begin() + table.count);
    table.count += length;
    return true;
}

void OverwriteRecord(ObjectTables& tables, ObjectKind kind, int index, std::span<const float> record)
{
    const int length = RecordLength(kind);
    ObjectTable& table = tables[kind];
    // The offset must leave a whole record before count. It is not checked here to be a multiple
    // of the record length.
    if (index < 0 || index + length > table.count || static_cast<int>(record.size()) < length)
        return;
    std::copy_n(record.begin(), length, table.values.begin() + index);
}

void ChangeRecordData(ObjectTables& tables, ObjectKind kind, int index,
                      const float* permeability, const float* strength)
{
    const int length = RecordLength(kind);
    ObjectTable& table = tables[kind];
    if (index < 0 || index + length > table.count)
        return;
    const KindTraits& traits = Traits(kind);
    // Each slot is written only when the kind has that slot. A wire's strength goes to slot 2, and
    // permeability is ignored for kinds without it.
    if (permeability && traits.hasPermeability)
        table.values[index + kPermeabilitySlot] = *permeability;
    if (strength && traits.strengthSlot >= 0)
        table.values[index + traits.strengthSlot] = *strength;
}

void RemoveRecord(ObjectTables& tables, ObjectKind kind, int index)
{
    const int length = RecordLength(kind);
    ObjectTable& table = tables[kind];
    if (index < 0 || index + length > table.count)
        return;
    // Moves every later value down by one record length over the removed one.
    std::copy(table.values.begin() + index + length, table.values.begin() + table.count,
              table.values.begin() + index);
    table.count -= length;
}

void ClearAllTables(ObjectTables& tables)
{
    // Only the counts are reset, and the stale values are overwritten by later appends.
    for (ObjectTable& table : tables.byCode)
        table.count = 0;
}

std::span<const float> RecordAt(const ObjectTables& tables, ObjectKind kind, int index)
{
    // No range check is made, so the caller must pass the offset of an existing record.
    return std::span<const float>(tables[kind].values.data() + index, RecordLength(kind));
}

void DivideCoordinates(ObjectTables& tables, float divisor)
{
    // For circle kinds CoordinateSlots is 8, so the four leftover slots are divided too.
    for (ObjectKind kind : kTableOrder) {
        ObjectTable& table = tables[kind];
        const int length = RecordLength(kind);
        const int coordinates = CoordinateSlots(kind);
        for (int index = 0; index + length <= table.count; index += length)
            for (int slot = 0; slot < coordinates; ++slot)
                table.values[index + slot] = table.values[index + slot] / divisor;
    }
}

std::optional<ObjectKind> SelectedKind(const ObjectTables& tables, const Selection& selection)
{
    if (!selection.selected)
        return std::nullopt;
    const auto kind = KindFromCode(selection.kind);
    if (!kind)
        return std::nullopt;
    const int length = RecordLength(*kind);
    // The offset must start a record. For example, for wires 6 names the third wire and 7 names
    // none.
    if (selection.index < 0 || selection.index % length != 0 || selection.index + length > tables[*kind].count)
        return std::nullopt;
    return kind;
}

} // namespace korvane
