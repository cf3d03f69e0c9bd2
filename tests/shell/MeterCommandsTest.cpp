/*
 * Checks the field meter: its readings under the pointer, calibration by a click, plots drawn
 * along a dragged line, and printing, copying and saving such a plot. Most tests first open a
 * sample model, set it up and run it, then open the meter with SpeedButton27. Positions come from
 * the model's MeshGeometry, through Node for mesh cells and Centre for the origin of the read-out.
 * Readings are compared as text, so the fixture sets a US English default locale and puts the C
 * locale back in TearDown, so that later tests are not affected. Pictures are compared with
 * DifferentPixels against copies taken before each action.
 */
#include "WindowHarness.h"

#include "model/Numeric.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace korvane {
namespace {

using testing::AnswerFileDialog;
using testing::AnswerPrintDialog;
using testing::Area;
using testing::Click;
using testing::DifferentPixels;
using testing::Drag;
using testing::ModalAnswer;
using testing::Move;
using testing::OpenSampleModel;
using testing::WindowUnderTest;

class MeterCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The expected readings such as "1,000.00" rely on the comma as the group separator of
        // this locale.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        w.CloseTip();
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    // A model with a coil and a magnet, set up and run in the window, and
    // the meter opened.
    void RunModelWithMeter()
    {
        // The model opens without a field, so it is set up and run through the Analyse menu to
        // produce one.
        OpenSampleModel(w, QStringLiteral("meter.KVF"), 50, w->State().model.geometry.S, false);
        w.Trigger("MnuAnalyseSet");
        w.Trigger("MnuAnalyseRun");
        ASSERT_TRUE(FieldShown(w->State().model));
        w.Click("SpeedButton27");
        ASSERT_TRUE(w.Widget("AGage")->isVisible());
    }

    // The pixel at the middle of visible node (col, row).
    QPoint Node(int col, int row)
    {
        const MeshGeometry& g = w->State().model.geometry;
        // Takes the middle of the cell through Trunc. For example, sx = 10 and col = 10 give
        // Trunc(105.0) = 105, and rows are offset by y0.
        return {Trunc((static_cast<float>(col) + 0.5f) * g.sx), g.y0 + Trunc((static_cast<float>(row) + 0.5f) * g.sy)};
    }
    // Where the pointer's read-out says X: 0, Y: 0.
    QPoint Centre()
    {
        const MeshGeometry& g = w->State().model.geometry;
        return {g.cx, g.y0 + g.cy};
    }

    // Casts without a check, so "f" must be a QLabel.
    QString Reading() { return static_cast<QLabel*>(w.Widget("f"))->text(); }
    void SetCalibrationText(const QString& text) { static_cast<QLineEdit*>(w.Widget("cal"))->setText(text); }

    WindowUnderTest w;
};

TEST_F(MeterCommands, TheCentreReadsTheCalibrationValueAfterARun)
{
    RunModelWithMeter();
    Move(w, Centre().x(), Centre().y());
    EXPECT_EQ(Reading(), QStringLiteral("1,000.00"));
    // The meter follows the pointer; outside the mesh it keeps its reading.
    Move(w, Node(10, 25).x(), Node(10, 25).y());
    const QString elsewhere = Reading();
    EXPECT_NE(elsewhere, QStringLiteral("1,000.00"));
    // x = S - 1 lies outside the mesh, where the meter keeps its last reading.
    Move(w, w->State().model.geometry.S - 1, Centre().y());
    EXPECT_EQ(Reading(), elsewhere);
}

TEST_F(MeterCommands, AClickCalibratesThePointAndAnEditCommandLeavesTheMeterAlone)
{
    RunModelWithMeter();
    SetCalibrationText(QStringLiteral("500"));
    const QPoint p = Node(10, 25);
    // A click calibrates: the clicked point then reads the entered 500, and the resulting factor
    // is kept for comparison.
    Click(w, p.x(), p.y());
    EXPECT_EQ(Reading(), QStringLiteral("500.00"));
    const float factor = w->State().meter.factor;

    QString seen;
    {
        ModalAnswer answer(QMessageBox::Ok, &seen);
        SetCalibrationText(QStringLiteral("2.5"));
        // A non-integer entry is refused with a message, and the factor stays as it was.
        Click(w, p.x(), p.y());
    }
    EXPECT_EQ(seen, QStringLiteral("Integer numbers only."));
    EXPECT_EQ(w->State().meter.factor, factor);

    // While an edit command is active, clicks go to that command: the meter is neither
    // recalibrated nor starts a line.
    w.Trigger("MnuGuideline");
    Move(w, Centre().x(), Centre().y());
    Click(w, Centre().x(), Centre().y());
    EXPECT_EQ(Reading(), QStringLiteral("500.00"));
    EXPECT_EQ(w->State().meter.factor, factor);
    EXPECT_FALSE(w->State().meter.lineStarted);
}

