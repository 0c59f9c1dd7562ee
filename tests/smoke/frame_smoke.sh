#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Under a window manager (openbox) the window asks for no function but closing, and
# it can be neither minimised, nor moved, nor resized: after each try it is still
# mapped and covers the screen. Alt+F4 then ends the program with exit code 0.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb.sh"
program=${1:?path to motamo or bullico}
name=$(basename "$program")

# check_in_place WHAT: the window is mapped, not hidden, and covers the screen.
check_in_place() {
    xwininfo -id "$WIN" | grep -q 'Map State: IsViewable' || fail "after $1 the window is not mapped"
    ! timeout 5 xprop -id "$WIN" _NET_WM_STATE | grep -q _NET_WM_STATE_HIDDEN ||
        fail "after $1 the window is hidden"
    check_covers_screen
}

start_xvfb 800 600
start_openbox
start_app "$program"
check_in_place "the start"

# Motif hints: functions and decorations given; the one function is closing, and no
# decorations.
hints=$(timeout 5 xprop -id "$WIN" _MOTIF_WM_HINTS)
[ "$hints" = "_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = 0x3, 0x20, 0x0, 0x0, 0x0" ] ||
    fail "the window asks for more than closing: $hints"

for try in "windowminimize" "windowmove 40 30" "windowsize 300 200"; do
    set -- $try
    xdo "$1" "$WIN" "${@:2}"
    # What must not happen could come late.
    sleep 0.5
    check_in_place "xdotool $try"
    echo "$name: after xdotool $try the window is mapped and covers the screen"
done

xdo key alt+F4
wait_exit
echo "$name: Alt+F4 under openbox, exit code 0"
