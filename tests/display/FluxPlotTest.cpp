#include "display/Colours.h"
#include "display/FluxPlot.h"
#include "display/Meter.h"

#include "DisplayFixtures.h"

#include <QLocale>
#include <QPainter>
#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

using namespace korvane;
using namespace korvane::testing;

namespace {

// Node (c, r) reads c + 100·r at factor 1, so every sample tells where it
// was taken.
Grid NamedNodes(const MeshGeometry& g)
{
    Grid flux(GridLength(g.W), 0.0f);
    for (int r = 0; r < g.N; ++r)
        for (int c = 0; c < g.N; ++c)
            flux[CellIndex(g, c, r)] = static_cast<float>(c + 100 * r);
    return flux;
}

std::vector<Cell> Nodes(const std::vector<PlotSample>& samples)
{
    std::vector<Cell> nodes;
    for (const PlotSample& s : samples) {
        nodes.push_back({s.col, s.row});
        EXPECT_EQ(s.reading, static_cast<float>(s.col + 100 * s.row));
    }
    return nodes;
}

std::vector<Cell> Steps(Cell from, int dc, int dr, int count)
{
    std::vector<Cell> cells;
    for (int i = 0; i < count; ++i)
        cells.push_back({from.col + i * dc, from.row + i * dr});
    return cells;
}

} // namespace

