#include "install/InstallPicture.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace korvane {

namespace {

constexpr QColor kTopBlue{0, 0, 110};
constexpr QColor kBottomBlue{0, 0, 255}; // the window's own blue, so the picture blends in

// A pen whose colour fades out towards the foot of the picture, so lines do
// not stop short at its lower edge.
QPen FadingPen(QColor colour, double width, double fadeEnd)
{
    QLinearGradient fade(0, 0, 0, fadeEnd);
    fade.setColorAt(0.0, colour);
    colour.setAlpha(0);
    fade.setColorAt(1.0, colour);
    QPen pen(QBrush(fade), width);
    return pen;
}

QFont ArialFont(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// Field lines of a two-dimensional magnet: in 2-D the lines of two opposite
// line poles are circles through both poles, with their centres on the
// perpendicular bisector of the poles.
void DrawFieldLines(QPainter& p, QPointF centre, double halfGap)
{
    p.setPen(FadingPen(QColor(150, 200, 255, 130), 1.2, 300));
    p.setBrush(Qt::NoBrush);
    constexpr double pi = 3.14159265358979323846;
    for (int i = 1; i <= 6; ++i) {
        // The angle at which a line leaves the pole, measured from the axis.
        const double leave = i * pi / 14.0;
        const double k = halfGap / std::tan(leave);
        const double r = std::hypot(halfGap, k);
        for (double side : {-1.0, 1.0}) {
            const QPointF c(centre.x(), centre.y() + side * k);
            p.drawEllipse(c, r, r);
        }
    }
    // The axis line beyond the poles, kept clear of the product name.
    QLinearGradient axisFade(centre.x() - 130, 0, centre.x(), 0);
    axisFade.setColorAt(0.0, QColor(150, 200, 255, 0));
    axisFade.setColorAt(1.0, QColor(150, 200, 255, 130));
    p.setPen(QPen(QBrush(axisFade), 1.2));
    p.drawLine(QPointF(centre.x() - 130, centre.y()),
               QPointF(kInstallPictureSize.width(), centre.y()));
}

void DrawMagnet(QPainter& p, QPointF centre, double length, double height)
{
    const QRectF body(centre.x() - length / 2, centre.y() - height / 2, length, height);
    const QRectF north(body.left(), body.top(), length / 2, height);
    const QRectF south(centre.x(), body.top(), length / 2, height);

    // A soft shadow lifts the magnet off the field lines.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 40, 110));
    p.drawRoundedRect(body.translated(3, 3), 3, 3);

    p.setBrush(QColor(215, 35, 35));
    p.drawRect(north);
    p.setBrush(QColor(225, 228, 238));
    p.drawRect(south);
    p.setPen(QPen(QColor(20, 20, 40), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(body);

    p.setFont(ArialFont(int(height * 0.7), true));
    p.setPen(Qt::white);
    p.drawText(north, Qt::AlignCenter, QStringLiteral("N"));
    p.setPen(QColor(20, 20, 60));
    p.drawText(south, Qt::AlignCenter, QStringLiteral("S"));
}

} // namespace

QImage DrawInstallPicture()
{
    const QSize size = kInstallPictureSize;
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0.0, kTopBlue);
    sky.setColorAt(1.0, kBottomBlue);
    p.fillRect(image.rect(), sky);

    // A faint square mesh, the simulator's own drawing surface.
    p.setPen(FadingPen(QColor(255, 255, 255, 20), 1, size.height()));
    for (int x = 8; x < size.width(); x += 16)
        p.drawLine(x, 0, x, size.height());
    for (int y = 8; y < size.height(); y += 16)
        p.drawLine(0, y, size.width(), y);

    const QPointF magnetCentre(392, 52);
    const double magnetLength = 96;
    const double magnetHeight = 26;
    DrawFieldLines(p, magnetCentre, magnetLength / 2 - 8);
    DrawMagnet(p, magnetCentre, magnetLength, magnetHeight);

    p.setPen(Qt::white);
    p.setFont(ArialFont(36, true));
    p.drawText(QPointF(30, 50), QStringLiteral("Korvane"));
    p.setPen(QColor(190, 210, 255));
    p.setFont(ArialFont(13, false));
    p.drawText(QPointF(32, 72), QStringLiteral("Two-dimensional magnetostatics"));
    p.setPen(Qt::white);
    p.setFont(ArialFont(13, true));
    p.drawText(QPointF(32, 104), QStringLiteral("Licence agreement"));

    // The light band that carries the question (Label1 at 272, Label2 at 288).
    p.setPen(QPen(QColor(120, 140, 220), 1));
    p.setBrush(QColor(236, 240, 255));
    p.drawRoundedRect(QRectF(24.5, 266.5, size.width() - 49, 40), 5, 5);

    p.end();
    return image;
}

} // namespace korvane
