#include "WindowHarness.h"

#include "analysis/Solvers.h"
#include "display/FieldPicture.h"
#include "documents/ModelDocument.h"
#include "editing/Transforms.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace korvane {
namespace {

using testing::Area;
using testing::Click;
using testing::DifferentPixels;
using testing::Move;
using testing::OpenSampleModel;
using testing::WindowUnderTest;

// The sample model (a coil left of centre, a magnet right of it), solved,
// with the magnet selected and the live field ticked.
class LiveField : public ::testing::Test {
protected:
    void SetUp() override
    {
        w.CloseTip();
        OpenSampleModel(w, QStringLiteral("live.KVF"), 50, w->State().model.geometry.S);
        ASSERT_TRUE(FieldShown(w->State().model));
        w.Trigger("LiveField");
        ASSERT_TRUE(w->State().live.on);
        Click(w, MagnetCentre().x(), MagnetCentre().y());
        ASSERT_TRUE(w->State().model.selection.selected);
        ASSERT_EQ(w->State().model.selection.kind, static_cast<int>(ObjectKind::Magnet));
    }

    std::span<const float> Magnet() { return RecordAt(w->State().model.tables, ObjectKind::Magnet, 0); }
    QPoint MagnetCentre()
    {
        const PointF c = PrepareTransform(Magnet()).centre;
        return {static_cast<int>(c.x), static_cast<int>(c.y)};
    }

    // A frame starts its solve from the frame before it and stops where a run
    // from zero would: a line that passes close to a cell's corner may fall
    // a pixel apart from the cold field's, nothing more.
    int WarmFrameSlack()
    {
        const int S = w->State().model.geometry.S;
        return S * S / 1000;
    }

    // Waits until the frame of the newest position is on the picture.
    bool WaitForFrame(int shownBefore)
    {
        return QTest::qWaitFor([&] { return w->State().live.framesShown > shownBefore; }, 10000);
    }

    // The field of the model with the magnet moved so that its centre is at
    // `at` (or where it is), solved from a fresh set-up, drawn with or
    // without the magnet and with the selection given.
    QImage ExpectedField(std::optional<QPoint> at, bool withMagnet, const Selection& selection)
    {
        ModelState model = w->State().model;
        if (at)
            PlaceMagnet(model, *at);
        SetUpModel(model);
        SilentProgress progress;
        SolveModel(model, w->State().analysis, progress, w->State().view.options);
        ObjectTables shown = model.tables;
        if (!withMagnet)
            RemoveRecord(shown, ObjectKind::Magnet, 0);
        DrawingSurface surface;
        CreateDrawingSurface(surface, model.geometry);
        const FieldPicture picture{ModelScene{model.grid, shown, selection}, model.field.get(), w->State().view};
        DrawFieldView(ScreenTarget(surface, model.geometry), picture);
        return surface.area.Image();
    }

    void PlaceMagnet(ModelState& model, QPoint at)
    {
        const TransformFrame frame = PrepareTransform(Magnet());
        const Quad corners = Placed(frame.initial, PointF{static_cast<float>(at.x()), static_cast<float>(at.y())});
        std::array<float, 10> record{};
        std::copy(Magnet().begin(), Magnet().end(), record.begin());
        for (int i = 0; i < 4; ++i) {
            record[static_cast<std::size_t>(2 * i)] = corners[static_cast<std::size_t>(i)].x;
            record[static_cast<std::size_t>(2 * i + 1)] = corners[static_cast<std::size_t>(i)].y;
        }
        OverwriteRecord(model.tables, ObjectKind::Magnet, 0, record);
    }

    WindowUnderTest w;
};

TEST_F(LiveField, TheFieldFollowsTheObjectAndTheReleaseShowsARunsField)
{
    const QPoint start = MagnetCentre();
    w.Click("SpeedButton9"); // Move
    Move(w, start.x(), start.y());
    QTest::mousePress(Area(w), Qt::LeftButton, {}, start);
    for (const QPoint at : {start + QPoint(-10, -30), start + QPoint(-20, -60), start + QPoint(-30, -90)}) {
        const int shown = w->State().live.framesShown;
        Move(w, at.x(), at.y());
        ASSERT_TRUE(WaitForFrame(shown));
        EXPECT_LE(DifferentPixels(w->State().live.lastFrame, ExpectedField(at, false, Selection{})),
                  WarmFrameSlack());
        // On the picture the frame lies under the outline, which changes only
        // the pixels of its four sides.
        const int outline = DifferentPixels(w->DrawingImage(), w->State().live.lastFrame);
        EXPECT_GT(outline, 0);
        EXPECT_LT(outline, 4 * w->State().model.geometry.S);
    }
    const QPoint end = start + QPoint(-30, -90);
    QTest::mouseRelease(Area(w), Qt::LeftButton, {}, end);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->State().commands.mode == WindowMode::Idle &&
                                             !w->State().editing.edit.active &&
                                             w->PanelText(3).startsWith(QStringLiteral("Solved")); },
                                10000));
    EXPECT_TRUE(w->State().model.selection.selected) << "the object stays in hand";
    EXPECT_EQ(DifferentPixels(w->DrawingImage(), ExpectedField(end, true, w->State().model.selection)), 0);
}