TEST_F(MeterCommands, WithoutAFieldAClickAsksForOne)
{
    // The meter is opened without any run, so no field exists to calibrate.
    w.Click("SpeedButton27");
    QString seen;
    ModalAnswer answer(QMessageBox::Ok, &seen);
    Click(w, Centre().x(), Centre().y());
    EXPECT_EQ(seen, QStringLiteral("No magnetic field plot to calibrate!"));
}

TEST_F(MeterCommands, ADraggedLineBecomesAPlotAndExitPlotBringsThePictureBack)
{
    RunModelWithMeter();
    const QImage before = w->DrawingImage().copy();
    const WindowMode mode = w->State().commands.mode;
    Drag(w, Node(10, 25), Node(40, 25));
    ASSERT_TRUE(w->State().meter.plotShown);
    // The sample counts are the column span plus two: 30 columns here give 32, and 10 columns give
    // 12 in the export test.
    EXPECT_EQ(w->State().meter.samples.size(), 32u);
    EXPECT_GT(DifferentPixels(before, w->DrawingImage()), 1000);
    // While the plot is shown the mode is Busy. EndPlot restores the mode held before the drag.
    EXPECT_EQ(w->State().commands.mode, WindowMode::Busy);
    EXPECT_TRUE(w.Widget("EndPlot")->isVisible());
    EXPECT_TRUE(w.Widget("SavePlotData")->isVisible());
    // The plot holds the reading still.
    const QString reading = Reading();
    Move(w, Centre().x(), Centre().y());
    EXPECT_EQ(Reading(), reading);

    w.Click("EndPlot");
    EXPECT_EQ(DifferentPixels(before, w->DrawingImage()), 0);
    EXPECT_FALSE(w->State().meter.plotShown);
    EXPECT_EQ(w->State().commands.mode, mode);
    EXPECT_FALSE(w.Widget("EndPlot")->isVisible());

    // Closing the meter ends a plot the same way.
    Drag(w, Node(25, 5), Node(25, 45));
    ASSERT_TRUE(w->State().meter.plotShown);
    // Pressing the meter button again closes the meter and, with it, the plot.
    w.Click("SpeedButton27");
    EXPECT_EQ(DifferentPixels(before, w->DrawingImage()), 0);
    EXPECT_FALSE(w->State().meter.plotShown);
    EXPECT_EQ(w->State().commands.mode, mode);
}

TEST_F(MeterCommands, EscapeLeavesThePlotOrDropsTheLineBeingDragged)
{
    RunModelWithMeter();
    const QImage before = w->DrawingImage().copy();
    const WindowMode mode = w->State().commands.mode;
    Drag(w, Node(10, 25), Node(40, 25));
    ASSERT_TRUE(w->State().meter.plotShown);
    w.Press(Qt::Key_Escape);
    EXPECT_FALSE(w->State().meter.plotShown);
    EXPECT_EQ(w->State().commands.mode, mode);
    EXPECT_EQ(DifferentPixels(before, w->DrawingImage()), 0);

    const float factor = w->State().meter.factor;
    SetCalibrationText(QStringLiteral("500"));
    Move(w, Node(10, 25).x(), Node(10, 25).y());
    QTest::mousePress(Area(w), Qt::LeftButton, {}, Node(10, 25));
    // The line is still being dragged when Escape comes. The drawing must be clean at once, and
    // the later release must neither plot nor calibrate.
    Move(w, Node(30, 25).x(), Node(30, 25).y());
    w.Press(Qt::Key_Escape);
    EXPECT_EQ(DifferentPixels(before, w->DrawingImage()), 0);
    QTest::mouseRelease(Area(w), Qt::LeftButton, {}, Node(10, 25));
    EXPECT_FALSE(w->State().meter.plotShown);
    EXPECT_EQ(w->State().meter.factor, factor) << "a dropped line does not calibrate";
    EXPECT_EQ(DifferentPixels(before, w->DrawingImage()), 0);
}

