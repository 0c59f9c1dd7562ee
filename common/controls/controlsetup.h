// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "colour.h"

#include <QRect>
#include <functional>
#include <span>
#include <string_view>

class Control;

// What a control is built from. Positions and sizes are layout pixels; texts are
// UTF-8. The name is the control's layout name and its widget's object name.

enum class Kind { Button, SpeedButton, Edit, Memo, Label, Shape };
enum class ShapeKind { Rectangle, Circle };

struct FontStyle {
    const char* family = nullptr; // nullptr: the window font
    int height = 0;               // character height in layout pixels
    bool bold = false;
    Colour colour = colour::kWindowText;
};

// An event of a control, once its handler is bound to the window.
using ControlHandler = std::function<void(Control&)>;

// What a control is built from: a row's values with its handlers bound.
struct ControlSetup {
    std::string_view name;
    Kind kind;
    QRect rect;
    const char* text;
    std::span<const char* const> lines;
    const char* accessibleName;
    FontStyle font;
    Colour colour;
    bool visible;
    int tab;
    ShapeKind shape;
    ControlHandler onClick;
    ControlHandler onDblClick;
    ControlHandler onChange;
    ControlHandler onMouseMove;
};
