#pragma once

#include <QLabel>

namespace korvane {

// A panel of the status bar that gives way when the window is narrow: its
// text is shortened in the middle (so that both the start of a prompt and
// the end of a title stay readable), and the whole text is its tooltip
// while it is shortened. text() is always the whole text.
class StatusPanel : public QLabel {
public:
    // `preferred`: the width it asks for at least when there is room (more
    // when its text needs more); `least`: what it keeps however narrow the
    // bar.
    StatusPanel(QWidget* parent, int preferred, int least);

    void SetPreferredWidth(int preferred);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int preferred_;
    int least_;
};

} // namespace korvane
