// SPDX-License-Identifier: GPL-3.0-or-later
// A finger on a touch screen or an interactive whiteboard: drawn across the screen it
// touches every bubble it passes over, as the pointer does, wherever it landed, and
// the mouse keeps its own rules beside it. The fingers go through Qt's own touch path
// (touchscreen.h): a real touch device cannot be made on this machine (there is no
// /dev/uinput, and Xvfb has no touch input), so these offscreen tests are the proof.
#include "bubblesfixture.h"

#include <QImage>
#include <functional>

namespace {

class Touch : public BubblesTest {
protected:
    // The four bubbles in the order a stroke takes them: from the left of the screen
    // to the right, none covering another at the start.
    std::vector<const Shape*> strokeOrder() const {
        return {form->largeBubble(), form->smallBubble(), form->mediumBubble(),
                form->squareBubble()};
    }
    // A point of the free surface in the bottom row, a little further right for each
    // place: two landings close together in time and place would make a double tap,
    // which resets the attempt.
    QPoint freeSpot(int place) const {
        const QPoint p = freePoint() + QPoint(25 * place, 0);
        EXPECT_EQ(form->childAt(toWindow(p)), form->surface()) << "not free: " << place;
        return p;
    }
    // What the screen shows in the middle of a bubble, and on the free surface.
    QColor shownOn(const Shape* s) const {
        return form->grab().toImage().pixelColor(toWindow(s->widget()->geometry().center()));
    }
    QColor shownBehind() const {
        return form->grab().toImage().pixelColor(toWindow(freeSpot(0) - QPoint(0, 40)));
    }
    // One finger from the free surface across the four, in stroke order.
    void strokeAcrossAll(int place) {
        fingerDown(freeSpot(place));
        for (const Shape* s : strokeOrder())
            fingerTo(reach(*s));
        fingerUp();
    }
};

enum class Gesture {
    FingerStroke, // a finger lands, slides over the bubbles and lifts at the last
    FingerTaps,   // a tap on each bubble
    MouseHover,   // the mouse passes over the bubbles with no button held
    MouseDrag,    // the left button goes down and stays down over the bubbles
};
enum class Start {
    Surface,     // the free surface
    FirstBubble, // the first bubble passed over
    LimitBox,    // the time-limit box
};

// Touched bubbles come first in stroke order: a gesture that touches n of them touches
// the first n it passes over.
TEST_F(Touch, AFingerTouchesTheBubblesItPassesOverTheMouseKeepsItsRules) {
    struct Row {
        const char* what;
        Gesture gesture;
        Start start = Start::Surface;
        int passed = 4;     // the bubbles gone over, in stroke order
        bool panel = false; // the info panel is open over the bubbles
        int touched = 4;
    };
    const Row rows[] = {
        {"a finger from the free surface across the four", Gesture::FingerStroke},
        {"a finger from the large bubble across the other three", Gesture::FingerStroke,
         Start::FirstBubble},
        {"a finger from the time-limit box across the four", Gesture::FingerStroke,
         Start::LimitBox},
        {"a finger from the free surface across two", Gesture::FingerStroke, Start::Surface, 2,
         false, 2},
        {"a finger across the info panel over the four", Gesture::FingerStroke, Start::Surface, 4,
         true, 0},
        {"a tap on each of the four", Gesture::FingerTaps},
        {"the mouse with no button over the four", Gesture::MouseHover},
        {"the mouse held from the free surface across the four", Gesture::MouseDrag, Start::Surface,
         4, false, 0},
        {"the mouse held from the large bubble across the other three", Gesture::MouseDrag,
         Start::FirstBubble, 4, false, 1},
    };
    int place = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        open();
        if (r.panel) click(*form->infoButton());
        ASSERT_EQ(form->infoPanel()->visible(), r.panel);
        const std::vector<const Shape*> order = strokeOrder();
        std::vector<QPoint> over;
        for (int i = 0; i < r.passed; ++i)
            // Under the panel the bubbles' places are passed over all the same.
            over.push_back(r.panel ? order[i]->widget()->geometry().center() : reach(*order[i]));
        QPoint start = freeSpot(++place);
        if (r.start == Start::FirstBubble) start = over.front();
        if (r.start == Start::LimitBox) start = reach(*form->timeLimit());
        switch (r.gesture) {
        case Gesture::FingerStroke:
            fingerDown(start);
            for (const QPoint& p : over)
                fingerTo(p);
            fingerUp();
            break;
        case Gesture::FingerTaps:
            for (const QPoint& p : over)
                tap(p);
            break;
        case Gesture::MouseHover:
            for (const QPoint& p : over)
                moveTo(p);
            break;
        case Gesture::MouseDrag:
            pressAt(start);
            for (const QPoint& p : over)
                moveTo(p);
            releaseAt(over.back());
            break;
        }
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(order[i]->name());
            const bool red = i < r.touched;
            EXPECT_EQ(order[i]->brush(), red ? colour::kRed : colour::kWhite);
            if (!r.panel) {
                EXPECT_EQ(shownOn(order[i]), red ? QColor(255, 0, 0) : QColor(255, 255, 255));
            }
        }
        EXPECT_EQ(text(form->touches()), QString::number(r.touched));
        EXPECT_EQ(text(form->timeLimit()), r.touched == 4 ? "19" : "20");
        const Colour window = r.touched == 4 ? colour::kGreen : colour::kButtonFace;
        EXPECT_EQ(form->colour(), window);
        EXPECT_EQ(shownBehind(), colour::toQColor(window));
        // What follows is the same whatever touched the bubbles: the celebration ends
        // 5 seconds after a success, the time limit 20 seconds after the start.
        advanceTo(r.touched == 4 ? 5000 : 20000);
        EXPECT_EQ(form->colour(), colour::kButtonFace);
        EXPECT_EQ(redCount(), 0);
        EXPECT_EQ(text(form->touches()), "0");
        EXPECT_EQ(text(form->seconds()), "0");
        EXPECT_TRUE(platform.errors.empty());
    }
}

