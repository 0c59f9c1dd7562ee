// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The bubbles window on the test platform, with helpers that drive it through the
// window system as the child and the teacher would: pointer moves, presses,
// double-clicks, fingers on a touch screen and keys go to the window and reach
// whatever lies under the point.

#include "bubbleswindow.h"
#include "button.h"
#include "edit.h"
#include "memo.h"
#include "shape.h"
#include "timer.h"
#include "touchscreen.h"
#include "windowfixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

class BubblesTest : public ::testing::Test {
protected:
    explicit BubblesTest(QRect screen = {0, 0, 640, 480})
        : harness(QStringLiteral("Bullico"), screen) {}

    void SetUp() override { open(); }
    void TearDown() override {
        touch_.reset();
        // A button a test left held would be held for the next window too.
        for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
            if (QGuiApplication::mouseButtons() & b) QTest::mouseRelease(win(), b, {}, lastPoint_);
    }

    // A new window; the clock goes on from where it was.
    mouse::BubblesWindow& open() {
        touch_.reset();
        platform.errors.clear();
        built = platform.clock.now();
        form = &harness.open();
        return *form;
    }

    QWindow* win() const { return form->windowHandle(); }
    QPoint toWindow(QPoint onSurface) const { return form->surface()->mapTo(form, onSurface); }

