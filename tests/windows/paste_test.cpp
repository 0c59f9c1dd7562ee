// SPDX-License-Identifier: GPL-3.0-or-later
// What comes into the edit boxes of both programs' windows by Ctrl+V, Shift+Insert
// and drag and drop, whatever the clipboard holds: nothing at all, data without a
// single format (as an X clipboard whose owner has gone gives it), an image, a list
// of files, a text far longer than a box keeps, a letter under a hundred thousand
// marks. No box may fail, and each takes exactly the text that the data has. Marks
// typed on a key, committed by an input method or inserted through the accessibility
// bus are bounded as pasted ones are.
#include "bubbleswindow.h"
#include "button.h"
#include "edit.h"
#include "letterswindow.h"
#include "memo.h"
#include "windowfixture.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QUrl>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

QString accented(int marks) {
    return QStringLiteral("e") + QString(marks, QChar(0x0301));
}

// What the clipboard, or a drag, holds.
struct Source {
    const char* name;
    // Null: the clipboard holds nothing at all (a drag always carries data).
    std::function<QMimeData*()> make;
    // The text a box takes from it.
    QString text;
};

QMimeData* textData(const QString& t) {
    auto* d = new QMimeData;
    d->setText(t);
    return d;
}

const std::vector<Source>& textlessSources() {
    static const std::vector<Source> sources = {
        {"nothing", nullptr, {}},
        {"data of no format", [] { return new QMimeData; }, {}},
        {"an image only",
         [] {
             auto* d = new QMimeData;
             d->setImageData(QImage(8, 8, QImage::Format_RGB32));
             return d;
         },
         {}},
        {"an empty text", [] { return textData({}); }, {}},
    };
    return sources;
}

