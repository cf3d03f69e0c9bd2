#pragma once

// Small models shared by the file tests and the fuzzers' seed writer, so the
// fuzzers start from the same files the tests check.

#include "documents/ModelDocument.h"

#include <cmath>
#include <cstdlib>
#include <span>

namespace korvane::testing {

inline void Add(ObjectTables& tables, ObjectKind kind, std::span<const float> record)
{
    // A fixture whose table is full is a broken fixture, not a test result.
    if (!AppendRecord(tables, kind, record))
        std::abort();
}

// A model with every kind of object, a field and a selection, on an 80 mesh.
inline ModelState RichModel()
{
    ModelState s;
    InitialiseModelState(s, 80, 640);
    const float rect[10] = {100, 100, 200, 100, 200, 150, 100, 150, 0, 0};
    const float circle[10] = {320, 320, 20, 60, 1, 2, 3, 4, 250, 0};
    const float magnet[10] = {50, 300, 50, 250, 90, 250, 90, 300, 0, 42};
    const float coil[10] = {400, 400, 480, 400, 480, 450, 400, 450, 12, 7};
    const float solenoid[10] = {500, 150, 30, 70, 0, 0, 0, 0, 999, -5};
    const float wire[3] = {300, 500, -7};
    Add(s.tables, ObjectKind::RectDomain, rect);
    Add(s.tables, ObjectKind::CircDomain, circle);
    Add(s.tables, ObjectKind::Magnet, magnet);
    Add(s.tables, ObjectKind::Magnet, magnet);
    Add(s.tables, ObjectKind::Coil, coil);
    Add(s.tables, ObjectKind::Solenoid, solenoid);
    Add(s.tables, ObjectKind::Wire, wire);
    s.selection = {true, 2, 0, 3};
    s.externalField = {12.5f, 1, 2};
    s.grid = {GridStyle::Lines, true, false};
    s.lines.lineDensity = 41;
    for (std::size_t i = 0; i < 96u * 96u; ++i)
        s.grids.solution[i] = static_cast<float>(i % 97) * 0.25f - 3.0f;
    ShowField(s, AnalysisOptionsFor(s, SmoothingLevel::Normal));
    s.document.title = "Lifting magnet — µ 999";
    s.document.showDataMode = true;
    return s;
}

// The smallest mesh with one object of most kinds, unused slots holding NaN
// as files in circulation do, and the strongest external field.
inline ModelFileData SmallModel()
{
    ModelState s;
    InitialiseModelState(s, 50, 600);
    const float rect[10] = {100, 100, 200, 100, 200, 150, 100, 150, 0, 0};
    const float circle[10] = {300, 300, 20, 60, NAN, NAN, NAN, NAN, 250, NAN};
    const float magnet[10] = {50, 300, 50, 250, 90, 250, 90, 300, NAN, 99};
    const float coil[10] = {400, 400, 480, 400, 480, 450, 400, 450, 1, 0};
    const float wire[3] = {300, 500, -7};
    Add(s.tables, ObjectKind::RectDomain, rect);
    Add(s.tables, ObjectKind::CircDomain, circle);
    Add(s.tables, ObjectKind::Magnet, magnet);
    Add(s.tables, ObjectKind::Coil, coil);
    Add(s.tables, ObjectKind::Wire, wire);
    s.externalField = {999.0f, 2, 0};
    s.document.title = "small";
    return CaptureModel(s);
}

} // namespace korvane::testing
