#include "Printing.h"

#include "WholeFiles.h"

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

enum class PictureFormat { Png, Pdf, Svg };

bool PictureFormatFor(const QString& path, PictureFormat& format)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("png"))
        format = PictureFormat::Png;
    else if (suffix == QLatin1String("pdf"))
        format = PictureFormat::Pdf;
    else if (suffix == QLatin1String("svg"))
        format = PictureFormat::Svg;
    else
        return false;
    return true;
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

bool PrintDrawingToPdf(const QString& path, const MeshGeometry& g, const FieldPicture& picture, const QString& title,
                       QString& error)
{
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        SetUpPdf(writer, QPageSize(QPageSize::A4));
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

bool ExportPicture(const QString& path, const QImage& screen, const MeshGeometry& g, const FieldPicture& picture,
                   QString& error)
{
    PictureFormat format;
    if (!PictureFormatFor(path, format)) {
        error = QStringLiteral("the file name must end in .png, .pdf or .svg");
        return false;
    }
    // Drawn in memory first: a file is only ever replaced by one that is
    // whole.
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    if (format == PictureFormat::Png) {
        QImageWriter writer(&bytes, "png");
        if (!writer.write(screen)) {
            error = writer.errorString();
            return false;
        }
        return ReplaceFileWhole(path, bytes.data(), error);
    }

    const int side = static_cast<int>(g.S * (kVectorResolution / kScreenResolution));
    const CoordinateMap map = PictureMap(side, kVectorResolution, g);
    auto draw = [&](QPaintDevice& device) {
        return DrawOnDevice(device, [&](Canvas& canvas) { DrawFieldView(DrawTarget{canvas, g, map}, picture); });
    };
    bool drawn = false;
    bool whole = false;
    if (format == PictureFormat::Pdf) {
        {
            QPdfWriter writer(&bytes);
            SetUpPdf(writer, QPageSize(QSizeF(g.S / kScreenResolution, g.S / kScreenResolution), QPageSize::Inch));
            drawn = draw(writer);
        }
        whole = IsWholePdf(bytes.data());
    } else {
        QSvgGenerator svg;
        svg.setOutputDevice(&bytes);
        svg.setResolution(kVectorResolution);
        svg.setSize(QSize(side, side));
        svg.setViewBox(QRect(0, 0, side, side));
        svg.setTitle(QStringLiteral("Korvane picture"));
        drawn = draw(svg);
        whole = bytes.data().trimmed().endsWith("</svg>");
    }
    if (!drawn || !whole) {
        error = QStringLiteral("the picture could not be drawn");
        return false;
    }
    return ReplaceFileWhole(path, bytes.data(), error);
}

} // namespace korvane
