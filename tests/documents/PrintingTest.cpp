/*
 * Checks the printing and export paths of one small drawn model. A fixture builds a mesh with one
 * rectangular domain and a solution that rises by column, then analyses that solution into the
 * field that each picture shows. One test covers how copies are split between print jobs and
 * pages. Others cover how exports are chosen by file extension and how a title is carried in file
 * metadata and above the picture. The last tests run every picture and page writer against a size
 * limit and a full file system and require that the old file survives whole.
 */
#include "QtFileBytes.h"
#include "display/Colours.h"
#include "display/DrawingSurface.h"
#include "documents/Printing.h"

#include "FileSizeLimit.h"
#include "SmallFileSystem.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace korvane;

namespace {

using korvane::testing::Bytes;
using korvane::testing::WriteBytes;
using korvane::testing::Files;

// A ten-pixel mesh with one domain and a field rising across the columns.
struct Drawing {
    MeshGeometry g;
    GridSettings grid;
    ObjectTables tables;
    Selection selection;
    AnalysisGrids grids;
    FieldView view;
    Drawing()
    {
        SetMeshDimensions(g, 50);
        ComputeGeometryForSide(g, 510);
        // Ten values for the one RectDomain record; AppendRecord must accept them, or the picture
        // would have no domain to draw.
        const float domain[10] = {100, 100, 200, 100, 200, 200, 100, 200, 50, 0};
        EXPECT_TRUE(AppendRecord(tables, ObjectKind::RectDomain, domain));
        AllocateGrids(grids, g.W);
        // The solution is stored row by row with g.W entries per row, and each entry is its column
        // index, so every row rises from 0 to g.W - 1.
        for (int r = 0; r < g.W; ++r)
            for (int c = 0; c < g.W; ++c)
                grids.solution[static_cast<std::size_t>(r) * g.W + c] = static_cast<float>(c);
        // The field is assigned last because it needs the filled solution; Picture() hands out
        // field.get(), so it should only be called on a fully constructed Drawing.
        field = AnalyseField(grids.solution, g.W, g.m, FieldAnalysisOptions{});
    }
    FieldPicture Picture() { return {ModelScene{grid, tables, selection}, field.get(), view}; }
    std::shared_ptr<const FieldAnalysis> field;
};

// Counts the occurrences of a marker string in raw output bytes, which is how the tests below
// count PDF headers, trailers and page objects.
int Count(const QByteArray& bytes, const char* what)
{
    return static_cast<int>(bytes.count(what));
}

} // namespace

// A printer gets one whole job per copy; a PDF file, which a second job
// would overwrite, one page per copy.
TEST(Printing, CopiesAreJobsOnAPrinterAndPagesInAFile)
{
    // Each mode gets a fresh buffer and writer, so the counts below see only that mode's output.
    for (const CopyMode mode : {CopyMode::JobPerCopy, CopyMode::PagePerCopy}) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        int drawn = 0;
        ASSERT_TRUE(PrintCopies(writer, mode, 3, [&](QPainter& painter) {
            painter.drawLine(0, 0, 100, 100);
            ++drawn;
        }));
        // The callback runs once per copy in either mode.
        EXPECT_EQ(drawn, 3);
        const QByteArray pdf = buffer.data();
        if (mode == CopyMode::JobPerCopy) {
            // Three headers and three end markers in one buffer mean three complete documents were
            // written one after another.
            EXPECT_EQ(Count(pdf, "%PDF-"), 3);
            EXPECT_EQ(Count(pdf, "%%EOF"), 3);
        } else {
            EXPECT_EQ(Count(pdf, "%PDF-"), 1);
            // The trailing newline or space keeps "/Type /Pages", the page-tree object, out of the
            // count, so only single pages are counted.
            EXPECT_EQ(Count(pdf, "/Type /Page\n") + Count(pdf, "/Type /Page "), 3);
        }
    }
}

