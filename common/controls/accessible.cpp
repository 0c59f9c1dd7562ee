// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessible.h"

#include "boundedtyping.h"
#include "controlhost.h"
#include "text.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <QValidator>
#include <algorithm>
#include <vector>

namespace accessible {

namespace {

// Dynamic property names under which tie() stores, on either widget of a pair, a pointer to the
// other one; tied() reads them back.
constexpr const char* kLabelFor = "classroomLabelFor";
constexpr const char* kLabelledBy = "classroomLabelledBy";

// Called by Qt when an object needs an accessible interface. A widget that is a Source builds its
// own; otherwise a top-level widget that is also a ControlHost gets a Window. Null leaves the
// object to Qt's other factories.
QAccessibleInterface* makeInterface(const QString&, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    if (auto* source = dynamic_cast<Source*>(object)) return source->makeAccessible();
    auto* w = static_cast<QWidget*>(object);
    if (w->isWindow() && dynamic_cast<ControlHost*>(w)) return new Window(w);
    return nullptr;
}

// Gives null when the property was not set, since an invalid variant converts to a null pointer.
QWidget* tied(const QWidget* w, const char* property) {
    return qobject_cast<QWidget*>(w->property(property).value<QObject*>());
}

// The positions between the items of a text: its start, its end, and every boundary
// where an item starts or ends. Qt's finder gives -1 once past the end.
std::vector<int> itemBounds(const QString& text, QTextBoundaryFinder::BoundaryType type) {
    const int length = static_cast<int>(text.size());
    std::vector<int> bounds{0};
    QTextBoundaryFinder finder(type, text);
    // Asking for p beyond the last bound ends the loop on the finder's -1 and keeps the bounds
    // strictly rising. For "ab cd" by words they come out as 0, 2, 3, 5: the space lies between
    // two bounds of its own.
    for (qsizetype p = finder.toNextBoundary(); p > bounds.back() && p <= length;
         p = finder.toNextBoundary()) {
        if (finder.boundaryReasons() &
            (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem))
            bounds.push_back(static_cast<int>(p));
        if (p == length) break;
    }
    // The last item must have an end even if the finder reported none there; an empty text keeps
    // the single bound 0.
    if (bounds.back() != length) bounds.push_back(length);
    return bounds;
}

} // namespace

void install() {
    // The static's initialiser runs once, so repeated calls do not install the factory again.
    static const bool done = [] {
        QAccessible::installFactory(makeInterface);
        return true;
    }();
    (void)done;
}

// Stored in both directions, so that relations() can answer from the label as well as from the
// labelled widget.
void tie(QWidget* label, QWidget* labelled) {
    label->setProperty(kLabelFor, QVariant::fromValue<QObject*>(labelled));
    labelled->setProperty(kLabelledBy, QVariant::fromValue<QObject*>(label));
}

// Finds the item at, before or after an offset, in UTF-16 units. In "ab cd" by words, offset 3
// gives i = 2 in the bounds 0, 2, 3, 5: At is 3 to 5, Before is the space from 2 to 3, and After
// is nothing. An offset equal to the length is accepted, because an item can still lie before it.
Item textItem(const QString& text, int offset, QAccessible::TextBoundaryType boundary, Side side) {
    const int length = static_cast<int>(text.size());
    if (length == 0 || offset < 0 || offset > length) return {};
    QTextBoundaryFinder::BoundaryType type = QTextBoundaryFinder::Grapheme;
    switch (boundary) {
    case QAccessible::CharBoundary:
        break;
    case QAccessible::WordBoundary:
        type = QTextBoundaryFinder::Word;
        break;
    case QAccessible::SentenceBoundary:
        type = QTextBoundaryFinder::Sentence;
        break;
    case QAccessible::LineBoundary:
    case QAccessible::ParagraphBoundary:
    case QAccessible::NoBoundary:
        // The box holds one line: the whole text is the one line, and nothing comes
        // before or after it.
        return side == Side::At ? Item{0, length} : Item{};
    }
    const std::vector<int> bounds = itemBounds(text, type);
    // bounds[i] <= offset < bounds[i + 1], or i is the last bound at the end.
    const auto i = static_cast<std::size_t>(std::upper_bound(bounds.begin(), bounds.end(), offset) -
                                            bounds.begin() - 1);
    switch (side) {
    case Side::At:
        // At the end of the text i is the last bound, so bounds[i + 1] would be out of range.
        if (offset == length) return {};
        return {bounds[i], bounds[i + 1]};
    case Side::Before:
        // The item that ends at or before the offset.
        if (i == 0) return {};
        return {bounds[i - 1], bounds[i]};
    case Side::After:
        // The item that starts after the offset.
        if (offset == length || i + 2 >= bounds.size()) return {};
        return {bounds[i + 1], bounds[i + 2]};
    }
    return {};
}

// Widget

bool Widget::showing() const {
    // isVisible() is also false while a parent is hidden, so controls of a hidden window offer no
    // actions.
    return widget()->isVisible();
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
Widget::relations(QAccessible::Relation match) const {
    auto out = QAccessibleWidget::relations(match);
    // The label relation is reported by the labelled widget, so it follows the pointer to its
    // label; the next test covers the opposite direction.
    if (match & QAccessible::Label)
        if (QWidget* label = tied(widget(), kLabelledBy))
            out.append({QAccessible::queryAccessibleInterface(label), QAccessible::Label});
    if (match & QAccessible::Labelled)
        if (QWidget* labelled = tied(widget(), kLabelFor))
            out.append({QAccessible::queryAccessibleInterface(labelled), QAccessible::Labelled});
    return out;
}

QStringList Widget::actionNames() const {
    return showing() ? QAccessibleWidget::actionNames() : QStringList();
}

// Tested again here, because a client may send an action name it obtained before the widget was
// hidden.
void Widget::doAction(const QString& action) {
    if (showing()) QAccessibleWidget::doAction(action);
}

// Button

Button::Button(QWidget* w, std::function<QString()> caption, std::function<void()> press)
    : Widget(w, QAccessible::Button), caption_(std::move(caption)), press_(std::move(press)) {}

// An accessible name set on the widget wins. Otherwise the caption is asked for at each call, so a
// changed caption is reported without further notice.
QString Button::text(QAccessible::Text t) const {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) return caption_();
    return Widget::text(t);
}

QAccessible::State Button::state() const {
    QAccessible::State s = Widget::state();
    if (auto* b = qobject_cast<QAbstractButton*>(widget()); b && b->isDown()) s.pressed = true;
    return s;
}

QStringList Button::actionNames() const {
    if (!showing()) return {};
    // Press comes first in the list, ahead of the actions that the widget itself offers.
    return QStringList{pressAction()} + Widget::actionNames();
}

void Button::doAction(const QString& action) {
    if (!showing()) return;
    if (action != pressAction()) {
        Widget::doAction(action);
        return;
    }
    // A disabled button still lists the press action, but performing it does nothing.
    if (widget()->isEnabled()) press_();
}

QStringList Button::keyBindingsForAction(const QString&) const {
    return {};
}

// Label

Label::Label(QWidget* w, QString caption)
    : Widget(w, QAccessible::StaticText), caption_(std::move(caption)) {}

// Unlike a button's, this caption is the copy taken at construction, so a later change of the
// label's text does not reach it.
QString Label::text(QAccessible::Text t) const {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) return caption_;
    return Widget::text(t);
}

