// SPDX-License-Identifier: GPL-3.0-or-later
#include "label.h"

#include "accessible.h"
#include "controlhost.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace {

class LabelWidget : public QWidget, public accessible::Source {
public:
    LabelWidget(QString text, QColor colour, QWidget* parent)
        : QWidget(parent), text_(std::move(text)), colour_(colour) {
        setFocusPolicy(Qt::NoFocus);
    }

    QAccessibleInterface* makeAccessible() override { return new accessible::Label(this, text_); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(colour_);
        p.setFont(font());
        p.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text_);
    }
    // A label takes the clicks on it, and so the double-clicks (a widget hands those
    // to its press handler): they never reach the window.
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }

private:
    QString text_;
    QColor colour_;
};

} // namespace

Label::Label(ControlHost& host, const ControlSetup& setup)
    : Control(host, setup), caption_(text::fromUnicode(QString::fromUtf8(setup.text))) {
    auto* w = new LabelWidget(text::toUnicode(caption_), colour::toQColor(setup.font.colour),
                              host.surface());
    w->setFont(host.fontFor(setup.font));
    attach(w, setup);
    // A label grows to show its whole caption in the window font.
    const QSize text = QFontMetrics(w->font()).size(Qt::TextSingleLine, text::toUnicode(caption_));
    w->resize(std::max(w->width(), text.width()), std::max(w->height(), text.height()));
}
