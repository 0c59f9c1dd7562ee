#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Without a window manager, after an error box is closed the window has the X input
# focus again and Alt+F4 ends the program with exit code 0, whichever way the box
# was closed: Escape, Enter or a click on OK.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb.sh"
program=${1:?path to motamo or bullico}

# The three ways to close the box.
close_box() {
    case "$1" in
    escape) xdo key Escape ;;
    enter) xdo key Return ;;
    ok)
        # The OK button sits at the bottom right corner of the box.
        local box
        box=$(app_windows | grep -vx "$WIN" | head -n 1)
        eval "$(xdo getwindowgeometry --shell "$box")"
        click "$((X + WIDTH - 45))" "$((Y + HEIGHT - 22))"
        ;;
    esac
}

# wait_focus: the X input focus is on the program's window.
wait_focus() {
    local i focus
    for i in $(seq 100); do
        focus=$(xdo getwindowfocus 2>/dev/null) || true
        [ "$focus" = "$WIN" ] && return 0
        sleep 0.05
    done
    fail "after the box closed by $1 the input focus is on $focus, not the window $WIN"
}

no_printing
start_xvfb 1024 768
for way in escape enter ok; do
    start_app "$program"
    open_error_box "$program"
    wait_windows 2 "an error box"
    close_box "$way"
    wait_windows 1 "the box closed by $way"
    wait_focus "$way"
    xdo key alt+F4
    wait_exit
    echo "$(basename "$program"): box closed by $way, then Alt+F4: exit code 0"
done
