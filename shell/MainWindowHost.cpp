// What the session asks of the window: boxes that wait for the user, file
// dialogs, the progress of long work, the printer and the clipboard.
#include "MainWindow.h"

#include "WindowProgress.h"

#include "documents/Printing.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QVBoxLayout>

namespace korvane {

void MainWindow::Beep()
{
    QApplication::beep();
}

// Warn first brings the window up to date so the modal box does not sit over a stale picture; the
// object name and the details are set only when they are non-empty, and exec blocks until the user
// presses OK.
void MainWindow::Warn(const Warning& warning)
{
    ShowNow();
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Korvane"), warning.text, QMessageBox::Ok, this);
    if (!warning.objectName.isEmpty())
        box.setObjectName(warning.objectName);
    if (!warning.details.isEmpty())
        box.setInformativeText(warning.details);
    box.exec();
}

// Unlike Warn, this sets the object name even when it is empty and never shows details.
void MainWindow::Inform(const Warning& note)
{
    ShowNow();
    QMessageBox box(QMessageBox::Information, QStringLiteral("Korvane"), note.text, QMessageBox::Ok, this);
    box.setObjectName(note.objectName);
    box.exec();
}

// Yes and No map straight through; every other result of the box becomes Cancel when the question
// offers one and No when it does not.
Answer MainWindow::Ask(const Question& question)
{
    ShowNow();
    const QMessageBox::StandardButtons buttons =
        question.withCancel ? QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel : QMessageBox::Yes | QMessageBox::No;
    QMessageBox box(QMessageBox::Question, QStringLiteral("Korvane"), question.text, buttons, this);
    box.setObjectName(question.objectName);
    // With three buttons, Enter takes Yes and Escape takes Cancel; the two-button box keeps the
    // defaults QMessageBox picks itself.
    if (question.withCancel) {
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::Cancel);
    }
    switch (box.exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return question.withCancel ? Answer::Cancel : Answer::No;
    }
}

