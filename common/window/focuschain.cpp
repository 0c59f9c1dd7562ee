// SPDX-License-Identifier: GPL-3.0-or-later
#include "focuschain.h"

#include <QWidget>

// Holds the widgets in tab order and searches from the focused one for the next that can take
// focus; before setOrder, move does nothing.
void FocusChain::setOrder(std::vector<QWidget*> order) {
    order_ = std::move(order);
    for (std::size_t i = 1; i < order_.size(); ++i)
        QWidget::setTabOrder(order_[i - 1], order_[i]);
}

void FocusChain::move(bool next, Qt::FocusReason reason) {
    const int n = static_cast<int>(order_.size());
    if (n == 0) return;
    QWidget* current = window_.focusWidget();
    int at = -1;
    for (int i = 0; i < n; ++i)
        if (order_[i] == current) at = i;
    // Focus outside the order: start just off either end, so step 1 lands on the first or last
    // widget.
    if (at < 0) at = next ? -1 : n;
    for (int step = 1; step <= n; ++step) {
        // C++ remainders can be negative: from 0 backwards with n = 3, -1 + 3 gives 2.
        const int i = ((at + (next ? step : -step)) % n + n) % n;
        QWidget* w = order_[i];
        if (!w->isHidden() && w->isEnabled()) {
            w->setFocus(reason);
            return;
        }
    }
}

void FocusChain::focusWindow() {
    window_.setFocus(Qt::OtherFocusReason);
}
