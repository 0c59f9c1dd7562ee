// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <Qt>
#include <vector>

class QWidget;

// The window's own tab order: Tab and Shift+Tab, and the arrow keys on buttons, move
// the keyboard focus along it, skipping hidden and disabled controls and wrapping
// round at both ends.
class FocusChain {
public:
    explicit FocusChain(QWidget& window) : window_(window) {}

    // The widgets in tab order.
    void setOrder(std::vector<QWidget*> order);
    void move(bool next, Qt::FocusReason reason);
    // The window itself takes the focus.
    void focusWindow();

private:
    QWidget& window_;
    std::vector<QWidget*> order_;
};