// TextBox

TextBox::TextBox(QWidget* box) : Widget(box, QAccessible::EditableText) {}

// The result travels as void*, so the cast to the exact interface has to happen here: with several
// base classes their addresses inside the object differ, and the caller casts back without
// adjusting.
void* TextBox::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (t == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return Widget::interface_cast(t);
}

QString TextBox::text(QAccessible::Text t) const {
    if (t == QAccessible::Value) return content();
    return Widget::text(t);
}

// Setting the value goes through the box's own putText(), which applies its limits; other kinds of
// text are left to the base class.
void TextBox::setText(QAccessible::Text t, const QString& text) {
    if (t != QAccessible::Value) {
        Widget::setText(t, text);
        return;
    }
    putText(text);
}

QAccessible::State TextBox::state() const {
    QAccessible::State s = Widget::state();
    if (readOnly())
        s.readOnly = true;
    else
        s.editable = true;
    s.selectableText = true;
    return s;
}

// The gate for text from accessibility clients, tested by both boxes before a change: a hidden,
// disabled or read-only box keeps its text.
bool TextBox::takesText() const {
    return showing() && widget()->isEnabled() && !readOnly();
}

// A box has one selection, number 0, so adding a selection replaces the present one.
void TextBox::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

// A reversed range gives an empty text; mid() cuts off what runs past the end.
QString TextBox::text(int startOffset, int endOffset) const {
    if (startOffset > endOffset) return {};
    return content().mid(startOffset, endOffset - startOffset);
}

