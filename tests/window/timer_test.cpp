// SPDX-License-Identifier: GPL-3.0-or-later
// The timers of a window: ticks, periods, refused starts and errors in a tick.
#include "apperror.h"
#include "testform.h"
#include "timer.h"
#include "windowfixture.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Counts over the form's whole call log, which these tests do not clear, so each expected number
// is a running total since the window opened.
int ticks(const TestForm& f) {
    return static_cast<int>(std::count(f.calls.begin(), f.calls.end(), "Timer1Timer"));
}

// Time moves only when a test advances the platform's virtual clock, so periods are checked to the
// millisecond without waiting.
class Timers : public ::testing::Test {
protected:
    void SetUp() override { form = &harness.open(); }
    VirtualClock& clock() { return harness.platform.clock; }
    WindowHarness<TestForm> harness{QStringLiteral("Bullico")};
    TestForm* form = nullptr;
};

TEST_F(Timers, ATimerTicksOncePerPeriodWhileEnabled) {
    EXPECT_EQ(clock().running(), 0);
    form->ticker->setEnabled(true);
    clock().advance(999);
    EXPECT_EQ(ticks(*form), 0);
    clock().advance(1);
    EXPECT_EQ(ticks(*form), 1);
    // Three more periods of 1000 ms bring the total from 1 to 4: one long advance delivers each
    // tick that falls within it.
    clock().advance(3000);
    EXPECT_EQ(ticks(*form), 4);
    form->ticker->setEnabled(false);
    clock().advance(5000);
    EXPECT_EQ(ticks(*form), 4);
}

TEST_F(Timers, SettingTheCurrentValueKeepsTheCountdownARealChangeRestartsIt) {
    form->ticker->setEnabled(true);
    clock().advance(600);
    form->ticker->setEnabled(true);
    form->ticker->setInterval(1000);
    // 600 + 400 completes the first 1000 ms; had either call above restarted the countdown, no
    // tick would be due yet.
    clock().advance(400);
    EXPECT_EQ(ticks(*form), 1);

    clock().advance(600);
    // The 600 ms already run are dropped: the tick comes a full 2000 ms after this change, not
    // after the 1400 left.
    form->ticker->setInterval(2000);
    clock().advance(1999);
    EXPECT_EQ(ticks(*form), 1);
    clock().advance(1);
    EXPECT_EQ(ticks(*form), 2);
}

TEST_F(Timers, APeriodOfZeroDoesNotTick) {
    form->ticker->setEnabled(true);
    form->ticker->setInterval(0);
    clock().advance(100000);
    EXPECT_EQ(ticks(*form), 0);
    // Still enabled, yet nothing runs on the clock; a nonzero period alone starts it again.
    EXPECT_EQ(clock().running(), 0);
    form->ticker->setInterval(65535);
    clock().advance(65535);
    EXPECT_EQ(ticks(*form), 1);
}

TEST_F(Timers, ARefusedStartRaisesAndTheTimerKeepsItsSettingsWithoutTicking) {
    // Refuses one start only, so the later change of period can succeed.
    clock().refuseStart(1);
    try {
        form->ticker->setEnabled(true);
        ADD_FAILURE() << "no error";
    } catch (const OutOfResources& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Pas assez de timers disponibles"));
        EXPECT_STREQ(e.className(), "EOutOfResources");
    }
    EXPECT_TRUE(form->ticker->enabled());
    EXPECT_FALSE(form->ticker->running());
    clock().advance(10000);
    EXPECT_EQ(ticks(*form), 0);
    // Enabling again changes nothing; a new period starts it.
    form->ticker->setEnabled(true);
    clock().advance(10000);
    EXPECT_EQ(ticks(*form), 0);
    form->ticker->setInterval(500);
    clock().advance(500);
    EXPECT_EQ(ticks(*form), 1);
}

TEST_F(Timers, AnErrorInATickIsShownAndTheTimerGoesOn) {
    form->action = [](const std::string& name) {
        if (name == "Timer1Timer")
            throw ConvertError(QStringLiteral("'x' n'est pas une valeur entière correcte"));
    };
    form->ticker->setEnabled(true);
    clock().advance(3000);
    // A tick is counted even though its handler throws.
    EXPECT_EQ(ticks(*form), 3);
    ASSERT_EQ(harness.platform.errors.size(), 3u);
    // The shown text gains a final full stop that the exception's message lacks.
    EXPECT_EQ(harness.platform.errors[2].text,
              QStringLiteral("'x' n'est pas une valeur entière correcte."));
}

} // namespace
