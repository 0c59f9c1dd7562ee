// SPDX-License-Identifier: GPL-3.0-or-later
// What the bubbles window spends on its events: a whole attempt through the success
// and the reset, one jump, an hour of ticks on the virtual clock, and a move over a red
// bubble through the window system, by the mouse and by a finger.
#include "bubbleswindow.h"
#include "edit.h"
#include "shape.h"
#include "testplatform.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QTest>
#include <QWindow>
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

// Two points a pixel apart in the middle of a bubble, in the window's coordinates: the
// pointer goes from one to the other, so that every move is a move.
std::pair<QPoint, QPoint> twoPointsIn(const Window& w, const Shape* s) {
    const QWidget* b = s->widget();
    const QPoint mid = b->mapTo(&w.form, b->rect().center());
    return {mid, mid + QPoint(1, 0)};
}

// The same move over a red bubble, through the window system as the platform delivers
// it: with no button held (Qt sends it to the bubble), and with the left button held
// since a press on that bubble (the window routes it there).
void BM_PointerOverRedBubble(benchmark::State& state) {
    Window w;
    QWindow* win = w.form.windowHandle();
    const auto [a, b] = twoPointsIn(w, w.form.smallBubble());
    const bool held = state.range(0);
    QTest::mouseMove(win, b);
    QTest::mouseMove(win, a);
    if (held) QTest::mousePress(win, Qt::LeftButton, {}, a);
    bool there = false;
    for (auto _ : state) {
        QTest::mouseMove(win, there ? a : b);
        there = !there;
    }
    if (held) QTest::mouseRelease(win, Qt::LeftButton, {}, a);
    if (w.form.touches()->text() != "1") state.SkipWithError("the red bubble was counted again");
}
BENCHMARK(BM_PointerOverRedBubble)->ArgName("held")->Arg(0)->Arg(1);

// A finger sliding over a red bubble, through Qt's touch path: landed on that bubble,
// or on the free surface beside it. The touch points go straight to the window
// system's entry point, as the platform hands them over (QTest's touch sequence
// pauses a millisecond before each).
void touch(QWindow* win, const QPointingDevice* device, QEventPoint::State state, QPoint at) {
    qt_handleTouchEventv2(win, device, {QEventPoint(0, state, at, win->mapToGlobal(at))});
}

void BM_FingerOverRedBubble(benchmark::State& state) {
    static QPointingDevice* touchScreen = QTest::createTouchDevice();
    Window w;
    QWindow* win = w.form.windowHandle();
    const auto [a, b] = twoPointsIn(w, w.form.smallBubble());
    const bool fromSurface = state.range(0);
    const QPoint start = fromSurface ? a - QPoint(w.form.smallBubble()->width(), 0) : a;
    if (fromSurface && w.form.childAt(start) != w.form.surface()) {
        state.SkipWithError("the finger does not land on the free surface");
        return;
    }
    // The pointer has turned it red already.
    QTest::mouseMove(win, b);
    QTest::mouseMove(win, a);
    touch(win, touchScreen, QEventPoint::State::Pressed, start);
    touch(win, touchScreen, QEventPoint::State::Updated, a);
    bool there = false;
    for (auto _ : state) {
        touch(win, touchScreen, QEventPoint::State::Updated, there ? a : b);
        there = !there;
    }
    touch(win, touchScreen, QEventPoint::State::Released, a);
    if (w.form.touches()->text() != "1") state.SkipWithError("the red bubble was counted again");
}
BENCHMARK(BM_FingerOverRedBubble)->ArgName("fromSurface")->Arg(0)->Arg(1);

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
