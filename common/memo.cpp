/*
 * Wraps a Qt plain-text editor as a control and addresses its text by display line, that is, by
 * line as wrapped on the screen. The list of lines is worked out afresh from the document's layout
 * on each call, so an index holds only until the text, the font or the width changes. Reading cuts
 * a line out of the plain text; writing replaces it through a cursor, after which the wrapping may
 * differ.
 */
#include "memo.h"

#include "form.h"

#include <QAbstractTextDocumentLayout>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

namespace {

class MemoWidget : public QPlainTextEdit {
public:
    explicit MemoWidget(QWidget* parent) : QPlainTextEdit(parent) {}

protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        QPlainTextEdit::mouseDoubleClickEvent(e);
        e->accept();
    }
};

// The display lines of a wrapped document: (position in the document, length).
struct DisplayLine {
    int start;
    int length;
};

std::vector<DisplayLine> displayLines(QPlainTextEdit* edit) {
    std::vector<DisplayLine> out;
    for (QTextBlock b = edit->document()->begin(); b.isValid(); b = b.next()) {
        QTextLayout* layout = b.layout();
        if (!layout || layout->lineCount() == 0) {
            // A block without laid-out lines counts as one line. Its length includes the closing
            // separator, so "abc" has length 4 and gives 3.
            out.push_back({b.position(), b.length() - 1});
            continue;
        }
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine l = layout->lineAt(i);
            out.push_back({b.position() + l.textStart(), l.textLength()});
        }
    }
    // One empty line is dropped at most: "a\n\n" counts as 2 lines, "a\n" as 1 and an empty
    // document as 0.
    if (!out.empty() && out.back().length == 0) out.pop_back();
    return out;
}

} // namespace

Memo::Memo(Form& form, const ControlRow& row) : Control(form, row) {
    auto* w = new MemoWidget(form.surface());
    w->setFont(form.fontFor(row.font));
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, colour::toQColor(row.colour));
    pal.setColor(QPalette::Text, colour::toQColor(row.font.colour));
    w->setPalette(pal);
    w->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    w->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // With the bar always there, the wrapping width does not change when the text outgrows the
    // box.
    w->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    w->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    w->setTabChangesFocus(true);
    w->setFocusPolicy(Qt::StrongFocus);
    w->setContextMenuPolicy(Qt::NoContextMenu);
    // The arrow over the frame and the scroll bar, whatever the window shows; the
    // text area keeps its text cursor.
    w->setCursor(Qt::ArrowCursor);
    QStringList lines;
    for (const char* l : row.lines) lines << QString::fromUtf8(l);
    w->setPlainText(lines.join(QLatin1Char('\n')));
    attach(w, row);
}

QPlainTextEdit* Memo::textEdit() const { return static_cast<QPlainTextEdit*>(widget()); }

int Memo::lineCount() const { return static_cast<int>(displayLines(textEdit()).size()); }

Text Memo::line(int index) const {
    const auto lines = displayLines(textEdit());
    if (index < 0 || index >= static_cast<int>(lines.size())) return {};
    // Document positions fit this string, as each block separator becomes one "\n".
    const QString all = textEdit()->document()->toPlainText();
    return text::fromControl(all.mid(lines[index].start, lines[index].length));
}

void Memo::setLine(int index, const Text& t) {
    const auto lines = displayLines(textEdit());
    QTextCursor c(textEdit()->document());
    if (index >= 0 && index < static_cast<int>(lines.size())) {
        c.setPosition(lines[index].start);
        c.setPosition(lines[index].start + lines[index].length, QTextCursor::KeepAnchor);
    } else {
        c.movePosition(QTextCursor::End);
    }
    c.insertText(text::toUnicode(t));
}
