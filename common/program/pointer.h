// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QCursor>

namespace pointer {

// The pointer for a shape as a still picture: the first picture of the cursor
// theme's own pointer for that shape, at the theme's size. Animated pointers (the
// hourglass) are drawn by Qt's Wayland client from frame callbacks, and Qt 6.4 frees
// each callback inside its own handler, a use after free that ends the program
// within a few pointer moves under some compositors; a still picture asks for no
// callback at all. A shape that is never animated is returned as the shape itself;
// one whose picture cannot be read (no such theme or pointer, or no cursor library)
// as the arrow, which is never animated. The theme and size are those the desktop
// gives Qt (XCURSOR_THEME and XCURSOR_SIZE, else "default" at 24 pixels).
QCursor still(Qt::CursorShape shape);
QCursor still(Qt::CursorShape shape, const QByteArray& theme, int size);

} // namespace pointer