TEST(Printing, ExportWritesEachTypeAndRefusesOthers)
{
    QTemporaryDir dir;
    Drawing d;
    DrawingSurface surface;
    CreateDrawingSurface(surface, d.g);
    DrawFieldView(ScreenTarget(surface, d.g), d.Picture());
    const QImage& screen = surface.area.Image();

    QString error;
    // The upper-case extension must still select PNG.
    const QString png = dir.filePath(QStringLiteral("picture.PNG"));
    ASSERT_TRUE(ExportPicture(png, screen, d.g, d.Picture(), {}, error)) << error.toStdString();
    // Converting to the screen's format makes the comparison pixel by pixel, whatever format the
    // PNG decodes into.
    EXPECT_EQ(QImage(png).convertToFormat(screen.format()), screen) << "PNG keeps the screen's pixels exactly";

    const QString pdf = dir.filePath(QStringLiteral("picture.pdf"));
    ASSERT_TRUE(ExportPicture(pdf, screen, d.g, d.Picture(), {}, error)) << error.toStdString();
    QFile pdfFile(pdf);
    ASSERT_TRUE(pdfFile.open(QIODevice::ReadOnly));
    const QByteArray pdfBytes = pdfFile.readAll();
    EXPECT_TRUE(pdfBytes.startsWith("%PDF-"));
    EXPECT_EQ(Count(pdfBytes, "/Type /Page\n") + Count(pdfBytes, "/Type /Page "), 1);
    // No image objects means the PDF is drawn again as vector shapes rather than embedding the
    // screen bitmap.
    EXPECT_EQ(Count(pdfBytes, "/Subtype /Image"), 0) << "lines and shapes, not a picture of pixels";

    const QString svg = dir.filePath(QStringLiteral("picture.svg"));
    ASSERT_TRUE(ExportPicture(svg, screen, d.g, d.Picture(), {}, error)) << error.toStdString();
    QFile svgFile(svg);
    ASSERT_TRUE(svgFile.open(QIODevice::ReadOnly));
    const QByteArray svgBytes = svgFile.readAll();
    EXPECT_TRUE(svgBytes.contains("<svg"));
    EXPECT_TRUE(svgBytes.contains("<polyline") || svgBytes.contains("<path"));
    EXPECT_FALSE(svgBytes.contains("<image"));

    const QString other = dir.filePath(QStringLiteral("picture.bmp"));
    // An extension that is not one of the handled types is refused before anything is written.
    EXPECT_FALSE(ExportPicture(other, screen, d.g, d.Picture(), {}, error));
    EXPECT_FALSE(QFile::exists(other));
    // A missing parent folder also fails, and this failure must leave a message in error.
    EXPECT_FALSE(ExportPicture(dir.filePath(QStringLiteral("no/such/folder/p.png")), screen, d.g, d.Picture(), {}, error));
    EXPECT_FALSE(error.isEmpty());
}

