#include "ExampleModels.h"

#include "documents/ModelDocument.h"
#include "model/ObjectTables.h"

#include <array>
#include <cstdio>

namespace korvane::examples {

namespace {

// Points sit on cell centres, so that an object covers the same cells after
// the window has scaled the drawing to its own side.
float Px(int cell)
{
    return kCellPixels * static_cast<float>(cell) + kCellPixels / 2;
}

// Centre of the mesh, where the two centre lines cross: pixel 300, the edge
// between cells 49 and 50, with 50 cells on either side.
constexpr float kCentre = 300.0f;

// The edge of a rectangle that is drawn first: a magnet's or coil's North
// pole.
enum class First { Left, Right, Top, Bottom };

// An axis-parallel rectangle with corners at pixels x0..x1, y0..y1, going
// round clockwise on the screen from the first edge.
void RectangleAt(ModelState& s, ObjectKind kind, float x0, float y0, float x1, float y1, First first,
                 float permeability, float strength = 0)
{
    std::array<float, 8> corners{};
    switch (first) {
    case First::Top: corners = {x0, y0, x1, y0, x1, y1, x0, y1}; break;
    case First::Right: corners = {x1, y0, x1, y1, x0, y1, x0, y0}; break;
    case First::Bottom: corners = {x1, y1, x0, y1, x0, y0, x1, y0}; break;
    case First::Left: corners = {x0, y1, x0, y0, x1, y0, x1, y1}; break;
    }
    std::array<float, kRecordLength> record{};
    std::copy(corners.begin(), corners.end(), record.begin());
    record[kPermeabilitySlot] = permeability;
    record[kStrengthSlot] = strength;
    [[maybe_unused]] const bool stored = AppendRecord(s.tables, kind, record);
}

// The same over cells c0..c1 and r0..r1.
void Rectangle(ModelState& s, ObjectKind kind, int c0, int r0, int c1, int r1, First first, float permeability,
               float strength = 0)
{
    RectangleAt(s, kind, Px(c0), Px(r0), Px(c1), Px(r1), first, permeability, strength);
}

// A ring about the centre of the mesh; radii in cells.
void Ring(ModelState& s, ObjectKind kind, float inner, float outer, float permeability, float strength = 0)
{
    const std::array<float, kRecordLength> record{kCentre, kCentre, inner * kCellPixels, outer * kCellPixels,
                                                  0, 0, 0, 0, permeability, strength};
    [[maybe_unused]] const bool stored = AppendRecord(s.tables, kind, record);
}

void Wire(ModelState& s, int col, int row, float current)
{
    const std::array<float, kWireRecordLength> record{Px(col), Px(row), current};
    [[maybe_unused]] const bool stored = AppendRecord(s.tables, ObjectKind::Wire, record);
}

enum Vertical { kNone = 0, kTopToBottom = 1, kBottomToTop = 2 };

void UniformField(ModelState& s, int vertical, float strength)
{
    s.externalField.strength = strength;
    s.externalField.verticalIndex = vertical;
    s.externalField.horizontalIndex = 0;
}

constexpr float kIron = 999;
constexpr float kAir = 1;
constexpr float kAirGap = 0;

void BarMagnet(ModelState& s)
{
    Rectangle(s, ObjectKind::Magnet, 40, 46, 59, 53, First::Right, 0, 50);
}

// The gap between the magnets is as wide as a magnet is tall.
void MagnetsAttract(ModelState& s)
{
    Rectangle(s, ObjectKind::Magnet, 25, 46, 44, 53, First::Right, 0, 50);
    Rectangle(s, ObjectKind::Magnet, 55, 46, 74, 53, First::Right, 0, 50);
}

void MagnetsRepel(ModelState& s)
{
    Rectangle(s, ObjectKind::Magnet, 25, 46, 44, 53, First::Right, 0, 50);
    Rectangle(s, ObjectKind::Magnet, 55, 46, 74, 53, First::Left, 0, 50);
}

void CoilAirCore(ModelState& s)
{
    Rectangle(s, ObjectKind::Coil, 45, 38, 54, 61, First::Top, kAir, 50);
}

void CoilIronCore(ModelState& s)
{
    Rectangle(s, ObjectKind::Coil, 45, 38, 54, 61, First::Top, kIron, 50);
}

// An iron frame, taller than wide: the coil is its left limb, and an air gap
// three cells long cuts the right limb half-way up. A short gap in a broad
// limb, and a tall window between the limbs, keep the flux that leaks across
// the window small beside the flux that crosses the gap.
// The gap covers rows first..last of the right limb.
void IronFrameWithGap(ModelState& s, int first, int last)
{
    Rectangle(s, ObjectKind::RectDomain, 30, 25, 69, 34, First::Top, kIron);
    Rectangle(s, ObjectKind::RectDomain, 30, 65, 69, 74, First::Top, kIron);
    Rectangle(s, ObjectKind::RectDomain, 60, 35, 69, 64, First::Top, kIron);
    // Corners a pixel inside the first and last rows, so that the gap covers
    // those rows and no more.
    RectangleAt(s, ObjectKind::RectDomain, Px(60), static_cast<float>(first) * kCellPixels + 1, Px(69),
                static_cast<float>(last + 1) * kCellPixels - 1, First::Top, kAirGap);
    Rectangle(s, ObjectKind::Coil, 30, 35, 39, 64, First::Top, kIron, 50);
}

void CCoreAirGap(ModelState& s)
{
    IronFrameWithGap(s, 48, 50);
}

// The same frame with a gap three times as long: the lesson on how the flux
// falls as the gap widens compares the two.
void CCoreWideGap(ModelState& s)
{
    IronFrameWithGap(s, 45, 53);
}

void Shielding(ModelState& s)
{
    Ring(s, ObjectKind::CircDomain, 12, 16, kIron);
    UniformField(s, kTopToBottom, 100);
}

// A circle kind always has a hole; a small square of the same iron fills it.
void IronDisc(ModelState& s)
{
    Ring(s, ObjectKind::CircDomain, 1, 12, kIron);
    Rectangle(s, ObjectKind::RectDomain, 48, 48, 51, 51, First::Top, kIron);
    UniformField(s, kTopToBottom, 100);
}

void WiresSameWay(ModelState& s)
{
    Wire(s, 42, 49, 50);
    Wire(s, 57, 49, 50);
}

void WiresOpposite(ModelState& s)
{
    Wire(s, 42, 49, 50);
    Wire(s, 57, 49, -50);
}

void RingSolenoid(ModelState& s)
{
    Ring(s, ObjectKind::Solenoid, 8, 18, kAir, 50);
}

// One wire, current up out of the screen, for the right-hand rule and the
// 1/r fall of its field.
void SingleWire(ModelState& s)
{
    Wire(s, 49, 49, 50);
}

void MagnetInEarthField(ModelState& s)
{
    Rectangle(s, ObjectKind::Magnet, 47, 42, 52, 57, First::Bottom, 0, 50);
    UniformField(s, kTopToBottom, 20);
}

} // namespace

const std::vector<ExampleDefinition>& ExampleDefinitions()
{
    static const std::vector<ExampleDefinition> examples{
        {"01-bar-magnet", "A bar magnet", BarMagnet},
        {"02-magnets-attract", "Magnets attract: N facing S", MagnetsAttract},
        {"03-magnets-repel", "Magnets repel: N facing N", MagnetsRepel},
        {"04-coil-air-core", "A coil with an air core", CoilAirCore},
        {"05-coil-iron-core", "A coil with an iron core", CoilIronCore},
        {"06-c-core-air-gap", "An iron core with an air gap", CCoreAirGap},
        {"07-magnetic-shielding", "Magnetic shielding", Shielding},
        {"08-iron-disc", "An iron disc in a uniform field", IronDisc},
        {"09-wires-same-way", "Two wires, currents the same way", WiresSameWay},
        {"10-wires-opposite", "Two wires, opposite currents", WiresOpposite},
        {"11-ring-solenoid", "A ring solenoid", RingSolenoid},
        {"12-magnet-earth-field", "A magnet in the earth's field", MagnetInEarthField},
        {"13-wire-right-hand-rule", "A wire: the right-hand rule", SingleWire},
        {"14-c-core-wide-gap", "An iron core with a wider gap", CCoreWideGap},
    };
    return examples;
}

ModelState BuildExample(const ExampleDefinition& example)
{
    ModelState s;
    InitialiseModelState(s, kExampleMesh, kExampleSide);
    NewModel(s);
    // Examples open the way a fresh installation shows a model: dotted grid,
    // centre lines, normal field-line density.
    s.grid = GridSettings{};
    s.lines = FieldLineSettings{};
    example.draw(s);
    s.document.title = example.title;
    return s;
}

bool WriteExamples(const std::string& folder, std::string& error)
{
    for (const ExampleDefinition& example : ExampleDefinitions()) {
        const ModelState s = BuildExample(example);
        const std::string path = folder + "/" + example.baseName + ".KVF";
        const ModelWriteResult written = WriteModel(path, s);
        if (!written.written) {
            error = "cannot write " + path + ": " + written.error;
            return false;
        }
    }
    return true;
}

} // namespace korvane::examples
