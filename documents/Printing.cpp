#include "Printing.h"

#include <QPainter>
#include <QPrinter>

namespace korvane {

bool PrintCopies(QPrinter& printer, int copies, const std::function<void(QPainter&)>& page)
{
    copies = std::max(copies, 1);
    // The copies are made here, one page or job each, so the printer must
    // not multiply them again.
    printer.setCopyCount(1);
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        QPainter painter;
        if (!painter.begin(&printer))
            return false;
        for (int copy = 0; copy < copies; ++copy) {
            if (copy > 0)
                printer.newPage();
            page(painter);
        }
        return painter.end();
    }
    for (int copy = 0; copy < copies; ++copy) {
        QPainter painter;
        if (!painter.begin(&printer))
            return false;
        page(painter);
        if (!painter.end())
            return false;
    }
    return true;
}

} // namespace korvane
