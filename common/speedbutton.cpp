/*
 * Paints a coloured key and turns left-button presses into clicks of its control. The mouse
 * handlers share down_, which also decides how the key is painted: a click needs a release inside
 * the key while it is down, so dragging off and letting go cancels it.
 */
#include "speedbutton.h"

#include "controlhost.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

class SpeedButtonWidget : public QWidget {
public:
    SpeedButtonWidget(SpeedButton& control, QWidget* parent) : QWidget(parent), control_(control) {
        // A click leaves the keyboard focus where it was.
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QRect r = rect();
        const QPalette& pal = palette();
        // A one-pixel frame, then a raised bevel, sunken while pressed.
        p.fillRect(r, pal.color(QPalette::Shadow));
        const QRect inner = r.adjusted(1, 1, -1, -1);
        const QColor light = down_ ? pal.color(QPalette::Dark) : pal.color(QPalette::Light);
        const QColor dark = down_ ? pal.color(QPalette::Light) : pal.color(QPalette::Dark);
        p.fillRect(inner, dark);
        // Leaves the dark fill showing along the bottom and right only: in an inner area of 18 by
        // 18, the light covers the top left 17 by 17.
        p.fillRect(inner.adjusted(0, 0, -1, -1), light);
        const QRect face = inner.adjusted(1, 1, -1, -1).translated(down_ ? 1 : 0, down_ ? 1 : 0);
        // The pressed face sits one pixel lower and further right; the intersection keeps it off
        // the bottom and right bevel.
        p.fillRect(face.intersected(inner.adjusted(1, 1, -1, -1)),
                   colour::toQColor(control_.face()));
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return;
        down_ = true;
        update();
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (!(e->buttons() & Qt::LeftButton)) return;
        const bool inside = rect().contains(e->position().toPoint());
        if (inside != down_) {
            down_ = inside;
            update();
        }
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return;
        // Kept aside so that the key is already up when click runs.
        const bool wasDown = down_;
        down_ = false;
        update();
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

SpeedButton::SpeedButton(ControlHost& host, const ControlSpec& spec)
    : Control(host, spec), face_(spec.colour) {
    attach(new SpeedButtonWidget(*this, host.surface()), spec);
}
