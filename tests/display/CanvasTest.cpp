/*
 * Tests of the Canvas drawing primitives, each run on a fresh white image. They cover single dots,
 * lines that stop short of their end point, and pen modes acting on the 24 colour bits. They also
 * cover figures that vanish when drawn twice, clipping of far-off lines, the extents of rectangles
 * and ellipses, and thick pens matching thin ones. Each test sets the pen with SetPen before
 * drawing, then reads pixels back through At or compares whole images.
 */
#include "display/Canvas.h"
#include "display/Colours.h"

#include "DisplayFixtures.h"

#include <gtest/gtest.h>

#include <functional>

using namespace korvane;
using korvane::testing::CountPixels;
using korvane::testing::FillNoise;

namespace {

QRgb At(const Canvas& canvas, int x, int y)
{
    // The alpha byte is masked off so that a pixel compares equal to the 24-bit colour constants
    // such as kBlack and kWhite.
    return canvas.Image().pixel(x, y) & 0xFFFFFFu;
}

// The tests rely on a freshly created image being white everywhere; the default size is 40 by 30.
Canvas WhiteCanvas(int w = 40, int h = 30)
{
    Canvas canvas;
    canvas.CreateImage(w, h);
    return canvas;
}

} // namespace

TEST(Canvas, DotIsExactlyOnePixel)
{
    Canvas canvas = WhiteCanvas();
    canvas.SetPen(kBlack, 1, PenMode::Copy);
    canvas.Dot(7, 9);
    EXPECT_EQ(CountPixels(canvas.Image(), kBlack), 1);
    EXPECT_EQ(At(canvas, 7, 9), kBlack);
}

TEST(Canvas, LineToLeavesItsEndPixel)
{
    struct Case {
        int x1, y1, x2, y2, painted;
    };
    // The painted count is the longer of |dx| and |dy|. For 2,5 to 8,5 it is 6: pixels 2 through
    // 7, with 8,5 left white. For 10,3 to 1,7 it is 9, and for 0,0 to 5,5 it is 5.
    for (const Case c : {Case{2, 5, 8, 5, 6}, Case{8, 5, 2, 5, 6}, Case{4, 1, 4, 20, 19}, Case{0, 0, 5, 5, 5},
                         Case{10, 3, 1, 7, 9}}) {
        Canvas canvas = WhiteCanvas();
        canvas.SetPen(kBlack, 1, PenMode::Copy);
        canvas.MoveTo(c.x1, c.y1);
        canvas.LineTo(c.x2, c.y2);
        SCOPED_TRACE(::testing::Message() << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2);
        EXPECT_EQ(At(canvas, c.x1, c.y1), kBlack);
        EXPECT_EQ(At(canvas, c.x2, c.y2), kWhite);
        EXPECT_EQ(CountPixels(canvas.Image(), kBlack), c.painted);
    }
}

TEST(Canvas, ModesCombineTheTwentyFourColourBits)
{
    struct Case {
        PenMode mode;
        QRgb pen, before, after;
    };
    // NotXor is the complement of pen xor pixel, so any pen on white leaves the pen colour itself.
    // The teal case over 0x123456 checks the complement on a mixed background instead.
    for (const Case c : {Case{PenMode::Xor, kGrey, kWhite, 0x7F7F7F}, Case{PenMode::NotXor, kBlack, kWhite, kBlack},
                         Case{PenMode::NotXor, kGreen, kWhite, kGreen}, Case{PenMode::NotXor, kTeal, 0x123456, 0xED4B29},
                         Case{PenMode::Black, kRed, 0x123456, kBlack}, Case{PenMode::Copy, kTeal, kWhite, kTeal}}) {
        Canvas canvas = WhiteCanvas(4, 4);
        // Alpha is set to opaque because the check below compares full 32-bit pixels, so every
        // mode must also leave the alpha byte at FF.
        canvas.Image().fill(0xFF000000u | c.before);
        canvas.SetPen(c.pen, 1, c.mode);
        canvas.Dot(1, 1);
        EXPECT_EQ(canvas.Image().pixel(1, 1), 0xFF000000u | c.after) << static_cast<int>(c.mode);
    }
}

// Every figure the renderers draw must vanish when drawn a second time, on
// any background, or hiding a grid or deselecting an object would leave marks.
TEST(Canvas, ExclusiveOrFiguresAreTheirOwnInverse)
{
    struct Figure {
        const char* name;
        int width;
        std::function<void(Canvas&)> draw;
    };
    const std::vector<Figure> figures{
        {"thin line", 1, [](Canvas& c) { c.MoveTo(3, 4); c.LineTo(50, 33); }},
        {"thin line backwards", 1, [](Canvas& c) { c.MoveTo(50, 33); c.LineTo(3, 4); }},
        {"thick line", 2, [](Canvas& c) { c.MoveTo(3, 4); c.LineTo(50, 33); }},
        {"quad", 2, [](Canvas& c) {
             // Each edge starts where the last one ended, so the shared corner pixels must also
             // cancel on the second pass.
             c.MoveTo(10, 10); c.LineTo(40, 12); c.MoveTo(40, 12); c.LineTo(38, 40);
             c.MoveTo(38, 40); c.LineTo(8, 38); c.MoveTo(8, 38); c.LineTo(10, 10); }},
        {"ellipse", 2, [](Canvas& c) { c.SetBrushStyle(BrushStyle::Clear); c.Ellipse(5, 6, 45, 37); }},
        {"arc", 2, [](Canvas& c) { c.Arc(10, 10, 40, 30, 40, 15, 26, 30); }},
        {"rectangle", 1, [](Canvas& c) { c.SetBrushStyle(BrushStyle::Clear); c.Rectangle(4, 4, 30, 20); }},
        {"dots", 1, [](Canvas& c) { for (int x = 0; x < 60; x += 3) c.Dot(x, x / 2); }},
    };
    // A noisy background catches modes that cancel only on particular colours. The first check
    // shows that the figure changed something, and the second shows that redrawing restores every
    // pixel.
    for (const PenMode mode : {PenMode::Xor, PenMode::NotXor}) {
        for (const Figure& figure : figures) {
            Canvas canvas = WhiteCanvas(60, 45);
            FillNoise(canvas.Image());
            const QImage before = canvas.Image().copy();
            canvas.SetPen(0x3C7A11, figure.width, mode);
            figure.draw(canvas);
            EXPECT_NE(canvas.Image(), before) << figure.name;
            figure.draw(canvas);
            EXPECT_EQ(canvas.Image(), before) << figure.name << " mode " << static_cast<int>(mode);
        }
    }
}