TEST_F(MeterCommands, ALineEndingOnItsStartOrOutsideTheMeshDrawsNothing)
{
    RunModelWithMeter();
    const QImage before = w->DrawingImage().copy();
    // An end one pixel from the start falls within the starting cell, so no plot is drawn.
    Drag(w, Node(10, 25), Node(10, 25) + QPoint(1, 1));
    EXPECT_FALSE(w->State().meter.plotShown);
    EXPECT_EQ(DifferentPixels(before, w->DrawingImage()), 0);

    const MeshGeometry& g = w->State().model.geometry;
    QString seen;
    {
        ModalAnswer answer(QMessageBox::Ok, &seen);
        // Ending at x = S - 1, outside the mesh, brings the message and leaves no line started.
        Drag(w, Node(10, 25), QPoint(g.S - 1, Node(10, 25).y()));
    }
    EXPECT_EQ(seen, QStringLiteral("Please draw another plot line within the mesh area."));
    EXPECT_FALSE(w->State().meter.plotShown);
    EXPECT_FALSE(w->State().meter.lineStarted);
    EXPECT_EQ(DifferentPixels(before, w->DrawingImage()), 0);
}

TEST_F(MeterCommands, APlotIsPrintedToPdfAndACancelledPrintLeavesIt)
{
    RunModelWithMeter();
    Drag(w, Node(10, 25), Node(40, 25));
    const QImage plot = w->DrawingImage().copy();

    {
        // An empty file name cancels the print dialog. The plot and its buttons must survive the
        // cancel.
        ModalAnswer cancel(AnswerPrintDialog(QString()));
        w.Click("PrintPlot");
        EXPECT_TRUE(cancel.Answered());
    }
    EXPECT_EQ(DifferentPixels(plot, w->DrawingImage()), 0);
    EXPECT_TRUE(w->State().meter.plotShown);
    EXPECT_TRUE(w.Widget("EndPlot")->isEnabled());

    const QString pdf = w.Folder() + QStringLiteral("plot.pdf");
    {
        // Asks for two copies to the PDF, and expects one page for each.
        ModalAnswer print(AnswerPrintDialog(pdf, 2));
        w.Click("PrintPlot");
    }
    EXPECT_EQ(testing::PdfPages(pdf), 2) << "one page per copy";
    EXPECT_EQ(DifferentPixels(plot, w->DrawingImage()), 0);
    EXPECT_TRUE(w->State().meter.plotShown);
}

TEST_F(MeterCommands, ThePlotGoesOutAsPictureTextAndCsv)
{
    RunModelWithMeter();
    Drag(w, Node(10, 25), Node(20, 25));
    ASSERT_TRUE(w->State().meter.plotShown);
    const std::size_t samples = w->State().meter.samples.size();
    EXPECT_EQ(samples, 12u);

    w.Click("Button4");
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasImage());
    const QImage image = qvariant_cast<QImage>(data->imageData());
    EXPECT_EQ(image.width(), w->State().model.geometry.S);
    // The samples, then the flux across the line per metre and over the depth.
    const QStringList rows = data->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The rows are one header, one row per sample, and two flux rows, so samples + 3 in all.
    ASSERT_EQ(rows.size(), static_cast<qsizetype>(samples) + 3);
    EXPECT_EQ(rows[1].split(QLatin1Char('\t')).mid(0, 3), (QStringList{"0", "10", "25"}));
    // The last sample is index 11 at column 21: ten columns from 10 plus one sample past the end.
    EXPECT_EQ(rows[static_cast<qsizetype>(samples)].split(QLatin1Char('\t')).mid(0, 3), (QStringList{"11", "21", "25"}));
    EXPECT_TRUE(rows[static_cast<qsizetype>(samples) + 1].startsWith(QStringLiteral("flux across the line (Wb/m)\t")));

    const QString csv = w.Folder() + QStringLiteral("plot.csv");
    {
        ModalAnswer answer(AnswerFileDialog(csv));
        w.Click("SavePlotData");
    }
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), static_cast<qsizetype>(samples) + 3);
    // section(',', 4) takes everything from the fifth field on, so the CSV row must match the
    // clipboard row from there.
    EXPECT_EQ(lines[1].section(QLatin1Char(','), 4), rows[1].section(QLatin1Char('\t'), 4));
}

} // namespace
} // namespace korvane
