#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program as a native Wayland client of sway (its headless output, its default
# settings with swaybar): the window is full screen over the output; sway's own
# Mod+F drops full screen, the program asks for it again at once, and the window
# covers the output again, swaybar hidden (the output's top and bottom rows in the
# window's colour). Alt+F4 then ends the program with exit code 0. sway refuses to run
# as root: as root, the test runs sway and the program as nobody, from copies in the
# session's folder (a checkout in a folder of root's own is out of nobody's reach).
here=$(cd "$(dirname "$0")" && pwd)
program=${1:?path to motamo or bullico}
name=$(basename "$program")
face=${BUTTON_FACE:-239 239 239}
width=1024
height=768

fail() {
    echo "FAIL: $*" >&2
    [ -s "${log:-}" ] && grep -v '^\[' "$log" | tail -n 30 >&2
    exit 1
}

run=$(mktemp -d)
user=()
if [ "$(id -u)" -eq 0 ]; then
    chown nobody:nogroup "$run"
    user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
chmod 700 "$run"
log=$run/app.log
pids=()
cleanup() {
    local p
    for p in ${pids[@]+"${pids[@]}"}; do
        kill "$p" 2>/dev/null || true
        wait "$p" 2>/dev/null || true
    done
    rm -rf "$run"
}
trap cleanup EXIT

# The program, and the sanitizers' suppression files that their settings name, as
# copies the session's user can read.
if [ ${#user[@]} -gt 0 ]; then
    install -m 755 -o nobody "$program" "$run/$name"
    program=$run/$name
    for var in ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS; do
        options=${!var:-}
        [[ $options =~ suppressions=([^:]*) ]] || continue
        copy=$run/${var%_OPTIONS}.supp
        install -m 644 "${BASH_REMATCH[1]}" "$copy" || fail "cannot copy ${BASH_REMATCH[1]}"
        printf -v "$var" '%s' "${options/suppressions=${BASH_REMATCH[1]}/suppressions=$copy}"
    done
fi

# as ENV... COMMAND: runs COMMAND in the session, as its user; briefly: the same, for
# 5 seconds at most.
# The sanitizers' settings of the sanitizer build go through.
as() {
    "${user[@]}" env -i PATH=/usr/bin:/bin HOME="$run" XDG_RUNTIME_DIR="$run" \
        ${socket:+WAYLAND_DISPLAY=$socket} ${ipc:+SWAYSOCK=$ipc} \
        ${ASAN_OPTIONS:+ASAN_OPTIONS=$ASAN_OPTIONS} ${LSAN_OPTIONS:+LSAN_OPTIONS=$LSAN_OPTIONS} \
        ${UBSAN_OPTIONS:+UBSAN_OPTIONS=$UBSAN_OPTIONS} "$@"
}
briefly() { as timeout 5 "$@"; }

as WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 sway >"$run/sway.log" 2>&1 &
pids+=($!)
for i in $(seq 200); do
    socket=$(ls "$run" | grep -m1 '^wayland-[0-9]*$') || true
    ipc=$(ls "$run" | grep -m1 '^sway-ipc\..*\.sock$') || true
    [ -n "$socket" ] && [ -n "$ipc" ] && break
    kill -0 "${pids[0]}" 2>/dev/null || { cat "$run/sway.log" >&2; fail "sway did not start"; }
    sleep 0.05
done
[ -n "$socket" ] && [ -n "$ipc" ] || fail "sway not ready within 10 s"
ipc=$run/$ipc
briefly swaymsg output '*' mode "${width}x${height}" >/dev/null || fail "no output of ${width}x$height"

as WAYLAND_DEBUG=1 "$program" >"$log" 2>&1 &
app=$!
pids+=($app)

# view: the program's window as sway sees it, "fullscreen x,y wxh".
view() {
    briefly swaymsg -t get_tree | jq -r --arg id "$name" \
        '.. | objects | select(.app_id? == $id) |
         "\(.fullscreen_mode) \(.rect.x),\(.rect.y) \(.rect.width)x\(.rect.height)"'
}
# row_colours Y: the colours of two pixels of row Y, where no control stands.
row_colours() {
    briefly grim -t ppm - | convert ppm:- -depth 8 -crop "1x1+$((width * 3 / 4))+$1" rgb:- | od -An -tu1 | xargs
    briefly grim -t ppm - | convert ppm:- -depth 8 -crop "1x1+$((width - 2))+$1" rgb:- | od -An -tu1 | xargs
}
wait_covering() {
    local i got top bottom
    for i in $(seq 100); do
        got=$(view)
        if [ "$got" = "1 0,0 ${width}x$height" ]; then
            top=$(row_colours 0 | sort -u)
            bottom=$(row_colours $((height - 1)) | sort -u)
            [ "$top" = "$face" ] && [ "$bottom" = "$face" ] && return 0
            got="$got, top row $top, bottom row $bottom"
        fi
        kill -0 "$app" 2>/dev/null || fail "the program ended"
        sleep 0.05
    done
    fail "after $1 the window does not cover the output: ${got:-no window}"
}
asks() { grep -c 'xdg_toplevel@[0-9]*\.set_fullscreen(' "$log" || true; }

wait_covering "the start"
echo "$name on sway: full screen over the output"

# A key sent while sway is busy can be lost: sent again when nothing came of it
# within 1.5 seconds, three times at most.
before=$(asks)
for press in 1 2 3; do
    briefly wtype -s 200 -M logo f -m logo
    for i in $(seq 30); do
        [ "$(asks)" -gt "$before" ] && break 2
        sleep 0.05
    done
    [ "$press" -lt 3 ] || fail "Mod+F: the program did not ask for full screen again"
done
wait_covering "Mod+F"
echo "$name on sway: Mod+F dropped full screen; asked again, the window covers the output"

# Pressed again while the program runs on, at most three times; the program may take
# a while to end (under the sanitizers, on a busy machine): 10 seconds in all.
for i in $(seq 200); do
    kill -0 "$app" 2>/dev/null || break
    [ "$i" -lt 200 ] || fail "Alt+F4 did not end the program"
    if [ "$i" = 1 ] || [ "$i" = 31 ] || [ "$i" = 61 ]; then
        briefly wtype -s 200 -M alt -k F4 -m alt || true
    fi
    sleep 0.05
done
rc=0
wait "$app" || rc=$?
[ "$rc" -eq 0 ] || fail "exit code $rc"
echo "$name on sway: Alt+F4, exit code 0"
