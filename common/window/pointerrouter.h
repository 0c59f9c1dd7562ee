// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// Routes the pointer's moves over a window while a button is held. Only the left
// button captures: while it is held, every move goes to the element it went down on,
// wherever the pointer is. With no capture (another button held, or a capture
// cancelled because an error box opened), a move goes to the element under the
// pointer, as a move with no button does.
class PointerRouter : public QObject {
public:
    explicit PointerRouter(QWidget& window) : window_(window) {}

    void cancelCapture() { captured_ = nullptr; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QWidget& window_;
    QPointer<QWidget> captured_;
};
