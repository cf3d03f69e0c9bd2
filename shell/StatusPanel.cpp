/*
 * Implements the shrinking status-bar panel. The size hints widen it to the preferred width and
 * let it shrink to the least width, and paintEvent draws the elided text itself, keeping the
 * tooltip in step.
 */
#include "StatusPanel.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace korvane {

StatusPanel::StatusPanel(QWidget* parent, int preferred, int least)
    : QLabel(parent), preferred_(preferred), least_(least)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void StatusPanel::SetPreferredWidth(int preferred)
{
    preferred_ = preferred;
    updateGeometry();
}

QSize StatusPanel::sizeHint() const
{
    QSize hint = QLabel::sizeHint();
    hint.setWidth(std::max(hint.width(), preferred_));
    return hint;
}

QSize StatusPanel::minimumSizeHint() const
{
    // Capped by the size hint, so the minimum never exceeds it: a least width of 300 with a hint
    // of 200 gives 200.
    return {std::min(least_, sizeHint().width()), QLabel::minimumSizeHint().height()};
}

void StatusPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawFrame(&painter);
    const QRect room = contentsRect().adjusted(margin() + 2, 0, -margin() - 2, 0);
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideMiddle, room.width());
    const QString tip = shown == text() ? QString() : text();
    // Compared first, so a repaint with unchanged text does not set the tooltip again.
    if (toolTip() != tip)
        setToolTip(tip);
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(room, Qt::AlignLeft | Qt::AlignVCenter, shown);
}

} // namespace korvane
