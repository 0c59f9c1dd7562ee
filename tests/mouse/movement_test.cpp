// SPDX-License-Identifier: GPL-3.0-or-later
// The bubbles' jumps and the pace double-clicks.
#include "bubblesfixture.h"
#include "randomgenerator.h"

namespace {

// The clock fills the seed one byte each, from the top: second, hundredth, hour, minute.
// 10:30:15.50 gives 0x0F, 0x32, 0x0A and 0x1E, hence 0x0F320A1E. left and top are the two draws
// that follow, in that order.
struct WorkedJump {
    TimeOfDay clock;
    std::uint32_t seed;
    int left, top;
};
const WorkedJump kWorked[] = {
    {{10, 30, 15, 50}, 0x0F320A1E, 211, 67},
    {{0, 0, 0, 0}, 0, 0, 12},
    {{23, 59, 59, 99}, 0x3B63173B, 493, 135},
};

TEST(Generator, WorkedValues) {
    for (const WorkedJump& w : kWorked) {
        SCOPED_TRACE(w.seed);
        RandomGenerator g;
        g.reseed(w.clock);
        // The seed has to be read before the first draw, because each draw steps it. Drawing top
        // before left would give other numbers.
        EXPECT_EQ(g.seed(), w.seed);
        EXPECT_EQ(g.below(600), w.left);
        EXPECT_EQ(g.below(400), w.top);
    }
}

// A draw first steps the seed, then takes the upper half of seed times bound. From 0 the seeds are
// 1 and 134775814: 1 * 600 is far below 2^32, so 0, and 134775814 * 400 is about 12.55 * 2^32, so
// 12.
TEST(Generator, StepsTheSeedAndScalesByTheUpperHalf) {
    RandomGenerator g;
    g.reseed({0, 0, 0, 0});
    EXPECT_EQ(g.below(600), 0);
    EXPECT_EQ(g.seed(), 1u) << "0 * 134775813 + 1";
    EXPECT_EQ(g.below(400), 12);
    EXPECT_EQ(g.seed(), 134775814u);
    g.reseed({0, 0, 59, 99}); // seed 0x3B630000
    // Unsigned 32-bit arithmetic drops the carry as the generator's step must, while the product
    // with the bound below is widened to 64 bits so that nothing is lost before the shift.
    const std::uint32_t next = 0x3B630000u * 134775813u + 1u;
    EXPECT_EQ(g.below(65535), int((std::uint64_t(next) * 65535) >> 32));
    // With a bound of 1 the product stays under 2^32, so 0 is the only possible result.
    EXPECT_EQ(g.below(1), 0);
}

TEST(Generator, DrawsStayBelowTheBound) {
    RandomGenerator g;
    // 60 seconds by 15 hundredths make 900 seeds. The five bounds are drawn one after the other
    // from the same run, so later bounds also meet seeds that no clock reading gave directly.
    for (int s = 0; s < 60; ++s)
        for (int cs = 0; cs < 100; cs += 7) {
            g.reseed({23, 59, s, cs});
            for (int n : {1, 2, 400, 600, 65535}) {
                const int v = g.below(n);
                ASSERT_GE(v, 0);
                ASSERT_LT(v, n);
            }
        }
}

using Movement = BubblesTest;

// Each movement timer's first tick reads the clock and puts its bubble where the
// worked values say.
TEST_F(Movement, JumpsFollowTheClock) {
    // The period is that of the timer that moves this bubble, so its first jump falls exactly that
    // long after the window is built.
    struct Mover {
        const char* bubble;
        int periodMs;
    };
    const Mover movers[] = {
        {"Shape12", 7000}, {"Shape10", 5000}, {"Shape7", 4000}, {"Shape8", 6000}};
    for (const WorkedJump& w : kWorked)
        for (const Mover& m : movers) {
            SCOPED_TRACE(std::string(m.bubble) + " seed " + std::to_string(w.seed));
            open();
            const Shape* s = form->control<Shape>(m.bubble);
            const QSize size = s->widget()->size();
            // The second argument is the instant at which the clock shall read w.clock. It is set
            // to the moment the tick is due, because the jump takes its seed from the time at the
            // tick.
            platform.clock.setTimeOfDay(w.clock, platform.clock.now() + m.periodMs);
            // Stopping one millisecond short shows that the jump comes with the last millisecond
            // and not earlier.
            platform.clock.advance(m.periodMs - 1);
            const QPoint before = placeOf(s);
            platform.clock.advance(1);
            EXPECT_NE(placeOf(s), before);
            EXPECT_EQ(s->left(), w.left);
            EXPECT_EQ(s->top(), w.top);
            EXPECT_EQ(s->widget()->size(), size);
        }
}

// Timers that tick in the same hundredth put their bubbles at the same place.
TEST_F(Movement, SameHundredthSamePlace) {
    struct Row {
        std::int64_t at;
        const char* a;
        const char* b;
    };
    // Each time is a common multiple of both periods: 12000 is 3 * 4000 and 2 * 6000, 20000 is 5 *
    // 4000 and 4 * 5000, 35000 is 5 * 7000 and 7 * 5000. Both ticks then reseed from the same
    // reading.
    const Row rows[] = {
        {12000, "Shape7", "Shape8"}, {20000, "Shape7", "Shape10"}, {35000, "Shape12", "Shape10"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.at);
        open();
        advanceTo(r.at);
        const Shape* a = form->control<Shape>(r.a);
        const Shape* b = form->control<Shape>(r.b);
        EXPECT_EQ(placeOf(a), placeOf(b));
    }
}

// A jump moves the bubble and changes nothing else; places stay within 0-599, 0-399.
TEST_F(Movement, JumpsChangeOnlyThePlace) {
    // The touch turns the square red and round and counts 1, which gives the jumps below something
    // they could wrongly undo.
    pass(form->squareBubble());
    ASSERT_EQ(form->squareBubble()->brush(), colour::kRed);
    std::vector<QSize> sizes;
    for (const Shape* s : bubbles())
        sizes.push_back(s->widget()->size());
    // 19 steps end just before the 20 second limit, whose reset would whiten the bubble and clear
    // the count. Steps count from 0, so after the first one the seconds box shows 1.
    const int jumps = countJumps(form->squareBubble(), 19, 1000, [&](int step) {
        EXPECT_EQ(form->squareBubble()->brush(), colour::kRed);
        EXPECT_EQ(form->squareBubble()->shape(), ShapeKind::Circle);
        EXPECT_EQ(text(form->touches()), "1");
        EXPECT_EQ(text(form->seconds()), QString::number(step + 1));
    });
    EXPECT_EQ(jumps, 4) << "at 4, 8, 12 and 16 seconds";
    // This longer run passes through many time-limit resets, so only places and sizes are checked.
    // Shape7 alone jumps about 500 times in it.
    for (int t = 0; t < 2000; ++t) {
        platform.clock.advance(1000);
        for (std::size_t i = 0; i < bubbles().size(); ++i) {
            const Shape* s = bubbles()[i];
            ASSERT_GE(s->left(), 0);
            ASSERT_LT(s->left(), 600);
            ASSERT_GE(s->top(), 0);
            ASSERT_LT(s->top(), 400);
            ASSERT_EQ(s->widget()->size(), sizes[i]);
        }
    }
}

// The periods in pace order: Timer3, Timer1, Timer4, Timer5.
std::array<int, 4> periods(const mouse::BubblesWindow& f) {
    return {f.largeJumps()->interval(), f.mediumJumps()->interval(), f.squareJumps()->interval(),
            f.smallJumps()->interval()};
}

// The box that lengthens the still periods, and the one that shortens them.
class Pace : public BubblesTest {
protected:
    // Repeated double-clicks leave the virtual clock where it is, so however many are made, the
    // timers all restart from the same instant.
    void slower(int times = 1) {
        for (int i = 0; i < times; ++i)
            doubleClick(*form->timeLimit());
    }
    void faster(int times = 1) {
        for (int i = 0; i < times; ++i)
            doubleClick(*form->seconds());
    }
};

TEST_F(Pace, DoubleClicksChangeEveryPeriodByASecond) {
    struct Row {
        int slower, faster;
        std::array<int, 4> periods; // Timer3, Timer1, Timer4, Timer5
        const char* display;
    };
    // Periods are 16-bit and wrap at 65536. One step below 0 is 65536 - 1000 = 64536; 61 slower
    // steps take 5000 to 66000, which becomes 464. The display shows the third period, Timer4's.
    const Row rows[] = {
        {1, 0, {6000, 8000, 5000, 7000}, "5000"},  {0, 1, {4000, 6000, 3000, 5000}, "3000"},
        {0, 4, {1000, 3000, 0, 2000}, "0"},        {0, 5, {0, 2000, 64536, 1000}, "64536"},
        {0, 7, {63536, 0, 62536, 64536}, "62536"}, {61, 0, {464, 2464, 65000, 1464}, "65000"},
        {62, 0, {1464, 3464, 464, 2464}, "464"},   {3, 3, {5000, 7000, 4000, 6000}, "4000"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.slower) + " slower, " + std::to_string(r.faster) + " faster");
        open();
        slower(r.slower);
        faster(r.faster);
        EXPECT_EQ(periods(*form), r.periods);
        EXPECT_EQ(text(form->pauseDisplay()), r.display);
        // A double-click changes no text: no limit or seconds handler ran.
        EXPECT_EQ(text(form->timeLimit()), "20");
        EXPECT_EQ(text(form->seconds()), "0");
        EXPECT_TRUE(platform.errors.empty());
    }
}

