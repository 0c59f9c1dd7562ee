// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <vector>

class QMouseEvent;
class QPoint;
class QWidget;

// Routes the pointer's moves over a window while a button is held. Only the left
// button captures: while it is held, every move goes to the element it went down on,
// wherever the pointer is. With no capture (another button held, or a capture
// cancelled because an error box opened), a move goes to the element under the
// pointer, as a move with no button does.
//
// A finger on a touch screen reaches the window as the left button, held while the
// finger touches. It keeps the capture, so that a key or a box it landed on behaves as
// under the mouse; but an element that follows the pointer's passing also hears the
// finger pass over it, as it hears the pointer pass with no button held. A mouse, or a
// pen that the system reports as one, keeps the mouse's rules.
//
// A forwarded move is the original one, sent to another element: its source, device,
// buttons and time are kept.
class PointerRouter : public QObject {
public:
    explicit PointerRouter(QWidget& window) : window_(window) {}

    // An element that reacts to the pointer passing over it.
    void followPassing(const QWidget* element) { passing_.push_back(element); }
    void cancelCapture() { captured_ = nullptr; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool followsPassing(const QWidget* element) const;
    void forward(const QMouseEvent& m, QPoint at, QWidget* to) const;

    QWidget& window_;
    QPointer<QWidget> captured_;
    std::vector<const QWidget*> passing_;
};