    // A point of the control's box (surface coordinates) that the pointer reaches:
    // on the screen and not covered by a later control. The one nearest the centre
    // is taken, but never the pointer's last place, where a move would be no move.
    std::optional<QPoint> reachablePoint(const Control& c) const {
        const QRect client = form->scrollView().clientRect();
        const QRect box = c.widget()->geometry();
        std::optional<QPoint> best;
        auto distance = [&](QPoint p) { return (p - box.center()).manhattanLength(); };
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x) {
                const QPoint w = toWindow({x, y});
                // QTest takes the point (0, 0) for "the window's centre".
                if (!client.contains(w) || w.isNull() || w == lastPoint_) continue;
                QWidget* under = form->childAt(w);
                if (under != c.widget() && !c.widget()->isAncestorOf(under)) continue;
                if (!best || distance({x, y}) < distance(*best)) best = QPoint(x, y);
            }
        return best;
    }
    QPoint reach(const Control& c) const {
        const auto p = reachablePoint(c);
        if (!p) ADD_FAILURE() << c.name() << " cannot be reached by the pointer";
        return p.value_or(QPoint(1, 1));
    }
    // A point of the window's own surface that no control covers.
    QPoint freePoint() const {
        const QRect client = form->scrollView().clientRect();
        for (int y = client.bottom(); y >= client.top(); y -= 3)
            for (int x = client.left(); x <= client.right(); x += 3)
                if (QPoint(x, y) != lastPoint_ && !QPoint(x, y).isNull() &&
                    form->childAt({x, y}) == form->surface())
                    return form->surface()->mapFrom(form, QPoint(x, y));
        ADD_FAILURE() << "no free point on the surface";
        return {};
    }

    // Pointer actions at a point of the surface.
    void moveTo(QPoint p) {
        lastPoint_ = toWindow(p);
        QTest::mouseMove(win(), lastPoint_);
    }
    void pressAt(QPoint p, Qt::MouseButton button = Qt::LeftButton) {
        lastPoint_ = toWindow(p);
        QTest::mousePress(win(), button, {}, lastPoint_);
    }
    void releaseAt(QPoint p, Qt::MouseButton button = Qt::LeftButton) {
        lastPoint_ = toWindow(p);
        QTest::mouseRelease(win(), button, {}, lastPoint_);
    }
    void clickAt(QPoint p) {
        lastPoint_ = toWindow(p);
        QTest::mouseClick(win(), Qt::LeftButton, {}, lastPoint_);
    }
    void doubleClickAt(QPoint p) {
        lastPoint_ = toWindow(p);
        QTest::mouseDClick(win(), Qt::LeftButton, {}, lastPoint_);
    }

    // Fingers on the touch screen (touchscreen.h), at points of the surface; finger 0
    // unless told. Qt moves the pointer with the first finger down.
    void fingerDown(QPoint p, int finger = 0) {
        lastPoint_ = toWindow(p);
        touch().land(finger, lastPoint_);
    }
    void fingerTo(QPoint p, int finger = 0) {
        lastPoint_ = toWindow(p);
        touch().slide(finger, lastPoint_);
    }
    void fingerUp(int finger = 0) { touch().lift(finger); }
    void tap(QPoint p) {
        fingerDown(p);
        fingerUp();
    }

    // The pointer passes over a bubble.
    void pass(const Shape* s) { moveTo(reach(*s)); }
    void passAll(std::initializer_list<const Shape*> bubbles) {
        for (const Shape* s : bubbles)
            pass(s);
    }
    // All four bubbles, the fourth bringing the success.
    void succeed() {
        passAll(
            {form->mediumBubble(), form->largeBubble(), form->smallBubble(), form->squareBubble()});
    }
    bool allReachable() const {
        for (const Shape* s : bubbles())
            if (!reachablePoint(*s)) return false;
        return true;
    }
    // Bubbles may cover each other after a jump: the child waits until all four can
    // be reached, then passes over them.
    void succeedWhenReachable() {
        for (int i = 0; i < 600 && !allReachable(); ++i)
            platform.clock.advance(100);
        succeed();
    }
    // The pointer passes over some white bubble that it can reach.
    const Shape* passSomeWhite() {
        for (const Shape* s : bubbles())
            if (s->brush() != colour::kRed && reachablePoint(*s)) {
                pass(s);
                return s;
            }
        ADD_FAILURE() << "no white bubble within reach";
        return nullptr;
    }
    // Moves the clock to a time counted from the window's building.
    void advanceTo(std::int64_t sinceBuilt) {
        platform.clock.advance(built + sinceBuilt - platform.clock.now());
    }
    void click(const Control& c) { clickAt(reach(c)); }
    void doubleClick(const Control& c) { doubleClickAt(reach(c)); }
    void doubleClickSurface() { doubleClickAt(freePoint()); }

    // The teacher replaces a box's whole text in one change, as a paste does.
    void replaceText(Edit* e, const QString& s) {
        e->lineEdit()->selectAll();
        if (s.isEmpty())
            e->lineEdit()->del();
        else
            e->lineEdit()->insert(s);
    }
    void key(int k, Qt::KeyboardModifiers mods = {}) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : form;
        QTest::keyClick(target, static_cast<Qt::Key>(k), mods);
    }

    static QString text(const Edit* e) { return e->lineEdit()->text(); }
    // Where a bubble is: its top left corner on the surface.
    static QPoint placeOf(const Shape* s) { return {s->left(), s->top()}; }
    // Moves the clock on by steps of stepMs and counts the steps after which the
    // bubble stands somewhere else; each runs after every step with its number.
    int countJumps(const Shape* s, int steps, int stepMs,
                   const std::function<void(int)>& each = {}) {
        int jumps = 0;
        QPoint last = placeOf(s);
        for (int step = 0; step < steps; ++step) {
            platform.clock.advance(stepMs);
            jumps += placeOf(s) != last;
            last = placeOf(s);
            if (each) each(step);
        }
        return jumps;
    }
    std::vector<const Shape*> bubbles() const {
        return {form->squareBubble(), form->smallBubble(), form->largeBubble(),
                form->mediumBubble()};
    }
    int redCount() const {
        int n = 0;
        for (const Shape* s : bubbles())
            n += s->brush() == colour::kRed;
        return n;
    }
    QStringList errorTexts() const {
        QStringList out;
        for (const auto& e : platform.errors)
            out << e.text;
        return out;
    }

    WindowHarness<mouse::BubblesWindow> harness;
    TestPlatform& platform = harness.platform;
    mouse::BubblesWindow* form = nullptr;
    std::int64_t built = 0; // clock time at which the window was built

private:
    TouchScreen& touch() {
        if (!touch_) touch_.emplace(win());
        return *touch_;
    }

    // Where the pointer is: one pointer for every window of the run.
    inline static QPoint lastPoint_;
    // The fingers on this window's screen; they lift before the window goes.
    std::optional<TouchScreen> touch_;
};
