// Pictures per second in the real window while a hand drags a magnet past an
// iron disc, and how soon a single step shows its field. The window runs on
// the offscreen platform; the mouse is moved as the windowing system would
// move it, one step every few milliseconds, with the event loop running in
// between, as it does for a user.
#include "documents/ModelDocument.h"
#include "model/ObjectTables.h"
#include "editing/Transforms.h"
#include "shell/MainWindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace korvane {
namespace {

constexpr int kSide = 700;

// A magnet left of an iron disc, in a weak uniform field, solved.
void WriteModel(const QString& path, int N)
{
    ModelState model;
    InitialiseModelState(model, N, kSide);
    const float s = static_cast<float>(kSide);
    const std::array<float, 10> magnet{0.20f * s, 0.45f * s, 0.32f * s, 0.45f * s, 0.32f * s, 0.55f * s,
                                       0.20f * s, 0.55f * s, 1.0f, 8.0f};
    const std::array<float, 10> disc{0.62f * s, 0.5f * s, 0.0f, 0.12f * s, 0, 0, 0, 0, 500.0f, 0};
    (void)AppendRecord(model.tables, ObjectKind::Magnet, magnet);
    (void)AppendRecord(model.tables, ObjectKind::CircDomain, disc);
    model.externalField = ExternalField{2.0f, -1, 1};
    SetUpModel(model);
    SilentProgress progress;
    SolveModel(model, AnalysisSettings{}, progress);
    if (!WriteModel(path.toStdString(), model).written)
        std::abort();
}

struct Drive {
    QTemporaryDir folder;
    QTemporaryDir settings;
    std::unique_ptr<MainWindow> window;
    QWidget* area = nullptr;
    QPoint hand;

    explicit Drive(int N)
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
        const QString model = folder.filePath(QStringLiteral("drag.KVF"));
        WriteModel(model, N);
        window = std::make_unique<MainWindow>(folder.path() + QLatin1Char('/'), nullptr, model);
        window->resize(1600, 1000);
        window->show();
        (void)QTest::qWaitForWindowExposed(window.get());
        if (auto* tip = window->findChild<QWidget*>(QStringLiteral("GroupBox1")); tip && tip->isVisible())
            QTest::mouseClick(window->findChild<QAbstractButton*>(QStringLiteral("tipclose")), Qt::LeftButton);
        window->findChild<QAction*>(QStringLiteral("LiveField"))->trigger();
        area = window->findChild<QWidget*>(QStringLiteral("V"));
        const auto magnet = RecordAt(window->State().model.tables, ObjectKind::Magnet, 0);
        const PointF c = PrepareTransform(magnet).centre;
        hand = QPoint(static_cast<int>(c.x), static_cast<int>(c.y));
        QTest::mouseMove(area, hand);
        QTest::mouseClick(area, Qt::LeftButton, {}, hand);
        QTest::mouseClick(window->findChild<QAbstractButton*>(QStringLiteral("SpeedButton9")), Qt::LeftButton);
        QTest::mouseMove(area, hand);
        QTest::mousePress(area, Qt::LeftButton, {}, hand);
    }

    ~Drive()
    {
        QTest::mouseRelease(area, Qt::LeftButton, {}, hand);
        QTest::qWait(200);
        window->State().history.MarkSaved(window->State().model);
        window->close();
    }

    int Shown() const { return window->State().live.framesShown; }

    void Step(QPoint by)
    {
        hand += by;
        QTest::mouseMove(area, hand);
    }
};

// A continuous drag: a pixel to the right every 4 ms for two seconds, back
// and forth past the disc.
void BM_WindowContinuousDrag(benchmark::State& state)
{
    Drive drive(static_cast<int>(state.range(0)));
    double pictures = 0, seconds = 0;
    for (auto _ : state) {
        const int before = drive.Shown();
        QElapsedTimer clock;
        clock.start();
        int step = 0;
        while (clock.elapsed() < 2000) {
            drive.Step(QPoint((step++ / 120) % 2 == 0 ? 1 : -1, 0));
            QTest::qWait(4);
        }
        pictures += drive.Shown() - before;
        seconds += static_cast<double>(clock.nsecsElapsed()) * 1e-9;
    }
    state.counters["pictures_per_s"] = pictures / seconds;
}

// One 8-pixel step after the hand has rested: the time until its picture.
void BM_WindowSingleStep(benchmark::State& state)
{
    Drive drive(static_cast<int>(state.range(0)));
    std::vector<double> ms;
    for (auto _ : state) {
        QTest::qWait(150);
        const int before = drive.Shown();
        QElapsedTimer clock;
        clock.start();
        drive.Step(QPoint(ms.size() % 2 == 0 ? 8 : -8, 0));
        if (!QTest::qWaitFor([&] { return drive.Shown() > before; }, 5000))
            state.SkipWithError("no picture came");
        ms.push_back(static_cast<double>(clock.nsecsElapsed()) * 1e-6);
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms.empty() ? 0 : ms[ms.size() / 2];
}

BENCHMARK(BM_WindowContinuousDrag)->Arg(100)->Arg(300)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowSingleStep)->Arg(100)->Arg(300)->Iterations(15)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace korvane

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
