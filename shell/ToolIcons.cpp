/*
 * Turns the ToolGlyphs drawings into icons and draws the magnet picture of the tip box.
 * RenderGlyph scales the 20-unit grid onto a transparent square image. ToolIcon renders each glyph
 * at seven sizes and adds a normal pixmap and a DisabledLook pixmap for each, so the icon can take
 * the nearest size for any scale. TipPicture paints straight onto a pixmap sized for the device
 * pixel ratio.
 */
#include "ToolIcons.h"

#include "ToolGlyphs.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>

namespace korvane {

namespace {

// The colours the icons share with the tip picture.
const QColor kNorth(200, 30, 30);
const QColor kSouth(40, 80, 200);

QImage RenderGlyph(int number, int side)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // At side 50 the scale is 2.5, so grid point (4, 2) lands on pixel (10, 5).
    p.scale(side / kGlyphGrid, side / kGlyphGrid);
    DrawGlyph(p, number);
    return image;
}

// The classic look of a disabled button: the glyph's silhouette in grey
// over a white copy of it one pixel down and to the right.
QImage DisabledLook(const QImage& glyph)
{
    auto silhouette = [&glyph](QColor colour) {
        QImage shape = glyph;
        QPainter p(&shape);
        // SourceIn keeps the glyph's alpha and replaces its colours, which gives a flat shape.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(shape.rect(), colour);
        return shape;
    };
    // The offset grows with size: 1 pixel for sides 20 to 30, 2 for 40 and 50, 3 for 60 and 4 for
    // 80.
    const int shift = std::max(1, glyph.width() / 20);
    QImage image(glyph.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.drawImage(shift, shift, silhouette(Qt::white));
    // The grey drawn last covers the white except along the lower and right edges.
    p.drawImage(0, 0, silhouette(QColor(128, 128, 128)));
    return image;
}

} // namespace

QIcon ToolIcon(int number)
{
    QIcon icon;
    for (int side : {20, 25, 30, 40, 50, 60, 80}) {
        const QImage glyph = RenderGlyph(number, side);
        icon.addPixmap(QPixmap::fromImage(glyph), QIcon::Normal);
        icon.addPixmap(QPixmap::fromImage(DisabledLook(glyph)), QIcon::Disabled);
    }
    return icon;
}

QPixmap TipPicture(int width, int height, qreal devicePixelRatio)
{
    // A 58 × 95 picture at ratio 1.5 gets 87 × 143 pixels; once the ratio is set, painting still
    // uses the unscaled coordinates.
    QPixmap pixmap(qRound(width * devicePixelRatio), qRound(height * devicePixelRatio));
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);

    // A bar magnet standing upright in its own field.
    const QRectF bar(width / 2.0 - 7, height / 2.0 - 24, 14, 48);
    p.setPen(QPen(QColor(250, 250, 210), 1.1));
    // Each pass draws one field line to the left and its mirror about the bar's centre. Spreads of
    // 9, 14 and 19 push the outer lines wider and further above and below.
    for (int k = 1; k <= 3; ++k) {
        const qreal spread = 4.0 + 5.0 * k;
        QPainterPath left;
        left.moveTo(bar.center().x(), bar.top());
        left.cubicTo(bar.center().x() - spread * 1.3, bar.top() - 8 * k, bar.center().x() - spread * 1.3,
                     bar.bottom() + 8 * k, bar.center().x(), bar.bottom());
        p.drawPath(left);
        p.drawPath(QTransform().translate(2 * bar.center().x(), 0).scale(-1, 1).map(left));
    }
    p.setPen(QPen(Qt::black, 1));
    p.fillRect(QRectF(bar.left(), bar.top(), bar.width(), bar.height() / 2), kNorth);
    p.fillRect(QRectF(bar.left(), bar.center().y(), bar.width(), bar.height() / 2), kSouth);
    p.drawRect(bar);
    QFont font;
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(bar.left(), bar.top(), bar.width(), bar.height() / 2), Qt::AlignCenter, QStringLiteral("N"));
    p.drawText(QRectF(bar.left(), bar.center().y(), bar.width(), bar.height() / 2), Qt::AlignCenter,
               QStringLiteral("S"));
    return pixmap;
}

} // namespace korvane
