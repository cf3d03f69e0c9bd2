#pragma once

#include <QGroupBox>

class QCheckBox;
class QLabel;
class QPushButton;

namespace korvane {

// The start-up tip box: one of the twelve tips with a picture, a "Don't show"
// check box, Close and Next tip. It shows what it is told; the tip number
// and the setting live in the window's state.
class StartupTipBox : public QGroupBox {
    Q_OBJECT

public:
    StartupTipBox(QWidget* parent, qreal devicePixelRatio);

    void ShowTip(int index);
    bool DontShowChecked() const;
    void SetDontShow(bool dontShow);

    QPushButton* CloseButton() const { return close_; }
    QPushButton* NextButton() const { return next_; }

private:
    QCheckBox* dontShow_ = nullptr;
    QPushButton* close_ = nullptr;
    QPushButton* next_ = nullptr;
};

} // namespace korvane
