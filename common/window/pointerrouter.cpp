// SPDX-License-Identifier: GPL-3.0-or-later
#include "pointerrouter.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QWidget>
#include <algorithm>

namespace {

// Qt makes the mouse events of a touch screen from its touches: the first finger down
// is the left button.
bool fromFinger(const QMouseEvent& m) {
    const QPointingDevice* device = m.pointingDevice();
    return device && device->type() == QInputDevice::DeviceType::TouchScreen;
}

} // namespace

bool PointerRouter::eventFilter(QObject*, QEvent* e) {
    switch (e->type()) {
    case QEvent::MouseButtonPress: {
        const auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() == Qt::LeftButton) captured_ = window_.childAt(m->position().toPoint());
        return false;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) captured_ = nullptr;
        return false;
    case QEvent::MouseMove: {
        const auto* m = static_cast<QMouseEvent*>(e);
        // With no button held the window system already sends the move to the element
        // under the pointer.
        if (m->buttons() == Qt::NoButton) return false;
        const QPoint at = m->position().toPoint();
        const bool held = (m->buttons() & Qt::LeftButton) && captured_;
        const bool finger = fromFinger(*m);
        // A mouse with the capture sends its moves to the captured element alone: the
        // element under the point is not looked for.
        QWidget* under = held && !finger ? nullptr : window_.childAt(at);
        QWidget* target = held ? captured_.data() : under;
        forward(*m, at, target ? target : &window_);
        if (finger && under && under != target && followsPassing(under)) forward(*m, at, under);
        return true;
    }
    default:
        return false;
    }
}

bool PointerRouter::followsPassing(const QWidget* element) const {
    return std::find(passing_.begin(), passing_.end(), element) != passing_.end();
}

void PointerRouter::forward(const QMouseEvent& m, QPoint at, QWidget* to) const {
    QMouseEvent move(QEvent::MouseMove, to->mapFrom(&window_, QPointF(at)), m.scenePosition(),
                     m.globalPosition(), Qt::NoButton, m.buttons(), m.modifiers(), m.source(),
                     m.pointingDevice());
    move.setTimestamp(m.timestamp());
    QCoreApplication::sendEvent(to, &move);
}
