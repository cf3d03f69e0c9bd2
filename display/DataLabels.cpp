#include "DataLabels.h"

#include "display/Colours.h"
#include "model/ObjectKind.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace korvane {

namespace {

// The order in which the labels are written, so that overlapping labels
// cover each other the same way on the screen and on paper.
constexpr std::array<ObjectKind, kKindCount> kLabelOrder{
    ObjectKind::RectDomain, ObjectKind::Magnet,     ObjectKind::Coil,
    ObjectKind::Wire,       ObjectKind::CircDomain, ObjectKind::Solenoid,
};

enum class Label { Permeability, Strength };

struct Anchor {
    double x;
    double y;
};

Anchor AnchorOf(ObjectKind kind, std::span<const float> r)
{
    switch (Traits(kind).shape) {
    case ShapeFamily::Rectangle:
        return {(static_cast<double>(r[0]) + r[2] + r[4] + r[6]) / 4.0,
                (static_cast<double>(r[1]) + r[3] + r[5] + r[7]) / 4.0};
    case ShapeFamily::Circle:
    case ShapeFamily::Wire:
        return {r[0], r[1]};
    }
    return {0, 0};
}

// A kind's labels in writing order.
std::array<Label, 2> LabelsOf(ObjectKind kind, int& count)
{
    switch (kind) {
    case ObjectKind::RectDomain:
    case ObjectKind::CircDomain:
        count = 1;
        return {Label::Permeability, Label::Permeability};
    case ObjectKind::Magnet:
    case ObjectKind::Wire:
        count = 1;
        return {Label::Strength, Label::Strength};
    case ObjectKind::Coil:
        count = 2;
        return {Label::Strength, Label::Permeability};
    case ObjectKind::Solenoid:
        count = 2;
        return {Label::Permeability, Label::Strength};
    }
    count = 0;
    return {};
}

} // namespace

QString GeneralDecimal(float value)
{
    if (value == 0.0f || !std::isfinite(value))
        return value == 0.0f ? QStringLiteral("0") : QString::number(static_cast<double>(value));
    // The fewest significant digits that give the same single-precision
    // value back, written without an exponent for every value a model holds.
    char text[80];
    int digits = 1;
    for (; digits < 15; ++digits) {
        std::snprintf(text, sizeof text, "%.*e", digits - 1, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value)
            break;
    }
    // The exponent of the rounded value, as written: log10 of the value
    // itself can fall just below a power of ten.
    const int exponent = std::atoi(std::strchr(text, 'e') + 1);
    if (exponent > 20 || exponent < -20)
        return QString::fromLatin1(text);
    std::snprintf(text, sizeof text, "%.*f", std::max(0, digits - 1 - exponent), static_cast<double>(value));
    return QString::fromLatin1(text);
}

namespace {

const SourceCurrent* CurrentOf(const std::vector<SourceCurrent>* currents, ObjectKind kind, int index)
{
    if (!currents)
        return nullptr;
    for (const SourceCurrent& current : *currents)
        if (current.kind == kind && current.number == index / RecordLength(kind) + 1)
            return &current;
    return nullptr;
}

} // namespace

void DrawDataLabels(const DrawTarget& target, const ObjectTables& tables, const Selection& selection,
                    const std::vector<SourceCurrent>* currents)
{
    Canvas& canvas = target.canvas;
    const CoordinateMap& map = target.map;
    CanvasFont font = canvas.Font();
    const CanvasFont before = font;
    font.pointSize = 12;
    font.bold = map.page;
    canvas.SetBrushStyle(BrushStyle::Clear);
    for (const ObjectKind kind : kLabelOrder) {
        ForEachRecord(tables, kind, [&](int index, std::span<const float> record) {
            const bool selected =
                selection.selected && selection.kind == static_cast<int>(kind) && selection.index == index;
            font.colour = selected ? kRed : kGreen;
            canvas.SetFont(font);
            const Anchor anchor = AnchorOf(kind, record);
            // A wire's label stands one mesh unit to the right of its circle.
            const double shift = kind == ObjectKind::Wire ? map.sx : 0.0;
            int cx = Trunc(shift + anchor.x * map.k) + map.M;
            int cy = Trunc(anchor.y * map.k) + map.M;
            int count = 0;
            const auto labels = LabelsOf(kind, count);
            for (int i = 0; i < count; ++i) {
                if (labels[static_cast<std::size_t>(i)] == Label::Permeability) {
                    const QString text = QStringLiteral("µ") + GeneralDecimal(record[kPermeabilitySlot]);
                    cy -= canvas.TextHeight(text);
                    canvas.TextOut(cx, cy, text);
                } else {
                    QString text = GeneralDecimal(record[static_cast<std::size_t>(Traits(kind).strengthSlot)]);
                    if (const SourceCurrent* current = CurrentOf(currents, kind, index))
                        text += QStringLiteral(" (%1 %2)")
                                    .arg(QString::number(current->amperes, 'g', 3),
                                         kind == ObjectKind::Coil || kind == ObjectKind::Solenoid
                                             ? QStringLiteral("A-turns")
                                             : QStringLiteral("A"));
                    const int h = canvas.TextHeight(text);
                    cy -= h;
                    canvas.TextOut(cx, cy, text);
                    cy += 2 * h;
                }
            }
        });
    }
    // The canvas goes back to its own font, in black.
    canvas.SetFont(CanvasFont{before.name, before.pointSize, before.bold, kBlack});
}

} // namespace korvane