// Resolves the two special offsets: -1 is the end of the text and -2 the cursor. Others pass
// unchanged, and textItem() refuses those out of range.
int TextBox::offsetAt(int offset) const {
    if (offset == -1) return characterCount();
    if (offset == -2) return cursorPosition();
    return offset;
}

QString TextBox::item(int offset, QAccessible::TextBoundaryType boundary, Side side,
                      int* startOffset, int* endOffset) const {
    // Read once, so that the offsets found and the text returned come from the same content.
    const QString t = content();
    const Item found = textItem(t, offsetAt(offset), boundary, side);
    *startOffset = found.start;
    *endOffset = found.end;
    // A negative start means that no such item exists; the caller still receives the offsets as
    // found.
    if (found.start < 0) return {};
    return t.mid(found.start, found.end - found.start);
}

// This and the next two methods differ just in the side they pass. The search itself is in item(),
// which PlainTextEdit overrides to treat lines differently.
QString TextBox::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                  int* startOffset, int* endOffset) const {
    return item(offset, boundaryType, Side::Before, startOffset, endOffset);
}

QString TextBox::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                 int* startOffset, int* endOffset) const {
    return item(offset, boundaryType, Side::After, startOffset, endOffset);
}

QString TextBox::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                              int* startOffset, int* endOffset) const {
    return item(offset, boundaryType, Side::At, startOffset, endOffset);
}

// Counts UTF-16 units, as the offsets here do, and not characters as text::length() does: an emoji
// stored as a surrogate pair counts as 2.
int TextBox::characterCount() const {
    return static_cast<int>(content().size());
}

// No formatting is reported: the attributes are empty and so is the range, which starts and ends
// at the offset.
QString TextBox::attributes(int offset, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = offset;
    return {};
}

// LineEdit

LineEdit::LineEdit(QLineEdit* box) : TextBox(box) {}

QLineEdit* LineEdit::box() const {
    return static_cast<QLineEdit*>(widget());
}

QString LineEdit::content() const {
    return box()->text();
}

bool LineEdit::readOnly() const {
    return box()->isReadOnly();
}

// Text from the bus is a change as typed text is, through the box's filter of what
// comes in.
void LineEdit::putText(const QString& text) {
    if (!takesText()) return;
    QString t = text;
    int position = 0;
    // validate() takes the text by reference and may rewrite it; its verdict is not used, so what
    // counts is the text it leaves in t.
    if (const QValidator* v = box()->validator()) v->validate(t, position);
    box()->setText(t);
}

void LineEdit::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    // With no selection, or for an index other than 0, both offsets stay 0.
    if (selectionIndex != 0 || !box()->hasSelectedText()) return;
    *startOffset = box()->selectionStart();
    *endOffset = box()->selectionEnd();
}

int LineEdit::selectionCount() const {
    return box()->hasSelectedText() ? 1 : 0;
}

void LineEdit::removeSelection(int selectionIndex) {
    if (selectionIndex == 0) box()->deselect();
}

void LineEdit::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex != 0) return;
    // QLineEdit wants a start and a length: offsets 2 and 5 become start 2, length 3. An end
    // before the start makes the length negative, which selects leftwards.
    box()->setSelection(startOffset, endOffset - startOffset);
}

int LineEdit::cursorPosition() const {
    return box()->cursorPosition();
}

void LineEdit::setCursorPosition(int position) {
    box()->setCursorPosition(position);
}

// Measured from the cursor, which the box places wherever it has scrolled to.
QRect LineEdit::characterRect(int offset) const {
    const QString t = box()->text();
    // The offset just past the last unit has no character, hence an empty rectangle.
    if (offset < 0 || offset >= t.size()) return {};
    const QFontMetrics metrics(box()->font());
    const int cursor = box()->cursorPosition();
    const QRect at = box()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // The distance is the width of the text between the two places. With the cursor at 4, offset 6
    // adds the width of units 4 and 5, while offset 1 subtracts that of units 1 to 3.
    const int x = offset >= cursor
                      ? at.x() + metrics.horizontalAdvance(t.mid(cursor, offset - cursor))
                      : at.x() - metrics.horizontalAdvance(t.mid(offset, cursor - offset));
    QRect r(x, at.y(), metrics.horizontalAdvance(t.mid(offset, 1)), at.height());
    // Clients expect screen coordinates; moving the corner keeps the size.
    r.moveTo(box()->mapToGlobal(r.topLeft()));
    return r;
}

