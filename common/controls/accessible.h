// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QString>
#include <functional>

class QLineEdit;
class QPlainTextEdit;

// What screen readers and on-screen keyboards see of the controls, through the
// accessibility bus. Each control's widget describes itself: its role, a name in
// French, its states, and the actions it offers. A hidden control offers none and
// takes no text: it can be pressed or typed into through the bus no more than with
// the pointer or the keyboard.
namespace accessible {

// A widget that makes its own accessible interface.
class Source {
public:
    virtual QAccessibleInterface* makeAccessible() = 0;

protected:
    ~Source() = default;
};

// Lets the program's widgets answer for themselves from now on; once is enough.
void install();

// The label names the widget: each reports the other (label for, labelled by).
void tie(QWidget* label, QWidget* labelled);

// Where a text item (a character, a word, a sentence) around offset starts and ends,
// from the text's boundaries; an item of none has start = end = -1. Before, at or
// after the offset, as the accessibility interface asks.
enum class Side { Before, At, After };
struct Item {
    int start = -1;
    int end = -1;
};
Item textItem(const QString& text, int offset, QAccessible::TextBoundaryType boundary, Side side);

// The widgets' interfaces, each made by the widget it describes.

// A widget that offers nothing while hidden, and reports its label.
class Widget : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match = QAccessible::AllRelations) const override;
    QStringList actionNames() const override;
    void doAction(const QString& action) override;

protected:
    bool showing() const;
};

// A push button, or a key drawn on the window: Press does what a click does.
class Button : public Widget {
public:
    Button(QWidget* w, std::function<QString()> caption, std::function<void()> press);
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& action) override;
    QStringList keyBindingsForAction(const QString& action) const override;

private:
    std::function<QString()> caption_;
    std::function<void()> press_;
};

// A line of text drawn on the window.
class Label : public Widget {
public:
    Label(QWidget* w, QString caption);
    QString text(QAccessible::Text t) const override;

private:
    QString caption_;
};

// A picture drawn on the window: its name and description are the widget's.
class Graphic : public Widget {
public:
    explicit Graphic(QWidget* w) : Widget(w, QAccessible::Graphic) {}
};

// An edit box, of one line or of several: what the text interfaces do alike for
// both. Words and sentences are found by a search that always ends (Qt's own loops
// for good at the end of the text), and text from the bus goes into a shown box that
// can be typed into only.
class TextBox : public Widget,
                public QAccessibleTextInterface,
                public QAccessibleEditableTextInterface {
public:
    explicit TextBox(QWidget* box);
    void* interface_cast(QAccessible::InterfaceType t) override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString& text) override;
    QAccessible::State state() const override;

    // QAccessibleTextInterface, the parts read from the whole text
    void addSelection(int startOffset, int endOffset) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

protected:
    bool takesText() const;
    // The offset the bus means: -1 stands for the end of the text, -2 for the cursor.
    int offsetAt(int offset) const;
    // The text item before, at or after the offset, and where it starts and ends.
    virtual QString item(int offset, QAccessible::TextBoundaryType boundary, Side side,
                         int* startOffset, int* endOffset) const;

private:
    virtual QString content() const = 0;
    virtual bool readOnly() const = 0;
    // Puts the text from the bus in place of the whole text.
    virtual void putText(const QString& text) = 0;
};

// A single-line edit box.
class LineEdit : public TextBox {
public:
    explicit LineEdit(QLineEdit* box);

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    QLineEdit* box() const;
    QString content() const override;
    bool readOnly() const override;
    void putText(const QString& text) override;
};

// A multi-line edit box; what comes in through the bus is bounded as a paste is.
class PlainTextEdit : public TextBox {
public:
    // The box holds at most maxUnits UTF-16 units.
    PlainTextEdit(QPlainTextEdit* box, qsizetype maxUnits);
    QAccessible::State state() const override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    QPlainTextEdit* box() const;
    QString content() const override;
    bool readOnly() const override;
    void putText(const QString& text) override;
    QString item(int offset, QAccessible::TextBoundaryType boundary, Side side, int* startOffset,
                 int* endOffset) const override;
    // Replaces the characters from start to end by text, as typing over them does.
    void edit(int startOffset, int endOffset, const QString& text);

    qsizetype maxUnits_;
};

// The window: it covers the screen, and can be neither moved nor resized.
class Window : public QAccessibleWidget {
public:
    explicit Window(QWidget* w);
    QAccessible::State state() const override;
};

} // namespace accessible
