#pragma once

#include "analysis/FieldAnalysis.h"
#include "display/ViewSettings.h"
#include "model/ExternalField.h"
#include "model/Grids.h"
#include "model/MeshGeometry.h"
#include "model/ObjectTables.h"
#include "model/Selection.h"

#include <memory>
#include <string>

namespace korvane {

// The document side of a model: its title and where it lives. Whether it has
// unsaved changes is the model history's to say.
struct DocumentState {
    std::string title; // at most 32 characters, UTF-8
    std::string currentFileName;
    bool showDataMode = false;
};

// Everything a model file saves or restores, gathered from the state structs
// of the parts that own it.
struct ModelState {
    ObjectTables tables;
    MeshGeometry geometry;
    AnalysisGrids grids;
    Selection selection;
    ExternalField externalField;
    GridSettings grid;
    FieldLineSettings lines;
    DocumentState document;
    // The solved field on display, worked out once when it arrived; none
    // when no field is shown. It may belong to an earlier state of the
    // tables: an edit leaves the field on the picture until the next run.
    std::shared_ptr<const FieldAnalysis> field;
};

inline bool FieldShown(const ModelState& state)
{
    return state.field != nullptr;
}

// A model state on the given mesh with its grids allocated.
void InitialiseModelState(ModelState& state, int N, int drawingSide);

} // namespace korvane
