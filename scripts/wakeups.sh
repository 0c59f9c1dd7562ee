#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures how often each program wakes up and how much processor time it takes
# while nobody touches it, under openbox in an X server of its own: first left alone,
# then while a second client keeps taking full screen away from it (every 50 ms, as a
# window manager that refuses full screen would). Prints, for each, the wake-ups a
# second (voluntary context switches) and the processor time in milliseconds over
# the measured seconds.
# Usage: scripts/wakeups.sh BUILD_DIR [SECONDS]   (needs xvfb, openbox, wmctrl)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?build directory}" && pwd)
seconds=${2:-10}
source "$root/tests/smoke/xvfb.sh"

# sample PID: "wake-ups cpu-ms" so far.
sample() {
    local switches ticks
    switches=$(awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$1/status")
    ticks=$(awk '{ print $14 + $15 }' "/proc/$1/stat")
    echo "$switches $((ticks * 1000 / $(getconf CLK_TCK)))"
}

measure() {
    local what=$1 a b
    a=$(sample "$APP_PID")
    sleep "$seconds"
    b=$(sample "$APP_PID")
    set -- $a $b
    awk -v w="$(($3 - $1))" -v c="$(($4 - $2))" -v s="$seconds" -v what="$what" \
        'BEGIN { printf "  %-34s %7.1f wake-ups/s %6d ms of processor time\n", what, w / s, c }'
}

start_xvfb 1024 768
start_openbox
for program in "$build/letters/motamo" "$build/mouse/bullico"; do
    echo "$(basename "$program") ($seconds s each):"
    start_app "$program"
    sleep 2
    measure "left alone"
    (
        while kill -0 "$APP_PID" 2>/dev/null; do
            wmctrl -i -r "$WIN" -b remove,fullscreen 2>/dev/null || true
            sleep 0.05
        done
    ) &
    refuser=$!
    sleep 1
    measure "full screen taken away every 50 ms"
    kill "$refuser" 2>/dev/null || true
    wait "$refuser" 2>/dev/null || true
    kill "$APP_PID"
    wait "$APP_PID" 2>/dev/null || true
    APP_PID=
done
