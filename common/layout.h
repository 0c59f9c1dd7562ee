#pragma once

#include "colour.h"

#include <QRect>
#include <Qt>
#include <functional>
#include <span>
#include <string_view>

class Control;

// A window described as data: one row per control, in layout order. Positions and
// sizes are layout pixels; texts are UTF-8 and become Windows-1252 when built.

enum class Kind { Button, SpeedButton, Edit, Memo, Label, Shape, Timer };
enum class ShapeKind { Rectangle, Circle };

struct FontSpec {
    const char* family = nullptr; // nullptr: the window font
    int height = 0;               // character height in layout pixels
    bool bold = false;
    Colour colour = colour::kWindowText;
};

struct ControlRow {
    const char* name;
    Kind kind;
    QRect rect{};
    const char* text = "";                // caption or text
    std::span<const char* const> lines{}; // the lines of a multi-line box
    FontSpec font{};
    Colour colour = colour::kWindow; // box colour, shape brush, speed-button face
    bool visible = true;
    int tab = -1; // place in the tab order; -1 for none
    ShapeKind shape = ShapeKind::Rectangle;
    int interval = 1000; // timers
    bool enabled = true; // timers
    const char* onClick = nullptr;
    const char* onDblClick = nullptr;
    const char* onChange = nullptr;
    const char* onMouseMove = nullptr;
    const char* onTimer = nullptr;
};

struct WindowSpec {
    const char* caption = "";
    Colour colour = colour::kButtonFace;
    int verticalRange = 0;                  // a fixed vertical scroll range, 0 for none
    bool horizontalFollowsControls = false; // the horizontal range is the controls' extent
    Qt::CursorShape cursor = Qt::ArrowCursor;
    const char* onDblClick = nullptr;
    const char* onActivate = nullptr;
};

// Every handler takes the control that raised the event (nullptr for the window
// itself and for timers).
using Handler = std::function<void(Control*)>;
using HandlerResolver = std::function<Handler(std::string_view)>;

// Binds handler names to methods of a window class.
template <class F> struct HandlerEntry {
    std::string_view name;
    void (F::*method)(Control*);
};

template <class F> HandlerResolver bindHandlers(F* self, std::span<const HandlerEntry<F>> table) {
    return [self, table](std::string_view name) -> Handler {
        for (const auto& e : table)
            if (e.name == name)
                return [self, m = e.method](Control* sender) { (self->*m)(sender); };
        return {};
    };
}
