// The drawing on paper and beyond the window: Print, Show Data, the
// clipboard copy and Export Picture.
#include "MainWindow.h"

#include "HelpTexts.h"

#include "display/DataLabels.h"
#include "documents/Printing.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace korvane {

// The print dialog is shown and the chosen printer prints, and the result says which of the four
// endings happened; the page callback draws onto a Canvas tied to the printer's painter.
MainWindow::PrintEnd MainWindow::PrintThroughDialog(const std::function<void(Canvas&, const PageSpec&)>& page)
{
    QPrinter printer(QPrinter::HighResolution);
    // Qt can always print to a PDF file, so this only happens when nothing
    // at all can print.
    if (!printer.isValid()) {
        QMessageBox::warning(this, QStringLiteral("Korvane"),
                             QStringLiteral("You must install a printer driver before using the Print function"));
        return PrintEnd::NoPrinter;
    }
    // The copy count starts at 1 on every print, and whatever the dialog leaves in it is passed on
    // to PrintThroughPrinter.
    printer.setCopyCount(1);
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("PrintDialog1"));
    if (dialog.exec() != QDialog::Accepted)
        return PrintEnd::Cancelled;
    // The panel and the help labels are cleared only once the dialog has been accepted.
    SetPanelText(3, QStringLiteral(" "));
    ClearHelpLabels();
    QString error;
    const bool printed = PrintThroughPrinter(printer, printer.copyCount(), [&](QPainter& painter) {
        Canvas canvas;
        canvas.AttachPainter(&painter);
        page(canvas, PageOf(printer));
        // The canvas is detached when the page is done, so it holds no painter after the callback
        // returns.
        canvas.AttachPainter(nullptr);
    }, error);
    if (!printed) {
        // Without an output file name the printer itself refused the page and no error text is
        // given; with one, the page went to a file, and both the path and the error are named.
        QMessageBox::warning(this, QStringLiteral("Korvane"),
                             printer.outputFileName().isEmpty()
                                 ? QStringLiteral("The printer did not take the page.")
                                 : QStringLiteral("The page could not be written to %1: %2")
                                       .arg(QDir::toNativeSeparators(printer.outputFileName()), error));
        return PrintEnd::Failed;
    }
    return PrintEnd::Printed;
}

void MainWindow::PrintDrawingCommand()
{
    // The mode is taken before entering the busy state, so afterwards the command knows whether to
    // go back into the flux-density view or to idle.
    const bool mapView = state_.commands.mode == WindowMode::FluxDensityView;
    EnterBusyState();
    KeepPicture();
    ShowHelpText(kHelpPrint);
    // The repaint happens at once, so the print help is on screen before the dialog blocks.
    repaint();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The picture, title and geometry are gathered once, before the dialog, and the page lambda
    // captures them by reference.
    const FieldPicture picture = CurrentPicture();
    const QString title = TitleLine(state_.model.document.title);
    const MeshGeometry& g = state_.model.geometry;
    const PrintEnd end = PrintThroughDialog(
        [&](Canvas& page, const PageSpec& spec) { DrawPrintedDrawing(page, spec, g, picture, title); });
    // A cancelled dialog blanks the panel in the same way as an accepted one.
    if (end == PrintEnd::Cancelled)
        SetPanelText(3, QStringLiteral(" "));
    RestorePicture();
    ResetEditState(state_);
    if (mapView)
        EnterFluxDensityViewState();
    else
        ReturnToIdle();
    QApplication::restoreOverrideCursor();
}

void MainWindow::ShowDataLabels()
{
    const ModelState& model = state_.model;
    // The labels are drawn onto the picture as it stands, from the model's tables and selection,
    // and then the picture is kept and refreshed.
    DrawDataLabels(ScreenTarget(state_.surface, model.geometry), model.tables, model.selection);
    KeepPicture();
    RefreshPicture();
}

// Switching the labels on adds them to the picture as it stands; switching
// them off draws the picture again without them.
void MainWindow::ToggleShowData()
{
    // The flag belongs to the model's document, so switching it counts as a change in the history.
    state_.history.MarkChanged();
    bool& shown = state_.model.document.showDataMode;
    shown = !shown;
    Item("MnuPrintData")->setChecked(shown);
    if (shown)
        ShowDataLabels();
    else if (state_.model.grids.fieldShown)
        PaintFieldPicture(PictureBase::Cleared);
    else
        RepaintModel();
    ReturnToIdle();
}

// The picture as it is seen, in a bitmap as wide as the drawing area and
// the gap beside it; the gap is white.
void MainWindow::CopyDrawingToClipboard()
{
    const MeshGeometry& g = state_.model.geometry;
    // The window is repainted first, so that DrawingImage holds what is on screen.
    repaint();
    // For example, with S of 400 and L of 120 the bitmap is 520 by 400, and the drawing fills its
    // left 400 by 400 square.
    QImage copy(g.S + g.L, g.S, QImage::Format_RGB32);
    copy.fill(Qt::white);
    {
        // The painter ends with its scope, so painting is finished before the image goes to the
        // clipboard.
        QPainter painter(&copy);
        painter.drawImage(0, 0, DrawingImage(), 0, 0, g.S, g.S);
    }
    QGuiApplication::clipboard()->setImage(copy);
    KeepPicture();
}

void MainWindow::ExportPictureCommand()
{
    QFileDialog dialog(this, QStringLiteral("Export Picture"), DialogFolder(),
                       QStringLiteral("PNG image (*.png);;PDF document (*.pdf);;SVG drawing (*.svg)"));
    dialog.setObjectName(QStringLiteral("ExportDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("png"));
    // The default suffix follows the type chosen in the list.
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
        // For a filter such as "PDF document (*.pdf)" the three characters after "*." give "pdf";
        // every suffix in this list is three letters long.
        const qsizetype star = filter.indexOf(QStringLiteral("*."));
        if (star >= 0)
            dialog.setDefaultSuffix(filter.mid(star + 2, 3));
    });
    // Cancelling the dialog, or ending it with no file chosen, does nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    QString error;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool written = ExportPicture(path, DrawingImage(), state_.model.geometry, CurrentPicture(), error);
    QApplication::restoreOverrideCursor();
    // A failed export shows the error text that ExportPicture gave back.
    if (!written)
        QMessageBox::warning(this, QStringLiteral("Korvane"),
                             QStringLiteral("The picture could not be exported: %1").arg(error));
}

} // namespace korvane
