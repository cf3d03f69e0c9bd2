/*
 * Draws lines, dots, rectangles, curves, text and images either onto an owned RGB32 screen image
 * or through an attached page painter; a non-null painter_ selects the page, and CreateImage or
 * AttachPainter switches between the two. On the screen, width-1 lines, single pixels and
 * rectangles are combined pixel by pixel with the pen mode, while wider strokes and curves go
 * through a QPainter with a matching composition mode. On a page that is not an image, lines and
 * dots are gathered under one pen and drawn together when the pen changes, other drawing begins,
 * the target changes or the canvas is destroyed. MoveTo, LineTo and Dot share the pen position
 * penX_, penY_.
 */
#include "Canvas.h"

#include "display/PageLines.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>

namespace korvane {

namespace {

// Copy and Black both overwrite the destination; the two exclusive-or modes map to raster
// operations, so drawing the same item twice restores what was under it.
QPainter::CompositionMode CompositionFor(PenMode mode)
{
    switch (mode) {
    case PenMode::Xor:
        return QPainter::RasterOp_SourceXorDestination;
    case PenMode::NotXor:
        return QPainter::RasterOp_NotSourceXorDestination;
    case PenMode::Copy:
    case PenMode::Black:
        break;
    }
    return QPainter::CompositionMode_Source;
}

// Colours are stored as 24 bits with a zero alpha; building the colour from its three components
// gives alpha 255, so nothing drawn is transparent.
QColor Opaque(QRgb colour)
{
    return QColor::fromRgb(qRed(colour), qGreen(colour), qBlue(colour));
}

// Angle of a ray from the centre of an ellipse, expressed as the ellipse's
// own parameter (the form QPainterPath expects), in degrees.
double EllipseParameterDegrees(double dx, double dy, double rx, double ry)
{
    // A flat or empty box would divide by zero, so the plain angle of the ray is used instead. dy
    // is negated because screen y grows downward while the path's angles run counter-clockwise.
    // Example: dx 1, dy −1, rx 2, ry 1 gives atan2(1, 0.5), about 63.4°, not 45°.
    if (rx <= 0 || ry <= 0)
        return std::atan2(-dy, dx) * 180.0 / std::numbers::pi;
    return std::atan2(-dy / ry, dx / rx) * 180.0 / std::numbers::pi;
}

// The box of a curve, formed in double so that no corner, however far out,
// overflows.
QRectF CurveBox(int x1, int y1, int x2, int y2)
{
    // With x1 = −2,000,000,000 and x2 = 2,000,000,000 the width overflows in int, but in double it
    // is exactly 4e9.
    return QRectF(x1, y1, static_cast<double>(x2) - x1, static_cast<double>(y2) - y1);
}

} // namespace

// A curve whose box lies far beyond any surface shows nothing on it, and
// rasterising one would cost time in proportion to its size.
bool Canvas::Drawable(const QRectF& box) const
{
    // 2^20 pixels. The box is normalised because CurveBox gives a negative width or height when
    // the corners come reversed, and the surface is widened by two pixels on every side before the
    // test.
    constexpr double kReach = 1 << 20;
    const QRectF surface = painter_ ? QRectF(0, 0, painter_->device()->width(), painter_->device()->height())
                                    : QRectF(image_.rect());
    return std::fabs(box.left()) < kReach && std::fabs(box.top()) < kReach && std::fabs(box.right()) < kReach &&
           std::fabs(box.bottom()) < kReach && box.normalized().intersects(surface.adjusted(-2, -2, 2, 2));
}

Canvas::~Canvas()
{
    // Lines still queued for the page are drawn before the canvas goes.
    FlushPageLines();
}

void Canvas::CreateImage(int width, int height)
{
    // Queued page lines go to the old painter before it is let go. Negative sizes become 0, which
    // gives a null image that every screen drawing call then skips.
    FlushPageLines();
    painter_ = nullptr;
    image_ = QImage(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
    image_.fill(0xFFFFFFFFu);
}

void Canvas::AttachPainter(QPainter* painter)
{
    // Flushing first sends lines queued for the previous painter to that painter, not to the new
    // one.
    FlushPageLines();
    painter_ = painter;
}

void Canvas::SetPen(QRgb colour, int width, PenMode mode)
{
    // Alpha is dropped here; Opaque restores it wherever a QColor is built.
    pen_.colour = colour & 0xFFFFFFu;
    pen_.width = width;
    pen_.mode = mode;
}

void Canvas::SetBrush(QRgb colour, BrushStyle style)
{
    brushColour_ = colour & 0xFFFFFFu;
    brushStyle_ = style;
}

QRgb Canvas::PrintedColour() const
{
    // What each mode gives on white paper.
    switch (pen_.mode) {
    case PenMode::Copy:
    case PenMode::NotXor:
        return pen_.colour;
    case PenMode::Black:
        return 0x000000;
    // White exclusive-or the pen gives its complement: a pen of 0xFF0000 prints as 0x00FFFF.
    // NotXor on white gives back the pen colour itself.
    case PenMode::Xor:
        return ~pen_.colour & 0xFFFFFFu;
    }
    return pen_.colour;
}

void Canvas::SetUpScreenPainter(QPainter& p) const
{
    // Without antialiasing each covered pixel is combined exactly once, which the exclusive-or
    // modes need to undo themselves. Black mode forces black on both pen and brush.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setCompositionMode(CompositionFor(pen_.mode));
    const QRgb colour = pen_.mode == PenMode::Black ? 0x000000 : pen_.colour;
    p.setPen(QPen(Opaque(colour), std::max(pen_.width, 1), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (brushStyle_ == BrushStyle::Solid)
        p.setBrush(Opaque(pen_.mode == PenMode::Black ? 0x000000 : brushColour_));
    else
        p.setBrush(Qt::NoBrush);
}

QPen Canvas::PagePen() const
{
    // The page ignores the screen's raster modes, so it is drawn in the colour each mode would
    // leave on white paper; a width of 0 becomes 1.
    return QPen(Opaque(PrintedColour()), std::max(pen_.width, 1), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

bool Canvas::VectorPage() const
{
    // Any device other than a QImage counts as a vector page; a painter on an image draws each
    // item at once instead.
    return painter_ && painter_->device()->devType() != QInternal::Image;
}

void Canvas::QueuePageLine(int x0, int y0, int x1, int y1)
{
    const QPen pen = PagePen();
    // A pen change draws what is queued under the old pen, so every flushed path has a single pen.
    if (pen != pendingPen_)
        FlushPageLines();
    pendingPen_ = pen;
    // A line that goes on from where the last one ended continues it.
    if (pendingLines_.isEmpty() || pendingLines_.currentPosition() != QPointF(x0, y0))
        pendingLines_.moveTo(x0, y0);
    pendingLines_.lineTo(x1, y1);
}

void Canvas::FlushPageLines()
{
    if (!pendingDots_.empty()) {
        // Within an eighth of the pen's width no one sees where a line ran.
        const double tolerance = std::max(pendingPen_.widthF(), 1.0) / 8.0;
        for (const std::vector<QPoint>& line : JoinDots(std::move(pendingDots_))) {
            const std::vector<QPoint> points = SimplifyPolyline(line, tolerance);
            pendingLines_.moveTo(points.front());
            // A run of one dot becomes a one-pixel segment, since a path made of a lone point
            // draws nothing.
            if (points.size() == 1)
                pendingLines_.lineTo(points.front() + QPoint(1, 0));
            for (std::size_t i = 1; i < points.size(); ++i)
                pendingLines_.lineTo(points[i]);
        }
        pendingDots_.clear();
    }
    if (pendingLines_.isEmpty())
        return;
    // Without an active painter the gathered path is still cleared below, not kept for later.
    if (painter_ && painter_->isActive()) {
        painter_->setRenderHint(QPainter::Antialiasing, false);
        painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter_->setPen(pendingPen_);
        painter_->setBrush(Qt::NoBrush);
        painter_->drawPath(pendingLines_);
    }
    pendingLines_ = QPainterPath();
}

void Canvas::SetUpPagePainter()
{
    // Flushing first keeps queued lines beneath the item about to be drawn, in the order they were
    // given.
    FlushPageLines();
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_->setPen(PagePen());
    if (brushStyle_ == BrushStyle::Solid)
        painter_->setBrush(Opaque(brushColour_));
    else
        painter_->setBrush(Qt::NoBrush);
}

void Canvas::MoveTo(int x, int y)
{
    penX_ = x;
    penY_ = y;
}

void Canvas::LineTo(int x, int y)
{
    // Four routes: queued on a vector page, drawn at once on an image page, walked pixel by pixel
    // for a width-1 screen pen, or painted for a wider screen pen (skipped when the line has no
    // length). The pen position moves to the end on every route, even when nothing was drawn.
    if (VectorPage()) {
        QueuePageLine(penX_, penY_, x, y);
    } else if (painter_) {
        SetUpPagePainter();
        painter_->drawLine(QPoint(penX_, penY_), QPoint(x, y));
    } else if (pen_.width <= 1) {
        ScreenLine(penX_, penY_, x, y);
    } else if (!image_.isNull() && (penX_ != x || penY_ != y)) {
        QPainter p(&image_);
        SetUpScreenPainter(p);
        p.drawLine(QPoint(penX_, penY_), QPoint(x, y));
    }
    penX_ = x;
    penY_ = y;
}

void Canvas::Dot(int x, int y)
{
    // A width-1 screen dot is a single combined pixel; the pen ends one pixel right, as LineTo(x +
    // 1, y) would leave it.
    if (!painter_ && pen_.width <= 1) {
        PlotPixel(x, y);
        penX_ = x + 1;
        penY_ = y;
        return;
    }
    // On a vector page dots are collected so that FlushPageLines can join neighbouring ones into
    // lines.
    if (VectorPage()) {
        const QPen pen = PagePen();
        if (pen != pendingPen_)
            FlushPageLines();
        pendingPen_ = pen;
        pendingDots_.emplace_back(x, y);
        penX_ = x + 1;
        penY_ = y;
        return;
    }
    MoveTo(x, y);
    LineTo(x + 1, y);
}

void Canvas::PlotPixel(int x, int y)
{
    // Pixels outside the image, and every pixel of a null image, are ignored.
    if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height())
        return;
    QRgb* row = reinterpret_cast<QRgb*>(image_.scanLine(y));
    row[x] = CombinePixel(row[x], pen_.colour, pen_.mode);
}

// Every pixel from (x0, y0) towards (x1, y1), end excluded, each combined
// once. Pixel t along the major axis sits at the minor offset
// round(t · minor / major) with halves rounded up, which is what the
// incremental Bresenham walk gives; the closed form lets a line that runs far
// outside the image be clipped to the image's span without walking it.
void Canvas::ScreenLine(int x0, int y0, int x1, int y1)
{
    if (image_.isNull())
        return;
    const std::int64_t dx = static_cast<std::int64_t>(x1) - x0;
    const std::int64_t dy = static_cast<std::int64_t>(y1) - y0;
    const std::int64_t adx = dx < 0 ? -dx : dx;
    const std::int64_t ady = dy < 0 ? -dy : dy;
    const std::int64_t n = std::max(adx, ady);
    if (n == 0)
        return;
    const bool xMajor = adx >= ady;
    const std::int64_t majorStart = xMajor ? x0 : y0;
    const std::int64_t minorStart = xMajor ? y0 : x0;
    const int majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const int minorStep = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const std::int64_t minorLength = xMajor ? ady : adx;
    const std::int64_t majorLimit = xMajor ? image_.width() : image_.height();
    const std::int64_t minorLimit = xMajor ? image_.height() : image_.width();

    // t such that 0 <= majorStart + majorStep * t < majorLimit, and t < n.
    std::int64_t tFirst = 0;
    // Only the major axis is clipped here. Example: a leftward line starting at major 1000 on an
    // image 640 wide gives tFirst = 1000 − 639 = 361, so the first pixel drawn is at 639.
    std::int64_t tLast = n - 1;
    if (majorStep > 0) {
        tFirst = std::max<std::int64_t>(tFirst, -majorStart);
        tLast = std::min<std::int64_t>(tLast, majorLimit - 1 - majorStart);
    } else {
        tFirst = std::max<std::int64_t>(tFirst, majorStart - (majorLimit - 1));
        tLast = std::min<std::int64_t>(tLast, majorStart);
    }
    const QRgb colour = pen_.colour;
    const PenMode mode = pen_.mode;
    for (std::int64_t t = tFirst; t <= tLast; ++t) {
        // 2·t·minorLength can exceed 2^63 when both lengths approach 2^32, so it is formed in 128
        // bits. Example: (0,0)–(4,1) gives n 4 and offsets (0+4)/8, (2+4)/8, (4+4)/8, (6+4)/8 = 0,
        // 0, 1, 1, so the pixels are (0,0), (1,0), (2,1), (3,1); t 2 is the half that rounds up.
        const __int128 scaled = static_cast<__int128>(2 * t) * minorLength + n;
        const std::int64_t offset = static_cast<std::int64_t>(scaled / (2 * static_cast<__int128>(n)));
        const std::int64_t minor = minorStart + minorStep * offset;
        // The minor axis is not clipped in advance, so pixels off the image on that axis are
        // skipped one by one.
        if (minor < 0 || minor >= minorLimit)
            continue;
        const std::int64_t major = majorStart + majorStep * t;
        const int px = static_cast<int>(xMajor ? major : minor);
        const int py = static_cast<int>(xMajor ? minor : major);
        QRgb* row = reinterpret_cast<QRgb*>(image_.scanLine(py));
        row[px] = CombinePixel(row[px], colour, mode);
    }
}

// Curved outlines go through a painter on both back ends; a width-1 pen
// becomes a cosmetic one on the screen, so it stays one pixel wide.
template <typename Paint>
void Canvas::PaintOutline(Paint paint)
{
    // On a page the outline uses the page pen and any queued lines are flushed first.
    if (painter_) {
        SetUpPagePainter();
        paint(*painter_);
        return;
    }
    if (image_.isNull())
        return;
    QPainter p(&image_);
    SetUpScreenPainter(p);
    // Width 0 makes a cosmetic pen of one pixel.
    if (pen_.width <= 1)
        p.setPen(QPen(p.pen().color(), 0));
    paint(p);
}

// The curve runs along the sides of the box itself, so a circle drawn in
// (cx − r, cy − r, cx + r, cy + r) keeps centre cx, cy and radius r.
void Canvas::Ellipse(int x1, int y1, int x2, int y2)
{
    const QRectF box = CurveBox(x1, y1, x2, y2);
    if (!Drawable(box))
        return;
    PaintOutline([&](QPainter& p) { p.drawEllipse(box); });
}

void Canvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    const QRectF box = CurveBox(x1, y1, x2, y2);
    if (!Drawable(box))
        return;
    const double cx = box.center().x();
    const double cy = box.center().y();
    const double rx = box.width() / 2.0;
    const double ry = box.height() / 2.0;
    const double start = EllipseParameterDegrees(x3 - cx, y3 - cy, rx, ry);
    double sweep = EllipseParameterDegrees(x4 - cx, y4 - cy, rx, ry) - start;
    // The sweep is brought into (0, 360], so equal start and end points draw the whole ellipse.
    // Example: start 90°, end 0° gives −90°, then 270°, counter-clockwise.
    while (sweep <= 0)
        sweep += 360.0;
    while (sweep > 360.0)
        sweep -= 360.0;
    QPainterPath path;
    // Starting the path at the arc's first point keeps a line from running in from the path's
    // origin.
    path.arcMoveTo(box, start);
    path.arcTo(box, start, sweep);
    PaintOutline([&](QPainter& p) {
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    });
}

void Canvas::Rectangle(int x1, int y1, int x2, int y2)
{
    if (x2 < x1)
        std::swap(x1, x2);
    if (y2 < y1)
        std::swap(y1, y2);
    // A rectangle with zero width or height draws nothing, outline included.
    if (x2 == x1 || y2 == y1)
        return;
    if (painter_) {
        SetUpPagePainter();
        if (brushStyle_ == BrushStyle::Solid)
            painter_->fillRect(QRect(x1, y1, x2 - x1, y2 - y1), Opaque(brushColour_));
        painter_->setBrush(Qt::NoBrush);
        if (pen_.width <= 1) {
            painter_->setPen(QPen(Opaque(PrintedColour()), 0));
            // The outline covers x1 to x2 − 1 and y1 to y2 − 1, the same pixels the screen route
            // combines.
            painter_->drawRect(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
        } else {
            painter_->drawRect(QRectF(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
        }
        return;
    }
    if (pen_.width <= 1) {
        ScreenRectangle(x1, y1, x2, y2);
        return;
    }
    if (image_.isNull())
        return;
    QPainter p(&image_);
    SetUpScreenPainter(p);
    p.drawRect(QRectF(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
}

// A width-1 outline and the brush inside it, each pixel combined once, so
// the rectangle is its own inverse in the exclusive-or modes.
void Canvas::ScreenRectangle(int x1, int y1, int x2, int y2)
{
    // The edge tests below use the unclipped corners, so a side lying outside the image is not
    // redrawn along the image border. Example: x1 = −5 gives no left edge, only brush pixels from
    // x = 0.
    const int left = std::max(x1, 0);
    const int right = std::min(x2, image_.width());
    const int top = std::max(y1, 0);
    const int bottom = std::min(y2, image_.height());
    const bool filled = brushStyle_ == BrushStyle::Solid;
    const QRgb penColour = pen_.colour;
    const QRgb brushColour = brushColour_;
    const PenMode mode = pen_.mode;
    for (int y = top; y < bottom; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image_.scanLine(y));
        const bool edgeRow = y == y1 || y == y2 - 1;
        for (int x = left; x < right; ++x) {
            if (edgeRow || x == x1 || x == x2 - 1)
                row[x] = CombinePixel(row[x], penColour, mode);
            else if (filled)
                row[x] = CombinePixel(row[x], brushColour, mode);
        }
    }
}

void Canvas::FillRect(int x1, int y1, int x2, int y2)
{
    if (x2 < x1)
        std::swap(x1, x2);
    if (y2 < y1)
        std::swap(y1, y2);
    if (painter_) {
        FlushPageLines();
        painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter_->fillRect(QRect(x1, y1, x2 - x1, y2 - y1), Opaque(brushColour_));
        return;
    }
    const int left = std::max(x1, 0);
    const int right = std::min(x2, image_.width());
    const int top = std::max(y1, 0);
    const int bottom = std::min(y2, image_.height());
    // Pixels are overwritten with the opaque brush colour, not combined with the pen mode.
    const QRgb value = 0xFF000000u | brushColour_;
    for (int y = top; y < bottom; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image_.scanLine(y));
        // When the rectangle lies wholly left of the image, right is below left and the fill is
        // empty.
        std::fill(row + left, row + std::max(left, right), value);
    }
}

// On an image the rectangles fill one at a time. On a vector page they form one path drawn in a
// single call, outlined with a cosmetic pen of the brush colour; empty rectangles are skipped.
void Canvas::FillRects(const std::vector<QRect>& rects)
{
    if (!VectorPage()) {
        for (const QRect& r : rects)
            FillRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
        return;
    }
    FlushPageLines();
    QPainterPath shape;
    for (const QRect& r : rects) {
        if (r.isEmpty())
            continue;
        shape.moveTo(r.left(), r.top());
        shape.lineTo(r.left() + r.width(), r.top());
        shape.lineTo(r.left() + r.width(), r.top() + r.height());
        shape.lineTo(r.left(), r.top() + r.height());
        shape.closeSubpath();
    }
    if (shape.isEmpty())
        return;
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_->setPen(QPen(Opaque(brushColour_), 0));
    painter_->setBrush(Opaque(brushColour_));
    painter_->drawPath(shape);
}

// Text and images are copied onto the screen image, and laid over the page;
// `local` is begun on the image when there is no page painter. Null when
// there is nothing to draw on.
QPainter* Canvas::CopyingPainter(QPainter& local)
{
    FlushPageLines();
    QPainter* p = painter_;
    if (!p) {
        if (image_.isNull())
            return nullptr;
        local.begin(&image_);
        p = &local;
    }
    // Source replaces screen pixels outright; the page gets SourceOver.
    p->setCompositionMode(painter_ ? QPainter::CompositionMode_SourceOver : QPainter::CompositionMode_Source);
    return p;
}

QFont Canvas::MakeFont() const
{
    QFont font(font_.name);
    font.setPointSize(std::max(font_.pointSize, 1));
    font.setBold(font_.bold);
    // Text is not antialiased, and a point size below 1 becomes 1.
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

void Canvas::TextOut(int x, int y, const QString& text)
{
    QPainter local;
    QPainter* p = CopyingPainter(local);
    if (!p)
        return;
    const QFont font = MakeFont();
    p->setFont(font);
    p->setRenderHint(QPainter::Antialiasing, false);
    // Metrics come from the target device, so a page of another resolution measures text in its
    // own pixels.
    const QFontMetrics metrics(font, p->device());
    // y is the top of the text: a solid brush fills the text's advance and line height behind it,
    // and the baseline sits one ascent below y.
    if (brushStyle_ == BrushStyle::Solid)
        p->fillRect(QRect(x, y, metrics.horizontalAdvance(text), metrics.height()), Opaque(brushColour_));
    p->setPen(Opaque(font_.colour));
    p->drawText(QPoint(x, y + metrics.ascent()), text);
}

int Canvas::TextWidth(const QString& text) const
{
    const QPaintDevice* device = painter_ ? painter_->device() : &image_;
    return QFontMetrics(MakeFont(), device).horizontalAdvance(text);
}

int Canvas::TextHeight(const QString& text) const
{
    Q_UNUSED(text);
    const QPaintDevice* device = painter_ ? painter_->device() : &image_;
    // The height is the font's line height whatever the text.
    return QFontMetrics(MakeFont(), device).height();
}

void Canvas::DrawImage(int x, int y, const QImage& image)
{
    // The whole image is copied at its own size with its top-left corner at x, y.
    CopyRect(QRect(x, y, image.width(), image.height()), image, image.rect());
}

void Canvas::CopyRect(const QRect& target, const QImage& source, const QRect& sourceRect)
{
    QPainter local;
    QPainter* p = CopyingPainter(local);
    if (!p)
        return;
    // When the target and source rectangles differ in size, drawImage scales the source to fit.
    p->drawImage(target, source, sourceRect);
}

} // namespace korvane
