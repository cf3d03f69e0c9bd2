#include "archive/ArchiveWindow.h"

#include "archive/FolderOperations.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <utility>

namespace korvane {

namespace {

constexpr QSize kClientSize{425, 145};
constexpr QPoint kDesignPlace{310, 143};
constexpr QColor kBlue{0, 0, 255};
constexpr QColor kSilver{192, 192, 192};
constexpr int kBoxWidth = 425;

QFont ControlFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    return font;
}

void Fill(QWidget* w, const QColor& colour)
{
    w->setAutoFillBackground(true);
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, colour);
    w->setPalette(palette);
}

QGroupBox* MakeBox(QWidget* parent, const char* name)
{
    auto* box = new QGroupBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(0, 40, kBoxWidth, 105);
    Fill(box, kSilver);
    QPalette palette = box->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    box->setPalette(palette);
    box->setFont(ControlFont());
    return box;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->adjustSize();
    return label;
}

// A path as a message shows it: one that would widen the box beyond the
// screen loses its middle.
QString Shortened(const QString& path)
{
    constexpr qsizetype kLongest = 90;
    if (path.size() <= kLongest)
        return path;
    return path.left(kLongest / 2 - 1) + QChar(0x2026) + path.right(kLongest / 2);
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text, QRect place)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(place);
    return button;
}

} // namespace

ArchiveWindow::ArchiveWindow(ArchivePaths paths, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint)
    , paths_(std::move(paths))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QLatin1String(kArchiveTitle));
    setFixedSize(kClientSize);
    move(kDesignPlace);
    Fill(this, kBlue);

    label1_ = new QLabel(QLatin1String(kArchiveTitle), this);
    label1_->setObjectName(QStringLiteral("Label1"));
    QFont title;
    // Arial Black where it is installed, bold italic Arial otherwise.
    title.setFamily(QFontDatabase::hasFamily(QStringLiteral("Arial Black"))
                        ? QStringLiteral("Arial Black")
                        : QStringLiteral("Arial"));
    title.setPixelSize(24);
    title.setBold(true);
    title.setItalic(true);
    label1_->setFont(title);
    QPalette white = label1_->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    label1_->setPalette(white);
    label1_->adjustSize();
    label1_->move(56, 0);

    // The question, with what each answer does: where Yes copies to (a folder
    // the user may not guess, now that it is not always a drive's root), and
    // that No throws the files away.
    groupBox3_ = MakeBox(this, "GroupBox3");
    label7_ = MakeLabel(groupBox3_, "Label7",
                        QStringLiteral("Would you like to archive your data files? (Recommended)"));
    label7_->move((kBoxWidth - label7_->width()) / 2, 12);
    const QString target = QDir::toNativeSeparators(paths_.archiveFolder);
    const QString yes = QStringLiteral("Yes copies them to %1").arg(
        label7_->fontMetrics().elidedText(target, Qt::ElideMiddle, kBoxWidth - 140));
    label10_ = MakeLabel(groupBox3_, "Label10", yes);
    label10_->setToolTip(target);
    label10_->move(std::max(4, (kBoxWidth - label10_->width()) / 2), 32);
    label11_ = MakeLabel(groupBox3_, "Label11", QStringLiteral("No moves them to the trash without a copy"));
    label11_->move((kBoxWidth - label11_->width()) / 2, 48);
    button4_ = MakeButton(groupBox3_, "Button4", QStringLiteral("Yes"), QRect(120, 70, 75, 25));
    button5_ = MakeButton(groupBox3_, "Button5", QStringLiteral("No"), QRect(230, 70, 75, 25));
    connect(button4_, &QPushButton::clicked, this, &ArchiveWindow::Button4Click);
    connect(button5_, &QPushButton::clicked, this, &ArchiveWindow::Button5Click);

    // The result, shown after archiving.
    groupBox4_ = MakeBox(this, "GroupBox4");
    label6_ = MakeLabel(groupBox4_, "Label6",
                        QStringLiteral("Your data files have been archived in "));
    label6_->move((kBoxWidth - label6_->width()) / 2, 16);
    label8_ = MakeLabel(groupBox4_, "Label8", QDir::toNativeSeparators(paths_.archiveRoot));
    label9_ = MakeLabel(groupBox4_, "Label9", QLatin1String(kArchiveFolderName));
    QFont bold = ControlFont();
    bold.setBold(true);
    label8_->setFont(bold);
    label9_->setFont(bold);
    button7_ = MakeButton(groupBox4_, "Button7", QStringLiteral("OK"), QRect(175, 66, 75, 25));
    connect(button7_, &QPushButton::clicked, this, &ArchiveWindow::Button7Click);
    groupBox4_->hide();
    PlaceArchiveFolderLabels();

    button4_->setDefault(true);
}

