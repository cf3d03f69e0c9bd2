#pragma once

#include "Tools.h"

#include "display/Meter.h"

#include <functional>

namespace korvane {

// The meter's plot line: a press starts a line, a drag draws it as a rubber
// band, and the release plots the readings along it over the drawing (the
// picture under the plot is kept for Exit Plot). It is at the meter's
// disposal while the meter box is open and no edit command is active.
class PlotLineTool final : public Tool {
public:
    // `strength` gives the |B| grid the readings come from, `factor` the
    // micro-tesla per unit of it.
    PlotLineTool(ToolKit& kit, MeterState& meter, std::function<const Grid&()> strength, std::function<float()> factor);

    int HelpText() const override { return 0; }
    std::optional<std::string> Prompt() const override { return std::nullopt; }

    void Press(int x, int y) override;
    // Draws the rubber band while the line is held.
    void Move(int x, int y) override;
    void Release(int x, int y) override;

    // How the last release ended.
    enum class Ending {
        None,        // no line was started
        Plotted,     // the plot is shown
        OutsideMesh, // the line ended off the mesh and was dropped
        OnStartNode, // no line at all: the click may calibrate there
    };
    Ending LastEnding() const { return ending_; }

    // The line (not a plot) goes, and the picture under it comes back.
    void Discard();

private:
    MeterState& meter_;
    std::function<const Grid&()> strength_;
    std::function<float()> factor_;
    Ending ending_ = Ending::None;
};

} // namespace korvane
