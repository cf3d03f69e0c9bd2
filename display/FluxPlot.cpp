/*
 * Samples flux readings along a line of mesh nodes and shows them as a dot plot on the drawing
 * area, on a printed page, or as text. SamplePlotLine makes the samples the other three take.
 * DrawFluxPlot and PrintFluxPlotPage lay out the same plot at different scales, sharing
 * LengthLabel, LargestReading and LabelLeft, and scale the largest reading to the top of the
 * vertical axis.
 */
#include "FluxPlot.h"

#include "display/Colours.h"
#include "display/Meter.h"
#include "model/Numeric.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace korvane {

namespace {

int Sign(int v)
{
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

float LargestReading(const std::vector<PlotSample>& samples)
{
    // Starting at 0 means readings of 0 or below give 0, which both plots take as nothing to draw.
    float vmax = 0;
    for (const PlotSample& s : samples)
        vmax = std::max(vmax, s.reading);
    return vmax;
}

std::string LengthLabel(const std::vector<PlotSample>& samples)
{
    char text[64];
    // The last sample lies one node past the end, so the label includes that step.
    std::snprintf(text, sizeof text, "%.1f mesh units", samples.empty() ? 0.0 : double(samples.back().distance));
    return text;
}

// Where the label of the largest reading starts: at its place, or further
// left when a long number would run into the vertical axis.
int LabelLeft(int place, int axisGap, int width)
{
    // For example, place 15, axis gap 46 and width 40 give min(15, 6) = 6.
    return std::min(place, axisGap - width);
}

} // namespace

std::vector<PlotSample> SamplePlotLine(const Grid& flux, const MeshGeometry& g, Cell start, Cell end, float factor)
{
    auto sample = [&](int col, int row) {
        // Sample positions are relative to the visible area; adding m tests them against the whole
        // grid of width W, in 64 bits so the sums cannot overflow.
        const long long gc = static_cast<long long>(col) + g.m;
        const long long gr = static_cast<long long>(row) + g.m;
        float reading = 0;
        if (gc >= 0 && gc < g.W && gr >= 0 && gr < g.W)
            reading = MeterReading(flux, CellIndex(g, col, row), factor);
        // Distance is Euclidean, in nodes from the start.
        const float dc = static_cast<float>(col - start.col);
        const float dr = static_cast<float>(row - start.row);
        return PlotSample{col, row, std::sqrt(dc * dc + dr * dr), reading};
    };
    std::vector<PlotSample> samples{sample(start.col, start.row)};
    const int dc = end.col - start.col;
    const int dr = end.row - start.row;
    // Stepping along the longer axis gives one sample per node on it. For example, dc = 4 and dr =
    // 2 give q = 0.5 and five more samples, the last one column beyond the end.
    if (std::abs(dr) < std::abs(dc)) {
        const float q = static_cast<float>(dr) / static_cast<float>(std::abs(dc));
        for (int p = 1; p <= std::abs(dc) + 1; ++p)
            samples.push_back(sample(start.col + p * Sign(dc), start.row + Trunc(static_cast<float>(p) * q)));
    } else if (dr != 0) {
        const float q = static_cast<float>(dc) / static_cast<float>(std::abs(dr));
        for (int p = 1; p <= std::abs(dr) + 1; ++p)
            samples.push_back(sample(start.col + Trunc(static_cast<float>(p) * q), start.row + p * Sign(dr)));
    }
    return samples;
}

void DrawFluxPlot(const DrawTarget& target, const std::vector<PlotSample>& samples, int width)
{
    Canvas& canvas = target.canvas;
    const int y0 = target.map.y0;
    const int S = target.mesh.S;
    // NotXor drawing is its own inverse: drawing the same plot twice restores the pixels beneath.
    canvas.SetPen(kBlack, 1, PenMode::NotXor);
    canvas.SetBrushStyle(BrushStyle::Clear);
    // The horizontal axis lies half the mesh height below y0, less 10.
    const int Ya = S / 2 + y0 - 10;
    canvas.TextOut(50, y0 + 10, QStringLiteral("Flux Density, Micro-Tesla"));
    Line(canvas, 50, y0 + 30, 50, Ya);
    Line(canvas, 50, Ya, width - 10, Ya);
    if (samples.empty())
        return;
    const int G = static_cast<int>(samples.size()) - 1;
    // Whole pixels per sample; the truncation leaves spare room at the right, and a single sample
    // gets 0.
    const int K = G > 0 ? Trunc(static_cast<float>(width - 60) / static_cast<float>(G)) : 0;
    const std::string length = LengthLabel(samples);
    // Right-aligned to width - 10, but never left of the axis at 50.
    canvas.TextOut(std::max(50, width - 10 - canvas.TextWidth(QString::fromStdString(length))), Ya + 6,
                   QString::fromStdString(length));
    const float vmax = LargestReading(samples);
    // With nothing above 0 only the axes and length are drawn, and k below would divide by zero.
    if (vmax == 0)
        return;
    // Maps the largest reading to y0 + 30, where the vertical axis starts.
    const float k = static_cast<float>(Ya - y0 - 30) / vmax;
    canvas.SetPen(kBlack, 3, PenMode::NotXor);
    for (int i = 0; i <= G; ++i) {
        const int x = 50 + i * K;
        const int y = Ya - Trunc(samples[static_cast<std::size_t>(i)].reading * k);
        Line(canvas, x, y, x, y + 1);
    }
    const QString largest = QString::fromStdString(FormatReading(vmax, 0));
    // Held at x = 0 at least, so a wide label stays on the drawing area.
    canvas.TextOut(std::max(0, LabelLeft(15, 46, canvas.TextWidth(largest))), Ya - Trunc(vmax * k), largest);
    canvas.TextOut(15, Ya - 10, QStringLiteral("0"));
}

void PrintFluxPlotPage(Canvas& page, const PageSpec& spec, const MeshGeometry& g,
                       const std::vector<PlotSample>& samples)
{
    const int pageWidth = spec.width;
    const int pageHeight = spec.height;
    const int dotsPerInch = spec.dotsPerInch;
    const bool landscape = spec.landscape;
    // Line unit: one dot per 300 dpi, at least 1.
    const int u = std::max(1, dotsPerInch / 300);
    // The margin is a sixteenth of the page's shorter side.
    const int M = landscape ? pageHeight / 16 : pageWidth / 16;
    const int left = M;
    const int top = M;
    int right = pageWidth - M;
    int bottom = pageHeight / 2 - M;
    if (landscape) {
        // For example, a landscape page 2400 high gives M = 150, bottom = 3192/2 - 150 = 1446 and
        // right = Trunc(1446 * 1.422) = 2056.
        bottom = Trunc(static_cast<double>(pageHeight) * 1.33) / 2 - M;
        right = Trunc(static_cast<double>(bottom) * 1.422);
    }
    // One cell of an N + 1 division; used only to set the frame out by a cell at left and top.
    const float sx = static_cast<float>(right - left) / static_cast<float>(g.N + 1);
    const float sy = static_cast<float>(bottom - top) / static_cast<float>(g.N + 1);

    // The frame.
    const int w = 5 * u;
    page.SetPen(kBlack, w, PenMode::Copy);
    page.SetBrushStyle(BrushStyle::Clear);
    const int x1 = Trunc(static_cast<float>(left - w) - sx);
    const int y1 = Trunc(static_cast<float>(top - w) - sy);
    const int x2 = right + w;
    const int y2 = bottom + w + M;
    Line(page, x1, y1, x2, y1);
    Line(page, x2, y1, x2, y2);
    Line(page, x2, y2, x1, y2);
    Line(page, x1, y2, x1, y1);

    // F, a hundredth of the plot height, sets every text size and offset, so the layout scales
    // with the page.
    const int F = (bottom - top) / 100;
    page.SetPen(kBlack, u, PenMode::NotXor);
    // Text two F high: the title then ends where the axis begins, whatever
    // the page and its resolution.
    CanvasFont font = page.Font();
    font.name = QStringLiteral("Arial");
    // Converts 2F dots to points. For example, F = 12 at 300 dpi gives 24 * 72 / 300 = 5.76,
    // raised to 6.
    font.pointSize = std::max(6, Trunc(2.0f * static_cast<float>(F) * 72.0f / static_cast<float>(dotsPerInch)));
    page.SetFont(font);
    const int Pa = bottom - F;
    page.TextOut(left + 5 * F, top + F, QStringLiteral("Flux density, micro-tesla"));
    Line(page, left + 5 * F, top + 3 * F, left + 5 * F, Pa);
    Line(page, left + 5 * F, Pa, right - F, Pa);
    if (samples.empty())
        return;
    const int G = static_cast<int>(samples.size()) - 1;
    // Samples span from the axis at left + 5F to right - F.
    const int K = G > 0 ? Trunc(static_cast<float>(right - (F + left + 5 * F)) / static_cast<float>(G)) : 0;
    const std::string length = LengthLabel(samples);
    page.TextOut(right - F - page.TextWidth(QString::fromStdString(length)), Pa + F, QString::fromStdString(length));
    const float vmax = LargestReading(samples);
    if (vmax == 0)
        return;
    const float k = static_cast<float>(Pa - top - 3 * F) / vmax;
    page.SetPen(kBlack, 6 * u, PenMode::NotXor);
    for (int i = 0; i <= G; ++i) {
        const int x = left + 5 * F + i * K;
        const int y = Pa - Trunc(samples[static_cast<std::size_t>(i)].reading * k);
        Line(page, x, y, x, y + 1);
    }
    const QString largest = QString::fromStdString(FormatReading(vmax, 0));
    // The label starts at 1.5F from the left, moved further left when needed so it ends F/2 before
    // the axis.
    page.TextOut(LabelLeft(left + 3 * F / 2, left + 5 * F - F / 2, page.TextWidth(largest)), Pa - Trunc(vmax * k),
                 largest);
    page.TextOut(left + 3 * F / 2, Pa - F, QStringLiteral("0"));
}

std::string PlotSamplesText(const std::vector<PlotSample>& samples, char separator)
{
    std::string text;
    const char sep[2] = {separator, 0};
    text += std::string("sample") + sep + "column" + sep + "row" + sep + "distance (mesh units)" + sep +
            "flux density (micro-tesla)\n";
    char line[160];
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const PlotSample& s = samples[i];
        // %.9g keeps nearly all of a float reading; the distance needs only 4 digits.
        std::snprintf(line, sizeof line, "%zu%c%d%c%d%c%.4g%c%.9g\n", i, separator, s.col, separator, s.row, separator,
                      static_cast<double>(s.distance), separator, static_cast<double>(s.reading));
        text += line;
    }
    return text;
}

} // namespace korvane
