/*
 * Checks printing, data labels, the clipboard and picture export on a window that has opened a
 * sample model with its field shown. The fixture closes the tip and opens printed.KVF before each
 * test, so every test starts with a field on the drawing. Print and file dialogs are answered
 * through ModalAnswer, either by the AnswerPrintDialog and AnswerFileDialog helpers or by lambdas
 * that set up the dialog's QPrinter. Results are judged by PDF page counts and by pixel
 * comparisons with the drawing image.
 */
#include "WindowHarness.h"

#include "ImageChecks.h"

#include "display/Colours.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>

#include <gtest/gtest.h>

namespace korvane {
namespace {

using testing::AnswerFileDialog;
using testing::CountPixels;
using testing::AnswerPrintDialog;
using testing::DifferentPixels;
using testing::ModalAnswer;
using testing::OpenSampleModel;
using testing::PdfPages;
using testing::WindowUnderTest;

class PrintingCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        w.CloseTip();
        OpenSampleModel(w, QStringLiteral("printed.KVF"), 50, w->State().model.geometry.S);
        ASSERT_TRUE(FieldShown(w->State().model));
    }
    WindowUnderTest w;
};

TEST_F(PrintingCommands, PrintWritesThePageAndCancelLeavesThePicture)
{
    // copy() keeps the pixels of this moment, so later comparisons are made against the picture
    // before any command.
    const QImage before = w->DrawingImage().copy();
    {
        // An empty file name answers the print dialog as a cancel.
        ModalAnswer cancel(AnswerPrintDialog(QString()));
        w.Trigger("MnuFilePrint");
        EXPECT_TRUE(cancel.Answered());
    }
    EXPECT_EQ(DifferentPixels(before, w->DrawingImage()), 0);
    EXPECT_EQ(w->State().commands.mode, WindowMode::Idle);

    const QString pdf = w.Folder() + QStringLiteral("page.pdf");
    {
        // SpeedButton3 prints as the menu item does. Three copies go into one PDF of three pages,
        // and the picture on screen is not disturbed.
        ModalAnswer print(AnswerPrintDialog(pdf, 3));
        w.Click("SpeedButton3");
    }
    EXPECT_EQ(PdfPages(pdf), 3) << "three copies, one page each, in one file";
    EXPECT_EQ(DifferentPixels(before, w->DrawingImage()), 0);
    EXPECT_EQ(w->State().commands.mode, WindowMode::Idle);
}

// The print box offers again, for the rest of the run, the file and the
// copies of the last print; a print that was cancelled changes nothing.
TEST_F(PrintingCommands, ThePrintBoxRemembersTheLastFileAndCopies)
{
    const QString pdf = w.Folder() + QStringLiteral("handout.pdf");
    {
        ModalAnswer print(AnswerPrintDialog(pdf, 2));
        w.Trigger("MnuFilePrint");
    }
    // A cancelled print comes first and an accepted one second. Both times the box must offer
    // handout.pdf and 2 copies, and the final page count of 2 shows that the accepted print wrote
    // those copies.
    for (const bool cancel : {true, false}) {
        QString offered;
        int copies = 0;
        ModalAnswer look([&](QWidget* modal) {
            auto* dialog = qobject_cast<QPrintDialog*>(modal);
            if (!dialog)
                return false;
            offered = dialog->printer()->outputFileName();
            copies = dialog->printer()->copyCount();
            if (cancel)
                dialog->reject();
            else
                dialog->done(QDialog::Accepted);
            return true;
        });
        w.Trigger("MnuFilePrint");
        EXPECT_EQ(offered, pdf) << cancel;
        EXPECT_EQ(copies, 2) << cancel;
    }
    EXPECT_EQ(PdfPages(pdf), 2);
}

// Print to File from the window and korvane_batch print give one page: the
// same frame, title, field and labels in the same places, compared as a
// reader sees them on A4.
TEST_F(PrintingCommands, TheWindowAndTheBatchToolPrintTheSamePage)
{
    // Show data is turned on first and the batch tool gets --data, so both pages carry the labels.
    w.Trigger("MnuPrintData");
    const QString model = w.Folder() + QStringLiteral("printed.KVF");
    const QString fromWindow = w.Folder() + QStringLiteral("window.pdf");
    {
        ModalAnswer print([&](QWidget* modal) {
            auto* dialog = qobject_cast<QPrintDialog*>(modal);
            if (!dialog)
                return false;
            // A printer may come with margins of its own; the page must not
            // take them.
            dialog->printer()->setPageSize(QPageSize(QPageSize::A4));
            dialog->printer()->setPageMargins(QMarginsF(20, 30, 20, 30), QPageLayout::Millimeter);
            dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
            dialog->printer()->setOutputFileName(fromWindow);
            dialog->done(QDialog::Accepted);
            return true;
        });
        w.Click("SpeedButton3");
    }
    const QString fromBatch = w.Folder() + QStringLiteral("batch.pdf");
    // KORVANE_BATCH is the path of the batch tool. Its print command writes the same model's page
    // to batch.pdf and must exit with 0.
    ASSERT_EQ(QProcess::execute(QStringLiteral(KORVANE_BATCH),
                                {QStringLiteral("print"), model, QStringLiteral("-o"), fromBatch, QStringLiteral("--data")}),
              0);
    // pdftoppm renders the PDF at 60 dpi into stem.png, with -singlefile taking only the first
    // page and adding no page number to the name. The image is then converted to RGB32 for pixel
    // comparison.
    auto page = [](const QString& pdf) {
        const QString stem = pdf + QStringLiteral(".60dpi");
        EXPECT_EQ(QProcess::execute(QStringLiteral("pdftoppm"),
                                    {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"),
                                     QStringLiteral("-singlefile"), pdf, stem}),
                  0);
        return QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    };
    const QImage windowPage = page(fromWindow);
    const QImage batchPage = page(fromBatch);
    // A4 is 210 × 297 mm, so at 60 dpi the page is 210 / 25.4 × 60 ≈ 496 by 297 / 25.4 × 60 ≈ 702
    // pixels.
    ASSERT_EQ(windowPage.size(), QSize(496, 702)) << "A4 at 60 dpi";
    ASSERT_EQ(batchPage.size(), windowPage.size());
    EXPECT_EQ(DifferentPixels(windowPage, batchPage), 0);
    // Not two blank pages: the drawing with its labels is on them.
    EXPECT_GT(windowPage.width() * windowPage.height() - CountPixels(windowPage, kWhite), 5000);
}

