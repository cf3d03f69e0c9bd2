#pragma once

// A fixture for tests of one top-level window: shows it offscreen and finds
// its controls by their design names.

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

template <class Window>
class ShownWindowTest : public ::testing::Test {
protected:
    ShownWindowTest()
    {
        // The test application never runs its own loop; closing the window
        // must not post a quit that would end a message box's loop instead.
        QApplication::setQuitOnLastWindowClosed(false);
    }

    // Before the fixture's own members go: the window may still refer to
    // folders or settings they provide.
    void TearDown() override { window.reset(); }

    void Show(std::unique_ptr<Window> shown)
    {
        window = std::move(shown);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // The control named `name`; a failure of the test when there is none.
    template <class T>
    T* Child(const char* name)
    {
        T* child = window->template findChild<T*>(QLatin1String(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    void Click(const char* button) { QTest::mouseClick(Child<QPushButton>(button), Qt::LeftButton); }

    std::unique_ptr<Window> window;
};
