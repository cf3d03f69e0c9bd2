#include "display/DrawingSurface.h"
#include "display/FieldPicture.h"
#include "documents/ModelDocument.h"

#include <gtest/gtest.h>

#include <QImage>

#include <array>
#include <cstdlib>
#include <string>

using namespace korvane;

namespace {

const std::string kData = std::string(KORVANE_TEST_DATA) + "/fidelity/";

// A magnet, an iron-cored coil and a ring solenoid, and nothing else: a
// model whose field lines and map are normalised, so its picture cannot
// depend on how strong a cell's source is as long as every source is scaled
// alike.
void SourcesWithoutWiresOrField(ModelState& s, int N)
{
    InitialiseModelState(s, N, 606);
    const std::array<float, 10> magnet{150, 200, 150, 300, 210, 300, 210, 200, 0, 40};
    const std::array<float, 10> coil{330, 120, 390, 120, 390, 260, 330, 260, 999, 10};
    const std::array<float, 10> solenoid{420, 440, 40, 80, 0, 0, 0, 0, 1, -4};
    ASSERT_TRUE(AppendRecord(s.tables, ObjectKind::Magnet, magnet));
    ASSERT_TRUE(AppendRecord(s.tables, ObjectKind::Coil, coil));
    ASSERT_TRUE(AppendRecord(s.tables, ObjectKind::Solenoid, solenoid));
}

QImage Picture(int N, bool map)
{
    ModelState s;
    SourcesWithoutWiresOrField(s, N);
    SetUpModel(s);
    SilentProgress progress;
    EXPECT_TRUE(SolveModel(s, AnalysisSettings{}, progress).fieldReady);
    FieldView view;
    view.map = map;
    view.plusLines = map;
    DrawingSurface surface;
    CreateDrawingSurface(surface, s.geometry);
    DrawFieldView(ScreenTarget(surface, s.geometry),
                  FieldPicture{ModelScene{s.grid, s.tables, s.selection}, s.grids, view, s.lines.lineDensity});
    return surface.area.Image().convertToFormat(QImage::Format_RGB32);
}

int DifferentPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return a.width() * a.height();
    int different = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            different += (a.pixel(x, y) & 0xFFFFFFu) != (b.pixel(x, y) & 0xFFFFFFu);
    return different;
}

} // namespace

// The pictures were drawn before a cell's source was scaled with its size;
// a single-precision solve of a scaled system rounds a little differently,
// which may move a dot of a field line by a pixel here and there, and
// nothing more.
TEST(PhysicsFidelity, SourcesAloneDrawTheSamePictureAsBeforeAtEveryMeshSize)
{
    const bool write = std::getenv("KORVANE_WRITE_GOLDEN") != nullptr;
    for (const int N : {100, 200})
        for (const bool map : {false, true}) {
            const std::string name = kData + "sources-N" + std::to_string(N) + (map ? "-map" : "-lines") + ".png";
            const QImage now = Picture(N, map);
            if (write) {
                ASSERT_TRUE(now.save(QString::fromStdString(name)));
                continue;
            }
            const QImage before(QString::fromStdString(name));
            ASSERT_FALSE(before.isNull()) << name;
            EXPECT_LE(DifferentPixels(before.convertToFormat(QImage::Format_RGB32), now), now.width() * now.height() / 1000)
                << name;
        }
}
