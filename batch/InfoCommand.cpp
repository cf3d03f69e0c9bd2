/*
 * Prints a model's contents as indented JSON: mesh sizes, every object table in kTableOrder with
 * each record's raw float values, the external field, the title, whether a field is shown, the
 * selection and the line density. Nothing is set up or solved, so only what LoadModel reads is
 * reported.
 */
#include "BatchCommand.h"
#include "Commands.h"

#include "model/ObjectKind.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace korvane::batch {

namespace {

// Builds one entry per record: its index, its display name, and every float of the record in order
// as a double.
QJsonArray TableObjects(const ObjectTables& tables, ObjectKind kind)
{
    QJsonArray objects;
    ForEachRecord(tables, kind, [&](int index, std::span<const float> record) {
        QJsonArray values;
        for (float v : record)
            values.append(static_cast<double>(v));
        // A wire record is not read at kPermeabilitySlot; KindDisplayName gets 1.0 for it instead.
        // Every other kind passes the value stored in that slot.
        const float permeability = kind == ObjectKind::Wire ? 1.0f : record[kPermeabilitySlot];
        objects.append(QJsonObject{
            {"index", index},
            {"name", QString::fromUtf8(KindDisplayName(kind, permeability))},
            {"values", values},
        });
    });
    return objects;
}

} // namespace

int RunInfo(const QStringList& args, QTextStream& out, QTextStream& err)
{
    if (args.size() != 1)
        return Refuse(err, "usage: info MODEL");
    ModelState state;
    std::string error;
    if (!LoadModel(args[0], state, error, err))
        return Refuse(err, QString::fromStdString(error));

    QJsonArray tables;
    // Each table gives both its identifier and its enum value as an int, so a script can match on
    // either.
    for (ObjectKind kind : kTableOrder)
        tables.append(QJsonObject{
            {"kind", QString::fromUtf8(KindIdentifier(kind))},
            {"code", static_cast<int>(kind)},
            {"count", state.tables[kind].count},
            {"objects", TableObjects(state.tables, kind)},
        });
    // Both N and W are given, since W, not N, is the row length of the grids.
    const QJsonObject summary{
        {"N", state.geometry.N},
        {"W", state.geometry.W},
        {"drawingSide", state.geometry.S},
        {"tables", tables},
        {"externalField", QJsonObject{
             {"strength", static_cast<double>(state.externalField.strength)},
             {"verticalIndex", state.externalField.verticalIndex},
             {"horizontalIndex", state.externalField.horizontalIndex},
         }},
        {"title", QString::fromStdString(state.document.title)},
        {"fieldShown", FieldShown(state)},
        {"selection", QJsonObject{
             {"selected", state.selection.selected},
             {"kind", state.selection.kind},
             {"index", state.selection.index},
             {"hitPart", state.selection.hitPart},
         }},
        {"lineDensity", state.lines.lineDensity},
    };
    out << QJsonDocument(summary).toJson(QJsonDocument::Indented);
    return 0;
}

} // namespace korvane::batch
