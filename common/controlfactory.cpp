// SPDX-License-Identifier: GPL-3.0-or-later
#include "controlfactory.h"

#include "button.h"
#include "edit.h"
#include "label.h"
#include "memo.h"
#include "shape.h"
#include "speedbutton.h"

#include <cassert>

// Builds the control class that matches the row's kind and hands its ownership to the caller.
std::unique_ptr<Control> makeControl(ControlHost& host, const ControlSpec& spec) {
    // There is no default case, so a compiler that warns about unhandled enumerators points here
    // when a Kind is added.
    switch (spec.kind) {
    case Kind::Button:
        return std::make_unique<Button>(host, spec);
    case Kind::SpeedButton:
        return std::make_unique<SpeedButton>(host, spec);
    case Kind::Edit:
        return std::make_unique<Edit>(host, spec);
    case Kind::Memo:
        return std::make_unique<Memo>(host, spec);
    case Kind::Label:
        return std::make_unique<Label>(host, spec);
    case Kind::Shape:
        return std::make_unique<Shape>(host, spec);
    case Kind::Timer:
        break;
    }
    // Timers are no controls: the window makes them itself.
    assert(false);
    // Reached where assertions are compiled out: a Timer row then yields null.
    return nullptr;
}