// Slower runs up to 65000 and wraps to 464; faster runs down to 0, then 64536.
TEST_F(Pace, WrapAroundPerTimer) {
    struct Row {
        const char* timer;
        int slowerTo65000;
        int fasterTo0;
    };
    // The counts are the distances in seconds from the starting period: Timer1 starts at 7000, so
    // 58 steps reach 65000 and 7 steps reach 0.
    const Row rows[] = {{"Timer1", 58, 7}, {"Timer3", 60, 5}, {"Timer4", 61, 4}, {"Timer5", 59, 6}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.timer);
        open();
        const Timer* t = form->timer(r.timer);
        slower(r.slowerTo65000);
        EXPECT_EQ(t->interval(), 65000);
        slower();
        EXPECT_EQ(t->interval(), 464);
        slower();
        EXPECT_EQ(t->interval(), 1464);
        open();
        // The timer belongs to the window, so it has to be looked up again once open() has made a
        // new one.
        t = form->timer(r.timer);
        faster(r.fasterTo0);
        EXPECT_EQ(t->interval(), 0);
        // A period of 0 stops the timer although nothing disables it, and the next step starts it
        // again with 64536.
        EXPECT_FALSE(t->running());
        faster();
        EXPECT_EQ(t->interval(), 64536);
        EXPECT_TRUE(t->running());
    }
}

