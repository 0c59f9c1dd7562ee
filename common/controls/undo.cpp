// SPDX-License-Identifier: GPL-3.0-or-later
#include "undo.h"

#include <QAccessible>
#include <QEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace undo {

namespace {

// Where two texts differ: they share prefix units at the start and suffix at the
// end. A surrogate pair is never split.
struct Difference {
    qsizetype prefix;
    qsizetype suffix;
};

bool isLowSurrogate(const QString& s, qsizetype i) {
    return i < s.size() && s[i].isLowSurrogate();
}

Difference differ(const QString& a, const QString& b) {
    const qsizetype n = std::min(a.size(), b.size());
    qsizetype p = 0;
    while (p < n && a[p] == b[p])
        ++p;
    qsizetype s = 0;
    while (s < n - p && a[a.size() - 1 - s] == b[b.size() - 1 - s])
        ++s;
    if (p > 0 && (isLowSurrogate(a, p) || isLowSurrogate(b, p))) --p;
    if (s > 0 && (isLowSurrogate(a, a.size() - s) || isLowSurrogate(b, b.size() - s))) --s;
    return {p, s};
}

void keep(std::deque<QString>& levels, const QString& t) {
    levels.push_back(t);
    if (levels.size() > static_cast<std::size_t>(kLevels)) levels.pop_front();
}

bool isUndoKey(QEvent* e, bool& back) {
    if (e->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    back = k->matches(QKeySequence::Undo);
    return back || k->matches(QKeySequence::Redo);
}

// Whether the event under way is a key that types a character, as opposed to a
// paste, a deletion or an input method. Events that only ask the box something leave
// it as it is: they come in the middle of handling a key.
void track(QEvent* e, bool& typing) {
    switch (e->type()) {
    case QEvent::KeyPress: {
        const QString t = static_cast<QKeyEvent*>(e)->text();
        typing = !t.isEmpty() && t.front().isPrint();
        break;
    }
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::Drop:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        typing = false;
        break;
    default:
        break;
    }
}

// The history of one box: it watches the box's events for typing and serves the undo
// and redo keys from its own levels.
class BoxHistory : public QObject {
protected:
    BoxHistory(QWidget* box, QString shown) : QObject(box), shown_(std::move(shown)) {
        box->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* e) override {
        watch(e);
        track(e, typing_);
        bool back = false;
        // Only the event is looked at first: a box being destroyed still sends some.
        if (isUndoKey(e, back) && !readOnly()) {
            step(back);
            return true;
        }
        return false;
    }
    // What a kind of box looks for in its events besides typing.
    virtual void watch(QEvent*) {}
    virtual bool readOnly() const = 0;
    // Goes one level back (or forward).
    virtual void step(bool back) = 0;

    History history_;
    QString shown_; // the text the history knows the box by
    bool restoring_ = false;
    bool typing_ = false; // the event under way is a key that types a character
};

// A single-line box. Qt's history of the box is emptied once the change that filled it
// has been handled, unless an input method is composing (emptying it resets the input
// method).
class LineHistory : public BoxHistory {
public:
    explicit LineHistory(QLineEdit* box) : BoxHistory(box, box->text()), box_(box) {
        connect(box, &QLineEdit::textChanged, this, [this] { changed(); });
    }

private:
    void watch(QEvent* e) override {
        if (e->type() == QEvent::InputMethod)
            composing_ = !static_cast<QInputMethodEvent*>(e)->preeditString().isEmpty();
    }
    bool readOnly() const override { return box_->isReadOnly(); }

    void changed() {
        // Pasting the text a box holds over it still fills Qt's history.
        if (box_->isUndoAvailable() && !posted_) {
            posted_ = true;
            QMetaObject::invokeMethod(
                this, [this] { forgetQtHistory(); }, Qt::QueuedConnection);
        }
        const QString now = box_->text();
        if (now == shown_) return;
        if (restoring_)
            restoring_ = false;
        else if (!box_->isUndoAvailable())
            history_.clear(); // a text set as a whole: Qt has let its history go too
        else
            history_.changed(shown_, now, typing_);
        shown_ = now;
    }

    // Setting the text the box holds tells the accessibility bus that all of it was
    // deleted and inserted again, and the cursor moved: none of that is a change a
    // screen reader should hear, so the bus hears nothing of it.
    void forgetQtHistory() {
        posted_ = false;
        if (composing_ || !box_->isUndoAvailable()) return;
        const QAccessible::UpdateHandler bus = QAccessible::installUpdateHandler(unheard);
        const auto restore = qScopeGuard([bus] { QAccessible::installUpdateHandler(bus); });
        const int cursor = box_->cursorPosition();
        const int start = box_->selectionStart();
        const int length = box_->selectionLength();
        box_->setText(box_->text());
        if (length > 0) {
            const int anchor = cursor == start ? start + length : start;
            box_->setSelection(anchor, cursor - anchor);
        } else {
            box_->setCursorPosition(cursor);
        }
    }

    // Sets the text as any change from the keyboard does: the box's change handler
    // runs. What changed is selected, or the cursor stands where it was.
    void step(bool back) override {
        const QString now = box_->text();
        const std::optional<QString> to = back ? history_.undo(now) : history_.redo(now);
        if (!to) return;
        const Difference d = differ(now, *to);
        restoring_ = true;
        box_->setText(*to);
        restoring_ = false;
        if (box_->text() != *to) return; // the change handler wrote another text
        const auto start = static_cast<int>(d.prefix);
        const auto length = static_cast<int>(to->size() - d.prefix - d.suffix);
        if (length > 0)
            box_->setSelection(start, length);
        else
            box_->setCursorPosition(start);
    }

    static void unheard(QAccessibleEvent*) {}

    QLineEdit* box_;
    bool composing_ = false;
    bool posted_ = false;
};

// A multi-line box: its document keeps no history at all. Its text is read raw, block
// separators and no-break spaces as they are.
class PlainHistory : public BoxHistory {
public:
    explicit PlainHistory(QPlainTextEdit* box)
        : BoxHistory(box, box->document()->toRawText()), box_(box) {
        box->setUndoRedoEnabled(false);
        connect(box, &QPlainTextEdit::textChanged, this, [this] { changed(); });
    }

private:
    bool readOnly() const override { return box_->isReadOnly(); }

    void changed() {
        if (restoring_) return;
        const QString now = box_->document()->toRawText();
        if (now == shown_) return;
        history_.changed(shown_, now, typing_);
        shown_ = now;
    }

    // Replaces only what differs, so that the view stays where it is, and selects it.
    void step(bool back) override {
        const std::optional<QString> to = back ? history_.undo(shown_) : history_.redo(shown_);
        if (!to) return;
        const Difference d = differ(shown_, *to);
        QTextCursor c(box_->document());
        c.setPosition(static_cast<int>(d.prefix));
        c.setPosition(static_cast<int>(shown_.size() - d.suffix), QTextCursor::KeepAnchor);
        restoring_ = true;
        c.insertText(to->mid(d.prefix, to->size() - d.prefix - d.suffix));
        restoring_ = false;
        shown_ = box_->document()->toRawText();
        c.setPosition(static_cast<int>(d.prefix), QTextCursor::KeepAnchor);
        box_->setTextCursor(c);
    }

    QPlainTextEdit* box_;
};

} // namespace

void History::changed(const QString& before, const QString& after, bool typed) {
    const Difference d = differ(before, after);
    const qsizetype removed = before.size() - d.prefix - d.suffix;
    const qsizetype inserted = after.size() - d.prefix - d.suffix;
    typed = typed && removed == 0 && inserted >= 1;
    const bool goesOn = typed && typing_ && d.prefix == typedEnd_ && !undo_.empty();
    redo_.clear();
    if (!goesOn) keep(undo_, before);
    typing_ = typed;
    typedEnd_ = d.prefix + inserted;
}

void History::clear() {
    undo_.clear();
    redo_.clear();
    typing_ = false;
}

std::optional<QString> History::undo(const QString& now) {
    if (undo_.empty()) return std::nullopt;
    QString to = std::move(undo_.back());
    undo_.pop_back();
    keep(redo_, now);
    typing_ = false;
    return to;
}

std::optional<QString> History::redo(const QString& now) {
    if (redo_.empty()) return std::nullopt;
    QString to = std::move(redo_.back());
    redo_.pop_back();
    keep(undo_, now);
    typing_ = false;
    return to;
}

void bound(QLineEdit* box) {
    new LineHistory(box);
}

void bound(QPlainTextEdit* box) {
    new PlainHistory(box);
}

} // namespace undo