// A line that starts far outside the image must paint the pixels the whole
// line would paint there, and must not walk the outside.
TEST(Canvas, ClippedLinesKeepTheirPixels)
{
    // The large canvas draws the same line shifted by 200,200, with both ends inside the image.
    // Its 40 by 30 window at 200,200 is therefore the unclipped reference for the small canvas.
    Canvas small = WhiteCanvas(40, 30);
    Canvas large = WhiteCanvas(400, 300);
    for (Canvas* canvas : {&small, &large})
        canvas->SetPen(kBlack, 1, PenMode::Copy);
    small.MoveTo(-37, -20);
    small.LineTo(80, 45);
    large.MoveTo(-37 + 200, -20 + 200);
    large.LineTo(80 + 200, 45 + 200);
    EXPECT_EQ(small.Image(), large.Image().copy(200, 200, 40, 30));

    Canvas far = WhiteCanvas(20, 20);
    far.SetPen(kBlack, 1, PenMode::Copy);
    // The ends lie near the limits of int. A 20-pixel-wide image must still get exactly the 20
    // pixels of row 5, so the clipping arithmetic must neither overflow nor drop any of them.
    far.MoveTo(-2000000000, 5);
    far.LineTo(2000000000, 5);
    EXPECT_EQ(CountPixels(far.Image(), kBlack), 20);
}

TEST(Canvas, RectangleCoversUpToButNotIncludingItsFarCorner)
{
    Canvas canvas = WhiteCanvas();
    canvas.SetBrush(kRed, BrushStyle::Solid);
    canvas.SetPen(kRed, 1, PenMode::Copy);
    // The box 5,6 to 15,10 fills columns 5 to 14 and rows 6 to 9, which is 10 × 4 = 40 pixels.
    canvas.Rectangle(5, 6, 15, 10);
    EXPECT_EQ(CountPixels(canvas.Image(), kRed), 10 * 4);
    EXPECT_EQ(At(canvas, 5, 6), kRed);
    EXPECT_EQ(At(canvas, 14, 9), kRed);
    EXPECT_EQ(At(canvas, 15, 9), kWhite);
    EXPECT_EQ(At(canvas, 14, 10), kWhite);
}

// Thick pens go through the painter's raster operations; they must combine
// the colour bits exactly as the pixel path does.
TEST(Canvas, ThickPensCombineLikeThinOnes)
{
    struct Case {
        PenMode mode;
        QRgb pen, after;
    };
    for (const Case c : {Case{PenMode::NotXor, kGreen, kGreen}, Case{PenMode::Xor, kGrey, 0x7F7F7F},
                         Case{PenMode::NotXor, kBlack, 0x0F1E2D}, Case{PenMode::Black, kRed, kBlack}}) {
        Canvas canvas = WhiteCanvas();
        // A black pen under NotXor complements the background, turning 0xF0E1D2 into 0x0F1E2D. On
        // white it would give black, which could not be told apart from Copy.
        canvas.Image().fill(c.mode == PenMode::NotXor && c.pen == kBlack ? 0xFFF0E1D2u : 0xFFFFFFFFu);
        canvas.SetPen(c.pen, 2, c.mode);
        canvas.MoveTo(5, 10);
        canvas.LineTo(30, 10);
        // Pixel 15,10 lies in the middle of the line, away from either end.
        EXPECT_EQ(canvas.Image().pixel(15, 10), 0xFF000000u | c.after) << static_cast<int>(c.mode);
    }
}

// A circle of radius r drawn in the box (cx − r, cy − r, cx + r, cy + r)
// passes through all four sides of the box, whatever the pen width; a thin
// outline stays inside it.
TEST(Canvas, EllipseTouchesEverySideOfItsBox)
{
    for (const int width : {1, 2}) {
        Canvas canvas = WhiteCanvas(60, 60);
        canvas.SetPen(kBlack, width, PenMode::NotXor);
        canvas.SetBrushStyle(BrushStyle::Clear);
        canvas.Ellipse(12, 15, 44, 47);
        SCOPED_TRACE(width);
        // The box 12,15 to 44,47 has its centre at 28,31 and a radius of 16. Unlike Rectangle, the
        // far sides at x = 44 and y = 47 are themselves painted.
        EXPECT_EQ(At(canvas, 12, 31), kBlack);
        EXPECT_EQ(At(canvas, 44, 31), kBlack);
        EXPECT_EQ(At(canvas, 28, 15), kBlack);
        EXPECT_EQ(At(canvas, 28, 47), kBlack);
        if (width == 1) {
            EXPECT_EQ(At(canvas, 45, 31), kWhite);
            EXPECT_EQ(At(canvas, 28, 48), kWhite);
        }
    }
}
