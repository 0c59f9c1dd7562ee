// SPDX-License-Identifier: GPL-3.0-or-later
#include "speedbutton.h"

#include "controlhost.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

class SpeedButtonWidget : public QWidget {
public:
    SpeedButtonWidget(SpeedButton& control, QWidget* parent) : QWidget(parent), control_(control) {
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    // Only the middle of the key's picture shows, and it is one colour: the key is a
    // plain rectangle of that colour, pressed or not, with no frame.
    void paintEvent(QPaintEvent* e) override {
        QPainter(this).fillRect(e->rect(), colour::toQColor(control_.face()));
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return;
        down_ = true;
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (!(e->buttons() & Qt::LeftButton)) return;
        down_ = rect().contains(e->position().toPoint());
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return;
        const bool wasDown = down_;
        down_ = false;
        if (wasDown && rect().contains(e->position().toPoint())) control_.click();
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        // Taken by the key, never passed to the window; it presses the key again.
        mousePressEvent(e);
    }

private:
    SpeedButton& control_;
    bool down_ = false;
};

} // namespace

SpeedButton::SpeedButton(ControlHost& host, const ControlSetup& setup)
    : Control(host, setup), face_(setup.colour) {
    attach(new SpeedButtonWidget(*this, host.surface()), setup);
}
