// SPDX-License-Identifier: GPL-3.0-or-later
// What the bubbles window spends on its events: a whole attempt through the success
// and the reset, one jump, and an hour of ticks on the virtual clock.
#include "bubbleswindow.h"
#include "edit.h"
#include "shape.h"
#include "testplatform.h"

#include <QApplication>
#include <QMouseEvent>
#include <benchmark/benchmark.h>

namespace {

struct Window {
    TestPlatform platform{QStringLiteral("Bullico")};
    mouse::BubblesWindow form{platform};
    Window() { form.showOnScreen(); }
};

// A pointer move delivered to a bubble's widget, as the window system would.
void moveOver(Shape* s) {
    QWidget* w = s->widget();
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent e(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Four touches, the success with its nested limit and seconds checks, then the
// attempt reset.
void BM_WholeAttempt(benchmark::State& state) {
    Window w;
    for (auto _ : state) {
        for (Shape* s : {w.form.squareBubble(), w.form.smallBubble(), w.form.largeBubble(),
                         w.form.mediumBubble()})
            moveOver(s);
        w.form.resetAttempt();
    }
    if (w.form.timeLimit()->text() == "20") state.SkipWithError("no success was counted");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WholeAttempt);

// A move over a bubble that is red already: it writes no text and repaints nothing.
void BM_MoveOverRedBubble(benchmark::State& state) {
    Window w;
    moveOver(w.form.smallBubble());
    for (auto _ : state)
        moveOver(w.form.smallBubble());
    if (w.form.touches()->text() != "1") state.SkipWithError("the red bubble was counted again");
}
BENCHMARK(BM_MoveOverRedBubble);

// A jump: reseed from the clock, two draws, two moves and the scroll range.
void BM_Jump(benchmark::State& state) {
    Window w;
    for (auto _ : state) {
        w.form.jumpBubble(*w.form.squareJumps());
        w.platform.clock.advance(10); // the next hundredth, another place
    }
    benchmark::DoNotOptimize(w.form.squareBubble()->left());
}
BENCHMARK(BM_Jump);

// An hour of play: seconds ticks, time-limit resets and the four bubbles' jumps.
void BM_HourOfTicks(benchmark::State& state) {
    Window w;
    for (auto _ : state)
        w.platform.clock.advance(3600 * 1000);
    state.SetItemsProcessed(w.platform.clock.ticksFired());
}
BENCHMARK(BM_HourOfTicks)->Unit(benchmark::kMillisecond);

} // namespace
