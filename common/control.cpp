#include "control.h"

#include "form.h"

Control::Control(Form& form, const ControlRow& row)
    : form_(form), name_(row.name), kind_(row.kind), tab_(row.tab) {}

void Control::attach(QWidget* widget, const ControlRow& row) {
    widget_ = widget;
    widget_->setGeometry(form_.scaling().scale(row.rect));
    // A click, double-click or move over a window of its own is that control's,
    // even where the widget leaves it unhandled (a frame, a button's edge): it never
    // reaches the window's surface under it.
    if (isWindowed()) widget_->setAttribute(Qt::WA_NoMousePropagation);
    if (!row.visible) widget_->hide();
}

void Control::setLeft(int left) {
    if (left == widget_->x()) return;
    widget_->move(left, widget_->y());
    form_.controlsChanged();
}

void Control::setTop(int top) {
    if (top == widget_->y()) return;
    widget_->move(widget_->x(), top);
    form_.controlsChanged();
}

void Control::setVisible(bool visible) {
    if (visible == this->visible()) return;
    if (!visible && widget_->hasFocus()) form_.focusWindow();
    widget_->setVisible(visible);
    form_.controlsChanged();
}

void Control::click() {
    if (onClick_) form_.dispatch([this] { onClick_(this); });
}

void Control::doubleClick() {
    if (onDblClick_) form_.dispatch([this] { onDblClick_(this); });
}

void Control::mouseMove() {
    if (onMouseMove_) form_.dispatch([this] { onMouseMove_(this); });
}
