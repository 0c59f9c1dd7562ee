#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A second client that keeps taking full screen away from the window (as a window
# manager that refuses it would): the program asks for it again only a few times
# (five within ten seconds), not in a loop, and once the spell has passed it asks
# once more and the window covers the screen again. Under openbox.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb.sh"
program=${1:?path to motamo or bullico}
name=$(basename "$program")
asks=5
spell=10

fullscreen() { timeout 2 xprop -id "$WIN" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN; }

start_xvfb 1024 768
start_openbox
start_app "$program"
for i in $(seq 100); do
    fullscreen && break
    [ "$i" -lt 100 ] || fail "the window is not full screen at the start"
    sleep 0.05
done

# For 4 seconds, full screen is taken away whenever it is there, at most 50 ms after
# it came back; each removal after the first answers one ask of the program.
removed=0
end=$((SECONDS + 4))
while [ "$SECONDS" -lt "$end" ]; do
    if fullscreen; then
        wmctrl -i -r "$WIN" -b remove,fullscreen
        removed=$((removed + 1))
    fi
    sleep 0.05
done
[ "$removed" -ge 2 ] || fail "the program never asked for full screen again"
[ "$removed" -le $((asks + 1)) ] ||
    fail "the program asked for full screen $((removed - 1)) times within 4 s (at most $asks)"
echo "$name: full screen taken away $removed times in 4 s, asked again $((removed - 1)) times"
kill -0 "$APP_PID" 2>/dev/null || fail "the program ended"

# The spell passes: one more ask, and this time nothing takes it away.
for i in $(seq $((spell * 20 + 40))); do
    fullscreen && break
    [ "$i" -lt $((spell * 20 + 40)) ] || fail "no ask again once the spell had passed"
    sleep 0.05
done
check_covers_screen
echo "$name: full screen again once the spell had passed"
xdo key alt+F4
wait_exit
