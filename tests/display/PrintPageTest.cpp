/*
 * Checks printing. It covers the page layout PageMap computes for portrait and landscape sheets, a
 * whole field picture printed onto a PDF page without touching the screen, and the colours the
 * printer back end leaves on an image used as a page. A Canvas with an attached QPainter is the
 * printer. A DrawTarget joins it with the mesh geometry and a page CoordinateMap, so the same
 * grid, figure and field renderers draw in page pixels.
 */
#include "display/Colours.h"
#include "display/FieldLines.h"
#include "display/FieldPicture.h"
#include "display/MeshGrid.h"
#include "display/ObjectFigures.h"

#include "DisplayFixtures.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <gtest/gtest.h>

using namespace korvane;
using namespace korvane::testing;

namespace {

// A rectangular domain and a magnet, with the magnet selected so the print shows a highlight.
SceneModel TwoObjects()
{
    SceneModel model;
    const float rect[10] = {95, 95, 305, 95, 305, 205, 95, 205, 1, 0};
    const float magnet[10] = {150, 250, 150, 400, 260, 400, 260, 250, 0, 5};
    EXPECT_TRUE(AppendRecord(model.tables, ObjectKind::RectDomain, rect));
    EXPECT_TRUE(AppendRecord(model.tables, ObjectKind::Magnet, magnet));
    model.selection = {true, static_cast<int>(ObjectKind::Magnet), 0, 0};
    return model;
}

} // namespace

TEST(PrintPage, LayoutOfAPortraitAndALandscapePage)
{
    const MeshGeometry g = Geometry();
    // An 8 × 11 inch sheet at 600 dpi, in portrait.
    const CoordinateMap portrait = PageMap(4800, 6600, 600, false, g);
    EXPECT_TRUE(portrait.page);
    EXPECT_EQ(portrait.M, 300);
    // The frame starts M = 300 from the top-left, and right and bottom are both 4500, so the frame
    // is a 4200-pixel square.
    EXPECT_EQ(portrait.left, 300);
    EXPECT_EQ(portrait.top, 300);
    EXPECT_EQ(portrait.right, 4500);
    EXPECT_EQ(portrait.bottom, 4500);
    EXPECT_EQ(portrait.u, 2);
    // The horizontal scale is the 4200-pixel frame divided by 51, and the vertical scale equals
    // it.
    EXPECT_EQ(portrait.sx, 4200.0f / 51.0f);
    EXPECT_EQ(portrait.sy, portrait.sx);
    // k is the ratio of the page scale to the screen pitch.
    EXPECT_EQ(portrait.k, portrait.sx / g.sx);

    const CoordinateMap landscape = PageMap(6600, 4800, 600, true, g);
    EXPECT_EQ(landscape.M, 412);
    // Landscape has a margin of 412; right is 4800 − 412, and bottom equals right, so the frame is
    // again square.
    EXPECT_EQ(landscape.right, 4388);
    EXPECT_EQ(landscape.bottom, 4388);
}

