#include "batch/Commands.h"
#include "display/Colours.h"
#include "documents/ModelDocument.h"

#include "BatchCommandRun.h"
#include "ImageChecks.h"

#include <QFile>
#include <QProcess>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

using namespace korvane;
using korvane::testing::CommandRun;
using korvane::testing::CountPixels;
using korvane::testing::RunCommand;

namespace {

constexpr int kSide = 510;

// One wire in the middle of a 50 × 50 mesh, saved from a drawing side of 510
// pixels: 10 pixels a cell, visible cell (col, row) centred on pixel
// (10·col + 5, 10·row + 5). The grid is hidden, so nothing but field lines
// can be black, and the green wire figure is the only other ink.
class RenderCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        model = WriteWireModel("wire.KVF", false);
        solved = dir.filePath("solved.KVF");
        const CommandRun r = RunCommand(batch::RunSolve, {model, "-o", solved});
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
    }

    QString WriteWireModel(const QString& name, bool selected)
    {
        ModelState s;
        InitialiseModelState(s, 50, kSide);
        const float wire[3] = {255, 255, 5};
        EXPECT_TRUE(AppendRecord(s.tables, ObjectKind::Wire, wire));
        s.grid.shown = false;
        if (selected)
            s.selection = {true, static_cast<int>(ObjectKind::Wire), 0, 0};
        const QString path = dir.filePath(name);
        EXPECT_TRUE(WriteModel(path.toStdString(), s).written);
        return path;
    }

    // Renders with the given options and reads the picture back.
    QImage Render(const QString& from, const QStringList& options)
    {
        const QString png = dir.filePath(QString("picture%1.png").arg(++pictures_));
        const CommandRun r = RunCommand(batch::RunRender, QStringList{from, "-o", png} + options);
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
        return QImage(png);
    }

    // The model alone, which the command says on stderr since a picture of
    // a field was asked for.
    QImage RenderModelOnly(const QString& from)
    {
        const QString png = dir.filePath(QString("picture%1.png").arg(++pictures_));
        const CommandRun r = RunCommand(batch::RunRender, {from, "-o", png, "--model-only"});
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains("no field")) << r.err.toStdString();
        return QImage(png);
    }

    QTemporaryDir dir;
    QString model;
    QString solved;

private:
    int pictures_ = 0;
};

QRgb At(const QImage& image, int x, int y)
{
    return image.pixel(x, y) & 0xFFFFFFu;
}

// The colours at the centres of the visible cells a few cells away from the
// wire, where its figure does not reach.
std::vector<QRgb> CellCentres(const QImage& image)
{
    std::vector<QRgb> colours;
    for (int row = 0; row < 50; ++row)
        for (int col = 0; col < 50; ++col)
            if (std::abs(col - 25) > 2 || std::abs(row - 25) > 2)
                colours.push_back(At(image, 10 * col + 5, 10 * row + 5));
    return colours;
}

bool IsGrey(QRgb c)
{
    return qRed(c) == qGreen(c) && qGreen(c) == qBlue(c);
}

TEST_F(RenderCommandTest, LinesViewDrawsBlackFieldLinesOnlyOnceSolved)
{
    const QImage unsolved = RenderModelOnly(model);
    const QImage lines = Render(solved, {"--view", "lines"});
    ASSERT_EQ(unsolved.size(), QSize(kSide, kSide));
    ASSERT_EQ(lines.size(), QSize(kSide, kSide));
    EXPECT_EQ(CountPixels(unsolved, kBlack), 0);
    EXPECT_GT(CountPixels(lines, kGreen), 0);
    // Circles round the wire: black crosses the row and the column of the
    // wire on both sides of it.
    EXPECT_GT(CountPixels(lines, kBlack), 500);
    for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        int black = 0;
        for (int t = 40; t < 240; ++t)
            black += At(lines, 255 + dx * t, 255 + dy * t) == kBlack;
        EXPECT_GT(black, 0) << dx << "," << dy;
    }
}

// A model without a field is solved first, as print solves it; --solve
// solves one that has a field again.
TEST_F(RenderCommandTest, SolvingOnTheWayGivesThePictureOfTheSolvedModel)
{
    const QImage solvedBefore = Render(solved, {});
    EXPECT_EQ(Render(model, {}), solvedBefore);
    EXPECT_EQ(Render(model, {"--solve"}), solvedBefore);
    EXPECT_EQ(Render(solved, {"--solve"}), solvedBefore);
}