const std::vector<Source>& textSources() {
    static const std::vector<Source> sources = {
        {"a word", [] { return textData(QStringLiteral("BUS")); }, QStringLiteral("BUS")},
        // Qt gives a list of files as their addresses, in every kind of box.
        {"a list of files",
         [] {
             auto* d = new QMimeData;
             d->setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/mots.txt"))});
             return d;
         },
         QStringLiteral("file:///tmp/mots.txt")},
        {"a letter under 100 000 marks", [] { return textData(accented(100'000)); }, accented(30)},
        {"several marked letters",
         [] { return textData(accented(40) + QStringLiteral("A") + accented(2)); },
         accented(30) + QStringLiteral("A") + accented(2)},
    };
    return sources;
}

enum class Way { CtrlV, ShiftInsert, Drop };
const Way kWays[] = {Way::CtrlV, Way::ShiftInsert, Way::Drop};

const char* nameOf(Way w) {
    switch (w) {
    case Way::CtrlV:
        return "Ctrl+V";
    case Way::ShiftInsert:
        return "Shift+Insert";
    case Way::Drop:
        return "a drop";
    }
    return "";
}

bool isMemo(Control& box) {
    return dynamic_cast<Memo*>(&box) != nullptr;
}

// The widget of a box that takes keys and drops, and the text it shows.
QWidget* keyTarget(Control& box) {
    if (auto* memo = dynamic_cast<Memo*>(&box)) return memo->textEdit();
    return box.widget();
}
QWidget* dropTarget(Control& box) {
    if (auto* memo = dynamic_cast<Memo*>(&box)) return memo->textEdit()->viewport();
    return box.widget();
}
QString shown(Control& box) {
    if (auto* memo = dynamic_cast<Memo*>(&box)) return memo->textEdit()->toPlainText();
    return static_cast<Edit&>(box).lineEdit()->text();
}
QString selected(Control& box) {
    if (auto* memo = dynamic_cast<Memo*>(&box))
        return memo->textEdit()->textCursor().selectedText().replace(QChar::ParagraphSeparator,
                                                                     QLatin1Char('\n'));
    return static_cast<Edit&>(box).lineEdit()->selectedText();
}

// Drags data over the middle of the widget and drops it there, as the window system
// delivers a drop from another program.
void dropOnto(QWidget* target, const QMimeData* data) {
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}

// The user clicks into the box, goes to the end of its text (unless told to stay
// where the cursor is) and brings the source in.
void bringIn(Control& box, Way way, const Source& source, bool toTheEnd = true) {
    QWidget* target = keyTarget(box);
    if (toTheEnd) {
        QTest::mouseClick(dropTarget(box), Qt::LeftButton, {}, QPoint(4, 4));
        QTest::keyClick(target, Qt::Key_End, isMemo(box) ? Qt::ControlModifier : Qt::NoModifier);
    }
    if (way == Way::Drop) {
        if (!source.make) return; // a drag carries data
        const std::unique_ptr<QMimeData> data(source.make());
        dropOnto(dropTarget(box), data.get());
        return;
    }
    if (source.make)
        QGuiApplication::clipboard()->setMimeData(source.make());
    else
        QGuiApplication::clipboard()->clear();
    if (way == Way::CtrlV)
        QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
    else
        QTest::keyClick(target, Qt::Key_Insert, Qt::ShiftModifier);
}

// Each program's window, with its info panel open, the boxes that take a text as it
// comes (no change handler rewrites them), and texts in the boxes that start empty.
struct Letters {
    using Window = letters::LettersWindow;
    static constexpr const char* kTitle = "Motamo";
    static std::vector<Control*> plainBoxes(Window& w) { return {w.model(), w.infoPanel()}; }
    static void giveTexts(Window& w) {
        w.model()->setText("LAC");
        w.answer()->setText("LA");
    }
};
struct Bubbles {
    using Window = mouse::BubblesWindow;
    static constexpr const char* kTitle = "Bullico";
    static std::vector<Control*> plainBoxes(Window& w) { return {w.pauseDisplay(), w.infoPanel()}; }
    static void giveTexts(Window&) {}
};

template <class P> class Paste : public ::testing::Test {
protected:
    void SetUp() override {
        form = &harness.open();
        form->infoButton()->click();
        ASSERT_TRUE(form->infoPanel()->visible());
    }
    void TearDown() override { QGuiApplication::clipboard()->clear(); }

    // Every box on screen that the user can type into.
    std::vector<Control*> editableBoxes() const {
        std::vector<Control*> out;
        for (const auto& c : form->controls())
            if ((dynamic_cast<Edit*>(c.get()) || isMemo(*c)) && c->visible())
                out.push_back(c.get());
        return out;
    }

    WindowHarness<typename P::Window> harness{QString::fromLatin1(P::kTitle)};
    typename P::Window* form = nullptr;
};

using Windows = ::testing::Types<Letters, Bubbles>;
TYPED_TEST_SUITE(Paste, Windows);

TYPED_TEST(Paste, DataWithoutTextBringsNothingIntoAnyBox) {
    const auto boxes = this->editableBoxes();
    ASSERT_GE(boxes.size(), 4u);
    for (Control* box : boxes)
        for (const Way way : kWays)
            for (const Source& source : textlessSources()) {
                SCOPED_TRACE(box->name() + " by " + nameOf(way) + ", " + source.name);
                const QString before = shown(*box);
                bringIn(*box, way, source);
                EXPECT_EQ(shown(*box), before);
                EXPECT_TRUE(this->harness.platform.errors.empty());
            }
}

// A paste over a selection replaces it with the text the data has: with none, the
// selection and the text stay as they were (an answer is not emptied, the bubbles'
// time limit does not become empty and raise its error box).
TYPED_TEST(Paste, DataWithoutTextKeepsTheSelectionItWouldReplace) {
    TypeParam::giveTexts(*this->form);
    for (Control* box : this->editableBoxes())
        for (const Way way : {Way::CtrlV, Way::ShiftInsert})
            for (const Source& source : textlessSources()) {
                if (shown(*box).isEmpty()) continue;
                SCOPED_TRACE(box->name() + " by " + nameOf(way) + ", " + source.name);
                QWidget* target = keyTarget(*box);
                QTest::mouseClick(dropTarget(*box), Qt::LeftButton, {}, QPoint(4, 4));
                QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
                const QString before = shown(*box);
                ASSERT_EQ(selected(*box), before);
                bringIn(*box, way, source, false);
                EXPECT_EQ(shown(*box), before);
                EXPECT_EQ(selected(*box), before);
                EXPECT_TRUE(this->harness.platform.errors.empty());
            }
}

TYPED_TEST(Paste, ABoxTakesTheTextOfTheDataWithItsCharactersBounded) {
    for (Control* box : TypeParam::plainBoxes(*this->form))
        for (const Way way : kWays)
            for (const Source& source : textSources()) {
                // Qt's single-line box takes a drop of plain text only.
                if (way == Way::Drop && !isMemo(*box) &&
                    std::string_view(source.name) == "a list of files")
                    continue;
                SCOPED_TRACE(box->name() + " by " + nameOf(way) + ", " + source.name);
                const QString before = shown(*box);
                bringIn(*box, way, source);
                const QString after = shown(*box);
                EXPECT_EQ(after.size(), before.size() + source.text.size());
                if (way == Way::Drop)
                    EXPECT_TRUE(after.contains(source.text));
                else
                    EXPECT_EQ(after, before + source.text);
                EXPECT_TRUE(this->harness.platform.errors.empty());
            }
}

// A text longer than a box keeps: every box keeps 32 767 units at most, as Qt's
// single-line box does, and a paste takes what fits.
TYPED_TEST(Paste, AVeryLargeTextIsTakenUpToWhatTheBoxKeeps) {
    const QString large(1 << 20, QLatin1Char('M'));
    const Source source{"a very large text", [&] { return textData(large); }, large};
    for (Control* box : TypeParam::plainBoxes(*this->form)) {
        SCOPED_TRACE(box->name());
        const QString before = shown(*box);
        bringIn(*box, Way::CtrlV, source);
        EXPECT_EQ(shown(*box), (before + large).left(32767));
        // A full box takes no more.
        bringIn(*box, Way::CtrlV, source);
        EXPECT_EQ(shown(*box).size(), 32767);
    }
    EXPECT_TRUE(this->harness.platform.errors.empty());
}

// One key that types text, as a keyboard with a key for a combining mark sends it.
void typeKey(QWidget* target, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

void commit(QWidget* target, const QString& text) {
    QInputMethodEvent e;
    e.setCommitString(text);
    QApplication::sendEvent(target, &e);
}

// Puts the cursor of the box marks units before the end of its text.
void backFromTheEnd(Control& box, int units) {
    if (auto* memo = dynamic_cast<Memo*>(&box)) {
        QTextCursor c = memo->textEdit()->textCursor();
        c.movePosition(QTextCursor::End);
        c.setPosition(c.position() - units);
        memo->textEdit()->setTextCursor(c);
    } else {
        QLineEdit* line = static_cast<Edit&>(box).lineEdit();
        line->setCursorPosition(static_cast<int>(line->text().size()) - units);
    }
}

// What the user types at the end of a box's text, and what the box then ends with.
struct Typing {
    const char* name;
    std::function<void(Control& box, QWidget* target)> type;
    QString ends;
};

const std::vector<Typing>& typings() {
    static const std::vector<Typing> cases = {
        {"100 marks, one key each, on a letter",
         [](Control&, QWidget* target) {
             typeKey(target, QStringLiteral("e"));
             for (int i = 0; i < 100; ++i)
                 typeKey(target, QString(QChar(0x0301)));
         },
         accented(30)},
        {"marks typed in the middle of a letter's marks",
         [](Control& box, QWidget* target) {
             typeKey(target, accented(20));
             backFromTheEnd(box, 10);
             for (int i = 0; i < 20; ++i)
                 typeKey(target, QString(QChar(0x0301)));
         },
         accented(30)},
        {"an input method's 40 marks on a letter",
         [](Control&, QWidget* target) {
             commit(target, QStringLiteral("e"));
             commit(target, QString(40, QChar(0x0301)));
         },
         accented(30)},
        {"100 marks, one at a time through the accessibility bus, on a letter",
         [](Control&, QWidget* target) {
             typeKey(target, QStringLiteral("e"));
             QAccessibleInterface* box = QAccessible::queryAccessibleInterface(target);
             ASSERT_TRUE(box && box->textInterface() && box->editableTextInterface());
             for (int i = 0; i < 100; ++i)
                 box->editableTextInterface()->insertText(box->textInterface()->characterCount(),
                                                          QString(QChar(0x0301)));
         },
         accented(30)},
        {"letters after a letter that holds the most marks",
         [](Control&, QWidget* target) {
             typeKey(target, accented(30));
             typeKey(target, QString(QChar(0x0301)));
             typeKey(target, QStringLiteral("A"));
             typeKey(target, QString(QChar(0x0301)));
         },
         accented(30) + QStringLiteral("A") + QChar(0x0301)},
    };
    return cases;
}

TYPED_TEST(Paste, TypedMarksKeepEachCharacterBoundedAsPastedOnes) {
    for (Control* box : TypeParam::plainBoxes(*this->form))
        for (const Typing& typing : typings()) {
            SCOPED_TRACE(box->name() + ": " + typing.name);
            QWidget* target = keyTarget(*box);
            QTest::mouseClick(dropTarget(*box), Qt::LeftButton, {}, QPoint(4, 4));
            QTest::keyClick(target, Qt::Key_End,
                            isMemo(*box) ? Qt::ControlModifier : Qt::NoModifier);
            QTest::keyClick(target, Qt::Key_Space);
            const QString before = shown(*box);
            typing.type(*box, target);
            EXPECT_EQ(shown(*box), before + typing.ends);
        }
    EXPECT_TRUE(this->harness.platform.errors.empty());
}

} // namespace
