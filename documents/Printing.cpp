#include "Printing.h"

#include "SvgCompaction.h"
#include "WholeFiles.h"

#include "display/Colours.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSvgGenerator>

namespace korvane {

namespace {

// Vector pictures are drawn at this resolution: fine enough that the
// thinnest page line is sharp, with line units of whole pixels.
constexpr int kVectorResolution = 600;
// The drawing area's pixels are taken as pixels of a 96 dpi screen.
constexpr double kScreenResolution = 96.0;

// A page of our own: no margins, the program as its creator.
void SetUpPdf(QPdfWriter& writer, const QPageSize& size)
{
    writer.setResolution(kVectorResolution);
    writer.setPageSize(size);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setCreator(QStringLiteral("Korvane"));
}

// Draws on a paint device through a canvas; false when the device could
// not be painted on or finished.
bool DrawOnDevice(QPaintDevice& device, const std::function<void(Canvas&)>& draw)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    Canvas canvas;
    canvas.AttachPainter(&painter);
    draw(canvas);
    canvas.AttachPainter(nullptr);
    return painter.end();
}

// The height of the title band above an exported picture drawn at
// `dotsPerInch`, as a device of that resolution measures the font.
int TitleBandHeight(int dotsPerInch)
{
    QImage probe(1, 1, QImage::Format_RGB32);
    const int dotsPerMeter = static_cast<int>(dotsPerInch / 0.0254 + 0.5);
    probe.setDotsPerMeterX(dotsPerMeter);
    probe.setDotsPerMeterY(dotsPerMeter);
    QPainter painter(&probe);
    Canvas canvas;
    canvas.AttachPainter(&painter);
    const int height = TitleLineHeight(canvas);
    canvas.AttachPainter(nullptr);
    return height;
}

// The picture with a white band above it that holds the title line.
QImage WithTitleBand(const QImage& picture, const QString& line)
{
    Canvas canvas;
    canvas.CreateImage(1, 1);
    const int band = TitleLineHeight(canvas);
    canvas.CreateImage(picture.width(), picture.height() + band);
    DrawTitleLine(canvas, 0, 0, line);
    canvas.DrawImage(0, band, picture.convertToFormat(QImage::Format_RGB32));
    return canvas.Image();
}

// The picture drawn as a page draws it, in pixels of the drawing area's own
// size: drawn at the vector files' resolution, where the page's pens have
// the widths they have on paper, then made smaller.
QImage PrintedPixels(const MeshGeometry& g, const FieldPicture& picture)
{
    const int side = std::max(static_cast<int>(g.S * (kVectorResolution / kScreenResolution)), 1);
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    DrawOnDevice(image, [&](Canvas& canvas) {
        DrawFieldView(DrawTarget{canvas, g, PictureMap(side, kVectorResolution, g)}, picture);
    });
    return image.scaled(std::max(g.S, 1), std::max(g.S, 1), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

bool EncodeImage(QBuffer& bytes, const QImage& image, PictureType type, QString& error)
{
    QImageWriter writer(&bytes, type == PictureType::Jpeg ? "jpeg" : "png");
    // Lines one pixel wide need more than the usual quality to stay sharp.
    if (type == PictureType::Jpeg)
        writer.setQuality(95);
    if (writer.write(image))
        return true;
    error = writer.errorString();
    return false;
}

} // namespace

CopyMode CopyModeFor(const QPrinter& printer)
{
    return printer.outputFormat() == QPrinter::PdfFormat ? CopyMode::PagePerCopy : CopyMode::JobPerCopy;
}

bool PrintCopies(QPagedPaintDevice& device, CopyMode mode, int copies, const std::function<void(QPainter&)>& page)
{
    copies = std::max(copies, 1);
    // The copies are made here, one page or job each, so a printer must not
    // multiply them again.
    if (auto* printer = dynamic_cast<QPrinter*>(&device))
        printer->setCopyCount(1);
    if (mode == CopyMode::PagePerCopy) {
        QPainter painter;
        if (!painter.begin(&device))
            return false;
        for (int copy = 0; copy < copies; ++copy) {
            if (copy > 0)
                device.newPage();
            page(painter);
        }
        return painter.end();
    }
    for (int copy = 0; copy < copies; ++copy) {
        QPainter painter;
        if (!painter.begin(&device))
            return false;
        page(painter);
        if (!painter.end())
            return false;
    }
    return true;
}

PageSpec PageOf(const QPagedPaintDevice& device)
{
    return PageSpec{device.width(), device.height(), device.logicalDpiX(),
                    device.pageLayout().orientation() == QPageLayout::Landscape};
}

bool PrintThroughPrinter(QPrinter& printer, int copies, const std::function<void(QPainter&)>& page, QString& error)
{
    const QString file = printer.outputFileName();
    if (file.isEmpty()) {
        if (PrintCopies(printer, CopyModeFor(printer), copies, page))
            return true;
        error = QStringLiteral("the printer did not take the page");
        return false;
    }
    // The printer writes its file as it goes and cannot say when the disk
    // refused part of it: it writes a scratch file, which takes the file's
    // place only when it is whole.
    return ReplaceFileThrough(
        file,
        [&](const QString& scratch) {
            printer.setOutputFileName(scratch);
            const bool printed = PrintCopies(printer, CopyModeFor(printer), copies, page);
            printer.setOutputFileName(file);
            return printed;
        },
        IsWholePdf, error);
}

void SetUpDrawingPage(QPrinter& printer)
{
    printer.setFullPage(true);
    if (printer.outputFormat() == QPrinter::PdfFormat)
        printer.setResolution(kVectorResolution);
}

bool PrintDrawingToPdf(const QString& path, const MeshGeometry& g, const FieldPicture& picture, const QString& title,
                       QString& error)
{
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        SetUpPdf(writer, QPageSize(QPageSize::A4));
        writer.setTitle(title.trimmed());
        if (!DrawOnDevice(writer,
                          [&](Canvas& canvas) { DrawPrintedDrawing(canvas, PageOf(writer), g, picture, title); })) {
            error = QStringLiteral("the PDF page could not be drawn");
            return false;
        }
    }
    if (!IsWholePdf(pdf.data())) {
        error = QStringLiteral("the PDF page came out incomplete");
        return false;
    }
    return ReplaceFileWhole(path, pdf.data(), error);
}

std::optional<PictureType> PictureTypeFor(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("png"))
        return PictureType::Png;
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        return PictureType::Jpeg;
    if (suffix == QLatin1String("pdf"))
        return PictureType::Pdf;
    if (suffix == QLatin1String("svg"))
        return PictureType::Svg;
    return std::nullopt;
}

