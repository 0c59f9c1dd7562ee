// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "button.h"
#include "edit.h"
#include "label.h"
#include "layout.h"
#include "memo.h"
#include "shape.h"
#include "speedbutton.h"
#include "timer.h"

#include <type_traits>

// Turns a row's handler into a call on the window object: the control that raised
// the event is handed on as the handler takes it.
namespace binding {

template <class W> ControlHandler forControl(W* self, const Handler<W>& handler) {
    return std::visit(
        [self](auto method) -> ControlHandler {
            using M = decltype(method);
            if constexpr (std::is_same_v<M, std::monostate>)
                return {};
            else if constexpr (std::is_same_v<M, void (W::*)()>)
                return [self, method](Control&) { (self->*method)(); };
            else
                return [self, method](Control& c) {
                    (self->*method)(static_cast<layout::ControlOf_t<M>&>(c));
                };
        },
        handler);
}

template <class W> std::function<void(Timer&)> forTimer(W* self, const TimerHandler<W>& handler) {
    if (const auto* m = std::get_if<void (W::*)()>(&handler))
        return [self, method = *m](Timer&) { (self->*method)(); };
    if (const auto* m = std::get_if<void (W::*)(Timer&)>(&handler))
        return [self, method = *m](Timer& t) { (self->*method)(t); };
    return {};
}

// Sets the member of the window that a row names to the control the row built, of
// the type layout::membersFit has checked.
template <class W> void keep(W* self, const Member<W>& member, Control& control) {
    std::visit(
        [self, &control](auto m) {
            using M = decltype(m);
            if constexpr (!std::is_same_v<M, std::monostate>)
                self->*m = &static_cast<layout::ControlOf_t<M>&>(control);
        },
        member);
}

template <class W> void keep(W* self, Timer* W::*member, Timer& timer) {
    if (member) self->*member = &timer;
}

} // namespace binding
