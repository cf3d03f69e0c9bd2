#include "WindowHarness.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

namespace korvane::testing {

namespace {

void CopyTree(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + source.mid(from.size());
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(source, target);
    }
}

} // namespace

WindowUnderTest::WindowUnderTest(bool withHelp)
{
    if (withHelp) {
        const QString program = QStringLiteral(KORVANE_PROGRAM_DIR);
        CopyTree(program + QStringLiteral("/Help"), Folder() + QStringLiteral("Help"));
        CopyTree(program + QStringLiteral("/Tutorial"), Folder() + QStringLiteral("Tutorial"));
    }
    window = std::make_unique<MainWindow>(Folder());
    window->show();
    (void)QTest::qWaitForWindowExposed(window.get());
}

WindowUnderTest::~WindowUnderTest()
{
    // Nothing may ask questions while the test tears down.
    window->State().model.document.modelChanged = false;
    window->close();
}

QAction* WindowUnderTest::Item(const char* name) const
{
    return window->findChild<QAction*>(QString::fromLatin1(name));
}

QToolButton* WindowUnderTest::Button(const char* name) const
{
    return window->findChild<QToolButton*>(QString::fromLatin1(name));
}

QWidget* WindowUnderTest::Widget(const char* name) const
{
    return window->findChild<QWidget*>(QString::fromLatin1(name));
}

bool WindowUnderTest::MenuEnabled(const char* name) const
{
    return window->findChild<QMenu*>(QString::fromLatin1(name))->menuAction()->isEnabled();
}

QString WindowUnderTest::Hint(const char* button) const
{
    return Button(button)->toolTip();
}

void WindowUnderTest::Trigger(const char* item)
{
    Item(item)->trigger();
}

void WindowUnderTest::Click(const char* button)
{
    auto* widget = qobject_cast<QAbstractButton*>(Widget(button));
    QTest::mouseClick(widget, Qt::LeftButton);
}

void WindowUnderTest::Press(int key)
{
    QTest::keyClick(window->windowHandle(), static_cast<Qt::Key>(key));
}

void WindowUnderTest::CloseTip()
{
    if (Widget("GroupBox1")->isVisible())
        Click("tipclose");
}

ModalAnswer::ModalAnswer(QMessageBox::StandardButton button, QString* seen)
    : ModalAnswer([button, seen](QWidget* modal) {
          auto* box = qobject_cast<QMessageBox*>(modal);
          if (!box || !box->button(button))
              return false;
          if (seen)
              *seen = box->text();
          box->button(button)->click();
          return true;
      })
{
}

ModalAnswer::ModalAnswer(std::function<bool(QWidget*)> handler)
{
    timer_ = new QTimer;
    timer_->setInterval(10);
    auto answered = answered_;
    QTimer* timer = timer_;
    QObject::connect(timer_, &QTimer::timeout, [handler, answered, timer] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !handler(modal))
            return;
        timer->stop();
        *answered = true;
    });
    timer_->start();
}

ModalAnswer::~ModalAnswer()
{
    delete timer_;
}

std::function<bool(QWidget*)> AnswerFileDialog(const QString& fileName)
{
    return [fileName](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog)
            return false;
        if (fileName.isEmpty())
            dialog->reject();
        else {
            // Typed as a user would: a full path in the name field.
            dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(fileName);
            QMetaObject::invokeMethod(dialog, "accept");
        }
        return true;
    };
}

} // namespace korvane::testing