TEST_F(Pace, FourFasterStopShape7AndTheFifthStopsShape10) {
    faster(4);
    EXPECT_EQ(text(form->pauseDisplay()), "0");
    const QPoint still = placeOf(form->squareBubble());
    const QPoint moving = placeOf(form->largeBubble());
    // The run is far longer than any starting period. Shape10, now at 1000 ms, has to move in it
    // while Shape7 stays.
    platform.clock.advance(200000);
    EXPECT_EQ(placeOf(form->squareBubble()), still);
    EXPECT_NE(placeOf(form->largeBubble()), moving);

    faster();
    EXPECT_EQ(text(form->pauseDisplay()), "64536");
    const std::int64_t clicked = platform.clock.now();
    // The fifth double-click brings Timer3 from 1000 to 0, so Shape10 is expected to rest here to
    // the end of the test.
    const QPoint tenAt = placeOf(form->largeBubble());
    platform.clock.advance(64535);
    EXPECT_EQ(placeOf(form->squareBubble()), still);
    platform.clock.advance(1);
    EXPECT_NE(placeOf(form->squareBubble()), still) << "jumps 64536 ms after the click";
    platform.clock.advance(500000);
    EXPECT_EQ(placeOf(form->largeBubble()), tenAt);
    EXPECT_EQ(platform.clock.now() - clicked, 564536);
}

// Seven faster double-clicks stop each bubble once, Shape7, Shape10, Shape8, Shape12.
TEST_F(Pace, SevenFasterStopEachBubbleInTurn) {
    // Indexed by the number of double-clicks made. The first four entries are null: they compare
    // as an empty name, which matches no timer, so no period may be 0 yet.
    const char* stopsAt[] = {nullptr,  nullptr,  nullptr,  nullptr,
                             "Timer4", "Timer3", "Timer5", "Timer1"};
    for (int n = 1; n <= 7; ++n) {
        faster();
        for (const char* name : {"Timer1", "Timer3", "Timer4", "Timer5"})
            EXPECT_EQ(form->timer(name)->interval() == 0,
                      std::string_view(name) == (stopsAt[n] ? stopsAt[n] : ""))
                << name << " after " << n;
    }
    // After the seventh double-click Timer1 is the one at 0, and the three others have wrapped and
    // run again.
    const QPoint twelve = placeOf(form->mediumBubble());
    platform.clock.advance(300000);
    EXPECT_EQ(placeOf(form->mediumBubble()), twelve);
}

TEST_F(Pace, SixtyTwoSlowerMakeShape7JumpTwiceASecond) {
    slower(62);
    ASSERT_EQ(form->squareJumps()->interval(), 464);
    // Ten steps of one period should give ten jumps, and one is allowed to go unseen.
    EXPECT_GE(countJumps(form->squareBubble(), 10, 464), 9)
        << "one jump per 464 ms (two in the same hundredth may land alike)";
}

