#include "display/Colours.h"
#include "display/DataLabels.h"
#include "display/PrintedDrawing.h"

#include "DisplayFixtures.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace korvane;
using namespace korvane::testing;

namespace {

// The bounding box of the pixels of one colour, or an empty rectangle.
QRect Ink(const QImage& image, QRgb colour, QRect within = {})
{
    if (within.isNull())
        within = image.rect();
    QRect box;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFFu) == colour)
                box |= QRect(x, y, 1, 1);
    return box;
}

int TextHeight(const DrawingSurface& surface)
{
    Canvas probe;
    probe.CreateImage(10, 10);
    CanvasFont font = surface.area.Font();
    font.pointSize = 12;
    probe.SetFont(font);
    return probe.TextHeight(QStringLiteral("X"));
}

} // namespace

TEST(DataLabels, NumbersInTheirShortestForm)
{
    const struct {
        float value;
        const char* text;
    } cases[] = {{1.0f, "1"},        {2.5f, "2.5"},       {500.0f, "500"},     {0.0f, "0"},
                 {-7.0f, "-7"},      {0.001f, "0.001"},   {0.1f, "0.1"},       {123456.7f, "123456.7"},
                 {99.0f, "99"},      {1e-6f, "0.000001"}, {16777216.0f, "16777216"}};
    for (const auto& c : cases)
        EXPECT_EQ(GeneralDecimal(c.value), QString::fromLatin1(c.text)) << c.value;
}

// A coil of strength 5 and permeability 500: 5 above the centre, µ500 just
// below it; a Down wire of 7: -7 one mesh unit to its right, ending above
// its point.
TEST(DataLabels, CoilAndWireLabelsStandWhereTheyBelong)
{
    const MeshGeometry g = Geometry(); // pitch 10
    SceneModel model;
    const float coil[10] = {100, 100, 200, 100, 200, 300, 100, 300, 500, 5};
    const float wire[3] = {400, 400, -7};
    ASSERT_TRUE(AppendRecord(model.tables, ObjectKind::Coil, coil));
    ASSERT_TRUE(AppendRecord(model.tables, ObjectKind::Wire, wire));
    DrawingSurface surface = Surface(g);
    DrawDataLabels(ScreenTarget(surface, g), model.tables, model.selection);
    const QImage& image = surface.area.Image();
    const int h = TextHeight(surface);

    const QRect above = Ink(image, kGreen, QRect(100, 200 - h, 200, h));
    const QRect below = Ink(image, kGreen, QRect(100, 200, 200, h));
    ASSERT_FALSE(above.isEmpty());
    ASSERT_FALSE(below.isEmpty());
    EXPECT_GE(above.left(), 150);
    EXPECT_GE(below.left(), 150);
    EXPECT_GT(below.width(), 2 * above.width()) << "µ500 is wider than 5";

    const QRect wireLabel = Ink(image, kGreen, QRect(350, 350, 150, 100));
    ASSERT_FALSE(wireLabel.isEmpty());
    EXPECT_GE(wireLabel.left(), 410);
    EXPECT_LT(wireLabel.left(), 416);
    EXPECT_LT(wireLabel.bottom(), 400);
    EXPECT_GE(wireLabel.top(), 400 - h);
    // Nothing else carries ink.
    EXPECT_EQ(Ink(image, kGreen), above | below | wireLabel);
}

TEST(DataLabels, TheSelectedObjectIsLabelledInRed)
{
    const MeshGeometry g = Geometry();
    SceneModel model;
    const float domain[10] = {100, 100, 200, 100, 200, 200, 100, 200, 50, 0};
    ASSERT_TRUE(AppendRecord(model.tables, ObjectKind::RectDomain, domain));
    ASSERT_TRUE(AppendRecord(model.tables, ObjectKind::RectDomain, std::array<float, 10>{
                                                                       300, 300, 400, 300, 400, 400, 300, 400, 0, 0}));
    model.selection = {true, static_cast<int>(ObjectKind::RectDomain), 10, 0};
    DrawingSurface surface = Surface(g);
    DrawDataLabels(ScreenTarget(surface, g), model.tables, model.selection);
    const QImage& image = surface.area.Image();
    EXPECT_FALSE(Ink(image, kGreen, QRect(100, 100, 100, 100)).isEmpty());
    EXPECT_TRUE(Ink(image, kRed, QRect(100, 100, 100, 100)).isEmpty());
    EXPECT_FALSE(Ink(image, kRed, QRect(300, 300, 100, 100)).isEmpty()) << "the air gap, µ0, selected";
    EXPECT_TRUE(Ink(image, kGreen, QRect(300, 300, 100, 100)).isEmpty());
}

