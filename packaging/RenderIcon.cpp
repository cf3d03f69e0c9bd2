// Draws Korvane's scalable icon as PNG files of the sizes desktops look for:
//   korvane_render_icon ICON.svg OUTDIR SIZE...
// writes OUTDIR/SIZExSIZE/apps/<icon name>.png for each size.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

// Renders one SVG into square PNG icons, one per requested size. The SVG is parsed once. For each
// size it is drawn, antialiased, into a transparent premultiplied-ARGB image, which is saved in
// OUTDIR/NxN/apps/. The file takes the SVG's complete base name plus .png, so "a.b.svg" gives
// "a.b.png", and missing folders are created. The program exits with 2 on a usage error or a size
// outside 8 to 1024, and with 1 when the SVG cannot be read or a PNG cannot be written. Sizes
// handled before a failing one are already written.
int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: korvane_render_icon ICON.svg OUTDIR SIZE...\n");
        return 2;
    }
    QSvgRenderer svg(args[1]);
    if (!svg.isValid()) {
        std::fprintf(stderr, "korvane_render_icon: cannot read %s\n", qPrintable(args[1]));
        return 1;
    }
    const QString name = QFileInfo(args[1]).completeBaseName() + QStringLiteral(".png");
    for (const QString& sizeText : args.mid(3)) {
        const int size = sizeText.toInt();
        if (size < 8 || size > 1024) {
            std::fprintf(stderr, "korvane_render_icon: bad size %s\n", qPrintable(sizeText));
            return 2;
        }
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        svg.render(&painter);
        painter.end();
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(args[2]).arg(size);
        QDir().mkpath(folder);
        if (!image.save(folder + QLatin1Char('/') + name)) {
            std::fprintf(stderr, "korvane_render_icon: cannot write %s\n", qPrintable(folder + QLatin1Char('/') + name));
            return 1;
        }
    }
    return 0;
}