int LineEdit::offsetAtPoint(const QPoint& point) const {
    const QPoint p = box()->mapFromGlobal(point);
    // Without this test cursorPositionAt() would still name the nearest position for a point
    // outside the box.
    if (!box()->rect().contains(p)) return -1;
    return box()->cursorPositionAt(p);
}

// The box scrolls to keep its cursor in view, so moving the cursor does the scrolling; the end of
// the substring is not considered.
void LineEdit::scrollToSubstring(int startIndex, int) {
    box()->setCursorPosition(startIndex);
}

void LineEdit::deleteText(int startOffset, int endOffset) {
    if (startOffset > endOffset) return;
    // This and the next two methods build the complete new text on a copy and pass it to
    // putText(), so the filter sees the result as a whole and takesText() is tested there.
    putText(box()->text().remove(startOffset, endOffset - startOffset));
}

void LineEdit::insertText(int offset, const QString& text) {
    putText(box()->text().insert(offset, text));
}

void LineEdit::replaceText(int startOffset, int endOffset, const QString& text) {
    if (startOffset > endOffset) return;
    putText(box()->text().replace(startOffset, endOffset - startOffset, text));
}

// PlainTextEdit

PlainTextEdit::PlainTextEdit(QPlainTextEdit* box, qsizetype maxUnits)
    : TextBox(box), maxUnits_(maxUnits) {}

QPlainTextEdit* PlainTextEdit::box() const {
    return static_cast<QPlainTextEdit*>(widget());
}

// A paragraph break comes out as one line feed and also takes one position in the document, so
// offsets in this text serve directly as QTextCursor positions.
QString PlainTextEdit::content() const {
    return box()->toPlainText();
}

bool PlainTextEdit::readOnly() const {
    return box()->isReadOnly();
}

// Replaces the whole range, so the new text goes through the same bounds as a partial edit.
void PlainTextEdit::putText(const QString& text) {
    edit(0, characterCount(), text);
}

QAccessible::State PlainTextEdit::state() const {
    QAccessible::State s = TextBox::state();
    s.multiLine = true;
    return s;
}

// What comes in is bounded as a paste is: characters of a bounded size, with the
// characters it joins around it too, as much as the box has room for.
void PlainTextEdit::edit(int startOffset, int endOffset, const QString& text) {
    const int n = characterCount();
    // The offsets must be valid before the cursor gets them: QTextCursor ignores a position out of
    // range, and the edit would then hit another place.
    if (!takesText() || startOffset < 0 || startOffset > endOffset || endOffset > n) return;
    QString t = text;
    text::boundCharacters(t);
    t = typing::bounded(*box()->document(), startOffset, endOffset, t);
    // The replaced range frees its own units: with a maximum of 100, 98 units present and 5
    // replaced, 7 fit. The lower bound of 0 covers a box that already holds more than the maximum.
    const qsizetype room = std::max<qsizetype>(maxUnits_ - n + (endOffset - startOffset), 0);
    if (t.size() > room) {
        qsizetype keep = room;
        // If the cut would fall inside a surrogate pair, its first half is dropped too, so no lone
        // half enters the document.
        if (keep > 0 && t[keep - 1].isHighSurrogate()) --keep;
        t.truncate(keep);
    }
    // A separate cursor marks the range, leaving the box's own selection out of it. insertText()
    // replaces what is selected, so an empty t deletes the range; deleteText() relies on this.
    QTextCursor c(box()->document());
    c.setPosition(startOffset);
    c.setPosition(endOffset, QTextCursor::KeepAnchor);
    c.insertText(t);
}

void PlainTextEdit::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    const QTextCursor c = box()->textCursor();
    if (selectionIndex != 0 || !c.hasSelection()) return;
    *startOffset = c.selectionStart();
    *endOffset = c.selectionEnd();
}

