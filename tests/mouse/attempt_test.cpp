// SPDX-License-Identifier: GPL-3.0-or-later
// The attempt: touches, the success with its celebration, the attempt reset, the
// seconds, the time limit, and what the errors leave.
#include "bubblesfixture.h"

namespace {

using Attempt = BubblesTest;

TEST_F(Attempt, WholeAttemptThroughSuccessCelebrationAndReset) {
    struct Step {
        const char* bubble;
        const char* count;
    };
    const Step steps[] = {{"Shape12", "1"}, {"Shape7", "2"}, {"Shape12", "2"}, {"Shape10", "3"}};
    platform.clock.advance(2000);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.bubble);
        pass(form->control<Shape>(s.bubble));
        EXPECT_EQ(form->control<Shape>(s.bubble)->brush(), colour::kRed);
        EXPECT_EQ(text(form->touches()), s.count);
        EXPECT_EQ(form->colour(), colour::kButtonFace);
    }
    EXPECT_EQ(form->squareBubble()->shape(), ShapeKind::Circle) << "a circle from its first touch";
    EXPECT_EQ(form->smallBubble()->brush(), colour::kWhite);

    pass(form->smallBubble());
    EXPECT_EQ(text(form->touches()), "4");
    EXPECT_EQ(redCount(), 4);
    EXPECT_EQ(form->colour(), colour::kGreen);
    EXPECT_FALSE(form->secondsTick()->enabled());
    EXPECT_TRUE(form->celebration()->running());
    EXPECT_EQ(text(form->timeLimit()), "19");
    EXPECT_EQ(text(form->seconds()), "0");
    const std::int64_t success = platform.clock.now();

    // The celebration: no seconds counted, no time-limit reset.
    platform.clock.advance(4999);
    EXPECT_EQ(form->colour(), colour::kGreen);
    EXPECT_EQ(text(form->seconds()), "0");
    EXPECT_EQ(redCount(), 4);
    platform.clock.advance(1);
    EXPECT_EQ(platform.clock.now() - success, 5000);
    EXPECT_EQ(form->colour(), colour::kButtonFace);
    EXPECT_EQ(redCount(), 0);
    EXPECT_EQ(text(form->touches()), "0");
    EXPECT_EQ(form->squareBubble()->shape(), ShapeKind::Circle)
        << "the reset does not bring the square back";
    EXPECT_FALSE(form->celebration()->enabled());
    EXPECT_TRUE(form->secondsTick()->running());
    EXPECT_EQ(text(form->timeLimit()), "19");
    // The seconds start one full second after the reset, and the celebration ends once.
    platform.clock.advance(999);
    EXPECT_EQ(text(form->seconds()), "0");
    platform.clock.advance(1);
    EXPECT_EQ(text(form->seconds()), "1");
    pass(form->largeBubble());
    platform.clock.advance(10000);
    EXPECT_EQ(form->largeBubble()->brush(), colour::kRed);
    EXPECT_TRUE(platform.errors.empty());
}

TEST_F(Attempt, EveryOrderOfTheFourBubblesSucceedsAtTheFourth) {
    std::array<const char*, 4> order = {"Shape10", "Shape12", "Shape7", "Shape8"};
    std::sort(order.begin(), order.end());
    do {
        open();
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(form->colour(), colour::kButtonFace);
            pass(form->control<Shape>(order[i]));
            EXPECT_EQ(text(form->touches()), QString::number(i + 1));
        }
        EXPECT_EQ(form->colour(), colour::kGreen) << order[0] << order[1] << order[2] << order[3];
    } while (std::next_permutation(order.begin(), order.end()));
}

// Starting from "20", eighteen successes bring the limit to "2", the nineteenth to
// "10", and from then on it runs 10 to 2 again.
TEST_F(Attempt, LimitSequence) {
    QStringList seen;
    for (int i = 0; i < 19 + 9 + 1; ++i) {
        succeedWhenReachable();
        ASSERT_EQ(form->colour(), colour::kGreen) << "success " << i + 1;
        seen << text(form->timeLimit());
        platform.clock.advance(5000);
    }
    QStringList expected;
    for (int l = 19; l >= 2; --l)
        expected << QString::number(l);
    for (int l : {10, 9, 8, 7, 6, 5, 4, 3, 2, 10, 9})
        expected << QString::number(l);
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(platform.errors.empty());
}

