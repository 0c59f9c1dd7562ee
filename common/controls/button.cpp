// SPDX-License-Identifier: GPL-3.0-or-later
#include "button.h"

#include "accessible.h"
#include "controlhost.h"

#include <QKeyEvent>
#include <QPushButton>

namespace {

// Builds a push button from a layout row and turns its presses into the control's click event. The
// mouse, Space, Enter and a press through the accessibility bus all end in the widget's clicked
// signal, which the constructor connects to Control::click, and so to the host's dispatch. Arrow
// keys ask the host to move the focus instead.
class ButtonWidget : public QPushButton, public accessible::Source {
public:
    ButtonWidget(ControlHost& host, QWidget* parent) : QPushButton(parent), host_(host) {}

    // Pressed through the bus, the button goes down and up as for Space.
    QAccessibleInterface* makeAccessible() override {
        return new accessible::Button(
            this, [this] { return text(); }, [this] { animateClick(); });
    }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        switch (e->key()) {
        case Qt::Key_Left:
        case Qt::Key_Up:
            // Keypad arrows carry KeypadModifier, so it is masked out; with Shift, Ctrl or Alt the
            // key goes on to QPushButton.
            if (e->modifiers() & ~Qt::KeypadModifier) break;
            host_.moveFocus(false, Qt::BacktabFocusReason);
            return;
        case Qt::Key_Right:
        case Qt::Key_Down:
            if (e->modifiers() & ~Qt::KeypadModifier) break;
            host_.moveFocus(true, Qt::TabFocusReason);
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (e->modifiers() & ~Qt::KeypadModifier) break;
            // Holding Enter clicks once: the repeats are swallowed here.
            if (!e->isAutoRepeat()) click();
            return;
        default:
            break;
        }
        QPushButton::keyPressEvent(e);
    }

private:
    ControlHost& host_;
};

} // namespace

Button::Button(ControlHost& host, const ControlSetup& setup) : Control(host, setup) {
    auto* w = new ButtonWidget(host, host.surface());
    w->setText(QString::fromUtf8(setup.text));
    w->setFont(host.fontFor(setup.font));
    w->setFocusPolicy(Qt::StrongFocus);
    w->setAutoDefault(false);
    w->setCursor(Qt::ArrowCursor);
    QObject::connect(w, &QPushButton::clicked, w, [this] { click(); });
    attach(w, setup);
}

QPushButton* Button::pushButton() const {
    // The cast holds because the constructor attaches a ButtonWidget.
    return static_cast<QPushButton*>(widget());
}

Text Button::caption() const {
    return text::fromControl(pushButton()->text());
}
