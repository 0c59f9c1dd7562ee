// SPDX-License-Identifier: GPL-3.0-or-later
#include "edit.h"

#include "accessible.h"
#include "controlhost.h"
#include "undo.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QValidator>

namespace {

// Whatever comes into a box, typed, pasted or dropped, keeps characters of a bounded
// size: a letter under a hundred thousand marks would hold the window for seconds.
class BoundedCharacters : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& position) const override {
        text::boundCharacters(input, &position);
        return Acceptable;
    }
};

} // namespace

class EditWidget : public QLineEdit, public accessible::Source {
public:
    EditWidget(Edit& control, QWidget* parent) : QLineEdit(parent), control_(control) {}

    QAccessibleInterface* makeAccessible() override { return new accessible::LineEdit(this); }

protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        QLineEdit::mouseDoubleClickEvent(e);
        if (e->button() == Qt::LeftButton) control_.doubleClick();
    }
    void showEvent(QShowEvent* e) override {
        QLineEdit::showEvent(e);
        control_.markShown();
    }

private:
    Edit& control_;
};

Edit::Edit(ControlHost& host, const ControlSetup& setup)
    : Control(host, setup), onChange_(setup.onChange) {
    auto* w = new EditWidget(*this, host.surface());
    undo::bound(w);
    w->setFont(host.fontFor(setup.font));
    setBoxColours(*w, setup);
    w->setFocusPolicy(Qt::StrongFocus);
    w->setContextMenuPolicy(Qt::NoContextMenu);
    w->setValidator(new BoundedCharacters(w));
    // The layout's text is not a change.
    w->setText(QString::fromUtf8(setup.text));
    QObject::connect(w, &QLineEdit::textChanged, w, [this] { userChanged(); });
    attach(w, setup);
    host.addFlush([this] { flush(); });
}

QLineEdit* Edit::lineEdit() const {
    return static_cast<QLineEdit*>(widget());
}

Text Edit::text() const {
    if (!read_)
        read_ = text::fromControl(pending_ ? text::toUnicode(*pending_) : lineEdit()->text());
    return *read_;
}

void Edit::setText(const Text& t) {
    if (text() == t) return;
    pending_ = t;
    read_ = text::copy(t, 1, text::kMaxLength);
    ++writeDepth_;
    const auto depth = qScopeGuard([this] {
        if (--writeDepth_ == 0) flush();
    });
    runChange();
}

void Edit::flush() {
    if (!pending_) return;
    const QString t = text::toUnicode(*pending_);
    pending_.reset();
    if (t == lineEdit()->text()) return;
    writing_ = true;
    lineEdit()->setText(t);
    writing_ = false;
    if (lineEdit()->text() != t) read_.reset();
}

void Edit::deleteSelection() {
    flush();
    // QLineEdit::del() would delete the character after the cursor when nothing is
    // selected; the box's own clear operation touches only a selection.
    if (lineEdit()->hasSelectedText()) lineEdit()->del();
}

void Edit::selectAll() {
    flush();
    lineEdit()->selectAll();
}

void Edit::userChanged() {
    if (writing_) return;
    read_.reset();
    runChange();
}

void Edit::runChange() {
    if (!onChange_) return;
    if (everShown())
        host().dispatch([this] { onChange_(*this); });
    else
        onChange_(*this);
}
