/*
 * Lays the field picture out on a printed page and sizes the picture for export.
 * DrawPrintedDrawing strokes a black border around the mapped mesh, draws the field through a
 * DrawTarget, then writes the title. The title helpers share one font: TitleLineHeight sets it on
 * the canvas before measuring, so the height matches what DrawTitleLine then writes.
 */
#include "PrintedDrawing.h"

#include "display/Colours.h"

namespace korvane {

QString TitleLine(const std::string& title)
{
    if (title.empty())
        return {};
    // Ten spaces of indent, so a title "Coil" becomes a line of 14 characters.
    return QString(10, QLatin1Char(' ')) + QString::fromStdString(title);
}

namespace {

void SetTitleFont(Canvas& canvas)
{
    CanvasFont font = canvas.Font();
    font.name = QStringLiteral("Arial");
    font.bold = true;
    font.pointSize = 14;
    font.colour = kBlack;
    canvas.SetFont(font);
}

} // namespace

int TitleLineHeight(Canvas& canvas)
{
    SetTitleFont(canvas);
    return canvas.TextHeight(QStringLiteral("X"));
}

int DrawTitleLine(Canvas& canvas, int x, int y, const QString& line)
{
    const int h = TitleLineHeight(canvas);
    // Solid white behind the text while it is written; the brush goes back to Clear afterwards.
    canvas.SetBrush(kWhite, BrushStyle::Solid);
    if (!line.isEmpty())
        canvas.TextOut(x, y, line);
    canvas.SetBrushStyle(BrushStyle::Clear);
    return h;
}

bool DrawPrintedDrawing(Canvas& page, const PageSpec& spec, const MeshGeometry& g, const FieldPicture& picture,
                        const QString& title, ProgressMonitor* progress)
{
    const CoordinateMap map = PageMap(spec.width, spec.height, spec.dotsPerInch, spec.landscape, g);
    const DrawTarget target{page, g, map};

    // The border, one mesh unit and the pen's width outside the mesh.
    const int w = 5 * map.u;
    page.SetPen(kBlack, w, PenMode::Copy);
    page.SetBrushStyle(BrushStyle::Clear);
    const int a = Trunc(static_cast<float>(map.left - w) - map.sx);
    const int b = Trunc(static_cast<float>(map.top - w) - map.sy);
    page.MoveTo(a, b);
    page.LineTo(a, map.bottom + w);
    page.LineTo(map.right + w, map.bottom + w);
    page.LineTo(map.right + w, b);
    page.LineTo(a, b);

    const bool whole = DrawFieldView(target, picture, progress, PictureBase::Cleared);

    // Written after the picture, one title height above map.top, so the line ends just above the
    // mesh's top edge.
    DrawTitleLine(page, map.left, map.top - TitleLineHeight(page), title);
    return whole;
}

CoordinateMap PictureMap(int side, int dotsPerInch, const MeshGeometry& g)
{
    CoordinateMap map;
    map.page = true;
    // One unit per 300 dots per inch, never below 1: 600 dpi gives 2, 150 dpi gives 1.
    map.u = std::max(1, dotsPerInch / 300);
    map.right = side;
    map.bottom = side;
    // Scales the mesh side S to `side`; e.g. side 1200 and S 600 give 2, so an x0 of 150 maps to
    // 300. An S of 0 or less keeps a scale of 1 and avoids dividing by zero.
    const float scale = g.S > 0 ? static_cast<float>(side) / static_cast<float>(g.S) : 1.0f;
    map.sx = g.sx * scale;
    map.sy = g.sy * scale;
    map.x0 = Trunc(static_cast<float>(g.x0) * scale);
    map.y0 = Trunc(static_cast<float>(g.y0) * scale);
    map.k = scale;
    return map;
}

} // namespace korvane
