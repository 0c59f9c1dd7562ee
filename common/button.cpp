/*
 * Puts a push button on a form and turns mouse and key presses into the control's click. Mouse
 * clicks and Return both end in Qt's clicked signal, which calls Control::click() and so runs the
 * handler through the form's dispatch. Arrow keys move the focus through the form instead.
 */
#include "button.h"

#include "form.h"

#include <QKeyEvent>
#include <QPushButton>

namespace {

class ButtonWidget : public QPushButton {
public:
    ButtonWidget(Button& control, QWidget* parent) : QPushButton(parent), control_(control) {}

protected:
    void keyPressEvent(QKeyEvent* e) override {
        switch (e->key()) {
        case Qt::Key_Left:
        case Qt::Key_Up:
            // Keys of the numeric pad carry KeypadModifier, so it is ignored; with another
            // modifier the key goes to QPushButton.
            if (e->modifiers() & ~Qt::KeypadModifier) break;
            control_.form().moveFocus(false, Qt::BacktabFocusReason);
            return;
        case Qt::Key_Right:
        case Qt::Key_Down:
            if (e->modifiers() & ~Qt::KeypadModifier) break;
            control_.form().moveFocus(true, Qt::TabFocusReason);
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (e->modifiers() & ~Qt::KeypadModifier) break;
            // A held key clicks once: its repeats are swallowed without a click.
            if (!e->isAutoRepeat()) click();
            return;
        default:
            break;
        }
        QPushButton::keyPressEvent(e);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        // A second click in quick succession is a click of its own.
        QPushButton::mousePressEvent(e);
    }

private:
    Button& control_;
};

} // namespace

Button::Button(Form& form, const ControlRow& row) : Control(form, row) {
    auto* w = new ButtonWidget(*this, form.surface());
    w->setText(QString::fromUtf8(row.text));
    w->setFont(form.fontFor(row.font));
    w->setFocusPolicy(Qt::StrongFocus);
    w->setAutoDefault(false);
    w->setCursor(Qt::ArrowCursor);
    // The lambda holds this control, so it must exist for as long as the widget can emit clicked.
    QObject::connect(w, &QPushButton::clicked, w, [this] { click(); });
    attach(w, row);
}

QPushButton* Button::pushButton() const {
    return static_cast<QPushButton*>(widget());
}

Text Button::caption() const {
    return text::fromControl(pushButton()->text());
}
