/*
 * Builds the installer's fixed-size window: a blue panel filling it holds the drawn background
 * picture, a read-only licence text, two question labels and the accept and decline buttons, all
 * at fixed positions. Accepting hides the text and buttons, asks the launcher to start the setup
 * program, warns if it could not, and then ends. Declining, or the close box, asks for
 * confirmation first. EndProgram and closeEvent share endConfirmed_, so the close() issued after a
 * confirmed end passes through closeEvent without asking a second time.
 */
#include "install/InstallWindow.h"

#include "install/InstallPicture.h"
#include "install/LicenceText.h"

#include <QCloseEvent>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include <utility>

namespace korvane {

namespace {

// The width matches the 497-pixel picture; the 72 rows below its 313-pixel height hold the buttons
// at y 336.
constexpr QSize kClientSize{497, 385};
constexpr QColor kBlue{0, 0, 255};

QFont Arial11()
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    return font;
}

// Setting black in the window-text, text and button-text roles covers label text, the memo's text
// and button captions with one helper, all in 11-pixel Arial.
void MakeTextBlack(QWidget* w)
{
    QPalette palette = w->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::ButtonText, Qt::black);
    w->setPalette(palette);
    w->setFont(Arial11());
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QPoint at)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    MakeTextBlack(label);
    // The label is sized to its text before it is moved, so only its top-left corner is fixed by
    // the caller.
    label->adjustSize();
    label->move(at);
    return label;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text, QRect place)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    MakeTextBlack(button);
    button->setGeometry(place);
    return button;
}

} // namespace

InstallWindow::InstallWindow(QString programFolder, Launcher launcher, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint)
    , programFolder_(std::move(programFolder))
    , launcher_(std::move(launcher))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QLatin1String(kInstallTitle));
    setFixedSize(kClientSize);

    panel1_ = new QFrame(this);
    panel1_->setObjectName(QStringLiteral("Panel1"));
    // rect() already gives 497 by 385 here only because setFixedSize runs first.
    panel1_->setGeometry(rect());
    panel1_->setAutoFillBackground(true);
    QPalette blue = panel1_->palette();
    blue.setColor(QPalette::Window, kBlue);
    panel1_->setPalette(blue);

    gifImage1_ = new QLabel(panel1_);
    gifImage1_->setObjectName(QStringLiteral("GIFImage1"));
    gifImage1_->setGeometry(QRect(QPoint(0, 0), kInstallPictureSize));
    gifImage1_->setPixmap(QPixmap::fromImage(DrawInstallPicture()));

    memo1_ = new QPlainTextEdit(panel1_);
    memo1_->setObjectName(QStringLiteral("Memo1"));
    // The memo spans y 112 to 257, below the "Licence agreement" heading drawn at y 104 and above
    // the light band that starts at 266.5.
    memo1_->setGeometry(32, 112, 425, 145);
    MakeTextBlack(memo1_);
    QPalette memoPalette = memo1_->palette();
    memoPalette.setColor(QPalette::Base, Qt::white);
    memo1_->setPalette(memoPalette);
    memo1_->setReadOnly(true);
    memo1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo1_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo1_->setPlainText(LicenceText());

    // Both labels, at y 272 and 288, fall inside the band the picture draws from 266.5 to 306.5.
    label1_ = MakeLabel(panel1_, "Label1",
                        QStringLiteral("Do you accept all the terms of the preceding license "
                                       "conditions? If you choose No, Install"),
                        QPoint(32, 272));
    label2_ = MakeLabel(panel1_, "Label2",
                        QStringLiteral("will close. To install Korvane you should accept this "
                                       "agreement."),
                        QPoint(32, 288));

    button1_ = MakeButton(panel1_, "Button1", QStringLiteral("I accept the license conditons"),
                          QRect(72, 336, 169, 25));
    button2_ = MakeButton(panel1_, "Button2", QStringLiteral("I don't accept"),
                          QRect(312, 336, 81, 25));
    connect(button1_, &QPushButton::clicked, this, &InstallWindow::Button1Click);
    connect(button2_, &QPushButton::clicked, this, &InstallWindow::Button2Click);

    // Centred on the screen it opens on.
    if (const QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
}

void InstallWindow::Button1Click()
{
    memo1_->hide();
    button1_->hide();
    button2_->hide();
    // Ending silently when nothing started would look like a successful
    // installation, so the user is told which file was missing.
    const QString setup = SetupProgramPath(programFolder_);
    // An empty launcher counts as a failure. Either way EndProgram follows, so the program ends
    // whether or not setup started.
    if (!launcher_ || !launcher_(setup))
        QMessageBox::warning(this, QLatin1String(kInstallTitle),
                             QStringLiteral("The setup program %1 could not be started. "
                                            "Korvane has not been installed.")
                                 .arg(QDir::toNativeSeparators(setup)));
    EndProgram();
}

void InstallWindow::Button2Click()
{
    if (ConfirmTermination())
        EndProgram();
}

void InstallWindow::closeEvent(QCloseEvent* event)
{
    // Once endConfirmed_ is set, by EndProgram or by an earlier confirmation here, later closes
    // are accepted without the question.
    if (endConfirmed_ || ConfirmTermination()) {
        endConfirmed_ = true;
        event->accept();
    } else {
        event->ignore();
    }
}

bool InstallWindow::ConfirmTermination()
{
    QMessageBox box(QMessageBox::Question, QLatin1String(kInstallTitle),
                    QLatin1String(kTerminateInstallQuestion),
                    QMessageBox::Yes | QMessageBox::No, this);
    // Enter answers Yes and ends; Escape or the box's own close button answers No and keeps the
    // window open.
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

// Closing the last window ends the application's event loop.
void InstallWindow::EndProgram()
{
    // This is set before close() so that closeEvent accepts at once instead of asking again.
    endConfirmed_ = true;
    close();
}

} // namespace korvane
