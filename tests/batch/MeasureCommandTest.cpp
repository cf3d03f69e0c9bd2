// korvane_batch measure against the formulas a teacher would check, and its
// refusals.
#include "batch/Commands.h"
#include "documents/ModelDocument.h"

#include "BatchCommandRun.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>

using namespace korvane;

namespace {

// Permeability of free space in H/m, used for every theoretical value below.
constexpr double kMu0 = 1.25663706212e-6;
// 200 × 200 cells of six pixels: with a mesh 200 mm wide a cell is 1 mm.
constexpr int kN = 200;
// 6 · (200 + 1) = 1206 pixels.
constexpr int kSide = 6 * (kN + 1);

float Px(int cell)
{
    // Centre pixel of a cell: cell 100 gives 6 · 100 + 3 = 603.
    return 6.0f * static_cast<float>(cell) + 3.0f;
}

// gtest builds a new fixture for each test, so every test starts from an empty model in its own
// temporary folder.
struct MeasureFixture : ::testing::Test {
    ModelState model;
    QTemporaryDir dir;

    MeasureFixture() { InitialiseModelState(model, kN, kSide); }

    // Writes m.KVF each time it is called, so a later call overwrites the earlier file.
    QString Save()
    {
        const QString path = dir.filePath("m.KVF");
        EXPECT_TRUE(WriteModel(path.toStdString(), model).written);
        return path;
    }