TEST(FluxPlot, SamplesRunFromTheStartThroughOneNodePastTheEnd)
{
    const MeshGeometry g = Geometry();
    const Grid flux = NamedNodes(g);
    const struct {
        const char* what;
        Cell start, end;
        std::vector<Cell> nodes;
    } cases[] = {
        {"left to right", {10, 5}, {20, 5}, Steps({10, 5}, 1, 0, 12)},
        {"right to left", {20, 5}, {10, 5}, Steps({20, 5}, -1, 0, 12)},
        {"45 degrees, row by row", {10, 10}, {15, 15}, Steps({10, 10}, 1, 1, 7)},
        {"45 degrees upward", {15, 15}, {10, 10}, Steps({15, 15}, -1, -1, 7)},
        {"straight down", {3, 1}, {3, 4}, Steps({3, 1}, 0, 1, 5)},
        // Mostly horizontal: the row follows Trunc(p · 2/4) = 0, 1, 1, 2 after
        // the start.
        {"shallow", {0, 0}, {4, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
        // Steep leftward: the column follows Trunc(p · −1/3), toward zero.
        {"steep", {5, 0}, {4, 3}, {{5, 0}, {5, 1}, {5, 2}, {4, 3}, {4, 4}}},
    };
    for (const auto& c : cases) {
        const auto samples = SamplePlotLine(flux, g, c.start, c.end, 1.0f);
        EXPECT_EQ(Nodes(samples), c.nodes) << c.what;
    }
}

TEST(FluxPlot, SamplesBeyondTheGridReadZeroAndDistancesAreInMeshUnits)
{
    const MeshGeometry g = Geometry(); // W = 60, margin 5
    Grid flux(GridLength(g.W), 1.0f);
    // Visible column 54 is the last of the grid; the sample one past it lies
    // outside.
    const auto samples = SamplePlotLine(flux, g, {40, 3}, {54, 3}, 2.0f);
    ASSERT_EQ(samples.size(), 16u);
    EXPECT_EQ(samples[14].reading, 2.0f);
    EXPECT_EQ(samples.back().reading, 0.0f);
    EXPECT_EQ(samples.back().distance, 15.0f);
    const auto diagonal = SamplePlotLine(flux, g, {0, 0}, {3, 4}, 1.0f);
    EXPECT_EQ(diagonal[4].col, 3);
    EXPECT_EQ(diagonal[4].distance, 5.0f);
}

// Samples whose node lies in the spare elements after the last row must not
// read past the grid's end.
TEST(FluxPlot, TheSampleBelowTheLastRowStaysInTheGrid)
{
    MeshGeometry g = Geometry();
    g.m = 0; // a mesh with no margin: the visible mesh fills the grid
    g.N = g.W;
    const Grid flux(GridLength(g.W), 1.0f);
    const auto samples = SamplePlotLine(flux, g, {0, g.N - 2}, {0, g.N - 1}, 1.0f);
    ASSERT_EQ(samples.size(), 3u);
    EXPECT_EQ(samples.back().reading, 0.0f);
}

// The plot is laid out within the visible area: the last dot, the largest
// reading of a rising profile, is at the right end of the axis.
TEST(FluxPlot, EverySampleIsDrawnWithinTheDrawingArea)
{
    const MeshGeometry g = Geometry();
    DrawingSurface surface = Surface(g);
    std::vector<PlotSample> samples;
    for (int i = 0; i <= 49; ++i)
        samples.push_back({i, 0, static_cast<float>(i), static_cast<float>(i)});
    DrawFluxPlot(ScreenTarget(surface, g), samples, g.S);
    const int Ya = g.S / 2 - 10;
    const int K = (g.S - 60) / 49;
    const int xLast = 50 + 49 * K;
    EXPECT_LT(xLast, g.S - 10);
    // Top of the scale at y0 + 30; the dot is three pixels wide.
    EXPECT_EQ(Pixel(surface, xLast, 30), kBlack);
    EXPECT_EQ(Pixel(surface, xLast + 1, 31), kBlack);
    EXPECT_EQ(Pixel(surface, 50 + 25 * K, Ya - Trunc(25.0f * (Ya - 30) / 49.0f)), kBlack);
    EXPECT_EQ(Pixel(surface, 50, 100), kBlack);         // the vertical axis
    EXPECT_EQ(Pixel(surface, 300, Ya), kBlack);         // the horizontal axis
    EXPECT_EQ(Pixel(surface, g.S - 11, Ya), kBlack);    // the horizontal axis ends inside
    EXPECT_EQ(Pixel(surface, g.S - 11, Ya - 1), kWhite);
}

TEST(FluxPlot, AProfileWithoutFieldShowsTitleAndAxesOnly)
{
    const MeshGeometry g = Geometry();
    DrawingSurface withDots = Surface(g);
    DrawingSurface flat = Surface(g);
    std::vector<PlotSample> samples(12);
    DrawFluxPlot(ScreenTarget(flat, g), samples, g.S);
    samples[5].reading = 1.0f;
    DrawFluxPlot(ScreenTarget(withDots, g), samples, g.S);
    EXPECT_EQ(Pixel(flat, 50, g.S / 2 - 10), kBlack);
    EXPECT_EQ(Pixel(flat, 50, 30), kBlack);
    const int dots = CountPixels(withDots.area.Image(), kBlack) - CountPixels(flat.area.Image(), kBlack);
    EXPECT_GT(dots, 0);
}

TEST(FluxPlot, TheNumbersGoOutAsRowsWithAHeader)
{
    const std::vector<PlotSample> samples{{10, 5, 0.0f, 1234.5f}, {11, 5, 1.0f, 0.25f}, {12, 6, 2.236068f, 0.0f}};
    const QStringList rows = QString::fromStdString(PlotSamplesText(samples, '\t')).split(QLatin1Char('\n'));
    ASSERT_EQ(rows.size(), 5); // header, three samples, the empty piece after the last newline
    EXPECT_EQ(rows[0], QStringLiteral("sample\tcolumn\trow\tdistance (mesh units)\tflux density (micro-tesla)"));
    EXPECT_EQ(rows[1], QStringLiteral("0\t10\t5\t0\t1234.5"));
    EXPECT_EQ(rows[3], QStringLiteral("2\t12\t6\t2.236\t0"));
    EXPECT_TRUE(rows[4].isEmpty());
    // The comma version is the same with commas, unaffected by the locale.
    QLocale::setDefault(QLocale(QLocale::German));
    const std::string csv = PlotSamplesText(samples, ',');
    QLocale::setDefault(QLocale::c());
    EXPECT_NE(csv.find("1,11,5,1,0.25\n"), std::string::npos);
}

TEST(FluxPlot, ThePrintedPlotFillsTheUpperHalfOfThePage)
{
    const MeshGeometry g = Geometry();
    QImage image(850, 1100, QImage::Format_RGB32); // a letter page at 100 dpi
    image.fill(Qt::white);
    QPainter painter(&image);
    Canvas page;
    page.AttachPainter(&painter);
    std::vector<PlotSample> samples;
    for (int i = 0; i <= 10; ++i)
        samples.push_back({i, 0, static_cast<float>(i), static_cast<float>(i)});
    PrintFluxPlotPage(page, PageSpec{850, 1100, 100, false}, g, samples);
    page.AttachPainter(nullptr);
    painter.end();
    // M = 53: the plot spans x 53..797 and y 53..497; F = 4, axis at 493.
    const int F = (497 - 53) / 100;
    const int K = (797 - (F + 53 + 5 * F)) / 10;
    EXPECT_EQ(image.pixel(53 + 5 * F, 493) & 0xFFFFFFu, kBlack);
    EXPECT_EQ(image.pixel(53 + 5 * F + 10 * K, 53 + 3 * F) & 0xFFFFFFu, kBlack); // the largest reading
    // Nothing of the plot below the frame.
    for (int y = 560; y < 1100; y += 7)
        for (int x = 0; x < 850; x += 7)
            ASSERT_EQ(image.pixel(x, y) & 0xFFFFFFu, kWhite) << x << "," << y;
}
