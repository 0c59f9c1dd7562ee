// SPDX-License-Identifier: GPL-3.0-or-later
#include "speedbutton.h"

#include "accessible.h"
#include "controlhost.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

class SpeedButtonWidget : public QWidget, public accessible::Source {
public:
    SpeedButtonWidget(SpeedButton& control, QWidget* parent) : QWidget(parent), control_(control) {
        setFocusPolicy(Qt::NoFocus);
    }

    // Pressed through the bus, the key is clicked, as by the pointer, once the bus has
    // had its answer: the click may open an error box. The focus stays where it is.
    QAccessibleInterface* makeAccessible() override {
        return new accessible::Button(
            this, [] { return QString(); },
            [this] {
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        if (isVisible()) control_.click();
                    },
                    Qt::QueuedConnection);
            });
    }

protected:
    // Only the middle of the key's picture shows, and it is one colour: the key is a
    // plain rectangle of that colour, pressed or not, with no frame.
    void paintEvent(QPaintEvent* e) override {
        QPainter(this).fillRect(e->rect(), colour::toQColor(control_.face()));
    }
    // Pressed, then released over the key, it is a click, wherever the pointer went
    // between. A double-click is taken as a press (a widget hands it to its press
    // handler), and never reaches the window.
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return;
        down_ = true;
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return;
        const bool wasDown = down_;
        down_ = false;
        if (wasDown && rect().contains(e->position().toPoint())) control_.click();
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
