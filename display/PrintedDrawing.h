#pragma once

#include "display/FieldPicture.h"

#include <QString>

namespace korvane {

// The drawing on one page: a square frame from the page's margin, a border
// one mesh unit plus the pen outside the mesh, the picture drawn again at the
// page's resolution through the field pipeline (data labels included when
// the picture asks for them), and `title` standing on the frame's top edge.
// False when the field lines were stopped part-way.
bool DrawPrintedDrawing(Canvas& page, const PageSpec& spec, const MeshGeometry& g, const FieldPicture& picture,
                        const QString& title, ProgressMonitor* progress = nullptr);

// The title line as the prompt bar shows it: ten spaces and the title, or
// nothing without a title.
QString TitleLine(const std::string& title);

// Writes a title line as the page writes it (Arial, bold, 14 points, black,
// on white) with its top-left corner at (x, y), and gives its height. The
// canvas keeps the title's font afterwards.
int DrawTitleLine(Canvas& canvas, int x, int y, const QString& line);
// The height DrawTitleLine writes at on this canvas.
int TitleLineHeight(Canvas& canvas);

// The picture alone, for export: a square of `side` pixels at `dotsPerInch`
// showing what the drawing area shows, without frame or title, drawn as on
// a page (lines in page units, no exclusive-or).
CoordinateMap PictureMap(int side, int dotsPerInch, const MeshGeometry& g);

} // namespace korvane
