// SPDX-License-Identifier: GPL-3.0-or-later
#include "controlfactory.h"

#include "button.h"
#include "edit.h"
#include "label.h"
#include "memo.h"
#include "shape.h"
#include "speedbutton.h"

// Picks the control class by the row's kind and passes host and setup through; the caller owns the
// result.
std::unique_ptr<Control> makeControl(ControlHost& host, const ControlSetup& setup) {
    switch (setup.kind) {
    case Kind::Button:
        return std::make_unique<Button>(host, setup);
    case Kind::SpeedButton:
        return std::make_unique<SpeedButton>(host, setup);
    case Kind::Edit:
        return std::make_unique<Edit>(host, setup);
    case Kind::Memo:
        return std::make_unique<Memo>(host, setup);
    case Kind::Label:
        return std::make_unique<Label>(host, setup);
    case Kind::Shape:
        return std::make_unique<Shape>(host, setup);
    }
    // Reached only by a kind without a case above; Form::addControl dereferences the result, so
    // every kind in use needs one.
    return nullptr;
}