// An air gap across an iron column has its label where the column has its
// own: the later label moves to a free place near its object, so both can
// be read; the label written first stays where it always stood.
TEST(DataLabels, ALabelThatWouldCoverAnotherMovesNearby)
{
    const MeshGeometry g = Geometry();
    SceneModel model;
    const float iron[10] = {100, 100, 200, 100, 200, 300, 100, 300, 999, 0};
    const float gap[10] = {100, 190, 200, 190, 200, 210, 100, 210, 0, 0};
    ASSERT_TRUE(AppendRecord(model.tables, ObjectKind::RectDomain, iron));
    DrawingSurface alone = Surface(g);
    DrawDataLabels(ScreenTarget(alone, g), model.tables, model.selection);
    const QRect ironAlone = Ink(alone.area.Image(), kGreen);
    ASSERT_FALSE(ironAlone.isEmpty());

    ASSERT_TRUE(AppendRecord(model.tables, ObjectKind::RectDomain, gap));
    model.selection = {true, static_cast<int>(ObjectKind::RectDomain), 10, 0}; // the gap, in red
    DrawingSurface both = Surface(g);
    DrawDataLabels(ScreenTarget(both, g), model.tables, model.selection);
    const QImage& image = both.area.Image();
    const QRect ironLabel = Ink(image, kGreen);
    const QRect gapLabel = Ink(image, kRed);
    EXPECT_EQ(ironLabel, ironAlone);
    ASSERT_FALSE(gapLabel.isEmpty());
    EXPECT_FALSE(gapLabel.intersects(ironLabel));
    const int h = TextHeight(both);
    EXPECT_LE(std::abs(gapLabel.center().y() - ironLabel.center().y()), 4 * h) << "still beside the gap";
    EXPECT_LE(std::abs(gapLabel.left() - ironLabel.left()), 4 * h);
}

// The printed page drawn on an image standing in for a letter page at 300
// dpi: frame, border, grid, field lines, title and labels where the layout
// puts them.
TEST(PrintedDrawing, ThePageHasItsFrameGridFieldTitleAndLabels)
{
    const MeshGeometry g = Geometry();
    SceneModel model;
    const float coil[10] = {100, 100, 200, 100, 200, 300, 100, 300, 500, 5};
    ASSERT_TRUE(AppendRecord(model.tables, ObjectKind::Coil, coil));
    AnalysisGrids grids;
    AllocateGrids(grids, g.W);
    grids.solution = ColumnRamp(g.W);
    const auto field = AnalyseField(grids.solution, g.W, g.m, FieldAnalysisOptions{});
    const FieldView view;
    const PageSpec spec{2550, 3300, 300, false};
    auto print = [&](bool labels) {
        QImage paper(spec.width, spec.height, QImage::Format_RGB32);
        paper.fill(Qt::white);
        QPainter painter(&paper);
        Canvas page;
        page.AttachPainter(&painter);
        const FieldPicture picture{model.Scene(), field.get(), view, labels};
        EXPECT_TRUE(DrawPrintedDrawing(page, spec, g, picture, TitleLine("Coil")));
        page.AttachPainter(nullptr);
        painter.end();
        return paper;
    };
    const QImage paper = print(false);
    auto at = [&](int x, int y) { return paper.pixel(x, y) & 0xFFFFFFu; };

    // M = 159, the frame 159..2391; the border (pen 5) one unit of 43.8 out.
    const CoordinateMap map = PageMap(spec.width, spec.height, spec.dotsPerInch, false, g);
    ASSERT_EQ(map.left, 159);
    ASSERT_EQ(map.right, 2391);
    const int a = Trunc(static_cast<float>(map.left - 5) - map.sx);
    EXPECT_EQ(at(a, 1200), kBlack);
    EXPECT_EQ(at(a + 4, 1200), kWhite);
    EXPECT_EQ(at(map.right + 5, 1200), kBlack);
    EXPECT_EQ(at(1200, map.bottom + 5), kBlack);
    // Grid dots: grey at unit (1, 1), black at every tenth, clear of the coil.
    auto node = [&](int ux, int uy) {
        return at(map.left + Trunc(ux * static_cast<double>(map.sx)), map.top + Trunc(uy * static_cast<double>(map.sy)));
    };
    EXPECT_EQ(node(1, 1), kGrey);
    EXPECT_EQ(node(40, 40), kBlack);
    // A column ramp gives vertical field lines: black ink on a row between
    // grid dots, away from the coil.
    int black = 0;
    for (int x = map.left; x < map.right; ++x)
        black += at(x, map.top + Trunc(35.5 * map.sy)) == kBlack;
    EXPECT_GT(black, 10);
    // The title stands on the frame's top edge, after ten spaces.
    const int b = Trunc(static_cast<float>(map.top - 5) - map.sy);
    const QRect title = Ink(paper, kBlack, QRect(map.left, b + 4, 800, map.top - b - 4));
    ASSERT_FALSE(title.isEmpty());
    EXPECT_LT(title.bottom(), map.top);
    EXPECT_GT(title.left(), map.left + 20);
    // Labels only with Show Data, in green at the coil's centre (150, 200 on
    // the screen).
    const int cx = ObjectPixel(map, 150.0f);
    const int cy = ObjectPixel(map, 200.0f);
    const QRect around(cx - 5, cy - 120, 150, 240); // clear of the coil's outline
    EXPECT_TRUE(Ink(paper, kGreen, around).isEmpty());
    const QImage labelled = print(true);
    EXPECT_FALSE(Ink(labelled, kGreen, around).isEmpty());
}