// Positions come faster than frames: the overtaken ones are dropped whole,
// and the last position gets its frame.
TEST_F(LiveField, OvertakenFramesNeverReachThePicture)
{
    const QPoint start = MagnetCentre();
    w.Click("SpeedButton9");
    Move(w, start.x(), start.y());
    QTest::mousePress(Area(w), Qt::LeftButton, {}, start);
    QPoint at = start;
    for (int i = 1; i <= 12; ++i) {
        at = start + QPoint(-3 * i, -8 * i);
        Move(w, at.x(), at.y());
    }
    const QImage last = ExpectedField(at, false, Selection{});
    ASSERT_TRUE(QTest::qWaitFor([&] { return DifferentPixels(w->State().live.lastFrame, last) <= WarmFrameSlack(); },
                                10000));
    EXPECT_LT(DifferentPixels(w->DrawingImage(), last), 4 * w->State().model.geometry.S) << "the frame, whole";
    EXPECT_LE(w->State().live.framesShown, 12);
    QTest::mouseRelease(Area(w), Qt::LeftButton, {}, at);
}

TEST_F(LiveField, EscapeDuringADragPutsTheModelAndItsFieldBack)
{
    const ObjectTables before = w->State().model.tables;
    const QPoint start = MagnetCentre();
    w.Click("SpeedButton9");
    Move(w, start.x(), start.y());
    QTest::mousePress(Area(w), Qt::LeftButton, {}, start);
    const int shown = w->State().live.framesShown;
    Move(w, start.x() - 20, start.y() - 60);
    ASSERT_TRUE(WaitForFrame(shown));
    w.Press(Qt::Key_Escape);
    QTest::mouseRelease(Area(w), Qt::LeftButton, {}, start + QPoint(-20, -60));
    QTest::qWait(50); // a frame still on its way must not land
    const KorvaneState& s = w->State();
    EXPECT_FALSE(s.editing.edit.active);
    EXPECT_EQ(s.commands.mode, WindowMode::Idle);
    EXPECT_EQ(RecordAt(s.model.tables, ObjectKind::Magnet, 0)[0], RecordAt(before, ObjectKind::Magnet, 0)[0]);
    EXPECT_TRUE(FieldShown(s.model));
    EXPECT_EQ(DifferentPixels(w->DrawingImage(), ExpectedField(std::nullopt, true, Selection{})), 0);
}

TEST_F(LiveField, AnAddedObjectIsSolvedAtOnce)
{
    w.Click("SpeedButton7"); // Add Vertical Wire
    const int x = w->State().model.geometry.S / 2;
    Click(w, x, x / 3);
    ASSERT_TRUE(w.Widget("StrengthFrame")->isVisible()) << w->PanelText(3).toStdString();
    static_cast<QLineEdit*>(w.Widget("StrengthText"))->setText(QStringLiteral("9"));
    w.Click("StrengthOK");
    w.Click("UpButton");
    ASSERT_EQ(w->State().model.tables[ObjectKind::Wire].count, 3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->PanelText(3).startsWith(QStringLiteral("Solved")); }, 10000));
    EXPECT_TRUE(FieldShown(w->State().model));
}

TEST_F(LiveField, ANewExternalFieldIsSolvedAtOnce)
{
    w.Trigger("Enterexternalfield1");
    static_cast<QListWidget*>(w.Widget("ListBox1"))->setCurrentRow(1);
    static_cast<QLineEdit*>(w.Widget("ExtfldStrength"))->setText(QStringLiteral("50"));
    ASSERT_FALSE(w->PanelText(3).startsWith(QStringLiteral("Solved")));
    w.Click("ExtfldButton");
    ASSERT_EQ(w->State().model.externalField.strength, 50.0f);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->PanelText(3).startsWith(QStringLiteral("Solved")); }, 10000));
    EXPECT_TRUE(FieldShown(w->State().model));
}

TEST(LiveFieldSetting, OffAtFirstStartAndRememberedAfterwards)
{
    WindowUnderTest w;
    w.CloseTip();
    EXPECT_FALSE(w.Item("LiveField")->isChecked());
    w.Trigger("LiveField");
    w.Restart();
    EXPECT_TRUE(w.Item("LiveField")->isChecked());
    EXPECT_TRUE(w->State().live.on);
}

// Without the tick a drag draws outlines only, as it always did.
TEST(LiveFieldSetting, OffLeavesTheDragAsItWas)
{
    WindowUnderTest w;
    w.CloseTip();
    OpenSampleModel(w, QStringLiteral("still.KVF"), 50, w->State().model.geometry.S);
    const PointF c = PrepareTransform(RecordAt(w->State().model.tables, ObjectKind::Magnet, 0)).centre;
    const QPoint start(static_cast<int>(c.x), static_cast<int>(c.y));
    Click(w, start.x(), start.y());
    w.Click("SpeedButton9");
    testing::Drag(w, start, start + QPoint(-30, -90));
    QTest::qWait(100);
    EXPECT_EQ(w->State().live.framesShown, 0);
    EXPECT_FALSE(w->PanelText(3).startsWith(QStringLiteral("Solved")));
}

} // namespace
} // namespace korvane
