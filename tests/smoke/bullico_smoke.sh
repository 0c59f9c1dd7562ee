#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# bullico in a real X server: the real pointer passes over the four bubbles, the
# screen turns green and, 5 seconds later, back to the button-face colour; Alt+F4
# ends the program.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb.sh"
program=${1:?path to bullico}
face=${BUTTON_FACE:-239 239 239}

start_xvfb 1024 768
start_app "$program"
check_covers_screen
wait_pixel 800 600 "$face"

# The bubbles' first jump comes 4 seconds after the start: pass over them before.
for spot in "504 248" "220 240" "84 300" "296 108"; do
    set -- $spot
    xdo mousemove --sync "$1" "$2" || true
    xdo mousemove --sync "$(($1 + 3))" "$(($2 + 2))" || true
done
wait_pixel 800 600 "0 128 0" 2
# The celebration lasts 5 seconds.
sleep 4
[ "$(pixel 800 600)" = "0 128 0" ] || fail "the green screen ended early"
wait_pixel 800 600 "$face" 3

xdo key alt+F4
wait_exit
echo "bullico smoke test passed"