// --currents adds the wire's dot (its current is up) and changes nothing
// away from the wire.
TEST_F(RenderCommandTest, CurrentsMarkTheWireAndNothingElse)
{
    const QImage plain = Render(solved, {});
    const QImage marked = Render(solved, {"--currents"});
    ASSERT_EQ(plain.size(), marked.size());
    int near = 0, far = 0;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            if (At(plain, x, y) != At(marked, x, y))
                ++(std::abs(x - 255) <= 8 && std::abs(y - 255) <= 8 ? near : far);
    EXPECT_GT(near, 0);
    EXPECT_EQ(far, 0);
}

// Setting up the mesh deselects, so a model that is solved on the way shows
// its selected object in the unselected look, as a model solved and saved
// beforehand does.
TEST_F(RenderCommandTest, SolvingOnTheWayDeselects)
{
    const QString selected = WriteWireModel("selected.KVF", true);
    EXPECT_GT(CountPixels(RenderModelOnly(selected), kRed), 0);
    const QImage solvedOnTheWay = Render(selected, {});
    EXPECT_EQ(CountPixels(solvedOnTheWay, kRed), 0);
    EXPECT_EQ(solvedOnTheWay, Render(solved, {}));
}

TEST_F(RenderCommandTest, MapViewPaintsTheCellsInColourOrGrey)
{
    const QImage colour = Render(solved, {"--view", "map"});
    ASSERT_EQ(colour.size(), QSize(kSide, kSide));
    EXPECT_EQ(CountPixels(colour, kBlack), 0);
    QSet<QRgb> shades;
    for (const QRgb c : CellCentres(colour)) {
        EXPECT_NE(c, kWhite);
        shades.insert(c);
    }
    EXPECT_GT(shades.size(), 20);
    // Next to the wire the flux density is highest: the red end of the scale.
    const QRgb hottest = At(colour, 265, 255);
    EXPECT_EQ(qRed(hottest), 255);
    EXPECT_EQ(qBlue(hottest), 0);

    const QImage mono = Render(solved, {"--view", "map", "--mono"});
    shades.clear();
    for (const QRgb c : CellCentres(mono)) {
        EXPECT_TRUE(IsGrey(c)) << std::hex << c;
        shades.insert(c);
    }
    EXPECT_GT(shades.size(), 20);

    // Viridis: no black anywhere, since even the weakest field is dark
    // violet, and the strongest cell at the yellow end.
    const QImage viridis = Render(solved, {"--view", "map", "--scale", "viridis"});
    EXPECT_EQ(CountPixels(viridis, kBlack), 0);
    const QRgb brightest = At(viridis, 265, 255);
    EXPECT_GT(qRed(brightest), 200);
    EXPECT_GT(qGreen(brightest), 200);
    EXPECT_LT(qBlue(brightest), 60);

    // Both: the same cells, with the field lines over them.
    const QImage both = Render(solved, {"--view", "both"});
    EXPECT_GT(CountPixels(both, kBlack), 500);
    int sameCells = 0;
    const std::vector<QRgb> mapCells = CellCentres(colour);
    const std::vector<QRgb> bothCells = CellCentres(both);
    for (std::size_t i = 0; i < mapCells.size(); ++i)
        sameCells += mapCells[i] == bothCells[i];
    EXPECT_GT(sameCells, static_cast<int>(mapCells.size()) * 3 / 4);
}

TEST_F(RenderCommandTest, SideOptionRescalesThePicture)
{
    for (const int side : {1, 300, 800}) {
        const QImage image = Render(solved, {"--side", QString::number(side)});
        EXPECT_EQ(image.size(), QSize(side, side)) << side;
    }
}