// Only one finger moves the pointer at a time: the first one down. While it touches,
// the others pass over the bubbles without touching them; once it lifts, a finger
// still down moves the pointer in its place. Nothing is left waiting either way: a
// stroke after the gesture turns the screen green.
TEST_F(Touch, OnlyTheFirstFingerDownTouchesAndNothingStallsAfterTwo) {
    struct Row {
        const char* what;
        std::function<void()> gesture;
        int count; // the bubbles touched: the first ones in stroke order
    };
    const Row rows[] = {
        {"the first finger across the four while a second rests",
         [this] {
             fingerDown(freeSpot(1), 0);
             fingerDown(freeSpot(3), 1);
             for (const Shape* s : strokeOrder())
                 fingerTo(reach(*s), 0);
             fingerUp(0);
             fingerUp(1);
         },
         4},
        {"a second finger across the four while the first rests",
         [this] {
             fingerDown(freeSpot(5), 0);
             fingerDown(freeSpot(7), 1);
             for (const Shape* s : strokeOrder())
                 fingerTo(reach(*s), 1);
             fingerUp(1);
             fingerUp(0);
         },
         0},
        {"two fingers at once, the first over two bubbles, the second over the others",
         [this] {
             const auto order = strokeOrder();
             fingerDown(freeSpot(9), 0);
             fingerDown(freeSpot(11), 1);
             fingerTo(reach(*order[0]), 0);
             fingerTo(reach(*order[2]), 1);
             fingerTo(reach(*order[1]), 0);
             fingerTo(reach(*order[3]), 1);
             fingerUp(1);
             fingerUp(0);
         },
         2},
        {"the first finger lifts, the second slides on over two",
         [this] {
             const auto order = strokeOrder();
             fingerDown(freeSpot(13), 0);
             fingerDown(freeSpot(15), 1);
             fingerUp(0);
             fingerTo(reach(*order[0]), 1);
             fingerTo(reach(*order[1]), 1);
             fingerUp(1);
         },
         2},
    };
    int place = 16;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        open();
        r.gesture();
        const auto order = strokeOrder();
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(order[i]->brush(), i < r.count ? colour::kRed : colour::kWhite)
                << order[i]->name();
        EXPECT_EQ(text(form->touches()), QString::number(r.count));
        // The clock goes on, and one finger strokes again across the four.
        advanceTo(5000);
        EXPECT_EQ(form->colour(), colour::kButtonFace);
        if (r.count == 4) {
            EXPECT_EQ(redCount(), 0) << "the celebration did not end";
        }
        strokeAcrossAll(++place);
        EXPECT_EQ(form->colour(), colour::kGreen);
        EXPECT_EQ(redCount(), 4);
        EXPECT_TRUE(platform.errors.empty());
    }
}

// A tap clicks a button: the info button opens the panel, the hide button withdraws
// the panel and both buttons.
TEST_F(Touch, ATapClicksTheInfoAndTheHideButton) {
    tap(reach(*form->infoButton()));
    EXPECT_TRUE(form->infoPanel()->visible());
    tap(reach(*form->hideButton()));
    EXPECT_FALSE(form->infoPanel()->visible());
    EXPECT_FALSE(form->hideButton()->visible());
    EXPECT_FALSE(form->infoButton()->visible());
}

} // namespace