// From the flux-density view, printing returns to that view.
TEST_F(PrintingCommands, PrintingTheMapKeepsTheMapView)
{
    // SpeedButton24 switches to the flux-density view. Printing from there must come back to that
    // view with the same picture.
    w.Click("SpeedButton24");
    ASSERT_EQ(w->State().commands.mode, WindowMode::FluxDensityView);
    const QImage map = w->DrawingImage().copy();
    const QString pdf = w.Folder() + QStringLiteral("map.pdf");
    {
        ModalAnswer print(AnswerPrintDialog(pdf));
        w.Click("SpeedButton3");
    }
    EXPECT_EQ(PdfPages(pdf), 1);
    EXPECT_EQ(w->State().commands.mode, WindowMode::FluxDensityView);
    EXPECT_EQ(DifferentPixels(map, w->DrawingImage()), 0);
}

TEST_F(PrintingCommands, ShowDataAddsTheLabelsAndTakesThemAwayAgain)
{
    const QImage before = w->DrawingImage().copy();
    ASSERT_EQ(CountPixels(before, kRed), 0);
    // Turning the labels on ticks the item and counts as a change to the model.
    w.Trigger("MnuPrintData");
    EXPECT_TRUE(w.Item("MnuPrintData")->isChecked());
    EXPECT_TRUE(w->State().model.document.showDataMode);
    EXPECT_TRUE(IsModelChanged(w->State()));
    const QImage labelled = w->DrawingImage().copy();
    EXPECT_GT(CountPixels(labelled, kGreen), CountPixels(before, kGreen)) << "labels are green";
    // Only label pixels were added: everything else is as before.
    for (int y = 0; y < before.height(); y += 3)
        for (int x = 0; x < before.width(); x += 3)
            if ((labelled.pixel(x, y) & 0xFFFFFFu) != kGreen) {
                // Every third pixel in each direction is checked. Any pixel that is not in the
                // label colour must equal the picture from before.
                ASSERT_EQ(labelled.pixel(x, y), before.pixel(x, y)) << x << "," << y;
            }

    // A selected object's labels turn red.
    const ObjectTables& tables = w->State().model.tables;
    const float* coil = tables[ObjectKind::Coil].values.data();
    // Clicks two pixels right of the coil's first value, at the height halfway between its second
    // and sixth values. The assert that follows requires this to select it.
    testing::Click(w, static_cast<int>(coil[0]) + 2, static_cast<int>((coil[1] + coil[5]) / 2));
    ASSERT_TRUE(w->State().model.selection.selected);
    EXPECT_GT(CountPixels(w->DrawingImage(), kRed), 0);

    testing::Click(w, 5, 5); // nothing there: the selection goes
    w.Trigger("MnuPrintData");
    EXPECT_FALSE(w.Item("MnuPrintData")->isChecked());
    // With the labels off again and nothing selected, the drawing must equal the picture from
    // before labels were shown.
    EXPECT_EQ(DifferentPixels(before, w->DrawingImage()), 0);
}

TEST_F(PrintingCommands, TheClipboardHoldsTheDrawingAndTheGapBesideIt)
{
    w.Trigger("Clip");
    const QImage copy = QGuiApplication::clipboard()->image();
    const MeshGeometry& g = w->State().model.geometry;
    // The copy is g.L wider than the drawing. Only its left g.S × g.S square is compared, after
    // conversion to the drawing's format.
    ASSERT_EQ(copy.width(), g.S + g.L);
    ASSERT_EQ(copy.height(), g.S);
    EXPECT_EQ(DifferentPixels(copy.copy(0, 0, g.S, g.S).convertToFormat(w->DrawingImage().format()),
                              w->DrawingImage()),
              0);
}

TEST_F(PrintingCommands, ExportPictureWritesPngPdfAndSvg)
{
    // The extension of the chosen name picks the format. Each file must hold more than 100 bytes,
    // the PNG must match the drawing, and the PDF must have one page.
    for (const char* name : {"p.png", "p.pdf", "p.svg"}) {
        const QString path = w.Folder() + QString::fromLatin1(name);
        {
            ModalAnswer answer(AnswerFileDialog(path));
            w.Trigger("MnuFileExport");
        }
        ASSERT_TRUE(QFileInfo(path).size() > 100) << name;
    }
    EXPECT_EQ(DifferentPixels(QImage(w.Folder() + QStringLiteral("p.png")).convertToFormat(
                                  w->DrawingImage().format()),
                              w->DrawingImage()),
              0);
    EXPECT_EQ(PdfPages(w.Folder() + QStringLiteral("p.pdf")), 1);
}

} // namespace
} // namespace korvane
