// SPDX-License-Identifier: GPL-3.0-or-later
#include "memo.h"

#include "accessible.h"
#include "controlhost.h"
#include "undo.h"

#include <QAbstractTextDocumentLayout>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextLayout>

namespace {

// The most UTF-16 units a box holds, as many as a single-line box: a paragraph costs
// the square of its length to lay out, and a megabyte pasted on one line would hold
// the window for most of a minute.
constexpr qsizetype kMaxUnits = 32767;

// Laying a text out costs its font's loading: a box takes its font and text only
// when it is first shown or read, which for a hidden box may be never.
class MemoWidget : public QPlainTextEdit, public accessible::Source {
public:
    explicit MemoWidget(QWidget* parent) : QPlainTextEdit(parent) {}

    QAccessibleInterface* makeAccessible() override {
        return new accessible::PlainTextEdit(this, kMaxUnits);
    }

    void setTextLater(QString text) { text_ = std::move(text); }
    void settle() {
        if (settled_) return;
        settled_ = true;
        if (fontChanged_) document()->setDefaultFont(font());
        setPlainText(text_);
        text_.clear();
        // The box's own text is no change that the user could undo.
        undo::bound(this);
    }

protected:
    void changeEvent(QEvent* e) override {
        if (e->type() == QEvent::FontChange && !settled_) {
            fontChanged_ = true;
            QAbstractScrollArea::changeEvent(e);
            return;
        }
        QPlainTextEdit::changeEvent(e);
    }
    void showEvent(QShowEvent* e) override {
        settle();
        QPlainTextEdit::showEvent(e);
    }
    // What a paste, a middle-click or a drop brings: its text only, as a single-line
    // box takes it, with characters of a bounded size, as much as the box has room
    // for. Data without text (an empty clipboard, an image) brings nothing; Qt itself
    // would read past the end of an empty list of formats.
    bool canInsertFromMimeData(const QMimeData* source) const override {
        return source && source->hasText();
    }
    void insertFromMimeData(const QMimeData* source) override {
        if (!canInsertFromMimeData(source)) return;
        QString t = source->text();
        if (t.isEmpty()) return;
        text::boundCharacters(t);
        const QTextCursor c = textCursor();
        const qsizetype room = kMaxUnits - (document()->characterCount() - 1) +
                               (c.selectionEnd() - c.selectionStart());
        if (t.size() > room) {
            qsizetype keep = std::max<qsizetype>(room, 0);
            if (keep > 0 && t[keep - 1].isHighSurrogate()) --keep;
            t.truncate(keep);
        }
        if (!t.isEmpty()) insertPlainText(t);
    }

private:
    QString text_;
    bool fontChanged_ = false;
    bool settled_ = false;
};

} // namespace

Memo::Memo(ControlHost& host, const ControlSetup& setup) : Control(host, setup) {
    auto* w = new MemoWidget(host.surface());
    w->setFont(host.fontFor(setup.font));
    setBoxColours(*w, setup);
    w->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    w->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    w->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    w->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    w->setTabChangesFocus(true);
    w->setFocusPolicy(Qt::StrongFocus);
    w->setContextMenuPolicy(Qt::NoContextMenu);
    // The arrow over the frame and the scroll bar, whatever the window shows; the
    // text area keeps its text cursor.
    w->setCursor(Qt::ArrowCursor);
    QStringList lines;
    for (const char* l : setup.lines)
        lines << QString::fromUtf8(l);
    w->setTextLater(lines.join(QLatin1Char('\n')));
    attach(w, setup);
}

QPlainTextEdit* Memo::textEdit() const {
    auto* w = static_cast<MemoWidget*>(widget());
    w->settle();
    return w;
}

std::vector<Memo::DisplayLine> Memo::displayLines() const {
    QPlainTextEdit* edit = textEdit();
    const int margin = static_cast<int>(edit->document()->documentMargin());
    const int width = std::max(1, edit->width() - 2 * edit->frameWidth() - 2 * margin -
                                      edit->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    std::vector<DisplayLine> out;
    const QString all = edit->toPlainText();
    int start = 0;
    for (const QString& paragraph : all.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, edit->font());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        const std::size_t before = out.size();
        for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
            l.setLineWidth(width);
            out.push_back({start + l.textStart(), l.textLength()});
        }
        layout.endLayout();
        if (out.size() == before) out.push_back({start, 0});
        start += static_cast<int>(paragraph.size()) + 1;
    }
    if (!out.empty() && out.back().length == 0) out.pop_back();
    return out;
}

int Memo::lineCount() const {
    return static_cast<int>(displayLines().size());
}

void Memo::clear() {
    textEdit()->clear();
}

Text Memo::line(int index) const {
    const auto lines = displayLines();
    if (index < 0 || index >= static_cast<int>(lines.size())) return {};
    const QString all = textEdit()->document()->toPlainText();
    return text::fromControl(all.mid(lines[index].start, lines[index].length));
}

void Memo::setLine(int index, const Text& t) {
    const auto lines = displayLines();
    QTextCursor c(textEdit()->document());
    if (index >= 0 && index < static_cast<int>(lines.size())) {
        c.setPosition(lines[index].start);
        c.setPosition(lines[index].start + lines[index].length, QTextCursor::KeepAnchor);
    } else {
        c.movePosition(QTextCursor::End);
    }
    c.insertText(text::toUnicode(t));
}
