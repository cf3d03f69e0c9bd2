#pragma once

#include "display/PrintedDrawing.h"

#include <QString>

#include <functional>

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

// The page Print gives, written to a PDF file: A4 portrait at 600 dpi. The
// file is replaced whole or not at all.
bool PrintDrawingToPdf(const QString& path, const MeshGeometry& g, const FieldPicture& picture, const QString& title,
                       QString& error);

// Export of what the drawing area shows, by the file's type: PNG is the
// screen's pixels exactly; PDF and SVG are drawn anew as lines and shapes,
// sharp at any size. The file is replaced whole or not at all.
bool ExportPicture(const QString& path, const QImage& screen, const MeshGeometry& g, const FieldPicture& picture,
                   QString& error);

} // namespace korvane
