#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Resident memory while a teacher pastes 10 000 characters over a box again and again,
# in the boxes that the programs never rewrite: motamo's model zone and info panel,
# bullico's pause display and info panel. Each box gets a few pastes to warm up, then
# PASTES more (select all, paste); its resident memory after them must stay within
# LIMIT_MB of what it was after the warm-up. The real programs run in a private Xvfb,
# driven with xdotool; xclip serves the clipboard.
#
# Usage: scripts/paste_memory.sh [BUILD_DIR] [PASTES]   (LIMIT_MB=5 by default)
# Needs: xvfb xdotool xclip imagemagick (apt-get install xclip for the clipboard).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/test}" && pwd)
pastes=${2:-1000}
limit_kb=$((${LIMIT_MB:-5} * 1024))
warmup=10
export LC_ALL=C.UTF-8

for tool in Xvfb xdotool xclip import; do
    command -v "$tool" >/dev/null || {
        echo "needs $tool" >&2
        exit 2
    }
done
source "$root/tests/smoke/xvfb.sh"

# The pasted text: words, accents and characters from beyond Windows-1252.
unit="Le petit lapin saute près de l'école, où l'on écrit « ÉTÉ » et őz 😀. "
clip=""
while [ ${#clip} -lt 10000 ]; do clip+=$unit; done
clip=${clip:0:10000}

CLIP_PID=
stop_clipboard() {
    if [ -n "$CLIP_PID" ]; then
        kill "$CLIP_PID" 2>/dev/null || true
        wait "$CLIP_PID" 2>/dev/null || true
        CLIP_PID=
    fi
}
# wait_clipboard TEXT: polls until the clipboard holds TEXT (5 minutes at most). The
# program answers only once it has handled every key sent before.
wait_clipboard() {
    local i
    for i in $(seq 3000); do
        [ "$(timeout 5 xclip -o -selection clipboard 2>/dev/null)" = "$1" ] && return 0
        sleep 0.1
    done
    fail "the clipboard never held the expected text"
}

# serve_clip: xclip owns the clipboard with the pasted text (it ends when it loses it).
serve_clip() {
    stop_clipboard
    printf '%s' "$clip" | xclip -quiet -selection clipboard -i >/dev/null 2>&1 &
    CLIP_PID=$!
    wait_clipboard "$clip"
}

# paste_over N: selects all, pastes and types an "x" after it, N times, into the box
# that has the focus: each paste replaces a text that differs from the one pasted.
paste_over() {
    local left=$1 batch keys
    while [ "$left" -gt 0 ]; do
        batch=$((left < 50 ? left : 50))
        keys=()
        for _ in $(seq "$batch"); do keys+=(ctrl+a ctrl+v x); done
        timeout 300 xdotool key --delay 4 "${keys[@]}"
        left=$((left - batch))
    done
}

# settle: a "#" typed after the last paste, then everything copied: once the clipboard
# holds the pasted text, its "x" and the "#", every paste has been handled, and it
# shows that the pastes landed.
settle() {
    timeout 5 xdotool key numbersign ctrl+a ctrl+c
    wait_clipboard "${clip}x#"
    serve_clip
}

rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$APP_PID/status"; }

failed=0
results=()
# measure NAME X Y: clicks into the box at X,Y, then warms it up and pastes.
measure() {
    local before after
    click "$2" "$3"
    paste_over "$warmup"
    settle
    before=$(rss_kb)
    paste_over "$pastes"
    settle
    after=$(rss_kb)
    results+=("$(awk -v n="$1" -v b="$before" -v a="$after" -v p="$pastes" \
        'BEGIN { printf "%-22s %9d %9d %+9d %9.1f", n, b, a, a - b, (a - b) / p }')")
    [ $((after - before)) -le "$limit_kb" ] || failed=1
}

# open_panel X Y LEFT: clicks the info button at X,Y and waits until a column of 300
# pixels just inside the panel's left edge LEFT is white: its margin (the window is
# grey there; a white bubble is far smaller).
open_panel() {
    local i
    click "$1" "$2"
    for i in $(seq 100); do
        import -window root -depth 8 -crop "1x300+$(($3 + 3))+60" rgb:- 2>/dev/null |
            od -An -v -tu1 -w3 | awk '$1 != 255 || $2 != 255 || $3 != 255 { exit 1 }' && return 0
        sleep 0.05
    done
    fail "the info panel did not open"
}

start_xvfb 640 480
trap 'stop_clipboard; stop_all' EXIT
serve_clip

start_app "$build/letters/motamo"
measure "motamo model zone" 156 332
open_panel 580 12 16
measure "motamo info panel" 300 200
xdo key alt+F4
wait_exit

start_app "$build/mouse/bullico"
measure "bullico pause display" 24 12
open_panel 284 16 48
measure "bullico info panel" 300 200
xdo key alt+F4
wait_exit

echo "$pastes pastes of ${#clip} characters over each box; resident memory in kB"
printf '%-22s %9s %9s %9s %9s\n' box "warm" "after" growth "per paste"
printf '%s\n' "${results[@]}"
if [ "$failed" -ne 0 ]; then
    echo "FAIL: a box grew by more than $((limit_kb / 1024)) MB" >&2
    exit 1
fi
echo "every box stayed within $((limit_kb / 1024)) MB"