TEST_F(RenderCommandTest, BadInputGivesOneLineAndStatusTwo)
{
    const QString png = dir.filePath("out.png");
    const std::vector<QStringList> cases{
        {dir.filePath("missing.KVF"), "-o", png},
        {solved, "-o", png, "--view", "contours"},
        {solved, "-o", png, "--scale", "rainbow"},
        {solved, "-o", png, "--side", "0"},
        {solved, "-o", png, "--side", "4097"},
        {solved, "-o", png, "--side", "wide"},
        {solved, "-o", png, "--density", "10"},
        {solved, "-o", png, "--filter", "101"},
        {solved, "-o", png, "--smoothing", "extra"},
        {solved, "-o", png, "--verbose"},
        {solved, "-o", png, "--side"},
        {solved, model, "-o", png},
        {solved},
        {},
    };
    for (const QStringList& args : cases) {
        const CommandRun r = RunCommand(batch::RunRender, args);
        EXPECT_EQ(r.status, 2) << args.join(' ').toStdString();
        EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
    EXPECT_FALSE(QFile::exists(png));
}

// The output's name says what is written; a name the command cannot write
// is refused before anything is drawn.
TEST_F(RenderCommandTest, TheOutputsEndingChoosesItsType)
{
    struct Case {
        bool print;
        const char* name;
        const char* startsWith; // null: refused
    };
    const Case cases[] = {
        {false, "p.png", "\x89PNG"},  {false, "p.JPG", "\xFF\xD8\xFF"}, {false, "p.jpeg", "\xFF\xD8\xFF"},
        {false, "p.pdf", "%PDF-"},    {false, "p.svg", "<?xml"},         {false, "p.bmp", nullptr},
        {false, "p.txt", nullptr},    {false, "p", nullptr},             {true, "p.pdf", "%PDF-"},
        {true, "p.png", nullptr},     {true, "p.svg", nullptr},
    };
    for (const Case& c : cases) {
        const QString out = dir.filePath(QString(c.print ? "print-" : "render-") + c.name);
        const CommandRun r = RunCommand(c.print ? batch::RunPrint : batch::RunRender, {solved, "-o", out});
        QFile file(out);
        if (!c.startsWith) {
            EXPECT_EQ(r.status, 2) << c.name;
            EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
            EXPECT_FALSE(file.exists()) << c.name;
            continue;
        }
        EXPECT_EQ(r.status, 0) << c.name << ": " << r.err.toStdString();
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.name;
        EXPECT_TRUE(file.readAll().startsWith(c.startsWith)) << c.name;
    }
}

TEST_F(RenderCommandTest, AnOutputThatCannotBeWrittenGivesOneLineAndStatusTwo)
{
    for (const QString& png : {dir.filePath("no-such-folder/out.png"), dir.path()}) {
        const CommandRun r = RunCommand(batch::RunRender, {solved, "-o", png});
        EXPECT_EQ(r.status, 2) << png.toStdString();
        EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(png)) << r.err.toStdString();
    }
}

// The page, rasterised as a reader would see it: the border one mesh unit
// outside the printed mesh, and field lines round the wire inside.
TEST_F(RenderCommandTest, PrintWritesThePageThatPrintGives)
{
    const QString pdf = dir.filePath("page.pdf");
    const CommandRun r = RunCommand(batch::RunPrint, {model, "-o", pdf, "--data"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();

    const QString stem = dir.filePath("page");
    ASSERT_EQ(QProcess::execute("pdftoppm", {"-r", "100", "-png", "-singlefile", pdf, stem}), 0);
    const QImage page(stem + ".png");
    ASSERT_EQ(page.width(), 827) << "A4 at 100 dpi";
    auto dark = [&](int x, int y) { return qGray(page.pixel(x, y)) < 128; };
    // At 600 dpi: M = 310, the frame 310..4650, a mesh unit 85.1, the pen 10.
    const double border = (310 - 10 - 4340 / 51.0) / 6.0;
    const int mid = static_cast<int>((310 + 4650) / 12.0);
    int borderInk = 0;
    for (int x = static_cast<int>(border) - 2; x <= static_cast<int>(border) + 2; ++x)
        borderInk += dark(x, mid);
    EXPECT_GT(borderInk, 0);
    int insideInk = 0;
    for (int x = static_cast<int>(border) + 4; x < 310 / 6; ++x)
        insideInk += dark(x, mid);
    EXPECT_EQ(insideInk, 0) << "nothing between the border and the mesh";
    // The wire was solved on the way: circles of field lines cross the row
    // through it on both sides.
    const int frameLeft = 310 / 6, frameRight = 4650 / 6, wireX = (frameLeft + frameRight) / 2;
    int left = 0, right = 0;
    for (int x = frameLeft + 10; x < wireX - 30; ++x)
        left += dark(x, mid);
    for (int x = wireX + 30; x < frameRight - 10; ++x)
        right += dark(x, mid);
    EXPECT_GT(left, 2);
    EXPECT_GT(right, 2);

    for (const QStringList& bad : {QStringList{model}, QStringList{model, "-o", pdf, "--side", "300"},
                                   QStringList{model, "-o", pdf, "--solve"}}) {
        const CommandRun refused = RunCommand(batch::RunPrint, bad);
        EXPECT_EQ(refused.status, 2) << bad.join(' ').toStdString();
        EXPECT_EQ(refused.err.count('\n'), 1) << refused.err.toStdString();
    }
}

} // namespace
