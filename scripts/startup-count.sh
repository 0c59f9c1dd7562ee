#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What each program costs to start, against the floor: an empty Qt window with the
# same kinds and number of controls (scripts/startup-floor.cpp, built here).
#   - instructions executed up to the first frame on screen, counted by valgrind's
#     callgrind, which does not depend on the machine's speed or load;
#   - resident memory (VmRSS) 2 s after start, run natively (median of 3 runs).
# Usage: scripts/startup-count.sh [BUILD_DIR]   (default build/test)
#   SCREEN=WxH   the screen's size (640x480)
#   KEEP=DIR     keeps the first-frame dumps there, for callgrind_annotate
#
# The first frame: callgrind dumps its counts when the first call of
# QWidgetRepaintManager::paintAndFlush() returns (--dump-after). Qt Widgets paints a
# window only once the X server has exposed it, and that first call paints the whole
# window into the backing store and hands it to the server: the frame the child sees.
# The script takes that first dump and ends the program.
# Only the main thread is counted (--separate-threads): the threads of Qt's X event
# reader and of the D-Bus connection run beside it, and how much of theirs happens
# before the frame depends on scheduling. Timer ticks are left out (--toggle-collect
# on QTimerInfoList::activateTimers): under valgrind the start takes some seconds, so
# a timer of one second may tick before the first frame, which natively it never does.
# (callgrind reads --toggle-collect as "start with collection off": the
# --collect-atstart=yes after it turns it on again.)
# Each program runs with the same clean environment: a fresh home directory, no user
# settings, no session bus, the Qt scaling variables unset.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/test}
screen=${SCREEN:-640x480}
motamo=$build/letters/motamo
bullico=$build/mouse/bullico
for p in "$motamo" "$bullico"; do
    [ -x "$p" ] || { echo "missing $p: build first" >&2; exit 2; }
done
for t in valgrind Xvfb g++ pkg-config; do
    command -v "$t" >/dev/null || { echo "needs $t" >&2; exit 2; }
done

work=$(mktemp -d)
xvfb_pid=
app_pid=
cleanup() {
    local p
    for p in $app_pid $xvfb_pid; do
        kill -KILL "$p" 2>/dev/null || true
        wait "$p" 2>/dev/null || true
    done
    if [ -n "${KEEP:-}" ]; then
        mkdir -p "$KEEP"
        cp "$work"/cg.*.1-01 "$KEEP"/ 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

# The floor, built as the programs are (optimised, position-independent for Qt).
floor=$work/startup-floor
# shellcheck disable=SC2046
g++ -std=c++20 -O2 -fPIC -o "$floor" "$root/scripts/startup-floor.cpp" \
    $(pkg-config --cflags --libs Qt6Widgets)

fifo=$work/displayfd
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
xvfb_pid=$!
read -r -t 10 display <"$fifo" || { echo "Xvfb did not start" >&2; exit 1; }

mkdir -p "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
run_env=(env -i "PATH=/usr/bin:/bin" "HOME=$work/home" "XDG_RUNTIME_DIR=$work/runtime"
    "DISPLAY=:$display" "LANG=C.UTF-8" "DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-bus")

# rss NAME PROGRAM ARG...: resident memory in kB 2 s after start, median of 3 runs;
# the shared libraries mapped then go to $work/NAME.libs.
rss() {
    local name=$1 runs=() i kb
    shift
    for i in 1 2 3; do
        "${run_env[@]}" "$@" >/dev/null 2>&1 &
        app_pid=$!
        sleep 2
        kb=$(awk '/^VmRSS:/ { print $2 }' "/proc/$app_pid/status")
        awk '$6 ~ /\.so/ { print $6 }' "/proc/$app_pid/maps" | sort -u >"$work/$name.libs"
        kill -KILL "$app_pid"
        wait "$app_pid" 2>/dev/null || true
        app_pid=
        runs+=("$kb")
    done
    printf '%s\n' "${runs[@]}" | sort -n | sed -n 2p
}

# instructions NAME PROGRAM ARG...: the main thread's instructions up to the first frame.
instructions() {
    local name=$1 out i
    shift
    out=$work/cg.$name
    "${run_env[@]}" valgrind --tool=callgrind --separate-threads=yes \
        --dump-after='QWidgetRepaintManager::paintAndFlush*' \
        --toggle-collect='QTimerInfoList::activateTimers*' --collect-atstart=yes \
        --callgrind-out-file="$out" "$@" >"$work/$name.log" 2>&1 &
    app_pid=$!
    # The dump of part 1, thread 1, is complete once its totals line is written.
    for i in $(seq 1200); do
        grep -qs '^totals:' "$out.1-01" && break
        kill -0 "$app_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
    app_pid=
    grep -s '^totals:' "$out.1-01" | awk '{ print $2 }' | grep . ||
        { echo "$name: no first frame" >&2; cat "$work/$name.log" >&2; exit 1; }
}

declare -A ir mem
for name in motamo floor-motamo bullico floor-bullico; do
    case $name in
    motamo) cmd=("$motamo") ;;
    bullico) cmd=("$bullico") ;;
    floor-*) cmd=("$floor" "${name#floor-}") ;;
    esac
    # Natively first: this also fills any cache a first start would write.
    mem[$name]=$(rss "$name" "${cmd[@]}")
    ir[$name]=$(instructions "$name" "${cmd[@]}")
done

echo "Start-up on a ${screen} screen (instructions: main thread, up to the first frame)"
printf '%-14s %14s %8s %10s %8s\n' program instructions ratio "RSS kB" ratio
for name in motamo floor-motamo bullico floor-bullico; do
    base=floor-${name#floor-}
    printf '%-14s %14s %8s %10s %8s\n' "$name" "${ir[$name]}" \
        "$(awk -v a="${ir[$name]}" -v b="${ir[$base]}" 'BEGIN { printf "%.3f", a / b }')" \
        "${mem[$name]}" \
        "$(awk -v a="${mem[$name]}" -v b="${mem[$base]}" 'BEGIN { printf "%.3f", a / b }')"
done
echo
echo "Shared libraries and plugins mapped 2 s after start beyond the floor's:"
for name in motamo bullico; do
    extra=$(comm -23 "$work/$name.libs" "$work/floor-$name.libs" | xargs -r -n1 basename | tr '\n' ' ')
    echo "$name: ${extra:-none}"
done
