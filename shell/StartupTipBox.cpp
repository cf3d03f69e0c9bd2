/*
 * Builds the start-up tip box as an olive group box with a picture at the right, one hidden
 * word-wrapped label per tip all placed in the same spot, a check box, and Close and Next tip
 * buttons. ShowTip finds each label again through the object name TipMemoName gave it, shows only
 * the chosen one, then shows and raises the box. Which tip to show and whether the check box is
 * ticked are set from outside through ShowTip and SetDontShow, and read back with DontShowChecked.
 */
#include "StartupTipBox.h"

#include "session/StartupTips.h"
#include "ToolIcons.h"
#include "WindowFonts.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace korvane {

namespace {

const QColor kOlive(128, 128, 0);

constexpr int kBoxWidth = 419;
constexpr int kBoxHeight = 282;
constexpr int kPictureWidth = 58;
constexpr int kPictureHeight = 95;

} // namespace

StartupTipBox::StartupTipBox(QWidget* parent, qreal devicePixelRatio)
    : QGroupBox(QStringLiteral("Start up tip"), parent)
{
    setObjectName(QStringLiteral("GroupBox1"));
    setProperty("helpContext", 178);
    resize(kBoxWidth, kBoxHeight);
    setAutoFillBackground(true);
    setFont(SansBold(12));
    // Olive all over, caption in silver; the controls inside keep black text.
    QPalette boxPalette = palette();
    boxPalette.setColor(QPalette::Window, kOlive);
    boxPalette.setColor(QPalette::WindowText, QColor(192, 192, 192));
    boxPalette.setColor(QPalette::Text, QColor(192, 192, 192));
    setPalette(boxPalette);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    // The picture keeps a 10 pixel right margin: x = 419 − 58 − 10 = 351.
    picture->setGeometry(kBoxWidth - kPictureWidth - 10, 20, kPictureWidth, kPictureHeight);
    picture->setPixmap(TipPicture(kPictureWidth, kPictureHeight, devicePixelRatio));

    // Only WindowText is set here, so the labels turn black while their other roles still come
    // from the box.
    QPalette memoPalette;
    memoPalette.setColor(QPalette::WindowText, Qt::black);
    for (int i = 0; i < kTipCount; ++i) {
        // The tips wrap to the width of the box; the box is tall enough for
        // the longest of them.
        auto* memo = new QLabel(TipText(i), this);
        memo->setObjectName(TipMemoName(i));
        // A width of 419 − 58 − 30 = 331 ends the text at x = 341, ten pixels short of the picture
        // at 351.
        memo->setGeometry(10, 22, kBoxWidth - kPictureWidth - 30, 214);
        memo->setWordWrap(true);
        memo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        memo->setPalette(memoPalette);
        memo->setFont(SansBold(12));
        memo->hide();
    }

    dontShow_ = new QCheckBox(QStringLiteral("Don't show start up tips in future"), this);
    dontShow_->setObjectName(QStringLiteral("CheckBox2"));
    dontShow_->setGeometry(10, 244, 262, 24);
    QPalette black = dontShow_->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    black.setColor(QPalette::Text, Qt::black);
    dontShow_->setPalette(black);

    close_ = new QPushButton(QStringLiteral("Close"), this);
    close_->setObjectName(QStringLiteral("tipclose"));
    close_->setGeometry(276, 244, 62, 25);
    next_ = new QPushButton(QStringLiteral("Next tip"), this);
    next_->setObjectName(QStringLiteral("Button8"));
    next_->setGeometry(342, 244, 68, 25);
    next_->setDefault(true);

    // The box starts hidden; only ShowTip makes it visible.
    hide();
}

void StartupTipBox::ShowTip(int index)
{
    // An index outside 0 to kTipCount − 1 hides every label but still shows the box.
    for (int i = 0; i < kTipCount; ++i)
        findChild<QLabel*>(TipMemoName(i))->setVisible(i == index);
    show();
    // Raised so that it stands above its siblings.
    raise();
}

bool StartupTipBox::DontShowChecked() const
{
    return dontShow_->isChecked();
}

void StartupTipBox::SetDontShow(bool dontShow)
{
    dontShow_->setChecked(dontShow);
}

} // namespace korvane
