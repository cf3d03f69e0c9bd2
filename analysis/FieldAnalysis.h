#pragma once

#include "AnalysisSettings.h"
#include "model/Grids.h"

#include <memory>
#include <vector>

namespace korvane {

// What the analysis of a solved field depends on besides the solution: the
// smoothing of the solution, the number of field lines and the spacing and
// filter of the map. A picture that shows only lines, or only the map, may
// leave out what it does not draw.
struct FieldAnalysisOptions {
    SmoothingLevel smoothing = SmoothingLevel::Normal;
    int lineDensity = 21;
    // Lines at every multiple of this step of the solution, when above 0,
    // in place of the density: two fields then compare line for line.
    double fluxStep = 0;
    bool mapLog = false;
    float mapFilter = 1.0f;
    // The parts worked out; all of them unless a picture asks for less.
    bool lines = true;
    bool map = true;
    bool meter = true;
};

// A solved field, worked out once when it arrives: everything that the
// picture, the meter, the plot and the measurements read of it. Nothing
// draws into it or changes it afterwards; a change of the options makes a
// new one.
struct FieldAnalysis {
    int W = 0;
    int m = 0;
    FieldAnalysisOptions options;
    // The solution it was worked out from (W × W, and the spare tail).
    Grid solution;
    // The solution averaged with its neighbours, which the lines contour.
    Grid smoothed;
    // The field-line levels of the smoothed solution.
    std::vector<float> levels;
    // Signed flux density of every node, the largest difference to a
    // neighbour: what the map's colours follow.
    Grid fluxDensity;
    // The map's values, 0..1, after spacing and filter.
    Grid mapValues;
    // |B| of every node from centred differences of the smoothed solution:
    // what the meter and the plot read.
    Grid fieldStrength;
};

// Works out the parts the options ask for from a W × W solution with mesh
// margin m.
std::shared_ptr<const FieldAnalysis> AnalyseField(const Grid& solution, int W, int m,
                                                  const FieldAnalysisOptions& options);

// The same field under other options; nothing when there is no field.
std::shared_ptr<const FieldAnalysis> Reanalyse(const std::shared_ptr<const FieldAnalysis>& field,
                                               const FieldAnalysisOptions& options);

} // namespace korvane