int PlainTextEdit::selectionCount() const {
    return box()->textCursor().hasSelection() ? 1 : 0;
}

void PlainTextEdit::removeSelection(int selectionIndex) {
    if (selectionIndex != 0) return;
    // textCursor() returns a copy, so the change takes effect only once it is handed back with
    // setTextCursor().
    QTextCursor c = box()->textCursor();
    c.clearSelection();
    box()->setTextCursor(c);
}

void PlainTextEdit::setSelection(int selectionIndex, int startOffset, int endOffset) {
    const int n = characterCount();
    if (selectionIndex != 0 || startOffset < 0 || endOffset < 0 || startOffset > n || endOffset > n)
        return;
    QTextCursor c(box()->document());
    c.setPosition(startOffset);
    // The first position becomes the anchor and this one the cursor, so a reversed range is
    // allowed and leaves the cursor at its lower end.
    c.setPosition(endOffset, QTextCursor::KeepAnchor);
    box()->setTextCursor(c);
}

int PlainTextEdit::cursorPosition() const {
    return box()->textCursor().position();
}

void PlainTextEdit::setCursorPosition(int position) {
    // An empty selection places the cursor, and the range check comes with it: a position out of
    // range changes nothing.
    setSelection(0, position, position);
}

// Lines, paragraphs and the whole text by Qt's own search, which ends; words,
// sentences and characters as in a single line.
QString PlainTextEdit::item(int offset, QAccessible::TextBoundaryType boundary, Side side,
                            int* startOffset, int* endOffset) const {
    switch (boundary) {
    case QAccessible::LineBoundary:
    case QAccessible::ParagraphBoundary:
    case QAccessible::NoBoundary:
        // Qt's search gets a plain offset, so -1 and -2 are resolved first. TextBox::item() does
        // this itself, which is why the other boundaries pass the offset on untouched.
        offset = offsetAt(offset);
        switch (side) {
        case Side::Before:
            // The calls name the base class on purpose: a virtual call would reach TextBox's
            // override, which calls item() again without end.
            return QAccessibleTextInterface::textBeforeOffset(offset, boundary, startOffset,
                                                              endOffset);
        case Side::At:
            return QAccessibleTextInterface::textAtOffset(offset, boundary, startOffset, endOffset);
        case Side::After:
            return QAccessibleTextInterface::textAfterOffset(offset, boundary, startOffset,
                                                             endOffset);
        }
        break;
    default:
        break;
    }
    return TextBox::item(offset, boundary, side, startOffset, endOffset);
}

QRect PlainTextEdit::characterRect(int offset) const {
    const QString t = box()->toPlainText();
    if (offset < 0 || offset >= t.size()) return {};
    QTextCursor c(box()->document());
    c.setPosition(offset);
    // cursorRect() answers in the viewport's coordinates, so the conversion to the screen goes
    // through the viewport and not through the box, whose frame would shift it.
    QRect r = box()->cursorRect(c);
    r.setWidth(QFontMetrics(box()->font()).horizontalAdvance(t.mid(offset, 1)));
    r.moveTo(box()->viewport()->mapToGlobal(r.topLeft()));
    return r;
}

int PlainTextEdit::offsetAtPoint(const QPoint& point) const {
    const QPoint p = box()->viewport()->mapFromGlobal(point);
    // A point on the frame or a scroll bar lies outside the viewport and gives -1.
    if (!box()->viewport()->rect().contains(p)) return -1;
    return box()->cursorForPosition(p).position();
}

// Also moves the user's cursor and drops the selection; the end of the substring is ignored.
void PlainTextEdit::scrollToSubstring(int startIndex, int) {
    setCursorPosition(startIndex);
    box()->ensureCursorVisible();
}

void PlainTextEdit::deleteText(int startOffset, int endOffset) {
    edit(startOffset, endOffset, {});
}

void PlainTextEdit::insertText(int offset, const QString& text) {
    edit(offset, offset, text);
}

void PlainTextEdit::replaceText(int startOffset, int endOffset, const QString& text) {
    edit(startOffset, endOffset, text);
}

// Window

Window::Window(QWidget* w) : QAccessibleWidget(w, QAccessible::Window) {}

// Tells clients that the window can be neither resized nor moved, whatever the base class
// reported.
QAccessible::State Window::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    s.sizeable = false;
    s.movable = false;
    return s;
}

} // namespace accessible
