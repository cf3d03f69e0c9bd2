#include "DataLabels.h"

#include "display/Colours.h"
#include "model/ObjectKind.h"

#include <QRect>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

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

namespace {

struct PlacedLabel {
    QString text;
    int x = 0;
    int y = 0;
    QRgb colour = kGreen;
};

// One object's labels, and the box they cover together.
struct LabelBlock {
    std::vector<PlacedLabel> labels;
    std::vector<QRect> boxes;
};

bool Overlaps(const std::vector<QRect>& boxes, const std::vector<QRect>& taken, QPoint shift)
{
    for (const QRect& box : boxes)
        for (const QRect& other : taken)
            if (box.translated(shift).intersects(other))
                return true;
    return false;
}

bool Inside(const std::vector<QRect>& boxes, const QRect& area, QPoint shift)
{
    for (const QRect& box : boxes)
        if (!area.contains(box.translated(shift)))
            return false;
    return true;
}

// The nearest shift, in steps of half a line, that frees a block from the
// labels already placed, keeping it on the picture if it was there; none
// when the block is free where it stands or no place near it is.
QPoint FreeShift(const LabelBlock& block, const std::vector<QRect>& taken, const QRect& area, int line)
{
    if (!Overlaps(block.boxes, taken, QPoint()))
        return {};
    const int step = std::max(1, line / 2);
    const bool wasInside = Inside(block.boxes, area, QPoint());
    // Up to four lines away: further off, a label would seem to belong to
    // another object.
    constexpr int kReach = 8;
    std::vector<QPoint> shifts;
    for (int dy = -kReach; dy <= kReach; ++dy)
        for (int dx = -kReach; dx <= kReach; ++dx)
            if (dx != 0 || dy != 0)
                shifts.emplace_back(dx, dy);
    // Nearest first; of equally near places, up before down and right
    // before left, then straight before slanting.
    std::stable_sort(shifts.begin(), shifts.end(), [](const QPoint& a, const QPoint& b) {
        const int da = a.x() * a.x() + a.y() * a.y();
        const int db = b.x() * b.x() + b.y() * b.y();
        if (da != db)
            return da < db;
        if (a.y() != b.y())
            return a.y() < b.y();
        return a.x() > b.x();
    });
    for (const QPoint& s : shifts) {
        const QPoint shift(s.x() * step, s.y() * step);
        if (!Overlaps(block.boxes, taken, shift) && (!wasInside || Inside(block.boxes, area, shift)))
            return shift;
    }
    return {};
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
    canvas.SetFont(font);
    canvas.SetBrushStyle(BrushStyle::Clear);

    // Where each object's labels stand, written as they would be one after
    // another.
    std::vector<LabelBlock> blocks;
    int line = 0;
    for (const ObjectKind kind : kLabelOrder) {
        ForEachRecord(tables, kind, [&](int index, std::span<const float> record) {
            const bool selected =
                selection.selected && selection.kind == static_cast<int>(kind) && selection.index == index;
            LabelBlock block;
            const Anchor anchor = AnchorOf(kind, record);
            // A wire's label stands one mesh unit to the right of its circle.
            const double shift = kind == ObjectKind::Wire ? map.sx : 0.0;
            const int cx = Trunc(shift + anchor.x * map.k) + map.M;
            int cy = Trunc(anchor.y * map.k) + map.M;
            int count = 0;
            const auto labels = LabelsOf(kind, count);
            for (int i = 0; i < count; ++i) {
                QString text;
                if (labels[static_cast<std::size_t>(i)] == Label::Permeability) {
                    text = QStringLiteral("µ") + GeneralDecimal(record[kPermeabilitySlot]);
                    cy -= canvas.TextHeight(text);
                    block.labels.push_back({text, cx, cy, selected ? kRed : kGreen});
                } else {
                    text = GeneralDecimal(record[static_cast<std::size_t>(Traits(kind).strengthSlot)]);
                    if (const SourceCurrent* current = CurrentOf(currents, kind, index))
                        text += QStringLiteral(" (%1 %2)")
                                    .arg(QString::number(current->amperes, 'g', 3),
                                         kind == ObjectKind::Coil || kind == ObjectKind::Solenoid
                                             ? QStringLiteral("A-turns")
                                             : QStringLiteral("A"));
                    const int h = canvas.TextHeight(text);
                    cy -= h;
                    block.labels.push_back({text, cx, cy, selected ? kRed : kGreen});
                    cy += 2 * h;
                }
                line = canvas.TextHeight(text);
                block.boxes.emplace_back(block.labels.back().x, block.labels.back().y, canvas.TextWidth(text), line);
            }
            blocks.push_back(std::move(block));
        });
    }

    // A block that would cover labels written before it moves to the nearest
    // free place: neighbouring objects (an air gap in an iron limb) would
    // otherwise write their numbers over one another.
    const QRect area(map.left, map.top, map.right - map.left, map.bottom - map.top);
    std::vector<QRect> taken;
    for (LabelBlock& block : blocks) {
        const QPoint shift = FreeShift(block, taken, area, line);
        for (PlacedLabel& label : block.labels) {
            label.x += shift.x();
            label.y += shift.y();
        }
        for (const QRect& box : block.boxes)
            taken.push_back(box.translated(shift));
    }

    for (const LabelBlock& block : blocks)
        for (const PlacedLabel& label : block.labels) {
            font.colour = label.colour;
            canvas.SetFont(font);
            canvas.TextOut(label.x, label.y, label.text);
        }
    // The canvas goes back to its own font, in black.
    canvas.SetFont(CanvasFont{before.name, before.pointSize, before.bold, kBlack});
}

} // namespace korvane