// The dialog is set up by purpose, and the first selected path comes back; a rejected dialog or an
// empty selection gives nullopt.
std::optional<QString> MainWindow::ChooseFile(const FileChoice& choice)
{
    ShowNow();
    QFileDialog dialog(this);
    dialog.setDirectory(choice.folder);
    // Stays null unless the export dialog was given a title setting; later it decides whether the
    // tick is written back.
    QCheckBox* titleBox = nullptr;
    switch (choice.purpose) {
    case FileChoice::Purpose::OpenModel:
        dialog.setWindowTitle(QStringLiteral("Open File"));
        dialog.setNameFilter(QStringLiteral("Field Files(*.KVF *.kvf *.MAG *.mag)"));
        dialog.setObjectName(QStringLiteral("OpenDialog1"));
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setDefaultSuffix(QStringLiteral("KVF"));
        break;
    case FileChoice::Purpose::SaveModel:
        dialog.setWindowTitle(QStringLiteral("SaveAs"));
        dialog.setNameFilter(QStringLiteral("Field Files(*.KVF *.kvf)"));
        dialog.setObjectName(QStringLiteral("SaveDialog1"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(QStringLiteral("KVF"));
        break;
    case FileChoice::Purpose::ExportPicture:
        dialog.setWindowTitle(QStringLiteral("Export Picture"));
        dialog.setNameFilter(QStringLiteral(
            "PNG image (*.png);;JPEG image (*.jpg *.jpeg);;PDF document (*.pdf);;SVG drawing (*.svg)"));
        dialog.setObjectName(QStringLiteral("ExportDialog"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("png"));
        // The default suffix follows the type chosen in the list.
        connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
            // A filter with no "*." leaves the suffix as it was.
            const qsizetype star = filter.indexOf(QStringLiteral("*."));
            if (star >= 0)
                dialog.setDefaultSuffix(filter.mid(star + 2, 3));
        });
        if (choice.titleOnPicture) {
            // The box of the system's desktop takes no extra controls.
            dialog.setOption(QFileDialog::DontUseNativeDialog);
            // Owned by the dialog and deleted with it.
            titleBox = new QCheckBox(QStringLiteral("Write the title above the picture"), &dialog);
            titleBox->setObjectName(QStringLiteral("ExportTitle"));
            titleBox->setChecked(*choice.titleOnPicture);
            // The check box goes into a new row spanning every column of the dialog's grid; if the
            // layout is not a grid, the box is placed in no layout.
            if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
                grid->addWidget(titleBox, grid->rowCount(), 0, 1, grid->columnCount());
        }
        break;
    case FileChoice::Purpose::SavePlotData:
        dialog.setWindowTitle(QStringLiteral("Save plot data"));
        dialog.setNameFilter(QStringLiteral("CSV files (*.csv)"));
        dialog.setObjectName(QStringLiteral("SavePlotDialog"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("csv"));
        break;
    }
    // A proposed name is preselected only when there is one; otherwise the dialog opens on the
    // folder alone.
    if (!choice.proposed.isEmpty())
        dialog.selectFile(choice.proposed);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // The tick is copied back only after the dialog was accepted, so cancelling leaves the
    // caller's value untouched.
    if (titleBox && choice.titleOnPicture)
        *choice.titleOnPicture = titleBox->isChecked();
    return dialog.selectedFiles().constFirst();
}

// Applies the changes the session has collected, then repaints at once rather than through the
// event loop, so the window is current before a modal box or long work holds the loop.
void MainWindow::ShowNow()
{
    Show(session_->TakeChanges());
    repaint();
}

// Qt stacks override cursors, so each call with true needs its own call with false.
void MainWindow::BusyCursor(bool on)
{
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

// The solver reports on progressBar1_ and all other work on progressBar3_; the bar is reset to
// zero and raised above its siblings. The returned monitor lives in progress_ until EndWork, or
// until the next BeginWork replaces it.
ProgressMonitor& MainWindow::BeginWork(Work work)
{
    PlaceProgressBars();
    QProgressBar* bar = work == Work::Solver ? progressBar1_ : progressBar3_;
    bar->setValue(0);
    bar->show();
    bar->raise();
    ShowNow();
    // The solver lets everything through, so that Escape and the close box
    // reach it; the field lines run to their end.
    progress_ = std::make_unique<WindowProgress>(
        *bar, State(), work == Work::Solver ? WindowProgress::Events::All : WindowProgress::Events::RepaintsOnly);
    return *progress_;
}

// Hides the bar chosen by the same rule as BeginWork and destroys the monitor, so a reference from
// BeginWork must not be used after this.
void MainWindow::EndWork(Work work)
{
    (work == Work::Solver ? progressBar1_ : progressBar3_)->hide();
    progress_.reset();
}

MainWindow::PrintEnd MainWindow::Print(const PrintRequest& request,
                                       const std::function<void(Canvas&, const PageSpec&)>& page)
{
    QPrinter printer(QPrinter::HighResolution);
    // Qt can always print to a PDF file, so this only happens when nothing
    // at all can print.
    if (!printer.isValid()) {
        Warn(Warning{QStringLiteral("You must install a printer driver before using the Print function"), {}, {}});
        return PrintEnd::NoPrinter;
    }
    // lastPrint_ holds the printer, output file and copy count of the last accepted dialog; an
    // empty name or file leaves Qt's own choice in place.
    printer.setCopyCount(lastPrint_.copies);
    printer.setDocName(request.documentName);
    if (!lastPrint_.printer.isEmpty())
        printer.setPrinterName(lastPrint_.printer);
    if (!lastPrint_.file.isEmpty())
        printer.setOutputFileName(lastPrint_.file);
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("PrintDialog1"));
    QCheckBox* onWhite = nullptr;
    // The Map tab is added only when the caller passes a map-on-white setting.
    if (request.mapOnWhite) {
        auto* tab = new QWidget;
        tab->setWindowTitle(QStringLiteral("Map"));
        auto* layout = new QVBoxLayout(tab);
        onWhite = new QCheckBox(QStringLiteral("Print the map on white (the weakest field white)"), tab);
        onWhite->setObjectName(QStringLiteral("PrintMapOnWhite"));
        onWhite->setChecked(*request.mapOnWhite);
        layout->addWidget(onWhite);
        layout->addStretch();
        dialog.setOptionTabs({tab});
    }
    // A cancelled dialog leaves lastPrint_ and the map setting unchanged.
    if (dialog.exec() != QDialog::Accepted)
        return PrintEnd::Cancelled;
    lastPrint_ = {printer.printerName(), printer.outputFileName(), printer.copyCount()};
    if (onWhite)
        *request.mapOnWhite = onWhite->isChecked();
    SetUpDrawingPage(printer);
    QString error;
    // The callback wraps the printer's painter in a Canvas for the caller's page drawing, and
    // detaches it again so the canvas holds no painter once the call returns.
    const bool printed = PrintThroughPrinter(printer, printer.copyCount(), [&](QPainter& painter) {
        Canvas canvas;
        canvas.AttachPainter(&painter);
        page(canvas, PageOf(printer));
        canvas.AttachPainter(nullptr);
    }, error);
    // The message depends on where the output went: printing to a file names the path in the
    // platform's separators along with the error text.
    if (!printed) {
        Warn(Warning{printer.outputFileName().isEmpty()
                         ? QStringLiteral("The printer did not take the page.")
                         : QStringLiteral("The page could not be written to %1: %2")
                               .arg(QDir::toNativeSeparators(printer.outputFileName()), error),
                     {}, {}});
        return PrintEnd::Failed;
    }
    return PrintEnd::Printed;
}

// QClipboard takes ownership of the data.
void MainWindow::PutOnClipboard(QMimeData* data)
{
    QGuiApplication::clipboard()->setMimeData(data);
}

// Like ShowNow, but without the forced immediate repaint.
void MainWindow::ChangedOnItsOwn()
{
    Show(session_->TakeChanges());
}

void MainWindow::CloseWhenIdle()
{
    // Queued, so the close runs from the event loop after the current handler has returned.
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

} // namespace korvane
