// SPDX-License-Identifier: GPL-3.0-or-later
// The window layer: one dispatch point, the edit-box write rule, the keyboard,
// stacking, the pointer and closing.
#include "apperror.h"
#include "testform.h"
#include "windowfixture.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Drives a small real window with keys, clicks and pointer moves, and checks what is painted,
// where the focus sits and which handlers ran. The fixture opens a fresh form for each of its
// tests. The form's handlers log into calls and then run action, so a test installs its action
// before it causes the event. Errors that leave a handler are expected in the platform's errors
// list, where the tests read them back. Tests that need another form or several windows build a
// harness of their own.
class Window : public ::testing::Test {
protected:
    void SetUp() override { form = &harness.open(); }

    // The answer covers the whole application, so it can also be the form itself when no control
    // has the focus.
    QWidget* focused() { return QApplication::focusWidget(); }
    // Takes surface coordinates and gives the topmost visible child there, which is how the tests
    // see the stacking; null means bare surface.
    QWidget* at(int x, int y) { return form->surface()->childAt(x, y); }
    bool called(const std::string& name) {
        return std::find(form->calls.begin(), form->calls.end(), name) != form->calls.end();
    }

    WindowHarness<TestForm> harness{QStringLiteral("Motamo")};
    // The harness owns the window, and a second open() would destroy it and leave this pointer
    // dangling.
    TestForm* form = nullptr;
};

