// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "control.h"
#include "form.h"
#include "testplatform.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <memory>
#include <ostream>

// Builds a program's real window on the test platform and shows it as the program
// does, so that a test can drive it like a user or a clock would.
template <class Window> class WindowHarness {
public:
    explicit WindowHarness(QString title, QRect screen = {0, 0, 640, 480}, double dpi = 96)
        : platform(std::move(title), screen, dpi) {}

    // A new window on the same platform, in place of any earlier one.
    Window& open() {
        window.reset();
        window = std::make_unique<Window>(platform);
        window->showOnScreen();
        // Let the window system make it the active window, as a desktop would.
        window->windowHandle()->requestActivate();
        if (!QTest::qWaitForWindowActive(window.get())) QApplication::setActiveWindow(window.get());
        return *window;
    }

    TestPlatform platform;
    std::unique_ptr<Window> window;
};

// What a screen reader says for a control.
inline QString accessibleName(const Control& c) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(c.widget());
    return a ? a->text(QAccessible::Name) : QString();
}

// Texts in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
