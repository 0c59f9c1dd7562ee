// SPDX-License-Identifier: GPL-3.0-or-later
#include "pointerrouter.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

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
        QWidget* target = nullptr;
        if ((m->buttons() & Qt::LeftButton) && captured_)
            target = captured_;
        else
            target = window_.childAt(at);
        if (!target) target = &window_;
        QMouseEvent move(QEvent::MouseMove, target->mapFrom(&window_, QPointF(at)),
                         m->scenePosition(), m->globalPosition(), Qt::NoButton, m->buttons(),
                         m->modifiers(), m->pointingDevice());
        QCoreApplication::sendEvent(target, &move);
        return true;
    }
    default:
        return false;
    }
}
