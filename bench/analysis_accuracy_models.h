#pragma once

// The accuracy set of the analysis measurements: fifty seeded random models
// and the ring, a permeability-999 ring with a hole in a weak external field,
// all drawn on the reference side. The random models mix every kind of
// object, permeabilities up to 999, air gaps and external fields from any
// side; the ring is the case on which a loose stop level shows first.

#include "analysis_reference_model.h"

#include "model/ExternalField.h"
#include "model/ObjectTables.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace korvane::bench {

struct AccuracyModel {
    std::string name;
    ObjectTables tables;
    ExternalField field;
};

inline constexpr int kRandomModels = 50;

namespace detail {

// The standard distributions differ between libraries; this mapping of the
// engine's output does not, so the set is the same wherever it is built.
class Draw {
public:
    explicit Draw(std::uint32_t seed) : engine_(seed) {}
    float Uniform(float lo, float hi)
    {
        const double u = static_cast<double>(engine_()) / 4294967296.0;
        return static_cast<float>(lo + (hi - lo) * u);
    }
    int Below(int n) { return static_cast<int>(engine_() % static_cast<std::uint32_t>(n)); }
    bool Chance(float p) { return Uniform(0, 1) < p; }

private:
    std::mt19937 engine_;
};

// Permeabilities spread over the whole range, with extra weight on the
// extremes: an air gap, free air and 999.
inline float Permeability(Draw& d)
{
    switch (d.Below(6)) {
    case 0: return 999;
    case 1: return 0;
    case 2: return 1;
    default: return std::round(std::exp(d.Uniform(0.0f, std::log(999.0f))));
    }
}

inline std::array<float, 10> TurnedRectangle(Draw& d, float side, float permeability, float strength)
{
    const float cx = d.Uniform(0.15f, 0.85f) * side;
    const float cy = d.Uniform(0.15f, 0.85f) * side;
    const float a = d.Uniform(0.03f, 0.18f) * side;
    const float b = d.Uniform(0.02f, 0.12f) * side;
    const float turn = d.Chance(0.4f) ? 0.0f : d.Uniform(0.0f, 6.2831853f);
    const float c = std::cos(turn), s = std::sin(turn);
    const float u[4] = {-a, a, a, -a}, v[4] = {-b, -b, b, b};
    std::array<float, 10> record{};
    for (int k = 0; k < 4; ++k) {
        record[2 * k] = cx + u[k] * c - v[k] * s;
        record[2 * k + 1] = cy + u[k] * s + v[k] * c;
    }
    record[kPermeabilitySlot] = permeability;
    record[kStrengthSlot] = strength;
    return record;
}

inline std::array<float, 10> Ring(Draw& d, float side, float permeability, float strength)
{
    const float outer = d.Uniform(0.03f, 0.2f) * side;
    const float inner = d.Chance(0.3f) ? 0.0f : outer * d.Uniform(0.2f, 0.85f);
    const float cx = d.Uniform(0.1f, 0.9f) * side;
    const float cy = d.Uniform(0.1f, 0.9f) * side;
    return {cx, cy, inner, outer, 0, 0, 0, 0, permeability, strength};
}

inline float Strength(Draw& d)
{
    return std::round(d.Uniform(1.0f, 99.0f));
}

inline AccuracyModel RandomModel(int index, float side)
{
    Draw d(1000u + static_cast<std::uint32_t>(index));
    AccuracyModel m;
    m.name = "random-" + std::to_string(index);
    ClearAllTables(m.tables);
    auto add = [&](ObjectKind kind, std::array<float, 10> record) { (void)AppendRecord(m.tables, kind, record); };
    bool sources = false;
    const int objects = 2 + d.Below(7);
    for (int k = 0; k < objects; ++k) {
        switch (d.Below(6)) {
        case 0: add(ObjectKind::RectDomain, TurnedRectangle(d, side, Permeability(d), 0)); break;
        case 1: add(ObjectKind::CircDomain, Ring(d, side, Permeability(d), 0)); break;
        case 2:
            add(ObjectKind::Magnet, TurnedRectangle(d, side, 1, Strength(d)));
            sources = true;
            break;
        case 3:
            add(ObjectKind::Coil, TurnedRectangle(d, side, std::max(1.0f, Permeability(d)), Strength(d)));
            sources = true;
            break;
        case 4:
            add(ObjectKind::Solenoid,
                Ring(d, side, std::max(1.0f, Permeability(d)), d.Chance(0.5f) ? Strength(d) : -Strength(d)));
            sources = true;
            break;
        default: {
            const std::array<float, 3> wire{d.Uniform(0.05f, 0.95f) * side, d.Uniform(0.05f, 0.95f) * side,
                                            d.Chance(0.5f) ? Strength(d) : -Strength(d)};
            (void)AppendRecord(m.tables, ObjectKind::Wire, wire);
            sources = true;
            break;
        }
        }
    }
    m.field = {};
    if (!sources || d.Chance(0.5f)) {
        const int vertical = d.Below(3);
        const int horizontal = vertical == 0 ? 1 + d.Below(2) : d.Below(3);
        m.field = {std::round(d.Uniform(1.0f, 999.0f)), vertical, horizontal};
    }
    return m;
}

inline AccuracyModel RingModel(float side)
{
    AccuracyModel m;
    m.name = "ring";
    ClearAllTables(m.tables);
    const float c = side / 2;
    const std::array<float, 10> ring{c, c, 0.22f * side, 0.3f * side, 0, 0, 0, 0, 999, 0};
    (void)AppendRecord(m.tables, ObjectKind::CircDomain, ring);
    m.field = {2, 1, 0};
    return m;
}

inline std::vector<AccuracyModel> AccuracySet(float side = static_cast<float>(kReferenceSide))
{
    std::vector<AccuracyModel> set;
    for (int i = 0; i < kRandomModels; ++i)
        set.push_back(RandomModel(i, side));
    set.push_back(RingModel(side));
    return set;
}

} // namespace detail

using detail::AccuracySet;
using detail::RingModel;

} // namespace korvane::bench
