#pragma once

#include "display/CoordinateMap.h"
#include "model/Grids.h"
#include "model/MeshGeometry.h"

#include <string>
#include <vector>

namespace korvane {

// One reading along a plot line: the node it was taken at and its distance
// from the line's start node, in mesh units.
struct PlotSample {
    int col = 0;
    int row = 0;
    float distance = 0;
    float reading = 0; // micro-tesla
};

// The readings node by node from the start node through the end node and one
// node beyond it: G + 1 samples, G = max(|dc|, |dr|) + 1. A mostly
// horizontal line steps a column at a time, anything steeper a row at a
// time. Nodes outside the grid read 0.
std::vector<PlotSample> SamplePlotLine(const Grid& flux, const MeshGeometry& g, Cell start, Cell end, float factor);

// The plot on the drawing area: title, axes, a dot per sample, the largest
// reading and the line's length in mesh units. Laid out within the visible
// `width`, so that every sample is seen.
void DrawFluxPlot(const DrawTarget& target, const std::vector<PlotSample>& samples, int width);

// The plot on a printed page, laid out as the page asks.
void PrintFluxPlotPage(Canvas& page, const PageSpec& spec, const MeshGeometry& g,
                       const std::vector<PlotSample>& samples);

// The samples as rows of text: sample number, column, row, distance from the
// start in mesh units and reading in micro-tesla, after a header row.
std::string PlotSamplesText(const std::vector<PlotSample>& samples, char separator);

} // namespace korvane