void ArchiveWindow::Button4Click()
{
    // The data is already where the archive goes: it stays, and is the
    // archive.
    if (paths_.DataIsTheArchive()) {
        ShowResult();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const ArchiveOutcome archived = ArchiveDataFolder(paths_.dataFolder, paths_.archiveFolder, paths_.homeFolder);
    QApplication::restoreOverrideCursor();
    // Emptying after an incomplete copy would lose the files that did not
    // reach the archive, so the data folder stays as it is.
    if (!archived.Complete()) {
        ReportIncompleteArchive(archived);
        return;
    }

    if (!EmptyDataFolderOrReport())
        return;
    ShowResult();
}

void ArchiveWindow::ShowResult()
{
    label8_->setText(QDir::toNativeSeparators(paths_.archiveRoot));
    PlaceArchiveFolderLabels();
    groupBox3_->hide();
    groupBox4_->show();
    button7_->setDefault(true);
    button7_->setFocus();
}

void ArchiveWindow::Button5Click()
{
    // Emptying a data folder that is the home folder, or holds the archive,
    // would throw away far more than models.
    if (const QString refusal = DataFolderRefusal(paths_.dataFolder, paths_.archiveFolder, paths_.homeFolder);
        !refusal.isEmpty()) {
        QMessageBox::warning(this, QLatin1String(kArchiveTitle),
                             refusal + QStringLiteral("\n\nNothing has been removed."));
        return;
    }
    if (!EmptyDataFolderOrReport())
        return;
    groupBox3_->hide();
    EndProgram();
}

void ArchiveWindow::Button7Click()
{
    groupBox4_->hide();
    EndProgram();
}

void ArchiveWindow::closeEvent(QCloseEvent* event)
{
    if (endConfirmed_) {
        event->accept();
        return;
    }
    QMessageBox box(QMessageBox::Question, QLatin1String(kArchiveTitle),
                    QLatin1String(kTerminateArchiveQuestion), QMessageBox::Yes | QMessageBox::No,
                    this);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    if (box.exec() == QMessageBox::Yes) {
        endConfirmed_ = true;
        event->accept();
    } else {
        event->ignore();
    }
}

// Label8 (the archive root) and Label9 ("Korvane data") form one line below
// Label6, centred in the box; Label9 follows Label8 directly so that the two
// read as one path.
void ArchiveWindow::PlaceArchiveFolderLabels()
{
    label8_->adjustSize();
    label9_->adjustSize();
    const int width = label8_->width() + label9_->width();
    label8_->move(std::max(0, (kBoxWidth - width) / 2), 36);
    label9_->move(label8_->geometry().right() + 1, label8_->y());
}

void ArchiveWindow::ReportIncompleteArchive(const ArchiveOutcome& outcome)
{
    const QString archive = QDir::toNativeSeparators(paths_.archiveFolder);
    const QString data = QDir::toNativeSeparators(paths_.dataFolder);
    QString text;
    QStringList all;
    if (!outcome.refusal.isEmpty()) {
        text = outcome.refusal;
    } else if (!outcome.folderReady) {
        text = QStringLiteral("The archive folder %1 could not be created.").arg(Shortened(archive));
    } else {
        // The box must keep its button on the screen however many entries
        // failed and however long their paths: the first few, shortened,
        // tell where to look; the whole list scrolls below.
        constexpr qsizetype kNamesShown = 5;
        for (const QString& name : outcome.failed)
            all << QDir::toNativeSeparators(name);
        QStringList shown;
        for (const QString& name : all.first(std::min(kNamesShown, all.size())))
            shown << Shortened(name);
        if (all.size() > kNamesShown)
            shown << QStringLiteral("and %1 more (Show Details lists them all)").arg(all.size() - kNamesShown);
        text = QStringLiteral("%1 of your data files could not be copied to %2:\n%3")
                   .arg(all.size())
                   .arg(Shortened(archive), shown.join(QLatin1Char('\n')));
    }
    text += QStringLiteral("\n\nNothing has been removed: your data files are still in %1.").arg(Shortened(data));
    QMessageBox box(QMessageBox::Warning, QLatin1String(kArchiveTitle), text, QMessageBox::Ok, this);
    if (!all.isEmpty())
        box.setDetailedText(all.join(QLatin1Char('\n')));
    box.exec();
}

bool ArchiveWindow::EmptyDataFolderOrReport()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const EmptyOutcome outcome = EmptyDataFolder(paths_.dataFolder);
    QApplication::restoreOverrideCursor();
    const QString data = QDir::toNativeSeparators(paths_.dataFolder);
    if (outcome.trashFailed) {
        QString text = QStringLiteral("The data folder %1 could not be moved to the trash. "
                                      "Nothing has been deleted.")
                           .arg(data);
        if (!outcome.strayPath.isEmpty())
            text += QStringLiteral(" Its files are now in %1.")
                        .arg(QDir::toNativeSeparators(outcome.strayPath));
        QMessageBox::warning(this, QLatin1String(kArchiveTitle), text);
        return false;
    }
    if (outcome.exists)
        return true;
    QMessageBox::critical(this, QLatin1String(kArchiveTitle),
                          QStringLiteral("I/O error: the folder %1 could not be created.").arg(data));
    return false;
}

// Closing the last window ends the application's event loop.
void ArchiveWindow::EndProgram()
{
    endConfirmed_ = true;
    close();
}

} // namespace korvane