bool ExportPicture(const QString& path, const QImage& screen, const MeshGeometry& g, const FieldPicture& picture,
                   const PictureExtras& extras, QString& error)
{
    const std::optional<PictureType> type = PictureTypeFor(path);
    if (!type) {
        error = QStringLiteral("the file name must end in .png, .jpg, .pdf or .svg");
        return false;
    }
    const QString title = QString::fromStdString(extras.title);
    const QString titleLine = extras.titleOnPicture ? TitleLine(extras.title) : QString();
    // Drawn in memory first: a file is only ever replaced by one that is
    // whole.
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    if (*type == PictureType::Png || *type == PictureType::Jpeg) {
        QImage pixels = extras.pixelsAsPrinted ? PrintedPixels(g, picture) : screen;
        if (!titleLine.isEmpty())
            pixels = WithTitleBand(pixels, titleLine);
        if (!EncodeImage(bytes, pixels, *type, error))
            return false;
        return ReplaceFileWhole(path, bytes.data(), error);
    }

    const int side = static_cast<int>(g.S * (kVectorResolution / kScreenResolution));
    const int band = titleLine.isEmpty() ? 0 : TitleBandHeight(kVectorResolution);
    const CoordinateMap map = PictureMap(side, kVectorResolution, g);
    auto draw = [&](QPaintDevice& device) {
        QPainter painter;
        if (!painter.begin(&device))
            return false;
        Canvas canvas;
        canvas.AttachPainter(&painter);
        if (band > 0) {
            canvas.SetBrush(kWhite, BrushStyle::Solid);
            canvas.FillRect(0, 0, side, band);
            DrawTitleLine(canvas, 0, 0, titleLine);
            // The picture below the band, drawn as it is without one.
            canvas.AttachPainter(nullptr);
            painter.translate(0, band);
            canvas.AttachPainter(&painter);
        }
        DrawFieldView(DrawTarget{canvas, g, map}, picture);
        canvas.AttachPainter(nullptr);
        return painter.end();
    };
    bool drawn = false;
    bool whole = false;
    if (*type == PictureType::Pdf) {
        {
            QPdfWriter writer(&bytes);
            SetUpPdf(writer, QPageSize(QSizeF(side / static_cast<double>(kVectorResolution),
                                              (side + band) / static_cast<double>(kVectorResolution)),
                                       QPageSize::Inch));
            writer.setTitle(title);
            drawn = draw(writer);
        }
        whole = IsWholePdf(bytes.data());
    } else {
        QSvgGenerator svg;
        svg.setOutputDevice(&bytes);
        svg.setResolution(kVectorResolution);
        svg.setSize(QSize(side, side + band));
        svg.setViewBox(QRect(0, 0, side, side + band));
        // The SVG writer puts the title in as it is, where a "&" or "<" of
        // the user's would break the file.
        svg.setTitle(title.toHtmlEscaped());
        drawn = draw(svg);
        whole = bytes.data().trimmed().endsWith("</svg>");
    }
    if (!drawn || !whole) {
        error = QStringLiteral("the picture could not be drawn");
        return false;
    }
    return ReplaceFileWhole(path, *type == PictureType::Svg ? CompactSvgPaths(bytes.data()) : bytes.data(), error);
}

} // namespace korvane
