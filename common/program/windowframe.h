// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>
#include <functional>

class QWidget;

namespace windowframe {

// Milliseconds on a clock that never goes back.
using Clock = std::function<qint64()>;

// How often the window asks again for one thing (full screen, say) that the window
// system keeps taking from it: at most kAsksPerSpell times within kSpellMs. A window
// system that refuses more often than that is left alone until the spell has passed,
// then asked once more; nothing polls meanwhile.
inline constexpr int kAsksPerSpell = 5;
inline constexpr qint64 kSpellMs = 10000;

// Keeps a program's window as its frame rule says, under any window manager or
// compositor: the window manager is asked to offer nothing but closing (no move,
// resize, minimise or maximise) and to show the window on every desktop. Whatever a
// window manager does all the same is undone at once:
// - minimised (openbox, for one, lets a minimise request through whatever it was
//   asked): shown again;
// - moved to one desktop: back on all of them;
// - hidden by "show desktop", or unmapped without being minimised: shown again;
//   unmapped by another client and let go by the window manager, or with no window
//   manager at all: mapped again;
// - put in the layer below the others: out of it again;
// - a panel or task bar stacked over it while it or its box has the focus, or a
//   panel holding the focus while it is shown: raised over the panel and given the
//   focus (where raising is not enough, as under icewm, full screen is asked for
//   afresh); another program's window that the user brings forward is left alone;
// - full screen dropped (Alt+F11, a compositor's key), once the window has been full
//   screen: full screen again, which the window manager or compositor gives at the
//   screen's size and place (the window does not set its geometry itself then: a
//   window manager places a full-screen window, and marco dropped full screen again
//   when the window resized itself meanwhile);
// and after being shown again the window takes the keyboard focus back. The desktop,
// show-desktop and focus rules speak X11 (EWMH); full screen and minimising go through
// Qt, so they hold on Wayland too. Call it before the window is shown; it lasts as
// long as the window.
void keepOnScreen(QWidget& window);
// The same, with the clock that the re-asking limit is counted on.
void keepOnScreen(QWidget& window, Clock clock);

} // namespace windowframe
