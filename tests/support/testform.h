// SPDX-License-Identifier: GPL-3.0-or-later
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

// A small window with one control of each kind. One handler serves each kind of
// event; it logs the control's name and the event ("Edit1Change", "FormDblClick")
// and runs what a test hands it.
class TestForm : public Form {
public:
    explicit TestForm(Platform& p);

    void clicked(Control& c) { run(c.name() + "Click"); }
    void doubleClicked(Control& c) { run(c.name() + "DblClick"); }
    void changed(Control& c) { run(c.name() + "Change"); }
    void moved(Control& c) { run(c.name() + "MouseMove"); }
    void ticked(Timer&) { run("Timer1Timer"); }
    void surfaceDoubleClicked() { run("FormDblClick"); }

    std::vector<std::string> calls;
    std::function<void(const std::string&)> action;

    Button* buttonA = nullptr;  // first in tab order
    Button* buttonB = nullptr;  // over the square
    Button* buttonC = nullptr;  // no handler
    Edit* edit = nullptr;       // with a double-click handler
    Edit* hiddenEdit = nullptr; // hidden, never shown
    Edit* lastEdit = nullptr;
    Label* label = nullptr;
    Shape* circle = nullptr;
    Shape* square = nullptr; // overlaps the circle and lies partly under button B
    SpeedButton* speedButton = nullptr;
    Timer* ticker = nullptr;

private:
    void run(const std::string& name) {
        calls.push_back(name);
        if (action) action(name);
    }
};
