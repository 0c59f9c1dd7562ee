// SPDX-License-Identifier: GPL-3.0-or-later
#include "shape.h"

#include "accessible.h"
#include "controlhost.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

class ShapeWidget : public QWidget, public accessible::Source {
public:
    ShapeWidget(Shape& control, QWidget* parent) : QWidget(parent), control_(control) {
        setFocusPolicy(Qt::NoFocus);
        setMouseTracking(true);
    }

    QAccessibleInterface* makeAccessible() override { return new accessible::Graphic(this); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // The one-pixel pen is drawn crisp, pixel for pixel, as the rectangle's is:
        // smoothing would leave a grey outline two pixels wide and no black in it.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(colour::toQColor(control_.brush()));
        const int w = width(), h = height();
        if (control_.shape() == ShapeKind::Rectangle) {
            p.drawRect(0, 0, w - 1, h - 1);
            return;
        }
        // The largest circle, centred along the longer side: its outline spans the
        // d pixels from the offset, as the square's spans its box.
        const int d = std::min(w, h);
        p.drawEllipse(QRect((w - d) / 2, (h - d) / 2, d - 1, d - 1));
    }
    void mouseMoveEvent(QMouseEvent*) override { control_.mouseMove(); }
    // A shape takes the clicks on it, and so the double-clicks (a widget hands those
    // to its press handler): they never reach the window.
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }

private:
    Shape& control_;
};

} // namespace

Shape::Shape(ControlHost& host, const ControlSetup& setup)
    : Control(host, setup), brush_(setup.colour), shape_(setup.shape),
      name_(QString::fromUtf8(setup.accessibleName ? setup.accessibleName : "")) {
    attach(new ShapeWidget(*this, host.surface()), setup);
    nameShape();
}

// The program's shapes are bubbles ("bulle"): the word for the shape agrees with it.
void Shape::nameShape() {
    if (name_.isEmpty()) return;
    widget()->setAccessibleName(name_ + (shape_ == ShapeKind::Rectangle
                                             ? QStringLiteral(" carrée")
                                             : QStringLiteral(" ronde")));
}

void Shape::setBrush(Colour c) {
    if (c == brush_) return;
    brush_ = c;
    widget()->update();
}

void Shape::setShape(ShapeKind k) {
    if (k == shape_) return;
    shape_ = k;
    widget()->update();
    nameShape();
}