// The reset comes at the tick that would show the limit; after a reset the next
// attempt lasts the limit again. Texts that no tick writes impose no limit.
TEST_F(Attempt, TimeLimitResets) {
    struct Row {
        const char* limit;
        std::vector<int> resetsAt; // seconds after start, within the first 45
    };
    const Row rows[] = {
        {"20", {20, 40}},
        {"5", {5, 10, 15, 20, 25, 30, 35, 40, 45}},
        {"2", {2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 34, 36, 38, 40, 42, 44}},
        {"020", {}},
        {" 20", {}},
        {"+20", {}},
        {"$14", {}},
        {"0", {}},
        {"-3", {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string("limit '") + r.limit + "'");
        open();
        replaceText(form->timeLimit(), QString::fromUtf8(r.limit));
        std::vector<int> resets;
        for (int s = 1; s <= 45; ++s) {
            if (redCount() == 0) passSomeWhite(); // something for a reset to undo
            platform.clock.advance(1000);
            if (text(form->seconds()) == "0") {
                resets.push_back(s);
                EXPECT_EQ(redCount(), 0);
                EXPECT_EQ(text(form->touches()), "0");
            } else {
                EXPECT_EQ(text(form->seconds()),
                          QString::number(s - (resets.empty() ? 0 : resets.back())));
            }
        }
        EXPECT_EQ(resets, r.resetsAt);
        EXPECT_TRUE(platform.errors.empty());
    }
}

// The seconds timer keeps its rhythm through a double-click in play.
TEST_F(Attempt, DoubleClickInPlayKeepsTheSecondsRhythm) {
    platform.clock.advance(7500);
    pass(form->mediumBubble());
    doubleClickSurface();
    EXPECT_EQ(text(form->seconds()), "0");
    EXPECT_EQ(form->mediumBubble()->brush(), colour::kWhite);
    platform.clock.advance(500);
    EXPECT_EQ(text(form->seconds()), "1");
    // With the limit 20 this attempt ends 19.5 s after the double-click.
    platform.clock.advance(18999);
    EXPECT_EQ(text(form->seconds()), "19");
    platform.clock.advance(1);
    EXPECT_EQ(text(form->seconds()), "0");
}

TEST_F(Attempt, DoubleClickEndsTheCelebrationAtOnce) {
    platform.clock.advance(1500);
    succeed();
    platform.clock.advance(2000);
    doubleClickSurface();
    EXPECT_EQ(form->colour(), colour::kButtonFace);
    EXPECT_EQ(redCount(), 0);
    EXPECT_FALSE(form->celebration()->enabled());
    EXPECT_TRUE(form->secondsTick()->running());
    // No second reset where the celebration would have ended.
    pass(form->squareBubble());
    platform.clock.advance(4000);
    EXPECT_EQ(form->squareBubble()->brush(), colour::kRed);
    EXPECT_EQ(text(form->seconds()), "4");
}

TEST_F(Attempt, TypingALoneOneGivesTen) {
    click(*form->timeLimit());
    form->timeLimit()->lineEdit()->selectAll();
    QTest::keyClick(form->timeLimit()->lineEdit(), Qt::Key_1);
    EXPECT_EQ(text(form->timeLimit()), "10");
    EXPECT_TRUE(platform.errors.empty());
    succeed();
    EXPECT_EQ(text(form->timeLimit()), "9");
}

// A limit that is not a whole number shows the conversion error with the whole text.
TEST_F(Attempt, LimitThatIsNotANumber) {
    struct Row {
        const char* limit;
        const char* error;
    };
    const Row rows[] = {
        {"", "'' n'est pas une valeur entière correcte."},
        {"20a", "'20a' n'est pas une valeur entière correcte."},
        {"20 ", "'20 ' n'est pas une valeur entière correcte."},
        {"é", "'é' n'est pas une valeur entière correcte."},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.limit);
        open();
        replaceText(form->timeLimit(), QString::fromUtf8(r.limit));
        EXPECT_EQ(text(form->timeLimit()), QString::fromUtf8(r.limit)) << "the text stays as typed";
        EXPECT_EQ(errorTexts(), QStringList{QString::fromUtf8(r.error)});
        EXPECT_EQ(platform.errors.front().title, "Bullico");
    }
    // Typed key by key, each change that leaves a non-number shows it.
    open();
    click(*form->timeLimit());
    QTest::keyClick(form->timeLimit()->lineEdit(), Qt::Key_End);
    QTest::keyClicks(form->timeLimit()->lineEdit(), "x");
    QTest::keyClick(form->timeLimit()->lineEdit(), Qt::Key_Backspace);
    QTest::keyClick(form->timeLimit()->lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(errorTexts(), QStringList{"'20x' n'est pas une valeur entière correcte."});
    EXPECT_EQ(text(form->timeLimit()), "2");
}

// Failure case 1: the success with such a limit stops at reading it.
TEST_F(Attempt, SuccessWithALimitThatIsNotANumber) {
    replaceText(form->timeLimit(), "x");
    platform.errors.clear();
    platform.clock.advance(29000);
    EXPECT_EQ(text(form->seconds()), "29") << "no tick text equals 'x'";
    passAll({form->smallBubble(), form->largeBubble(), form->mediumBubble()});
    pass(form->squareBubble());
    EXPECT_EQ(errorTexts(), QStringList{"'x' n'est pas une valeur entière correcte."});
    EXPECT_EQ(form->colour(), colour::kGreen);
    EXPECT_FALSE(form->secondsTick()->enabled());
    EXPECT_TRUE(form->celebration()->running());
    EXPECT_EQ(text(form->timeLimit()), "x");
    EXPECT_EQ(text(form->seconds()), "29");
    EXPECT_EQ(text(form->touches()), "4");
    EXPECT_EQ(form->squareBubble()->brush(), colour::kWhite) << "the fourth keeps its colour";
    EXPECT_EQ(form->squareBubble()->shape(), ShapeKind::Rectangle) << "and its form";
    // Touching it again counts five, which is no success, and colours it.
    pass(form->squareBubble());
    EXPECT_EQ(text(form->touches()), "5");
    EXPECT_EQ(form->squareBubble()->brush(), colour::kRed);
    EXPECT_EQ(form->squareBubble()->shape(), ShapeKind::Circle);
    EXPECT_EQ(platform.errors.size(), 1u);
    platform.clock.advance(5000);
    EXPECT_EQ(form->colour(), colour::kButtonFace);
    EXPECT_EQ(text(form->touches()), "0");
    EXPECT_EQ(text(form->seconds()), "0");
    EXPECT_EQ(redCount(), 0);
}

// Failure case 2: every tick shows the error while the seconds box holds no number.
TEST_F(Attempt, SecondsBoxThatIsNotANumber) {
    platform.clock.advance(3000);
    replaceText(form->seconds(), "a");
    EXPECT_TRUE(platform.errors.empty()) << "'a' is not the limit: no check fails";
    platform.clock.advance(5000);
    EXPECT_EQ(errorTexts(), QStringList(5, "'a' n'est pas une valeur entière correcte."));
    EXPECT_EQ(text(form->seconds()), "a");
    doubleClickSurface();
    EXPECT_EQ(text(form->seconds()), "0");
    platform.clock.advance(1000);
    EXPECT_EQ(text(form->seconds()), "1");
    EXPECT_EQ(platform.errors.size(), 5u);
}

// Typing the limit's text into the seconds box resets the attempt, in play and in
// the celebration.
TEST_F(Attempt, TypingTheLimitIntoTheSecondsBoxResets) {
    for (bool celebrating : {false, true}) {
        SCOPED_TRACE(celebrating ? "celebration" : "play");
        open();
        passAll({form->smallBubble(), form->squareBubble()});
        if (celebrating) passAll({form->largeBubble(), form->mediumBubble()});
        replaceText(form->seconds(), form->timeLimit()->lineEdit()->text());
        EXPECT_EQ(text(form->seconds()), "0");
        EXPECT_EQ(redCount(), 0);
        EXPECT_EQ(form->colour(), colour::kButtonFace);
        EXPECT_TRUE(form->secondsTick()->enabled());
    }
}

// A limit lowered below the seconds already counted no longer ends this attempt;
// the next one uses it.
TEST_F(Attempt, LimitLoweredBelowTheCount) {
    platform.clock.advance(5000);
    replaceText(form->timeLimit(), "3");
    platform.clock.advance(25000);
    EXPECT_EQ(text(form->seconds()), "30");
    doubleClickSurface();
    platform.clock.advance(3000);
    EXPECT_EQ(text(form->seconds()), "0") << "reset at 3";
    platform.clock.advance(2000);
    EXPECT_EQ(text(form->seconds()), "2");
}

// With the limit "0" a reset that writes "0" into the seconds box runs a second one,
// nested, with the same outcome; the next success gives "-1".
TEST_F(Attempt, LimitZero) {
    replaceText(form->timeLimit(), "0");
    platform.clock.advance(29000);
    EXPECT_EQ(text(form->seconds()), "29");
    pass(form->mediumBubble());
    doubleClickSurface();
    EXPECT_EQ(text(form->seconds()), "0");
    EXPECT_EQ(redCount(), 0);
    succeed();
    EXPECT_EQ(text(form->timeLimit()), "-1");
    EXPECT_EQ(form->colour(), colour::kGreen) << "the seconds box was '0': no check";
    platform.clock.advance(5000);
    platform.clock.advance(40000);
    EXPECT_EQ(text(form->seconds()), "40");
    EXPECT_TRUE(platform.errors.empty());
}

// The success writes the new limit, then "0" into the seconds box: when the count
// had started and the new limit is "0", that write resets the attempt inside the
// success, and the fourth bubble turns red after it.
TEST_F(Attempt, SuccessWhoseNewLimitIsZero) {
    struct Row {
        int secondsBefore;
        bool celebrates;
    };
    for (const Row& r : {Row{0, true}, Row{3, false}}) {
        SCOPED_TRACE(r.secondsBefore);
        open();
        replaceText(form->timeLimit(), "$1");
        platform.clock.advance(r.secondsBefore * 1000);
        passAll({form->mediumBubble(), form->largeBubble(), form->smallBubble()});
        pass(form->squareBubble());
        EXPECT_EQ(text(form->timeLimit()), "0");
        EXPECT_EQ(text(form->seconds()), "0");
        EXPECT_EQ(form->colour(), r.celebrates ? colour::kGreen : colour::kButtonFace);
        EXPECT_EQ(form->celebration()->enabled(), r.celebrates);
        EXPECT_EQ(form->secondsTick()->enabled(), !r.celebrates);
        EXPECT_EQ(text(form->touches()), r.celebrates ? "4" : "0");
        EXPECT_EQ(redCount(), r.celebrates ? 4 : 1);
        EXPECT_EQ(form->squareBubble()->brush(), colour::kRed);
        EXPECT_TRUE(platform.errors.empty());
    }
}

// Failure case 3, the celebration timer refused at a success: green until the
// teacher double-clicks.
TEST_F(Attempt, CelebrationTimerRefused) {
    platform.clock.advance(2000);
    passAll({form->smallBubble(), form->largeBubble(), form->mediumBubble()});
    platform.clock.refuseStart(1);
    pass(form->squareBubble());
    EXPECT_EQ(errorTexts(), QStringList{"Pas assez de timers disponibles."});
    EXPECT_EQ(form->colour(), colour::kGreen);
    EXPECT_TRUE(form->celebration()->enabled());
    EXPECT_FALSE(form->celebration()->running());
    EXPECT_EQ(text(form->timeLimit()), "20") << "the success stopped before the limit";
    EXPECT_EQ(text(form->seconds()), "2");
    EXPECT_EQ(form->squareBubble()->brush(), colour::kWhite);
    platform.clock.advance(60000);
    EXPECT_EQ(form->colour(), colour::kGreen);
    EXPECT_EQ(text(form->seconds()), "2");
    doubleClickSurface();
    EXPECT_EQ(form->colour(), colour::kButtonFace);
    EXPECT_EQ(redCount(), 0);
    platform.clock.advance(1000);
    EXPECT_EQ(text(form->seconds()), "1");
    EXPECT_EQ(platform.errors.size(), 1u);
}

// Failure case 3, the seconds timer refused at the reset after a success: no count
// and no limit until a success has disabled it and the reset after enables it.
TEST_F(Attempt, SecondsTimerRefusedAtTheReset) {
    succeed();
    platform.clock.refuseStart(1);
    platform.clock.advance(5000);
    EXPECT_EQ(errorTexts(), QStringList{"Pas assez de timers disponibles."});
    EXPECT_EQ(form->colour(), colour::kButtonFace);
    EXPECT_TRUE(form->secondsTick()->enabled());
    EXPECT_FALSE(form->secondsTick()->running());
    platform.clock.advance(60000);
    EXPECT_EQ(text(form->seconds()), "0");
    doubleClickSurface(); // enabling an enabled timer changes nothing
    platform.clock.advance(10000);
    EXPECT_EQ(text(form->seconds()), "0");
    EXPECT_EQ(platform.errors.size(), 1u);
    succeed();
    platform.clock.advance(5000);
    EXPECT_TRUE(form->secondsTick()->running());
    platform.clock.advance(3000);
    EXPECT_EQ(text(form->seconds()), "3");
}

// Passing over a red bubble again changes nothing.
TEST_F(Attempt, RedBubbleCountsOnce) {
    pass(form->largeBubble());
    for (int i = 0; i < 5; ++i)
        pass(form->largeBubble());
    EXPECT_EQ(text(form->touches()), "1");
    EXPECT_EQ(redCount(), 1);
}

// Moves over a bubble that is red already write no text and repaint nothing.
TEST_F(Attempt, MovesOverARedBubbleCostNothing) {
    pass(form->largeBubble());
    QCoreApplication::processEvents();
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) ++paints;
            return false;
        }
    } counter;
    form->largeBubble()->widget()->installEventFilter(&counter);
    int writes = 0;
    for (Edit* e : {form->timeLimit(), form->touches(), form->seconds()})
        QObject::connect(e->lineEdit(), &QLineEdit::textChanged, &counter, [&] { ++writes; });
    for (int i = 0; i < 5; ++i)
        pass(form->largeBubble());
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, 0);
    EXPECT_EQ(writes, 0);
    // A white bubble, by contrast, is repainted red.
    form->smallBubble()->widget()->installEventFilter(&counter);
    pass(form->smallBubble());
    QCoreApplication::processEvents();
    EXPECT_GE(counter.paints, 1);
}

} // namespace