    // The saved path goes first so the command sees every change made to the model before this
    // call; a 200 mm mesh width makes one cell 1 mm.
    QJsonObject Measure(QStringList args)
    {
        args.prepend(Save());
        args << "--mesh-width-mm" << "200";
        const auto r = korvane::testing::RunCommand(batch::RunMeasure, args);
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        // An empty object when stdout is not JSON, so the field lookups then read 0 or an empty
        // string.
        return QJsonDocument::fromJson(r.out.toUtf8()).object();
    }
};

// Returns the first list item whose "object" equals the name, or an empty object when none does.
QJsonObject Entry(const QJsonArray& list, const QString& object)
{
    for (const auto& item : list)
        if (item.toObject()["object"].toString() == object)
            return item.toObject();
    return {};
}

TEST_F(MeasureFixture, TwoWiresPullEachOtherWithAmperesForce)
{
    // Cells 90 and 110 on row 100: 20 cells, so 20 mm apart, 10 A each.
    const std::array<float, 3> w1{Px(90), Px(100), 10}, w2{Px(110), Px(100), 10};
    ASSERT_TRUE(AppendRecord(model.tables, ObjectKind::Wire, w1));
    ASSERT_TRUE(AppendRecord(model.tables, ObjectKind::Wire, w2));
    // A depth of 50 mm turns the force per metre into a force: fx_n = 0.05 · fx_n_per_m.
    const QJsonObject j = Measure({"--force", "Wire:1", "--force", "Wire:2", "--depth-mm", "50"});

    const double I1 = Entry(j["sources"].toArray(), "Wire:1")["current_a"].toDouble();
    const double I2 = Entry(j["sources"].toArray(), "Wire:2")["current_a"].toDouble();
    EXPECT_DOUBLE_EQ(I1, 10.0);
    EXPECT_DOUBLE_EQ(I2, 10.0);
    // 2e-7 · 10 · 10 / 0.02 = 1e-3 N/m.
    const double theory = kMu0 * I1 * I2 / (2 * std::numbers::pi * 0.020);
    const QJsonObject f1 = Entry(j["forces"].toArray(), "Wire:1"), f2 = Entry(j["forces"].toArray(), "Wire:2");
    std::printf("wires 20 mm apart, 10 A each: %.5g N/m and %.5g N/m, theory %.5g N/m\n", f1["fx_n_per_m"].toDouble(),
                f2["fx_n_per_m"].toDouble(), theory);
    // The sign of fx gives the direction: positive for the left wire, negative for the right.
    EXPECT_NEAR(f1["fx_n_per_m"].toDouble() / theory, 1.0, 0.03) << "the left wire is pulled right";
    EXPECT_NEAR(f2["fx_n_per_m"].toDouble() / theory, -1.0, 0.03) << "the right wire is pulled left";
    EXPECT_NEAR(f1["fx_n"].toDouble(), 0.05 * f1["fx_n_per_m"].toDouble(), 1e-12);
    EXPECT_EQ(j["energy_region"].toString(), "model");
}

// Inside a long magnet B is nearly μ0 μr M; between its two sheets of
// current of length l, w apart, it is (2/π) atan(l/w) μ0 μr M, pointing from
// S to N. A magnet's material has a reluctivity of 0.9 (μr = 1/0.9); its
// ends take a little more than the sheets alone say.
TEST_F(MeasureFixture, ALongMagnetHoldsMu0MInside)
{
    // 120 cells long, 10 wide, north on the right.
    const float x0 = Px(40) - 3, x1 = Px(160) - 3, y0 = Px(95) - 3, y1 = Px(105) - 3;
    // Corners run from (x1, y0) round to (x0, y0); subtracting 3 puts each edge on a cell
    // boundary, e.g. Px(40) − 3 = 240.
    const std::array<float, 10> magnet{x1, y0, x1, y1, x0, y1, x0, y0, 0, 50};
    ASSERT_TRUE(AppendRecord(model.tables, ObjectKind::Magnet, magnet));
    // Cell (100, 100), pixel (603, 603), lies midway along the magnet and across it.
    const QJsonObject j = Measure({"--point", QString("%1,%1").arg(Px(100))});

    const double M = Entry(j["sources"].toArray(), "Magnet:1")["magnetisation_a_per_m"].toDouble();
    const QJsonObject b = j["points"].toArray()[0].toObject();
    // l/w = 120/10 = 12; (2/π) atan(12) ≈ 0.947.
    const double theory = 2 / std::numbers::pi * std::atan(12.0) * kMu0 / 0.9 * M;
    std::printf("long magnet: M %.5g A/m, B %.5g T, (2/π) atan(l/w) μ0 μr M %.5g T\n", M, b["b"].toDouble(), theory);
    EXPECT_GT(M, 0);
    EXPECT_NEAR(b["bx"].toDouble() / theory, 1.0, 0.04);
    // The field inside must be almost wholly along x: by below 1% of the predicted bx.
    EXPECT_LT(std::fabs(b["by"].toDouble()), 0.01 * theory);
}

TEST_F(MeasureFixture, AnExternalFieldsEnergyIsTheVisibleMeshs)
{
    model.externalField = ExternalField{40.0f, 1, -1};
    const QJsonObject j = Measure({"--point", QString("%1,%1").arg(Px(100))});
    EXPECT_EQ(j["energy_region"].toString(), "visible mesh");
    const double B = j["points"].toArray()[0].toObject()["b"].toDouble();
    // A uniform field stores B²/(2μ0) per cubic metre; times the 0.2 m × 0.2 m mesh this gives the
    // energy per metre to within 3%.
    EXPECT_NEAR(j["energy_j_per_m"].toDouble() / (B * B / (2 * kMu0) * 0.2 * 0.2), 1.0, 0.03);
}

TEST_F(MeasureFixture, BadRequestsGetOneLineAndStatusTwo)
{
    // The model then holds Wire:1 alone, so asking for Wire:2 names an object that is not there.
    const std::array<float, 3> wire{Px(100), Px(100), 5};
    ASSERT_TRUE(AppendRecord(model.tables, ObjectKind::Wire, wire));
    const QString path = Save();
    const struct {
        QStringList args;
        const char* says;
    } cases[] = {
        {{}, "usage"},
        {{path, "--force", "Wire:2"}, "no such object: Wire:2"},
        {{path, "--force", "Coil"}, "KIND:NUMBER"},
        {{path, "--force", "Lamp:1"}, "KIND:NUMBER"},
        {{path, "--point", "1,"}, "--point"},
        {{path, "--point", "nan,4"}, "--point"},
        {{path, "--point", "-500,3"}, "outside the mesh"},
        {{path, "--flux", "1,2,3"}, "--flux"},
        {{path, "--mesh-width-mm", "-5"}, "above 0"},
        {{path, "--depth-mm"}, "needs a value"},
        {{path, "--colour", "red"}, "unknown option"},
        {{path, path}, "more than one model"},
        {{dir.filePath("none.KVF")}, "none"},
    };
    // Each bad request must give status 2, an empty stdout and one stderr line containing the
    // expected text; the missing file's case checks only that its name appears.
    for (const auto& c : cases) {
        const auto r = korvane::testing::RunCommand(batch::RunMeasure, c.args);
        EXPECT_EQ(r.status, 2) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << c.args.join(' ').toStdString();
        EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(c.says)) << r.err.toStdString();
    }
}

} // namespace
