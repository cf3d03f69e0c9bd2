#pragma once

#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QPen>
#include <QRect>
#include <QString>
#include <QtGui/qrgb.h>

#include <vector>

class QPainter;

namespace korvane {

// How a pen (and the brush of outlined shapes) combines with the pixels
// beneath. Xor and NotXor work on the 24 colour bits only, so drawing the
// same figure twice restores every pixel.
enum class PenMode { Copy, Black, Xor, NotXor };

enum class BrushStyle { Solid, Clear };

struct CanvasPen {
    QRgb colour = 0x000000;
    int width = 1;
    PenMode mode = PenMode::Copy;
};

struct CanvasFont {
    QString name = QStringLiteral("Arial");
    int pointSize = 8;
    bool bold = false;
    QRgb colour = 0x000000;
};

// One drawing surface with its own pen, brush, font and current position.
//
// Screen back end: an RGB32 image. Width-1 lines and dots are rasterised
// here, pixel by pixel, because the figures rely on two things a general
// painter does not promise: "line to" leaves its end pixel alone, and every
// pixel of one figure is combined exactly once. Thick pens, ellipses, arcs
// and text go through QPainter with the matching raster operation.
//
// Printer back end: an active QPainter on a page. Pages cannot combine with
// what is beneath, so the raster modes become the colours they would give on
// white paper.
class Canvas {
public:
    Canvas() = default;
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    Canvas(Canvas&&) = default;
    Canvas& operator=(Canvas&&) = default;

    // Makes this a screen canvas of a new white image.
    void CreateImage(int width, int height);
    // Makes this a printer canvas drawing through `painter` (which must stay
    // active while the canvas is used); nullptr detaches it.
    void AttachPainter(QPainter* painter);

    QImage& Image() { return image_; }
    const QImage& Image() const { return image_; }

    void SetPen(QRgb colour, int width, PenMode mode);
    void SetPenColour(QRgb colour) { pen_.colour = colour & 0xFFFFFF; }
    void SetPenWidth(int width) { pen_.width = width; }
    const CanvasPen& Pen() const { return pen_; }
    void SetPen(const CanvasPen& pen) { pen_ = pen; }

    void SetBrush(QRgb colour, BrushStyle style);
    void SetBrushStyle(BrushStyle style) { brushStyle_ = style; }
    void SetFont(const CanvasFont& font) { font_ = font; }
    const CanvasFont& Font() const { return font_; }

    void MoveTo(int x, int y);
    // Draws from the current position towards (x, y), without the end pixel.
    void LineTo(int x, int y);
    // Move to (x, y), line to (x + 1, y): one pixel on the screen.
    void Dot(int x, int y);

    // Ellipse inscribed in the box, outlined with the pen, filled with the brush.
    void Ellipse(int x1, int y1, int x2, int y2);
    // Part of the ellipse in the box, anticlockwise from the ray towards
    // (x3, y3) to the ray towards (x4, y4).
    void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    // Outlined with the pen, filled with the brush; covers x1..x2 − 1, y1..y2 − 1.
    void Rectangle(int x1, int y1, int x2, int y2);
    // Brush only, always copied.
    void FillRect(int x1, int y1, int x2, int y2);
    // Rectangles that do not overlap, each filled with the brush as FillRect
    // fills it. On a page they go out as one shape, edged with the thinnest
    // line in the same colour, so that no viewer shows a seam between
    // neighbours.
    void FillRects(const std::vector<QRect>& rects);

    // Text with its top-left corner at (x, y); on the brush when it is solid.
    void TextOut(int x, int y, const QString& text);
    int TextWidth(const QString& text) const;
    int TextHeight(const QString& text) const;

    // Copies an image 1:1 with its top-left corner at (x, y).
    void DrawImage(int x, int y, const QImage& image);
    // Copies part of another image into a rectangle, scaled when sizes differ.
    void CopyRect(const QRect& target, const QImage& source, const QRect& sourceRect);

    // Direct pixel access of the screen image for bulk plotting: one pixel in
    // the pen's colour and mode, ignored outside the image.
    void PlotPixel(int x, int y);

private:
    QFont MakeFont() const;
    bool Drawable(const QRectF& box) const;
    QRgb PrintedColour() const;
    void ScreenLine(int x0, int y0, int x1, int y1);
    void ScreenRectangle(int x1, int y1, int x2, int y2);
    void SetUpScreenPainter(QPainter& p) const;
    void SetUpPagePainter();
    QPen PagePen() const;
    // Lines and dots for a vector page wait here while they share one pen
    // and go out as one path: lines that continue one another as one
    // polyline, dots joined into polylines through their neighbours (see
    // PageLines.h). Every other drawing sends them first.
    bool VectorPage() const;
    void QueuePageLine(int x0, int y0, int x1, int y1);
    void FlushPageLines();
    template <typename Paint>
    void PaintOutline(Paint paint);
    QPainter* CopyingPainter(QPainter& local);

    QImage image_;
    QPainter* painter_ = nullptr;
    CanvasPen pen_;
    QRgb brushColour_ = 0xFFFFFF;
    BrushStyle brushStyle_ = BrushStyle::Solid;
    CanvasFont font_;
    int penX_ = 0;
    int penY_ = 0;
    QPainterPath pendingLines_;
    std::vector<QPoint> pendingDots_;
    QPen pendingPen_;
};

// Combines one 32-bit RGB pixel with a colour; the alpha byte stays opaque.
inline QRgb CombinePixel(QRgb destination, QRgb colour, PenMode mode)
{
    switch (mode) {
    case PenMode::Copy:
        return 0xFF000000u | (colour & 0xFFFFFFu);
    case PenMode::Black:
        return 0xFF000000u;
    case PenMode::Xor:
        return 0xFF000000u | ((destination ^ colour) & 0xFFFFFFu);
    case PenMode::NotXor:
        return 0xFF000000u | (~(destination ^ colour) & 0xFFFFFFu);
    }
    return destination;
}

// A line from the first point towards the second (its end pixel left out,
// as LineTo leaves it).
inline void Line(Canvas& canvas, int x1, int y1, int x2, int y2)
{
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
}

} // namespace korvane
