// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace windowframe {

// Keeps a program's window as its frame rule says, under any window manager: the
// window manager is asked to offer nothing but closing (no move, resize, minimise or
// maximise), and should it minimise the window all the same (openbox, for one, lets
// a minimise request through whatever it was asked), the window is put back on the
// screen at once. Call it before the window is shown; it lasts as long as the window.
void keepOnScreen(QWidget& window);

} // namespace windowframe