// The title goes into the file's own metadata, and on request above the
// picture as Print writes it: the picture below it unchanged.
TEST(Printing, ExportsCarryTheTitle)
{
    QTemporaryDir dir;
    Drawing d;
    DrawingSurface surface;
    CreateDrawingSurface(surface, d.g);
    DrawFieldView(ScreenTarget(surface, d.g), d.Picture());
    const QImage& screen = surface.area.Image();
    // The helper uses EXPECT rather than ASSERT because the lambda returns a value, and gtest's
    // ASSERT macros only work in functions returning void.
    auto bytesOf = [&](const QString& name, bool onPicture) {
        PictureExtras extras;
        extras.title = "Iron & air";
        extras.titleOnPicture = onPicture;
        const QString path = dir.filePath(name);
        QString error;
        EXPECT_TRUE(ExportPicture(path, screen, d.g, d.Picture(), extras, error)) << error.toStdString();
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    };

    const QByteArray svgPlain = bytesOf("t.svg", false);
    // The ampersand must be escaped as &amp; in the SVG title element.
    EXPECT_TRUE(svgPlain.contains("<title>Iron &amp; air</title>")) << "the file stays well-formed";
    // PDF strings of text are UTF-16 with a byte-order mark, in hex or not.
    const QByteArray pdf = bytesOf("t.pdf", false);
    // The length is given explicitly because the literal contains zero bytes, which would end a
    // plain C-string constructor early.
    const QByteArray utf16("\xFE\xFF\0I\0r\0o\0n", 10);
    EXPECT_TRUE(pdf.contains("/Title") && (pdf.contains(utf16) || pdf.contains("FEFF00490072006F006E") ||
                                            pdf.contains("feff00490072006f006e") || pdf.contains("(Iron &")))
        << "the document's title is the model's";

    const QImage plain = QImage::fromData(bytesOf("plain.png", false));
    // Without titleOnPicture the PNG is exactly the screen image, with no band added.
    EXPECT_EQ(plain.convertToFormat(screen.format()), screen);
    const QImage titled = QImage::fromData(bytesOf("titled.png", true)).convertToFormat(screen.format());
    // The band is the extra height added above the picture for the title; it must be more than 10
    // pixels high.
    const int band = titled.height() - screen.height();
    ASSERT_GT(band, 10);
    EXPECT_EQ(titled.width(), screen.width());
    // Below the band, the titled image holds the screen picture unchanged.
    EXPECT_EQ(titled.copy(0, band, screen.width(), screen.height()), screen);
    int ink = 0;
    for (int y = 0; y < band; ++y)
        for (int x = 0; x < titled.width(); ++x)
            ink += (titled.pixel(x, y) & 0xFFFFFFu) == kBlack;
    EXPECT_GT(ink, 20) << "the title is written in the band";
    // Not before the ten spaces Print writes ahead of a title.
    for (int y = 0; y < band; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(titled.pixel(x, y) & 0xFFFFFFu, kWhite) << x << "," << y;

    const QByteArray svg = bytesOf("titled.svg", true);
    EXPECT_TRUE(svg.contains("Iron &amp; air</text>")) << svg.left(2000).toStdString();
}

TEST(Printing, ThePdfPageOfTheBatchToolIsOneA4Page)
{
    QTemporaryDir dir;
    Drawing d;
    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
    QString error;
    ASSERT_TRUE(PrintDrawingToPdf(pdf, d.g, d.Picture(), TitleLine("A title"), error)) << error.toStdString();
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    // A MediaBox starting at 0 0 595 is the width of an A4 page in points.
    EXPECT_TRUE(bytes.contains("/MediaBox [0 0 595")) << "A4";
}

namespace {

// Every picture and page a file can receive, written to `path`.
struct Writer {
    const char* what;
    const char* name;
    bool (*write)(const QString& path, Drawing& d, const QImage& screen, QString& error);
};

// The three exports differ only in extension, since ExportPicture picks the format from the path;
// the printed page ignores the screen image.
const Writer kWriters[] = {
    {"PNG export", "picture.png",
     [](const QString& p, Drawing& d, const QImage& s, QString& e) { return ExportPicture(p, s, d.g, d.Picture(), {}, e); }},
    {"PDF export", "picture.pdf",
     [](const QString& p, Drawing& d, const QImage& s, QString& e) { return ExportPicture(p, s, d.g, d.Picture(), {}, e); }},
    {"SVG export", "picture.svg",
     [](const QString& p, Drawing& d, const QImage& s, QString& e) { return ExportPicture(p, s, d.g, d.Picture(), {}, e); }},
    {"printed page", "page.pdf",
     [](const QString& p, Drawing& d, const QImage&, QString& e) {
         return PrintDrawingToPdf(p, d.g, d.Picture(), TitleLine("A title"), e);
     }},
};

} // namespace

// A write that runs out of room says so and leaves the file that was there,
// and nothing cut off beside it.
TEST(Printing, AWriteThatRunsOutOfRoomKeepsTheOldFile)
{
    QTemporaryDir dir;
    Drawing d;
    DrawingSurface surface;
    CreateDrawingSurface(surface, d.g);
    DrawFieldView(ScreenTarget(surface, d.g), d.Picture());
    for (const Writer& w : kWriters) {
        const QString path = dir.filePath(QLatin1String(w.name));
        const QByteArray old("the file that was there");
        WriteBytes(path, old);
        QString error;
        bool written = true;
        {
            // The limit lives only inside this block, so the checks and the retry that follow run
            // without it.
            korvane::testing::FileSizeLimit limit(1024);
            ASSERT_TRUE(limit.Active());
            written = w.write(path, d, surface.area.Image(), error);
        }
        EXPECT_FALSE(written) << w.what;
        EXPECT_FALSE(error.isEmpty()) << w.what;
        EXPECT_EQ(Bytes(path), old) << w.what;
        // Only the original name remains in the folder, so no temporary or truncated file is left
        // beside it.
        EXPECT_EQ(Files(dir.path()), QStringList{QLatin1String(w.name)}) << w.what;
        // The same writer succeeds once the limit is gone, which ties the failure above to the
        // limit.
        ASSERT_TRUE(w.write(path, d, surface.area.Image(), error)) << w.what << ": " << error.toStdString();
        // Removed so the next writer's folder listing starts empty.
        QFile::remove(path);
    }
}

TEST(Printing, AFullDiskKeepsTheOldFileOfEveryPictureAndPage)
{
    QTemporaryDir dir;
    // A small file system is mounted over the folder; the test is skipped with the reason when the
    // mount fails.
    korvane::testing::SmallFileSystem fs(dir.path(), "size=128k");
    if (!fs.Mounted())
        GTEST_SKIP() << fs.Reason();
    Drawing d;
    DrawingSurface surface;
    CreateDrawingSurface(surface, d.g);
    DrawFieldView(ScreenTarget(surface, d.g), d.Picture());
    for (const Writer& w : kWriters)
        for (const off_t spare : {0, 4096}) {
            const QString path = dir.filePath(QLatin1String(w.name));
            const QByteArray old("the file that was there");
            WriteBytes(path, old);
            ASSERT_TRUE(fs.FillLeaving(spare));
            QString error;
            EXPECT_FALSE(w.write(path, d, surface.area.Image(), error)) << w.what << ", " << spare;
            EXPECT_FALSE(error.isEmpty()) << w.what;
            EXPECT_EQ(Bytes(path), old) << w.what << ", " << spare;
            // The filler and the old file are the only entries, so nothing partial was left.
            EXPECT_EQ(Files(dir.path()), (QStringList{QStringLiteral("filler"), QLatin1String(w.name)}))
                << w.what << ", " << spare;
            // The filler is removed between rounds, so each round fills the disk afresh.
            ASSERT_TRUE(fs.RemoveFiller());
            QFile::remove(path);
        }
}
