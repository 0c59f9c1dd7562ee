// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controlsetup.h"

#include <QRect>
#include <Qt>
#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <variant>

class Button;
class Control;
class Edit;
class Label;
class Memo;
class Shape;
class SpeedButton;
class Timer;

// A window described as data: one row per control, in layout order, and one per
// timer. Positions and sizes are layout pixels; texts are UTF-8. A row's name is the
// control's name and its widget's object name, so that the control can be found by it.

namespace layout {

// Which kind of row builds each type of control: the one place that pairs them, for
// the checks of a table below and for the binding of its members and handlers. A
// new kind of control is one line here and an alternative of Member.
template <class T> struct KindOf;
template <> struct KindOf<Button> : std::integral_constant<Kind, Kind::Button> {};
template <> struct KindOf<SpeedButton> : std::integral_constant<Kind, Kind::SpeedButton> {};
template <> struct KindOf<Edit> : std::integral_constant<Kind, Kind::Edit> {};
template <> struct KindOf<Memo> : std::integral_constant<Kind, Kind::Memo> {};
template <> struct KindOf<Label> : std::integral_constant<Kind, Kind::Label> {};
template <> struct KindOf<Shape> : std::integral_constant<Kind, Kind::Shape> {};
template <class T> constexpr Kind kindOf = KindOf<T>::value;

// The control that a window's member keeps, or that a handler takes.
template <class M> struct ControlOf;
template <class T, class W> struct ControlOf<T * W::*> { using type = T; };
template <class T, class W> struct ControlOf<void (W::*)(T&)> { using type = T; };
template <class M> using ControlOf_t = typename ControlOf<M>::type;

} // namespace layout

// A handler of the window class W: a member function that takes nothing, or the
// control that raised the event, so that one handler may serve a family of them.
template <class W>
using Handler = std::variant<std::monostate, void (W::*)(), void (W::*)(Control&),
                             void (W::*)(Button&), void (W::*)(Shape&)>;

// Where the window class W keeps a control of its own: a member of the control's own
// type, which the window sets as it builds the row.
template <class W>
using Member = std::variant<std::monostate, Button * W::*, SpeedButton * W::*, Edit * W::*,
                            Memo * W::*, Label * W::*, Shape * W::*>;

// A tick's handler: a member function that takes nothing, or the timer that ticked.
template <class W>
using TimerHandler = std::variant<std::monostate, void (W::*)(), void (W::*)(Timer&)>;

template <class W> struct ControlRow {
    const char* name;
    Kind kind;
    Member<W> member{}; // none: the window does not keep it
    QRect rect{};
    const char* text = "";                // caption or text
    std::span<const char* const> lines{}; // the lines of a multi-line box
    // What a screen reader says for a control that shows no caption of its own.
    const char* accessibleName = nullptr;
    FontStyle font{};
    Colour colour = colour::kWindow; // box colour, shape brush, speed-button face
    bool visible = true;
    int tab = -1; // place in the tab order; -1 for none
    ShapeKind shape = ShapeKind::Rectangle;
    Handler<W> onClick{};
    Handler<W> onDblClick{};
    Handler<W> onChange{};
    Handler<W> onMouseMove{};
};

// A timer of the window, built after its controls. The name finds it from outside.
template <class W> struct TimerRow {
    const char* name;
    Timer* W::*member = nullptr;   // none: the window does not keep it
    std::uint16_t interval = 1000; // in milliseconds
    bool enabled = true;
    TimerHandler<W> onTimer{};
};

template <class W> struct WindowLayout {
    Colour colour = colour::kButtonFace;
    int verticalRange = 0;                  // a fixed vertical scroll range, 0 for none
    bool horizontalFollowsControls = false; // the horizontal range is the controls' extent
    Qt::CursorShape cursor = Qt::ArrowCursor;
    void (W::*onDblClick)() = nullptr;
    void (W::*onActivate)() = nullptr;
};

namespace layout {

// A timer's period as a row holds it; a layout value out of range does not compile
// where the table is a constant.
constexpr std::uint16_t period(int ms) {
    if (ms < 0 || ms > 0xFFFF) throw std::out_of_range("a timer period is 16 bits");
    return static_cast<std::uint16_t>(ms);
}

// Whether each handler can take what its event hands it: a key's handler a push
// button, a bubble's a shape; change events belong to edit boxes. Checked at compile
// time for each window's table.
template <class W> constexpr bool handlersFit(std::span<const ControlRow<W>> rows) {
    const auto fits = [](const Handler<W>& h, Kind kind) {
        return std::visit(
            [kind](auto method) {
                using M = decltype(method);
                if constexpr (std::is_same_v<M, std::monostate> || std::is_same_v<M, void (W::*)()>)
                    return true;
                else if constexpr (std::is_same_v<ControlOf_t<M>, Control>)
                    return true;
                else
                    return kindOf<ControlOf_t<M>> == kind;
            },
            h);
    };
    for (const ControlRow<W>& r : rows) {
        if (!std::holds_alternative<std::monostate>(r.onChange) && r.kind != Kind::Edit)
            return false;
        for (const Handler<W>* h : {&r.onClick, &r.onDblClick, &r.onChange, &r.onMouseMove})
            if (!fits(*h, r.kind)) return false;
    }
    return true;
}

// Whether each row's member has the type of the control that the row builds, and no
// two rows set the same member. Checked at compile time for each window's table.
template <class W> constexpr bool membersFit(std::span<const ControlRow<W>> rows) {
    const auto fits = [](const Member<W>& m, Kind kind) {
        return std::visit(
            [kind](auto member) {
                using M = decltype(member);
                if constexpr (std::is_same_v<M, std::monostate>)
                    return true;
                else
                    return kindOf<ControlOf_t<M>> == kind;
            },
            m);
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!fits(rows[i].member, rows[i].kind)) return false;
        if (rows[i].member.index() == 0) continue;
        for (std::size_t j = 0; j < i; ++j)
            if (rows[j].member == rows[i].member) return false;
    }
    return true;
}

// Whether no two timers set the same member. Checked at compile time for each
// window's table.
template <class W> constexpr bool membersFit(std::span<const TimerRow<W>> timers) {
    for (std::size_t i = 0; i < timers.size(); ++i) {
        if (!timers[i].member) continue;
        for (std::size_t j = 0; j < i; ++j)
            if (timers[j].member == timers[i].member) return false;
    }
    return true;
}

} // namespace layout
