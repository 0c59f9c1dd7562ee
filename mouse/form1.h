#pragma once

#include "form.h"
#include "randomgenerator.h"

class Button;
class Edit;
class Memo;
class Shape;
class Timer;

// The bubbles window: four bubbles jump about the screen; the child passes the
// pointer over them until all four are red, which turns the window green for five
// seconds before the attempt starts again. A time limit resets a slow attempt.
class TForm1 : public Form {
public:
    explicit TForm1(Platform& platform);

    // Bubble touch: counts a bubble the first time in an attempt, then colours it.
    void Shape7MouseMove(Control* sender);
    void Shape8MouseMove(Control* sender);
    void Shape10MouseMove(Control* sender);
    void Shape12MouseMove(Control* sender);
    // Success check, attempt reset, seconds tick, time-limit check, limit check.
    void Edit2Change(Control* sender);
    void FormDblClick(Control* sender);
    void Timer7Timer(Control* sender);
    void Edit3Change(Control* sender);
    void Edit1Change(Control* sender);
    void FormActivate(Control* sender);
    // The jumps, one per movement timer.
    void Timer1Timer(Control* sender);
    void Timer3Timer(Control* sender);
    void Timer4Timer(Control* sender);
    void Timer5Timer(Control* sender);
    // The pace: every still period one second longer, or one second shorter.
    void Edit1DblClick(Control* sender);
    void Edit3DblClick(Control* sender);
    // The info panel.
    void Button1Click(Control* sender);
    void Button2Click(Control* sender);

    Shape* Shape7 = nullptr;
    Shape* Shape8 = nullptr;
    Shape* Shape10 = nullptr;
    Shape* Shape12 = nullptr;
    Edit* Edit1 = nullptr;     // time-limit box
    Edit* Edit2 = nullptr;     // touch counter, never shown
    Edit* Edit3 = nullptr;     // seconds box
    Edit* Edit4 = nullptr;     // pause display
    Button* Button1 = nullptr; // info button
    Button* Button2 = nullptr; // hide button
    Memo* Memo1 = nullptr;     // info panel
    Timer* Timer1 = nullptr;   // moves Shape12
    Timer* Timer3 = nullptr;   // moves Shape10
    Timer* Timer4 = nullptr;   // moves Shape7
    Timer* Timer5 = nullptr;   // moves Shape8
    Timer* Timer6 = nullptr;   // end of the celebration
    Timer* Timer7 = nullptr;   // seconds

private:
    void touch(Shape& bubble);
    void jump(Shape& bubble);
    void changePace(int stepMs);

    // The one seed of the program; each jump sets it from the clock first.
    RandomGenerator random_;
};
