// The glyphs of the tool buttons, drawn with a painter on a 20 × 20 grid.
#include "ToolGlyphs.h"

#include <QFont>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>

namespace korvane {

namespace {

// Glyphs are drawn on a 20 × 20 grid; the painter scales it to the pixmap.

const QColor kInk(32, 32, 32);
// Pole colours: Magnet fills the north half with kNorth and the south half with kSouth.
const QColor kNorth(200, 30, 30);
const QColor kSouth(40, 80, 200);
const QColor kIron(120, 130, 140);
const QColor kCopper(190, 110, 40);
const QColor kGreen(0, 128, 0);
const QColor kOlive(128, 128, 0);
const QColor kTeal(0, 128, 128);

// Widths are in grid units, so they grow with the painter's scale; round caps and joins keep the
// line ends soft at small sizes.
QPen InkPen(qreal width = 1.2, const QColor& colour = kInk)
{
    QPen pen(colour, width);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

void Arrow(QPainter& p, QPointF from, QPointF to, const QColor& colour = kInk, qreal width = 1.4)
{
    p.setPen(InkPen(width, colour));
    p.drawLine(from, to);
    const qreal angle = std::atan2(to.y() - from.y(), to.x() - from.x());
    const qreal head = 3.6;
    QPolygonF tip;
    tip << to << to - QPointF(head * std::cos(angle - 0.5), head * std::sin(angle - 0.5))
        << to - QPointF(head * std::cos(angle + 0.5), head * std::sin(angle + 0.5));
    p.setBrush(colour);
    p.drawPolygon(tip);
    p.setBrush(Qt::NoBrush);
}

// Two arrows run outward from the midpoint, so both ends get a head.
void DoubleArrow(QPainter& p, QPointF a, QPointF b)
{
    const QPointF mid = (a + b) / 2;
    Arrow(p, mid, a);
    Arrow(p, mid, b);
}

// Draws a sheet with its top-right corner cut off by `fold` units; the polyline then draws the
// turned-down flap. For r = (4, 2, 12, 16) the cut runs from (12, 2) to (16, 6).
void Page(QPainter& p, QRectF r, const QColor& fill = Qt::white)
{
    const qreal fold = 4;
    QPolygonF outline;
    outline << r.topLeft() << QPointF(r.right() - fold, r.top()) << QPointF(r.right(), r.top() + fold)
            << r.bottomRight() << r.bottomLeft();
    p.setPen(InkPen());
    p.setBrush(fill);
    p.drawPolygon(outline);
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF{QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold),
                             QPointF(r.right(), r.top() + fold)});
}

// The rectangle is split at its centre; `northLeft` decides which half is red with N and which is
// blue with S.
void Magnet(QPainter& p, QRectF r, bool northLeft = true)
{
    QRectF left(r.left(), r.top(), r.width() / 2, r.height());
    QRectF right(r.center().x(), r.top(), r.width() / 2, r.height());
    p.setPen(Qt::NoPen);
    p.fillRect(left, northLeft ? kNorth : kSouth);
    p.fillRect(right, northLeft ? kSouth : kNorth);
    p.setPen(InkPen(1.0));
    p.drawRect(r);
    QFont font;
    // The pixel size is in grid units too, so the letters scale with the glyph.
    font.setPixelSize(7);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(left, Qt::AlignCenter, northLeft ? QStringLiteral("N") : QStringLiteral("S"));
    p.drawText(right, Qt::AlignCenter, northLeft ? QStringLiteral("S") : QStringLiteral("N"));
}

void Triangle(QPainter& p, QPointF a, QPointF b, QPointF c, const QColor& fill)
{
    p.setPen(InkPen(1.0));
    p.setBrush(fill);
    p.drawPolygon(QPolygonF{a, b, c});
    p.setBrush(Qt::NoBrush);
}

// Dash lengths count in pen widths; at width 1 that is 2 units on and 1.5 off.
void DashedAxis(QPainter& p, QPointF a, QPointF b)
{
    QPen pen = InkPen(1.0, kTeal);
    pen.setDashPattern({2, 1.5});
    p.setPen(pen);
    p.drawLine(a, b);
}

} // namespace

