// SPDX-License-Identifier: GPL-3.0-or-later
#include "control.h"

#include "accessible.h"
#include "controlhost.h"

// Ties a control to its Qt widget and its handlers. Construction copies the handlers and the row's
// fixed values, but the widget comes only when the subclass calls attach, which must happen before
// the setters are used. A real move or change of visibility is reported to the host, and events
// run their handlers through the host's dispatch.
Control::Control(ControlHost& host, const ControlSetup& setup)
    : host_(host), name_(setup.name), kind_(setup.kind), tab_(setup.tab), onClick_(setup.onClick),
      onDblClick_(setup.onDblClick), onMouseMove_(setup.onMouseMove) {
    accessible::install();
}

void Control::attach(QWidget* widget, const ControlSetup& setup) {
    widget_ = widget;
    widget_->setObjectName(QString::fromUtf8(setup.name.data(), qsizetype(setup.name.size())));
    widget_->setGeometry(host_.place(setup.rect));
    if (setup.accessibleName) widget_->setAccessibleName(QString::fromUtf8(setup.accessibleName));
    // A click, double-click or move over a window of its own is that control's,
    // even where the widget leaves it unhandled (a frame, a button's edge): it never
    // reaches the window's surface under it.
    if (isWindowed()) widget_->setAttribute(Qt::WA_NoMousePropagation);
    // Only hiding is explicit: a child not hidden appears along with its parent.
    if (!setup.visible) widget_->hide();
}

void Control::setDescription(const char* description) {
    const QString d = QString::fromUtf8(description);
    if (d != widget_->accessibleDescription()) widget_->setAccessibleDescription(d);
}

void Control::setBoxColours(QWidget& box, const ControlSetup& setup) {
    QPalette pal = box.palette();
    pal.setColor(QPalette::Base, colour::toQColor(setup.colour));
    pal.setColor(QPalette::Text, colour::toQColor(setup.font.colour));
    box.setPalette(pal);
}

void Control::setLeft(int left) {
    if (left == widget_->x()) return;
    widget_->move(left, widget_->y());
    host_.controlsChanged();
}

void Control::setTop(int top) {
    if (top == widget_->y()) return;
    widget_->move(widget_->x(), top);
    host_.controlsChanged();
}

void Control::setVisible(bool visible) {
    if (visible == this->visible()) return;
    // This comes before the hide, since Qt would otherwise pass the focus to the next widget in
    // the tab order.
    if (!visible && widget_->hasFocus()) host_.focusWindow();
    widget_->setVisible(visible);
    host_.controlsChanged();
}

void Control::fire(const ControlHandler& handler) {
    // The handler is captured by reference, so it and the control must outlive the dispatched
    // call. An unbound event never reaches the host.
    if (handler) host_.dispatch([this, &handler] { handler(*this); });
}

void Control::click() {
    fire(onClick_);
}

void Control::doubleClick() {
    fire(onDblClick_);
}

void Control::mouseMove() {
    fire(onMouseMove_);
}