// The whole picture printed on a PDF page: the layout comes from the
// writer's own page, and every renderer draws through the page painter.
TEST(PrintPage, APdfPageTakesTheWholePicture)
{
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter writer(&pdf);
    writer.setResolution(600);
    // At 600 dpi with no margins, an 8 × 11 inch page is 4800 × 6600 pixels, as the asserts
    // require.
    writer.setPageSize(QPageSize(QSizeF(8, 11), QPageSize::Inch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    ASSERT_EQ(writer.width(), 4800);
    ASSERT_EQ(writer.height(), 6600);

    const MeshGeometry g = Geometry();
    SceneModel model = TwoObjects();
    AnalysisGrids grids;
    AllocateGrids(grids, g.W);
    // A column ramp as the solution gives AnalyseField a field to draw.
    grids.solution = ColumnRamp(g.W);
    const auto field = AnalyseField(grids.solution, g.W, g.m, FieldAnalysisOptions{});

    DrawingSurface surface = Surface(g);
    RedrawModel(ScreenTarget(surface, g), model.Scene());
    // Saves the screen into the backing bitmap, which must still match the screen after printing.
    SaveDrawingArea(surface, g);
    const QImage screen = surface.area.Image().copy();
    // The page is printed twice, first without the map and then with it.
    for (const bool map : {false, true}) {
        QPainter painter(&writer);
        // The layout is taken from the writer's own size and resolution, not from fixed numbers.
        const CoordinateMap page = PageMap(writer.width(), writer.height(), writer.resolution(), false, g);
        EXPECT_EQ(page.M, 300);
        EXPECT_EQ(page.u, 2);
        Canvas printer;
        printer.AttachPainter(&painter);
        FieldView view;
        view.map = map;
        view.plusLines = true;
        const FieldPicture picture{model.Scene(), field.get(), view};
        EXPECT_TRUE(DrawFieldView(DrawTarget{printer, g, page}, picture));
    }
    // More than a kilobyte of PDF shows that something was written.
    EXPECT_GT(pdf.data().size(), 1000);
    // Printing leaves the screen and its saved copy alone.
    EXPECT_EQ(surface.area.Image(), screen);
    EXPECT_EQ(surface.backingBitmap.copy(0, 0, g.S, g.S), screen);
}

// The printer back end on an image standing in for a 300 dpi page, so the
// printed colours can be read back.
TEST(PrintPage, PrintedColours)
{
    const MeshGeometry g = Geometry();
    // A white 1200 × 1600 image stands in for a 4 × 5⅓ inch page at 300 dpi.
    QImage paper(1200, 1600, QImage::Format_RGB32);
    paper.fill(0xFFFFFFFFu);
    const CoordinateMap page = PageMap(paper.width(), paper.height(), 300, false, g);
    ASSERT_EQ(page.u, 1);
    SceneModel model = TwoObjects();
    {
        QPainter painter(&paper);
        Canvas printer;
        printer.AttachPainter(&painter);
        const DrawTarget target{printer, g, page};
        ClearDrawingArea(target);
        DrawDotGrid(target, model.grid);
    }
    // Maps mesh units to a paper pixel, truncating the same way the drawing does.
    auto at = [&](int units_x, int units_y) {
        return paper.pixel(page.left + Trunc(units_x * static_cast<double>(page.sx)),
                           page.top + Trunc(units_y * static_cast<double>(page.sy))) & 0xFFFFFFu;
    };
    // Printed minor dots are kGrey, and dots on major lines are black.
    EXPECT_EQ(at(1, 1), kGrey);
    EXPECT_EQ(at(10, 1), kBlack);
    EXPECT_EQ(at(1, 20), kBlack);
    // Nothing of the grid beyond the frame and the half width of its dots.
    const QRect frame(page.left - 3, page.top - 3, page.right - page.left + 7, page.bottom - page.top + 7);
    for (int y = 0; y < paper.height(); y += 2) {
        for (int x = 0; x < paper.width(); x += 2) {
            if (!frame.contains(x, y)) {
                ASSERT_EQ(paper.pixel(x, y) & 0xFFFFFFu, kWhite) << x << "," << y;
            }
        }
    }

    paper.fill(0xFFFFFFFFu);
    {
        QPainter painter(&paper);
        Canvas printer;
        printer.AttachPainter(&painter);
        GridSettings hidden;
        hidden.shown = false;
        // Objects only, with the grid hidden, so any grey must come from the figures.
        RedrawModel(DrawTarget{printer, g, page}, {hidden, model.tables, model.selection});
    }
    EXPECT_GT(CountPixels(paper, kRed), 0);
    EXPECT_GT(CountPixels(paper, kGreen), 0);
    EXPECT_GT(CountPixels(paper, kGrey), 0);
    // The selected magnet's edge prints red at its mapped position.
    const int x = Trunc(150 * static_cast<double>(page.k)) + page.M;
    const int y = Trunc(325 * static_cast<double>(page.k)) + page.M;
    EXPECT_EQ(paper.pixel(x, y) & 0xFFFFFFu, kRed);
}