// A slower and a faster double-click give every period back, but restart them all.
TEST_F(Pace, SlowerThenFasterRestartsEveryCountdown) {
    platform.clock.advance(3000);
    std::vector<QPoint> places;
    for (const Shape* s : bubbles())
        places.push_back(placeOf(s));
    slower();
    faster();
    EXPECT_EQ(periods(*form), (std::array<int, 4>{5000, 7000, 4000, 6000}));
    // Without the restart Shape7 would jump at 4000 and Shape10 at 5000.
    platform.clock.advance(3999);
    // At 6999 no restarted timer is due yet. Comparing by index relies on bubbles() giving the
    // same order each time, with Shape7 first.
    for (std::size_t i = 0; i < bubbles().size(); ++i)
        EXPECT_EQ(placeOf(bubbles()[i]), places[i]) << bubbles()[i]->name();
    platform.clock.advance(1);
    EXPECT_NE(placeOf(form->squareBubble()), places[0]) << "4000 ms after the clicks";
    // The double-clicks fell at 3000, so each due time is 3000 plus the period. nextDue() looks a
    // timer up by its period, which works here because the jump timers' periods differ.
    EXPECT_EQ(platform.clock.nextDue(5000), 8000);
    EXPECT_EQ(platform.clock.nextDue(6000), 9000);
    EXPECT_EQ(platform.clock.nextDue(7000), 10000);
}

TEST_F(Pace, TextTypedIntoThePauseDisplayChangesNoPeriod) {
    click(*form->pauseDisplay());
    // The caret goes to the end first, so that the digits are appended to 4000 and do not land
    // where the click put it.
    QTest::keyClick(form->pauseDisplay()->lineEdit(), Qt::Key_End);
    QTest::keyClicks(form->pauseDisplay()->lineEdit(), "99");
    EXPECT_EQ(text(form->pauseDisplay()), "400099");
    EXPECT_EQ(periods(*form), (std::array<int, 4>{5000, 7000, 4000, 6000}));
    faster();
    // The new text comes from Timer4's period, 4000 - 1000, and replaces the typed digits without
    // reading them.
    EXPECT_EQ(text(form->pauseDisplay()), "3000");
}

// A timer the system refuses on a pace change: the ones before it are changed and
// restarted, it keeps its new period without ticking, the ones after it and the
// pause display stay as they were.
TEST_F(Pace, RefusedTimerStopsThePaceChangeThere) {
    struct Row {
        int refused; // 1 to 4, in the order Timer3, Timer1, Timer4, Timer5
        std::array<int, 4> periods;
    };
    const Row rows[] = {
        {1, {4000, 7000, 4000, 6000}},
        {3, {4000, 6000, 3000, 6000}},
        {4, {4000, 6000, 3000, 5000}},
    };
    const char* names[] = {"Timer3", "Timer1", "Timer4", "Timer5"};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.refused);
        open();
        platform.clock.advance(500);
        // The count starts at this call: refusing start 3 lets Timer3 and Timer1 restart and fails
        // on Timer4.
        platform.clock.refuseStart(r.refused);
        faster();
        EXPECT_EQ(errorTexts(), QStringList{"Pas assez de timers disponibles."});
        EXPECT_EQ(periods(*form), r.periods);
        // In the last two rows Timer4 already has 3000 while the display still reads 4000, because
        // the display is written only after all four timers.
        EXPECT_EQ(text(form->pauseDisplay()), "4000") << "the pause display is not updated";
        for (int i = 0; i < 4; ++i) {
            const Timer* t = form->timer(names[i]);
            EXPECT_EQ(t->running(), i + 1 != r.refused) << names[i];
            EXPECT_TRUE(t->enabled()) << names[i];
        }
        // Restarted timers count from the click; untouched ones keep their countdown.
        if (r.refused > 1) {
            // The first row is left out because there Timer3 is not running and the 4000 ms found
            // would be the untouched Timer4's.
            EXPECT_EQ(platform.clock.nextDue(4000), built + 500 + 4000) << "Timer3 restarted";
        }
        if (r.refused == 3) {
            // Timer1 also has 6000 ms now, but it restarted at the click and is due at built +
            // 6500, so the earlier due time is Timer5's.
            EXPECT_EQ(platform.clock.nextDue(6000), built + 6000) << "Timer5 untouched";
        }
        // The next change starts the refused timer again.
        platform.errors.clear();
        // The refusal holds for one start only. The errors are cleared beforehand so that a new
        // one would show.
        slower();
        EXPECT_TRUE(platform.errors.empty());
        EXPECT_TRUE(form->timer(names[r.refused - 1])->running());
    }
}

} // namespace
