#pragma once

// Answers the modal message boxes that open while it lives: a repeating
// timer looks for QApplication::activeModalWidget() and clicks the chosen
// button, recording what each box said. Because it stops when it goes out of
// scope, a box that never opened cannot be answered in a later test.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

class ModalAnswerer {
public:
    explicit ModalAnswerer(QMessageBox::StandardButton answer) : answer_(answer)
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start();
    }
    ModalAnswerer(const ModalAnswerer&) = delete;
    ModalAnswerer& operator=(const ModalAnswerer&) = delete;

    int Count() const { return int(texts.size()); }

    QStringList texts;
    QStringList details;
    QList<QRect> frames; // where each box stood, frame included
    QStringList titles;
    QList<QMessageBox::Icon> icons;
    QList<QMessageBox::StandardButtons> buttons;

private:
    void Poll()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        texts << box->text();
        details << box->detailedText();
        frames << box->frameGeometry();
        titles << box->windowTitle();
        icons << box->icon();
        buttons << box->standardButtons();
        QAbstractButton* button = box->button(answer_);
        if (!button)
            button = box->escapeButton() ? box->escapeButton() : box->buttons().value(0);
        if (button)
            button->click();
        else
            box->reject();
    }

    QMessageBox::StandardButton answer_;
    QTimer timer_;
};