// Numbers not listed below draw nothing, which leaves the picture empty.
void DrawGlyph(QPainter& p, int number)
{
    switch (number) {
    case 19: // New File
        Page(p, QRectF(4, 2, 12, 16));
        p.setPen(InkPen(1.4, kGreen));
        // A green plus centred at (14, 15) over the page's lower right corner.
        p.drawLine(QPointF(14, 12), QPointF(14, 18));
        p.drawLine(QPointF(11, 15), QPointF(17, 15));
        break;
    case 2: { // Open File
        p.setPen(InkPen());
        p.setBrush(QColor(235, 200, 90));
        p.drawPolygon(QPolygonF{QPointF(2, 5), QPointF(7, 5), QPointF(9, 7), QPointF(16, 7), QPointF(16, 16),
                                QPointF(2, 16)});
        p.setBrush(QColor(250, 220, 120));
        // The lighter front flap is skewed to the right so that the folder looks open.
        p.drawPolygon(QPolygonF{QPointF(2, 16), QPointF(5, 10), QPointF(19, 10), QPointF(16, 16)});
        p.setBrush(Qt::NoBrush);
        break;
    }
    case 1: // Save File
        p.setPen(InkPen());
        p.setBrush(QColor(60, 90, 160));
        p.drawRoundedRect(QRectF(3, 3, 14, 14), 1.5, 1.5);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6, 3, 8, 5));
        p.setBrush(QColor(210, 210, 210));
        p.drawRect(QRectF(6, 11, 8, 6));
        p.setBrush(Qt::NoBrush);
        break;
    case 3: // Print
        Page(p, QRectF(6, 2, 8, 7));
        p.setPen(InkPen());
        p.setBrush(QColor(170, 170, 170));
        p.drawRoundedRect(QRectF(2, 8, 16, 7), 1.5, 1.5);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(5, 13, 10, 5));
        p.setBrush(kGreen);
        p.setPen(Qt::NoPen);
        // A green light on the printer's body at (15.5, 10.5).
        p.drawEllipse(QPointF(15.5, 10.5), 1, 1);
        p.setBrush(Qt::NoBrush);
        break;
    case 25: { // Guideline
        QPen pen = InkPen(1.4, kOlive);
        p.setPen(pen);
        p.drawLine(QPointF(3, 16), QPointF(17, 4));
        p.setBrush(kOlive);
        p.drawEllipse(QPointF(3, 16), 1.6, 1.6);
        p.drawEllipse(QPointF(17, 4), 1.6, 1.6);
        p.setBrush(Qt::NoBrush);
        break;
    }
    case 4: // Rectangular magnetic domain / air gap
        p.setPen(InkPen(1.4, kGreen));
        p.setBrush(QColor(200, 225, 200));
        p.drawRect(QRectF(3, 5, 14, 10));
        p.setBrush(Qt::NoBrush);
        p.setPen(InkPen(1.0, kGreen));
        // Hatch lines start at x = 6, 9, 12 and 15, each rising three units to the right.
        for (qreal x = 6; x < 16; x += 3)
            p.drawLine(QPointF(x, 14), QPointF(x + 3, 6));
        break;
    case 23: // Circular magnetic domain
        p.setPen(InkPen(1.4, kGreen));
        p.setBrush(QColor(200, 225, 200));
        p.drawEllipse(QPointF(10, 10), 7.5, 7.5);
        p.setBrush(QColor(240, 240, 240));
        // The grey inner disc of radius 3.5 leaves a green ring 4 units wide.
        p.drawEllipse(QPointF(10, 10), 3.5, 3.5);
        p.setBrush(Qt::NoBrush);
        break;
    case 5: // Permanent magnet
        Magnet(p, QRectF(2, 6, 16, 8));
        break;
    case 6: // Coil
        p.setPen(InkPen(1.0));
        p.setBrush(QColor(220, 220, 220));
        p.drawRect(QRectF(3, 5, 14, 10));
        p.setBrush(Qt::NoBrush);
        p.setPen(InkPen(1.5, kCopper));
        // Five slanted windings at x = 5, 7.5, 10, 12.5 and 15, each reaching one unit past the
        // core's top and bottom.
        for (qreal x = 5; x <= 15; x += 2.5)
            p.drawLine(QPointF(x, 4), QPointF(x + 1.5, 16));
        break;
    case 22: { // Solenoid: a ring with its flux direction
        p.setPen(InkPen(3.0, kCopper));
        // Angles are in sixteenths of a degree: the ring runs 300° counter-clockwise from 100° and
        // ends at 40°, leaving a 60° gap.
        p.drawArc(QRectF(3, 3, 14, 14), 100 * 16, 300 * 16);
        // The arc's end at 40° on radius 7 about (10, 10); y is subtracted because it grows
        // downward, giving about (15.36, 5.50).
        const QPointF end(10 + 7 * std::cos(qDegreesToRadians(40.0)), 10 - 7 * std::sin(qDegreesToRadians(40.0)));
        Arrow(p, end + QPointF(-2.5, -2.8), end + QPointF(0.6, 0.8), kInk, 1.2);
        break;
    }
    case 7: // Vertical wire, current up out of the mesh
        p.setPen(InkPen(1.4));
        p.setBrush(QColor(250, 230, 200));
        p.drawEllipse(QPointF(10, 10), 7, 7);
        p.setBrush(kInk);
        // The dot in the centre marks the current coming out of the picture.
        p.drawEllipse(QPointF(10, 10), 2, 2);
        p.setBrush(Qt::NoBrush);
        break;
    case 20: // External field
        for (qreal x : {5.0, 10.0, 15.0})
            Arrow(p, QPointF(x, 2), QPointF(x, 17), kTeal, 1.3);
        break;
    case 8: // Copy
        p.setPen(InkPen(1.2));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2.5, 2.5, 10, 10));
        p.setBrush(QColor(255, 220, 220));
        p.setPen(InkPen(1.2, kNorth));
        // The red square is offset five units from the white one and overlaps its lower right.
        p.drawRect(QRectF(7.5, 7.5, 10, 10));
        p.setBrush(Qt::NoBrush);
        break;
    case 9: // Move
        DoubleArrow(p, QPointF(2, 10), QPointF(18, 10));
        DoubleArrow(p, QPointF(10, 2), QPointF(10, 18));
        break;
    case 10: { // Rotate
        p.setPen(InkPen(1.6));
        // Starts at 60° and turns 270° to end at 330°, where the arrowhead sits, near (16.06,
        // 13.5).
        p.drawArc(QRectF(3, 3, 14, 14), 60 * 16, 270 * 16);
        const QPointF end(10 + 7 * std::cos(qDegreesToRadians(330.0)), 10 - 7 * std::sin(qDegreesToRadians(330.0)));
        Arrow(p, end + QPointF(-1.5, -2.5), end + QPointF(0.4, 0.9));
        break;
    }
    case 11: // Flip left/right
        DashedAxis(p, QPointF(10, 2), QPointF(10, 18));
        // The two triangles mirror each other across the dashed axis at x = 10.
        Triangle(p, QPointF(8, 4), QPointF(8, 16), QPointF(2, 16), QColor(255, 200, 200));
        Triangle(p, QPointF(12, 4), QPointF(12, 16), QPointF(18, 16), QColor(200, 200, 255));
        break;
    case 16: // Flip top/bottom
        DashedAxis(p, QPointF(2, 10), QPointF(18, 10));
        Triangle(p, QPointF(4, 8), QPointF(16, 8), QPointF(16, 2), QColor(255, 200, 200));
        Triangle(p, QPointF(4, 12), QPointF(16, 12), QPointF(16, 18), QColor(200, 200, 255));
        break;
    case 12: // Switch poles
        // Drawn with south on the left, under an arc that shows the poles trading places.
        Magnet(p, QRectF(2, 9, 16, 8), false);
        p.setPen(InkPen(1.2));
        // The arc spans 20° to 160° above the magnet; the arrow at its right end points down
        // toward the bar.
        p.drawArc(QRectF(5, 2, 10, 9), 20 * 16, 140 * 16);
        Arrow(p, QPointF(14.2, 5.2), QPointF(14.8, 7.2), kInk, 1.2);
        break;
    case 13: { // Change data
        QFont font;
        font.setPixelSize(9);
        font.setBold(true);
        p.setFont(font);
        p.setPen(kInk);
        p.drawText(QRectF(0, 0, 14, 11), Qt::AlignCenter, QStringLiteral("12"));
        p.setPen(InkPen(1.0));
        p.setBrush(QColor(240, 200, 60));
        // A yellow pencil with its point at (8, 17), below and right of the number.
        p.drawPolygon(QPolygonF{QPointF(8, 17), QPointF(9, 13.5), QPointF(16.5, 6), QPointF(19, 8.5),
                                QPointF(11.5, 16)});
        p.setBrush(Qt::NoBrush);
        break;
    }
    case 17: // Size H
        p.setPen(InkPen(1.0, kIron));
        p.drawRect(QRectF(6, 6, 8, 8));
        DoubleArrow(p, QPointF(1.5, 10), QPointF(18.5, 10));
        break;
    case 18: // Size V
        p.setPen(InkPen(1.0, kIron));
        p.drawRect(QRectF(6, 6, 8, 8));
        DoubleArrow(p, QPointF(10, 1.5), QPointF(10, 18.5));
        break;
    case 14: // Size both
        p.setPen(InkPen(1.0, kIron));
        p.drawRect(QRectF(6, 6, 8, 8));
        DoubleArrow(p, QPointF(2, 18), QPointF(18, 2));
        break;
    case 15: // Clear
        p.setPen(InkPen(2.4, kNorth));
        p.drawLine(QPointF(4, 4), QPointF(16, 16));
        p.drawLine(QPointF(16, 4), QPointF(4, 16));
        break;
    case 24: { // F>B: field lines to flux density
        // The gradient spans the full 20-unit width, blue through green to red, across the bar
        // under the label.
        QLinearGradient map(QPointF(0, 0), QPointF(20, 0));
        map.setColorAt(0, QColor(40, 60, 220));
        map.setColorAt(0.5, QColor(60, 200, 90));
        map.setColorAt(1, QColor(230, 50, 40));
        p.setPen(Qt::NoPen);
        p.setBrush(map);
        p.drawRect(QRectF(1, 12, 18, 7));
        p.setBrush(Qt::NoBrush);
        QFont font;
        font.setPixelSize(9);
        font.setBold(true);
        p.setFont(font);
        p.setPen(kInk);
        p.drawText(QRectF(0, 0, 20, 12), Qt::AlignCenter, QStringLiteral("F>B"));
        break;
    }
    case 27: { // Toggle meter
        p.setPen(InkPen(1.2));
        p.setBrush(Qt::white);
        QPainterPath dial;
        dial.moveTo(2, 15);
        // The rectangle's centre is (10, 15) and its radii are 8 and 11. The sweep runs clockwise
        // from the left end over the top to the right end, and closing the path adds the baseline
        // at y = 15.
        dial.arcTo(QRectF(2, 4, 16, 22), 180, -180);
        dial.closeSubpath();
        p.drawPath(dial);
        p.setPen(InkPen(0.8));
        for (int i = 1; i < 6; ++i) {
            // Ticks at 150°, 120°, 90°, 60° and 30° run from radii 6.5 by 9 out to the rim's 8 by
            // 11; at i = 3 the tick goes from (10, 6) to (10, 4).
            const qreal a = qDegreesToRadians(180.0 - i * 30.0);
            p.drawLine(QPointF(10 + 6.5 * std::cos(a), 15 - 9 * std::sin(a)),
                       QPointF(10 + 8 * std::cos(a), 15 - 11 * std::sin(a)));
        }
        p.setPen(InkPen(1.4, kNorth));
        // The red needle runs from the pivot at (10, 15) toward the upper right.
        p.drawLine(QPointF(10, 15), QPointF(14.5, 7.5));
        p.setPen(InkPen(1.2));
        p.setBrush(kInk);
        p.drawEllipse(QPointF(10, 15), 1.3, 1.3);
        p.setBrush(Qt::NoBrush);
        break;
    }
    case 21: // Run
        Triangle(p, QPointF(5, 3), QPointF(5, 17), QPointF(17, 10), QColor(40, 170, 60));
        break;
    default:
        break;
    }
}

} // namespace korvane
