#pragma once

#include <functional>

class QPainter;
class QPrinter;

namespace korvane {

// Prints `copies` copies of one page drawn by `page`. A printer gets one job
// per copy; a PDF file, which a second job would overwrite, gets one page
// per copy. False when the printer could not be started.
bool PrintCopies(QPrinter& printer, int copies, const std::function<void(QPainter&)>& page);

} // namespace korvane
