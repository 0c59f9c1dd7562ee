#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program as a native Wayland client of weston's kiosk shell, nested in an X
# server, with every protocol message logged (WAYLAND_DEBUG=1, whose logging changes
# the client's timing and memory use): the window covers the output; the pointer
# passes many times over the window and its bubbles (bullico's screen turns green),
# the pointer surfaces ask for no frame callbacks (a still pointer: an animated one
# makes Qt's Wayland client free a callback inside its own handler); Alt+F4 then
# ends the program with exit code 0. Started with both the compositor and an X
# display given, the program takes the X display.
# Under weston's desktop shell instead (SHELL desktop), with its panel: Super+Shift+F
# drops full screen and Super+Shift+M maximises the window; after each the window
# covers the output again, over the panel and with no black band around it.
# Usage: wayland_smoke.sh PROGRAM [kiosk|desktop]
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb.sh"
program=${1:?path to motamo or bullico}
shell=${2:-kiosk}
name=$(basename "$program")
face=${BUTTON_FACE:-239 239 239}

session=$(mktemp -d)
export XDG_RUNTIME_DIR=$session
chmod 700 "$session"
cleanup() {
    stop_all
    rm -rf "$session"
}
start_xvfb 1024 768
trap cleanup EXIT

# weston's output is an X window of the screen's size at 0,0; its input comes from
# the X server, so xdotool drives it.
weston --backend=x11-backend.so --width="$SCREEN_W" --height="$SCREEN_H" --use-pixman \
    --shell="$shell-shell.so" --socket=classroom --idle-time=0 >"$session/weston.log" 2>&1 &
WM_PID=$!
for i in $(seq 200); do
    [ -S "$session/classroom" ] && break
    kill -0 "$WM_PID" 2>/dev/null || { cat "$session/weston.log" >&2; fail "weston did not start"; }
    sleep 0.05
done
[ -S "$session/classroom" ] || fail "weston not ready within 10 s"
# weston draws the pointer into its output: away from the corners that are read.
xdo mousemove 900 400

APP_LOG=$session/app.log
env --default-signal=INT -u DISPLAY -u QT_QPA_PLATFORM -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS \
    -u QT_FONT_DPI WAYLAND_DISPLAY=classroom WAYLAND_DEBUG=1 "$program" >"$APP_LOG" 2>&1 &
APP_PID=$!
# covering: says what is wrong, if anything, with the window covering the output:
# its own colour in the right part of the top and bottom rows, where a panel or a
# black band would show.
covering() {
    local x y got
    for y in 0 $((SCREEN_H - 1)); do
        for x in $((SCREEN_W * 3 / 4)) $((SCREEN_W - 2)); do
            got=$(pixel "$x" "$y")
            [ "$got" = "$face" ] || { echo "pixel $x,$y is $got"; return; }
        done
    done
}
# wait_covering WHAT: 10 seconds at most.
wait_covering() {
    local i what
    for i in $(seq 200); do
        what=$(covering)
        [ -z "$what" ] && return 0
        kill -0 "$APP_PID" 2>/dev/null || fail "the program ended (after $1)"
        sleep 0.05
    done
    fail "after $1 the window does not cover weston's output: $what"
}
wait_covering "the start"

if [ "$shell" = desktop ]; then
    configures() { grep -c 'xdg_toplevel@[0-9]*\.configure(' "$APP_LOG" || true; }
    # Each key, then the compositor's configure that it brings; pressed again when
    # nothing came of it within 2 seconds, three times at most.
    for try in "super+shift+f:drops full screen" "super+shift+m:maximises the window"; do
        keys=${try%%:*}
        before=$(configures)
        for press in 1 2 3; do
            xdo key "$keys"
            for i in $(seq 40); do
                [ "$(configures)" -gt "$before" ] && break 2
                sleep 0.05
            done
            [ "$press" -lt 3 ] || fail "$keys brought no configure"
        done
        wait_covering "$keys"
        echo "$name on weston's desktop shell: $keys ${try#*:}; the window covers the output again"
    done
    xdo key alt+F4
    wait_exit
    echo "$name on weston's desktop shell: Alt+F4, exit code 0"
    exit 0
fi

move() {
    xdo mousemove "$1" "$2" || true
    kill -0 "$APP_PID" 2>/dev/null || fail "the program ended while the pointer moved (at $1,$2)"
}
if [ "$name" = bullico ]; then
    # The bubbles' first jump comes 4 seconds after the start: pass over them before.
    for spot in "504 248" "220 240" "84 300" "296 108"; do
        set -- $spot
        move "$1" "$2"
        move "$(($1 + 3))" "$(($2 + 2))"
    done
    for i in $(seq 40); do
        [ "$(pixel 800 600)" = "0 128 0" ] && break
        [ "$i" -lt 40 ] || fail "the pointer's moves over the bubbles do not reach them"
        sleep 0.05
    done
fi
# Over the window and the controls' places, many times: the pointer changes from
# hourglass to arrow or text cursor and back each time it crosses a control.
for round in $(seq 6); do
    for spot in "504 248" "220 240" "84 300" "296 108" "700 500" "620 12" "30 12"; do
        set -- $spot
        move "$1" "$2"
        move "$(($1 + round))" "$(($2 + 2))"
    done
done
kill -0 "$APP_PID" 2>/dev/null || fail "the program ended"

# The pointer's surfaces are those given to wl_pointer.set_cursor; none asked for a
# frame callback, as an animation would.
surfaces=$(grep -o 'set_cursor([0-9]*, wl_surface@[0-9]*' "$APP_LOG" | sed 's/.*@//' | sort -u)
[ -n "$surfaces" ] || fail "the program set no pointer"
for s in $surfaces; do
    ! grep -q "wl_surface@$s\.frame(" "$APP_LOG" || fail "the pointer surface $s is animated"
done
echo "$name on weston's kiosk shell: pointer moved over the window, still pointer, no crash"

xdo key alt+F4
wait_exit
echo "$name on weston's kiosk shell: Alt+F4, exit code 0"

# Both given: the X display (where the window manager can keep the window in front).
APP_LOG=$session/both.log
WAYLAND_DISPLAY=classroom WAYLAND_DEBUG=1 start_app "$program"
! grep -q 'wl_display@' "$APP_LOG" || fail "with an X display given the program spoke Wayland"
xdo key alt+F4
wait_exit
echo "$name with both an X display and a compositor: on the X display; Alt+F4, exit code 0"
