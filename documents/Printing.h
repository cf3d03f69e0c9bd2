#pragma once

#include "display/PrintedDrawing.h"

#include <QString>

#include <functional>
#include <optional>

class QPagedPaintDevice;
class QPainter;
class QPrinter;

namespace korvane {

// How copies reach the paper: a printer takes one job per copy; a file, which
// a second job would overwrite, takes one page per copy.
enum class CopyMode { JobPerCopy, PagePerCopy };
CopyMode CopyModeFor(const QPrinter& printer);

// Prints `copies` copies of one page drawn by `page`. False when the device
// could not be started or finished.
bool PrintCopies(QPagedPaintDevice& device, CopyMode mode, int copies, const std::function<void(QPainter&)>& page);

// Prints `copies` copies through a printer the print box set up. A printer
// that prints to a file (a PDF) replaces the file whole or not at all.
// False with the reason when nothing was printed.
bool PrintThroughPrinter(QPrinter& printer, int copies, const std::function<void(QPainter&)>& page, QString& error);

// The page of a device as the drawing's layout reads it.
PageSpec PageOf(const QPagedPaintDevice& device);

// The one page set-up of a printed drawing, for the printer the print box
// set up and for the batch tool's file alike: the whole sheet is the page,
// so that the drawing's own margin places it the same on every printer and
// in every file, whatever margins a printer reports; a PDF file is drawn at
// 600 dpi. Paper size and orientation stay as chosen.
void SetUpDrawingPage(QPrinter& printer);

// The page Print gives, written to a PDF file: A4 portrait, set up as
// SetUpDrawingPage sets up a printer that prints to a file. `title` is the
// title line the page shows; the file's own title is the title in it. The
// file is replaced whole or not at all.
bool PrintDrawingToPdf(const QString& path, const MeshGeometry& g, const FieldPicture& picture, const QString& title,
                       QString& error);

// The file types a picture is exported as, by the name's ending: .png,
// .jpg or .jpeg, .pdf, .svg (in any case).
enum class PictureType { Png, Jpeg, Pdf, Svg };
std::optional<PictureType> PictureTypeFor(const QString& path);

// What an exported picture carries besides the drawing.
struct PictureExtras {
    // The model's title: the PDF's and SVG's own title, and, when
    // `titleOnPicture`, written above the picture as Print writes it.
    std::string title;
    bool titleOnPicture = false;
    // PNG and JPEG drawn as the page draws them (as PDF and SVG are), in
    // place of the screen's pixels.
    bool pixelsAsPrinted = false;
};

// Export of what the drawing area shows, by the file's type: PNG and JPEG
// are the screen's pixels exactly; PDF and SVG are drawn anew as lines and
// shapes, sharp at any size. The file is replaced whole or not at all.
bool ExportPicture(const QString& path, const QImage& screen, const MeshGeometry& g, const FieldPicture& picture,
                   const PictureExtras& extras, QString& error);

} // namespace korvane