TEST_F(Window, CoversTheScreenWithoutAFrameInTheButtonFaceColour) {
    EXPECT_EQ(form->geometry(), QRect(0, 0, 640, 480));
    EXPECT_TRUE(form->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(form->colour(), colour::kButtonFace);
    const QImage shot = form->grab().toImage();
    // This point is 20 pixels from the right edge and 10 from the bottom, where the bare surface
    // is expected.
    EXPECT_EQ(shot.pixelColor(620, 470), colour::toQColor(colour::kButtonFace));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Motamo"));
}

TEST_F(Window, ANewColourRepaintsTheSurface) {
    form->setColour(colour::kRed);
    EXPECT_EQ(form->grab().toImage().pixelColor(620, 470), QColor(255, 0, 0));
}

TEST_F(Window, WindowedControlsLieAbovePaintedOnesInLayoutOrder) {
    // Button2 was laid out after Shape2 and covers it; the later shape covers the earlier.
    EXPECT_EQ(at(275, 255), form->buttonB->widget());
    // This point lies in both shapes, so it tells which one is on top; the next lies in the circle
    // alone.
    EXPECT_EQ(at(250, 230), form->square->widget());
    EXPECT_EQ(at(210, 210), form->circle->widget());
    // The label is drawn on the surface and takes the pointer where nothing covers it.
    EXPECT_EQ(at(15, 305), form->label->widget());
}

// A window whose windowed controls come before the painted ones that overlap them.
class StackingForm : public Form {
public:
    explicit StackingForm(Platform& p) : Form(p) {
        // The shape spans x 90 to 189 and y 90 to 239 and so contains the button and the edit box
        // whole. Being laid out after them, it would hide both if layout order alone decided.
        static constexpr ControlRow<StackingForm> rows[] = {
            {.name = "Button1",
             .kind = Kind::Button,
             .rect = {100, 100, 60, 25},
             .text = "A",
             .tab = 0},
            {.name = "Edit1", .kind = Kind::Edit, .rect = {100, 200, 80, 30}, .tab = 1},
            {.name = "Shape1",
             .kind = Kind::Shape,
             .rect = {90, 90, 100, 150},
             .colour = colour::kWhite},
            {.name = "Label1", .kind = Kind::Label, .rect = {95, 95, 100, 16}, .text = "au-dessus"},
        };
        build(this, WindowLayout<StackingForm>{}, rows);
    }
};

TEST(WindowStacking, AWindowedControlLiesAboveAPaintedOneLaidOutAfterIt) {
    WindowHarness<StackingForm> harness{QStringLiteral("Motamo")};
    StackingForm& form = harness.open();
    const auto at = [&](int x, int y) { return form.surface()->childAt(x, y); };
    // The label ends at y 110, so at y 112 only the button and the shape compete.
    EXPECT_EQ(at(130, 112), form.findControl("Button1")->widget());
    EXPECT_EQ(at(140, 215), form.findControl("Edit1")->widget());
    // Painted controls lie in layout order among themselves, under the windowed ones.
    EXPECT_EQ(at(97, 97), form.findControl("Label1")->widget());
    // Left of the edit box and the button and below the label, so the shape is alone here.
    EXPECT_EQ(at(95, 180), form.findControl("Shape1")->widget());
    // And the screen shows it: the button's face, not the white shape, at its middle.
    const QImage shot = form.grab().toImage();
    // The image has the form's coordinates and the layout the surface's, hence mapTo. The point is
    // right of the button's middle, away from its one-letter caption.
    EXPECT_NE(shot.pixelColor(form.surface()->mapTo(&form, QPoint(150, 120))), QColor(Qt::white));
    EXPECT_EQ(shot.pixelColor(form.surface()->mapTo(&form, QPoint(185, 180))), QColor(Qt::white));
}

TEST_F(Window, TheFocusStartsOnTheFirstTabStop) {
    EXPECT_EQ(focused(), form->buttonA->widget());
}

TEST_F(Window, TabAndShiftTabFollowTheTabOrderSkippingHiddenControls) {
    // The list starts after button A, which has the focus on opening, and ends on it, so the loop
    // also checks the wrap-around. The hidden edit box is left out.
    const std::vector<QWidget*> order = {form->buttonB->widget(), form->edit->widget(),
                                         form->lastEdit->widget(), form->buttonC->widget(),
                                         form->buttonA->widget()};
    for (QWidget* expected : order) {
        QTest::keyClick(focused(), Qt::Key_Tab);
        EXPECT_EQ(focused(), expected);
    }
    // Qt reports Shift+Tab as a key of its own, Backtab. From button A it has to wrap backwards to
    // button C, the last stop.
    QTest::keyClick(focused(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), form->buttonC->widget());
}

TEST_F(Window, ArrowKeysOnAPushButtonMoveAlongTheTabOrder) {
    QTest::keyClick(focused(), Qt::Key_Right);
    EXPECT_EQ(focused(), form->buttonB->widget());
    QTest::keyClick(focused(), Qt::Key_Down);
    EXPECT_EQ(focused(), form->edit->widget());
    // In an edit box the arrows move the text cursor.
    QTest::keyClick(focused(), Qt::Key_Down);
    EXPECT_EQ(focused(), form->edit->widget());
    // Left from the first stop has to wrap to the last, button C; Up then goes one further back,
    // to the last edit box.
    form->buttonA->widget()->setFocus();
    QTest::keyClick(focused(), Qt::Key_Left);
    EXPECT_EQ(focused(), form->buttonC->widget());
    QTest::keyClick(focused(), Qt::Key_Up);
    EXPECT_EQ(focused(), form->lastEdit->widget());
}

TEST_F(Window, SpaceAndEnterClickTheFocusedButtonLettersDoNothing) {
    QTest::keyClick(focused(), Qt::Key_Space);
    QTest::keyClick(focused(), Qt::Key_Return);
    // Qt has one key code for the main Enter key (Key_Return) and another for the keypad's
    // (Key_Enter), so both are tried. With the space bar that makes the three clicks expected
    // below.
    QTest::keyClick(focused(), Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(focused(), Qt::Key_A);
    EXPECT_EQ(form->calls,
              (std::vector<std::string>{"Button1Click", "Button1Click", "Button1Click"}));
    EXPECT_EQ(focused(), form->buttonA->widget());
}

TEST_F(Window, AClickedButtonTakesTheFocusASpeedButtonDoesNot) {
    QTest::mouseClick(form->buttonB->widget(), Qt::LeftButton);
    EXPECT_EQ(focused(), form->buttonB->widget());
    // The focus has to stay on button B, although the speed button's handler runs.
    QTest::mouseClick(form->speedButton->widget(), Qt::LeftButton);
    EXPECT_EQ(focused(), form->buttonB->widget());
    EXPECT_EQ(form->calls, (std::vector<std::string>{"Button2Click", "SpeedButton1Click"}));
}

TEST_F(Window, ASpeedButtonClicksOnlyWhenReleasedOverIt) {
    QWidget* key = form->speedButton->widget();
    QTest::mousePress(key, Qt::LeftButton, {}, QPoint(5, 5));
    // Built by hand to say that the left button is held during the move: the fourth argument is
    // the button that caused the event, none for a move, and the fifth lists those still down.
    QMouseEvent away(QEvent::MouseMove, QPointF(200, 200), key->mapToGlobal(QPointF(200, 200)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(key, &away);
    // The release goes to the speed button although it happens outside it, since Qt delivers it to
    // the widget that took the press.
    QTest::mouseRelease(key, Qt::LeftButton, {}, QPoint(200, 200));
    EXPECT_TRUE(form->calls.empty());
}

TEST_F(Window, KeyboardFocusSelectsAnEditBoxAClickDoesNot) {
    // Two steps from button A: first to button B, then to the edit box.
    QTest::keyClick(focused(), Qt::Key_Tab);
    QTest::keyClick(focused(), Qt::Key_Tab);
    ASSERT_EQ(focused(), form->edit->widget());
    EXPECT_EQ(form->edit->lineEdit()->selectedText(), QStringLiteral("un"));

    // The click goes to another box, one the keyboard has not visited, so no selection made by Tab
    // can be left in it.
    QTest::mouseClick(form->lastEdit->lineEdit(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(focused(), form->lastEdit->widget());
    EXPECT_FALSE(form->lastEdit->lineEdit()->hasSelectedText());
}

TEST_F(Window, HidingTheFocusedControlGivesTheFocusToTheWindow) {
    form->buttonA->setVisible(false);
    EXPECT_EQ(focused(), form);
    // The form has the focus now, so the key goes there. Button A is hidden and no longer a stop,
    // which makes button B the next one.
    QTest::keyClick(form, Qt::Key_Tab);
    EXPECT_EQ(focused(), form->buttonB->widget());
}

TEST_F(Window, DoubleClicksOnTheSurfaceReachTheWindowThoseOnControlsDoNot) {
    QTest::mouseDClick(form->surface(), Qt::LeftButton, {}, QPoint(600, 400));
    EXPECT_EQ(form->calls, std::vector<std::string>{"FormDblClick"});
    // Without this the entry from the first double click would satisfy the checks for FormDblClick
    // further down.
    form->calls.clear();
    QTest::mouseDClick(form->surface(), Qt::RightButton, {}, QPoint(600, 400));
    // Qt passes a mouse event that a widget ignores on to its parent, so a control that did not
    // accept its double click would let it through to the surface.
    for (Control* c : std::initializer_list<Control*>{form->label, form->circle, form->speedButton,
                                                      form->buttonB})
        QTest::mouseDClick(c->widget(), Qt::LeftButton, {}, QPoint(3, 3));
    // Covers the right button's double click as well as those on the four controls.
    EXPECT_FALSE(called("FormDblClick"));
    QTest::mouseDClick(form->edit->widget(), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_TRUE(called("Edit1DblClick"));
    EXPECT_FALSE(called("FormDblClick"));
}

TEST(WindowClosing, AltF4ClosesTheWindowWhereverTheFocusIs) {
    // The places are a button, an edit box and the window itself. Each round needs a new harness
    // because the key closes the window.
    for (int place = 0; place < 3; ++place) {
        WindowHarness<TestForm> h(QStringLiteral("Motamo"));
        TestForm& f = h.open();
        QWidget* w = place == 0 ? f.buttonA->widget() : place == 1 ? f.edit->widget() : &f;
        if (place == 2)
            f.focusWindow();
        else
            w->setFocus();
        QTest::keyClick(w, Qt::Key_F4, Qt::AltModifier);
        EXPECT_FALSE(f.isVisible()) << "focus place " << place;
        // Neither the key nor the closing may reach a handler of the form.
        EXPECT_TRUE(f.calls.empty());
    }
}

TEST(WindowClosing, TheDesktopsCloseRequestAsksNothing) {
    WindowHarness<TestForm> h(QStringLiteral("Motamo"));
    TestForm& f = h.open();
    QCloseEvent e;
    QApplication::sendEvent(&f, &e);
    // The event by itself only asks whether the window may close; in Qt it is close() that then
    // hides it.
    EXPECT_TRUE(e.isAccepted());
    EXPECT_TRUE(f.close());
    EXPECT_FALSE(f.isVisible());
}

// The edit-box write rule.

TEST_F(Window, WritingTheSameTextRunsNoHandler) {
    // The box already holds "un" from the layout, so this write changes nothing.
    form->edit->setText("un");
    EXPECT_TRUE(form->calls.empty());
    form->edit->setText("deux");
    EXPECT_EQ(form->calls, std::vector<std::string>{"Edit1Change"});
    EXPECT_EQ(form->edit->lineEdit()->text(), QStringLiteral("deux"));
}

TEST_F(Window, TheChangeHandlerRunsInsideTheWrite) {
    Text seen;
    form->action = [&](const std::string& name) {
        if (name == "Edit1Change") seen = form->edit->text();
    };
    form->edit->setText("deux");
    // Nothing has turned the event loop since the write, so the handler must have run before
    // setText returned, and it already read the new text.
    EXPECT_EQ(seen, "deux");
}

TEST_F(Window, AnErrorInAShownBoxHandlerIsShownAndTheWriterGoesOn) {
    form->action = [](const std::string& name) {
        if (name == "Edit1Change") throw ConvertError(QStringLiteral("boum"));
    };
    bool after = false;
    // Running the writer through the dispatcher gives an error that leaves setText somewhere to
    // go; after tells whether one did.
    form->dispatcher().run([&] {
        form->edit->setText("deux");
        after = true;
    });
    EXPECT_TRUE(after);
    ASSERT_EQ(harness.platform.errors.size(), 1u);
    // The full stop is not in the thrown text; the error box adds it.
    EXPECT_EQ(harness.platform.errors[0].text, QStringLiteral("boum."));
    EXPECT_EQ(harness.platform.errors[0].title, QStringLiteral("Motamo"));
}

TEST_F(Window, AnErrorInANeverShownBoxHandlerEndsTheWriter) {
    ASSERT_FALSE(form->hiddenEdit->everShown());
    form->action = [](const std::string& name) {
        if (name == "Edit2Change") throw ConvertError(QStringLiteral("boum"));
    };
    bool after = false;
    form->dispatcher().run([&] {
        form->hiddenEdit->setText("1");
        after = true;
    });
    // Here the error passes through setText and ends the writer, so it is shown once, for the
    // whole run, and not at the box's own handler.
    EXPECT_FALSE(after);
    EXPECT_EQ(harness.platform.errors.size(), 1u);
    // The text was in place before the handler failed, and the error does not take it back.
    EXPECT_EQ(form->hiddenEdit->text(), "1");
}

TEST_F(Window, ChangeHandlersReEnter256Deep) {
    int depth = 0, deepest = 0;
    form->action = [&](const std::string& name) {
        if (name != "Edit1Change") return;
        ++depth;
        deepest = std::max(deepest, depth);
        // The handler shortens a copy and writes it back, which raises the same event again before
        // this call returns.
        Text t = form->edit->text();
        if (!t.empty()) {
            text::remove(t, text::length(t), 1);
            // Only a non-empty text is written again, and that ends the recursion.
            form->edit->setText(t);
        }
        --depth;
    };
    form->edit->setText(Text(255, 'A'));
    // The first call sees 255 characters and each nested one sees one fewer, so call 256 finds the
    // text empty and goes no deeper.
    EXPECT_EQ(deepest, 256);
    EXPECT_EQ(form->edit->text(), "");
}

// A handler that waits in an event loop of its own (an error box, the printing
// system asked) leaves the texts it wrote pending; a click handled meanwhile puts
// what it writes on screen when it ends, while the wait goes on.
TEST_F(Window, WhatAHandlerWritesDuringAnotherHandlersWaitIsShownWhenItEnds) {
    std::vector<QString> shownDuringTheWait;
    form->action = [&](const std::string& name) {
        // The test on the text matters: writing "trois" raises Edit1Change again, and that nested
        // run must not start a second wait.
        if (name == "Edit1Change" && form->edit->text() == "deux") {
            QEventLoop wait;
            // Queued calls run only once the loop below turns, in the order they were posted:
            // first the click, then the look at the line edit, which also ends the wait.
            QMetaObject::invokeMethod(
                qApp, [&] { QTest::mouseClick(form->buttonA->pushButton(), Qt::LeftButton); },
                Qt::QueuedConnection);
            QMetaObject::invokeMethod(
                qApp,
                [&] {
                    shownDuringTheWait.push_back(form->edit->lineEdit()->text());
                    wait.quit();
                },
                Qt::QueuedConnection);
            wait.exec();
        }
        if (name == "Button1Click") form->edit->setText("trois");
    };
    form->edit->setText("deux");
    // Read while the outer handler was still waiting, so the click's handler must have put its
    // text on screen by itself.
    EXPECT_EQ(shownDuringTheWait, std::vector<QString>{"trois"});
    EXPECT_EQ(form->calls,
              (std::vector<std::string>{"Edit1Change", "Button1Click", "Edit1Change"}));
    EXPECT_EQ(form->edit->lineEdit()->text(), "trois");
}

TEST_F(Window, TypingRunsTheChangeHandlerForEveryChange) {
    QLineEdit* line = form->edit->lineEdit();
    QTest::mouseClick(line, Qt::LeftButton);
    // The click may put the cursor anywhere in the text; this moves it to the end without
    // selecting.
    line->end(false);
    QTest::keyClicks(line, "x");
    QTest::keyClick(line, Qt::Key_Backspace);
    // Removing the whole selection counts as one change, however long the text, and gives the
    // third entry after the typed x and Backspace.
    line->selectAll();
    line->del();
    EXPECT_EQ(form->calls, (std::vector<std::string>{"Edit1Change", "Edit1Change", "Edit1Change"}));
}

TEST_F(Window, DeletingTheSelectionTouchesNothingWithoutOne) {
    QLineEdit* line = form->lastEdit->lineEdit();
    // A cursor inside the text with nothing selected is where a plain delete would take the next
    // character, so it shows that nothing is removed.
    line->setCursorPosition(1);
    line->deselect();
    form->lastEdit->deleteSelection();
    EXPECT_EQ(form->lastEdit->text(), "trois");
    EXPECT_TRUE(form->calls.empty());
    // Two characters from position 1: "trois" loses "ro" and "tis" remains.
    line->setSelection(1, 2);
    form->lastEdit->deleteSelection();
    EXPECT_EQ(form->lastEdit->text(), "tis");
    EXPECT_EQ(form->calls, std::vector<std::string>{"Edit3Change"});
}

TEST_F(Window, TextsOutsideTheCodePageAreReadSoundly) {
    QLineEdit* line = form->edit->lineEdit();
    QTest::mouseClick(line, Qt::LeftButton);
    line->insert(QString::fromUtf8("\xF0\x9F\x98\x80ő"));
    // Both inserted characters have to come back as the UTF-8 they were given in, not as
    // substitutes.
    EXPECT_EQ(form->edit->text(), "un\xF0\x9F\x98\x80ő");
    // A real question mark differs from what the box holds, so the same-text rule must not swallow
    // this write.
    form->edit->setText("un?");
    EXPECT_EQ(form->edit->lineEdit()->text(), QStringLiteral("un?"));
}

// The dispatch point and the error box.

TEST_F(Window, TheErrorBoxTitleIsCutAt63AndTheTextEndsWithAFullStop) {
    // The title is fixed when the platform is built, so a long one needs a platform of its own. It
    // is declared before the form so that it outlives it.
    TestPlatform p(QString(80, QLatin1Char('T')));
    TestForm f(p);
    f.dispatcher().run(
        [] { throw OutOfResources(QStringLiteral("Pas assez de timers disponibles")); });
    ASSERT_EQ(p.errors.size(), 1u);
    // The 80 letters given are cut to the first 63.
    EXPECT_EQ(p.errors[0].title, QString(63, QLatin1Char('T')));
    EXPECT_EQ(p.errors[0].text, QStringLiteral("Pas assez de timers disponibles."));
    // The full stop is added always.
    f.dispatcher().run([] { throw ConvertError(QStringLiteral("fin.")); });
    EXPECT_EQ(p.errors[1].text, QStringLiteral("fin.."));
}

TEST_F(Window, MouseCaptureIsCancelledBeforeTheBoxOpens) {
    form->buttonA->widget()->grabMouse();
    form->dispatcher().run([] { throw ConvertError(QStringLiteral("x")); });
    // The platform looked at the grab as the box opened; the next check makes sure that it did not
    // come back afterwards.
    EXPECT_FALSE(harness.platform.grabSeenAtOpen);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

TEST_F(Window, RunningOutOfMemoryIsShownAsSuch) {
    form->dispatcher().run([] { throw std::bad_alloc(); });
    ASSERT_EQ(harness.platform.errors.size(), 1u);
    // bad_alloc carries no wording meant for a user, so this text cannot come from the exception.
    EXPECT_EQ(harness.platform.errors[0].text, QStringLiteral("Plus de mémoire."));
}

// The pointer.

TEST_F(Window, MovesReachTheShapeUnderThePointerOnly) {
    // The log is not cleared between moves, so the counts add up: a shape that hears nothing more
    // stays at its earlier number.
    const auto moves = [&](const char* shape) {
        return std::count(form->calls.begin(), form->calls.end(), std::string(shape) + "MouseMove");
    };
    // Sent to the native window and not to a widget, so that Qt itself picks the widget under the
    // pointer. mapTo turns the surface's point into the window's.
    QTest::mouseMove(form->windowHandle(), form->surface()->mapTo(form, QPoint(210, 210)));
    EXPECT_EQ(moves("Shape1"), 1);
    EXPECT_EQ(moves("Shape2"), 0);
    // Where the square covers the circle, only the square hears the move.
    QTest::mouseMove(form->windowHandle(), form->surface()->mapTo(form, QPoint(250, 230)));
    EXPECT_EQ(moves("Shape1"), 1);
    EXPECT_EQ(moves("Shape2"), 1);
    // Off both, neither does.
    QTest::mouseMove(form->windowHandle(), form->surface()->mapTo(form, QPoint(500, 400)));
    EXPECT_EQ(moves("Shape1"), 1);
    EXPECT_EQ(moves("Shape2"), 1);
}

TEST_F(Window, AShapeAndItsKindAndBrushRepaint) {
    form->circle->setBrush(colour::kRed);
    // Grabs the shape's own widget, so the points below count from the corner of its box.
    const QImage img = form->circle->widget()->grab().toImage();
    EXPECT_EQ(img.pixelColor(30, 20), QColor(255, 0, 0));
    // A circle leaves the corners of its box to the surface.
    EXPECT_NE(img.pixelColor(1, 1), QColor(255, 0, 0));
    form->circle->setShape(ShapeKind::Rectangle);
    EXPECT_EQ(form->circle->widget()->grab().toImage().pixelColor(2, 2), QColor(255, 0, 0));
    // The corner now belongs to the rectangle's black outline, which has to end before (2, 2),
    // where the brush colour shows.
    EXPECT_EQ(form->circle->widget()->grab().toImage().pixelColor(0, 0), QColor(0, 0, 0));
}

} // namespace
