// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Fingers on a touch screen, through Qt's own touch path: QTest's touch events enter
// at QWindowSystemInterface::handleTouchEvent, where the X11 platform hands over real
// touch, and Qt makes from them the mouse events that the widgets see (the first
// finger down is the left button). A real touch device cannot be made on this machine
// (there is no /dev/uinput, and Xvfb has no touch input), so the offscreen tests that
// drive the windows through this are the proof that a finger works.

#include <QPointingDevice>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <map>

class TouchScreen {
public:
    explicit TouchScreen(QWindow* window)
        : window_(window), sequence_(QTest::touchEvent(window, device(), false)) {}
    // The fingers still down lift where they are.
    ~TouchScreen() {
        while (!down_.empty())
            lift(down_.begin()->first);
    }
    TouchScreen(const TouchScreen&) = delete;
    TouchScreen& operator=(const TouchScreen&) = delete;

    // Points are the window's coordinates.
    void land(int finger, QPoint at) { send(finger, at, Step::Press); }
    // The finger slides to a point as a real screen reports it, a few pixels at a time.
    void slide(int finger, QPoint to) {
        const QPoint from = down_.at(finger);
        const QPoint d = to - from;
        const int steps = std::max(
            {1, (std::abs(d.x()) + kStep - 1) / kStep, (std::abs(d.y()) + kStep - 1) / kStep});
        for (int i = 1; i <= steps; ++i)
            send(finger, from + d * i / steps, Step::Move);
    }
    void lift(int finger) { send(finger, down_.at(finger), Step::Release); }
    void tap(int finger, QPoint at) {
        land(finger, at);
        lift(finger);
    }

    static QPointingDevice* device() {
        static QPointingDevice* const screen =
            QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen);
        return screen;
    }

private:
    static constexpr int kStep = 6;
    enum class Step { Press, Move, Release };

    // One touch event: the finger that changes, with every other finger down resting.
    void send(int finger, QPoint at, Step step) {
        for (const auto& [other, where] : down_)
            if (other != finger) sequence_.stationary(other);
        switch (step) {
        case Step::Press:
            sequence_.press(finger, at, window_);
            down_[finger] = at;
            break;
        case Step::Move:
            sequence_.move(finger, at, window_);
            down_[finger] = at;
            break;
        case Step::Release:
            sequence_.release(finger, at, window_);
            down_.erase(finger);
            break;
        }
        sequence_.commit();
    }

    QWindow* window_;
    QTest::QTouchEventSequence sequence_;
    std::map<int, QPoint> down_;
};
