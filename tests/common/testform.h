/*
 * Declares a form whose event handlers all pass through one private function, which records the
 * handler's name and then calls an optional hook. A test triggers events, then reads the record or
 * lets the hook act in the middle of an event. The control pointers are filled in by the
 * constructor.
 */
#pragma once

#include "button.h"
#include "edit.h"
#include "form.h"
#include "label.h"
#include "shape.h"
#include "speedbutton.h"
#include "timer.h"

#include <functional>
#include <string>
#include <vector>

// A small window with one control of each kind, whose handlers log their calls
// and run what a test hands them.
class TestForm : public Form {
public:
    explicit TestForm(Platform& p);

    void Button1Click(Control*) { run("Button1Click"); }
    void Button2Click(Control*) { run("Button2Click"); }
    void Edit1Change(Control*) { run("Edit1Change"); }
    void Edit2Change(Control*) { run("Edit2Change"); }
    void Edit3Change(Control*) { run("Edit3Change"); }
    void Edit1DblClick(Control*) { run("Edit1DblClick"); }
    void Shape1MouseMove(Control*) { run("Shape1MouseMove"); }
    void Shape2MouseMove(Control*) { run("Shape2MouseMove"); }
    void SpeedButton1Click(Control*) { run("SpeedButton1Click"); }
    void Timer1Timer(Control*) { run("Timer1Timer"); }
    void FormDblClick(Control*) { run("FormDblClick"); }

    // Names in the order the handlers ran, repeats included; nothing here empties it.
    std::vector<std::string> calls;
    std::function<void(const std::string&)> action;

    // These have no initial value until the constructor's lookups set them, and this class does
    // not delete them.
    Button* Button1;
    Button* Button2;
    Button* Button3;
    Edit* Edit1;
    Edit* Edit2; // hidden, never shown
    Edit* Edit3;
    Label* Label1;
    Shape* Shape1;
    Shape* Shape2;
    SpeedButton* SpeedButton1;
    Timer* Timer1;

private:
    void run(const std::string& name) {
        calls.push_back(name);
        // The name is logged first, so a hook finds its own event last in the list, and the entry
        // stays even if the hook throws. An empty hook is skipped, as calling it would throw.
        if (action) action(name);
    }
};
