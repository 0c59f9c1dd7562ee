#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SIGTERM (the desktop's session or `kill`), SIGHUP (the session or the terminal is
# gone) and SIGINT (Ctrl+C) end the program with exit code 0 whenever they come: from
# the moment the program catches them, before it has a window (then it shows
# nothing and says nothing), at delays after that, once the window is on screen,
# twice in a row (the second while the program ends), in a burst, and while an error
# box is open.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb.sh"
program=${1:?path to motamo or bullico}
hold_display=${2:?path to hold_display}
name=$(basename "$program")
HOLD_PID=

cleanup() {
    release_display
    [ -n "${RUNTIME:-}" ] && rm -rf "$RUNTIME"
    stop_all
}

# launch: starts the program without waiting for its window; sets APP_PID.
launch() {
    : >"$APP_LOG"
    env --default-signal=INT -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS -u QT_FONT_DPI \
        -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$RUNTIME" "$program" >"$APP_LOG" 2>&1 &
    APP_PID=$!
}

# wait_caught SIGNAL: the program catches the signal (its handler is in place).
wait_caught() {
    local number bit i caught
    number=$(kill -l "$1")
    bit=$((1 << (number - 1)))
    for i in $(seq 500); do
        caught=$(awk '/^SigCgt:/ { print $2 }' "/proc/$APP_PID/status" 2>/dev/null) || true
        [ -n "$caught" ] && [ $((0x$caught & bit)) -ne 0 ] && return 0
        kill -0 "$APP_PID" 2>/dev/null || fail "the program ended before it caught SIG$1"
        sleep 0.01
    done
    fail "the program does not catch SIG$1 within 5 s"
}

# hold_the_display / release_display: the X server listens to no other program.
hold_the_display() {
    coproc HOLD { "$hold_display"; }
    local line
    read -r -t 10 line <&"${HOLD[0]}" && [ "$line" = held ] || fail "the X server could not be held"
}
release_display() {
    if [ -n "${HOLD_PID:-}" ]; then
        eval "exec ${HOLD[1]}>&-"
        wait "$HOLD_PID" 2>/dev/null || true
        HOLD_PID=
    fi
}

# nothing_said: the program printed nothing.
nothing_said() {
    [ ! -s "$APP_LOG" ] || fail "the program printed: $(head -c 300 "$APP_LOG")"
}

no_printing
start_xvfb 1024 768
trap cleanup EXIT
RUNTIME=$(mktemp -d)
chmod 700 "$RUNTIME"
APP_LOG=$(mktemp)
APP_LOG_SCRATCH=$APP_LOG

for signal in TERM HUP INT; do
    # Before the window exists: the program cannot get past opening the display.
    if [ -z "${SIGNAL_SMOKE_NO_HOLD:-}" ]; then
        hold_the_display
        launch
        wait_caught "$signal"
        kill -s "$signal" "$APP_PID"
        kill -0 "$APP_PID" 2>/dev/null || fail "SIG$signal before the window exists ended the program at once"
        release_display
        wait_exit
        nothing_said
        echo "$name: SIG$signal before the window exists: exit code 0, nothing shown or said"
    fi

    # At delays from the moment the program catches the signal, in seconds.
    for delay in 0 0.005 0.02 0.05 0.2; do
        launch
        wait_caught "$signal"
        sleep "$delay"
        kill -s "$signal" "$APP_PID"
        wait_exit
        echo "$name: SIG$signal ${delay} s after it is caught: exit code 0"
    done

    # Once the window is on screen: once, twice in a row, in a burst of 400.
    for times in 1 2 400; do
        start_app "$program"
        for _ in $(seq "$times"); do
            kill -s "$signal" "$APP_PID" 2>/dev/null || break
        done
        wait_exit
        echo "$name: SIG$signal $times times with the window on screen: exit code 0"
    done
done

# While an error box is open.
for signal in HUP INT; do
    start_app "$program"
    open_error_box "$program"
    wait_windows 2 "an error box"
    kill -s "$signal" "$APP_PID"
    wait_exit
    echo "$name: SIG$signal with the error box open: exit code 0"
done
