// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "form.h"
#include "randomgenerator.h"

class Button;
class Edit;
class Memo;
class Shape;
class Timer;

namespace mouse {

// The bubbles window: four bubbles jump about the screen; the child passes the
// pointer over them until all four are red, which turns the window green for five
// seconds before the attempt starts again. A time limit resets a slow attempt.
class BubblesWindow : public Form {
public:
    explicit BubblesWindow(Platform& platform);

    // What the bubbles, the boxes, the timers and the window do.
    void touchBubble(Shape& bubble);
    void checkSuccess();
    void resetAttempt();
    void tickSecond();
    void checkTimeLimit();
    void correctTimeLimit();
    void startExercise();
    void jumpBubble(Timer& timer);
    void slower();
    void faster();
    void showInfo();
    void hideInfo();

    // The controls and timers, for the tests that look at the window from outside;
    // the handlers use the members.
    // The square bubble, which turns round when touched, and the three round ones.
    Shape* squareBubble() const { return squareBubble_; }
    Shape* smallBubble() const { return smallBubble_; }
    Shape* mediumBubble() const { return mediumBubble_; }
    Shape* largeBubble() const { return largeBubble_; }
    Edit* timeLimit() const { return timeLimit_; }
    Edit* touches() const { return touches_; }
    Edit* seconds() const { return seconds_; }
    Edit* pauseDisplay() const { return pauseDisplay_; }
    Button* infoButton() const { return infoButton_; }
    Button* hideButton() const { return hideButton_; }
    Memo* infoPanel() const { return infoPanel_; }
    // The timers that pace each bubble's jumps.
    Timer* squareJumps() const { return squareJumps_; }
    Timer* smallJumps() const { return smallJumps_; }
    Timer* mediumJumps() const { return mediumJumps_; }
    Timer* largeJumps() const { return largeJumps_; }
    Timer* celebration() const { return celebration_; }
    Timer* secondsTick() const { return secondsTick_; }

private:
    struct Layout;

    // Every still period one second longer, or one second shorter.
    void changePace(int stepMs);
    static void paint(Shape& bubble, Colour c);

    Shape* squareBubble_ = nullptr;
    Shape* smallBubble_ = nullptr;
    Shape* mediumBubble_ = nullptr;
    Shape* largeBubble_ = nullptr;
    Edit* timeLimit_ = nullptr;
    // Bubbles touched in this attempt; never shown.
    Edit* touches_ = nullptr;
    Edit* seconds_ = nullptr;
    Edit* pauseDisplay_ = nullptr;
    Button* infoButton_ = nullptr;
    // Withdraws the info panel, itself and the info button.
    Button* hideButton_ = nullptr;
    Memo* infoPanel_ = nullptr;
    Timer* squareJumps_ = nullptr;
    Timer* smallJumps_ = nullptr;
    Timer* mediumJumps_ = nullptr;
    Timer* largeJumps_ = nullptr;
    Timer* celebration_ = nullptr;
    Timer* secondsTick_ = nullptr;

    // The one seed of the program; each jump sets it from the clock first.
    RandomGenerator random_;
};

} // namespace mouse
