#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Under one desktop of tests/smoke/desktops.table, in an X server of its own, each
# thing tried on the window (another desktop shown, the window sent to one desktop,
# "show desktop", full screen dropped, minimised) is first seen to happen, then
# undone: the window is mapped and viewable, at 0,0 with the screen's size, full
# screen, with the keyboard focus, and the screen's top and bottom rows show the
# window's own colour (no panel or task bar over it). Alt+F4 then ends the program
# with exit code 0.
# Usage: desktop_smoke.sh PROGRAM ROW [TABLE]
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb.sh"
program=${1:?path to motamo or bullico}
row=${2:?a row of the desktops table}
table=${3:-$here/desktops.table}
name=$(basename "$program")
face=${BUTTON_FACE:-239 239 239}

line=$(grep -E "^$row +\|" "$table") || fail "no row $row in $table"
field() { echo "$line" | cut -d'|' -f"$1" | sed 's/^ *//;s/ *$//'; }
start=$(field 2)
panel=$(field 3)
tries=$(field 4)

# A session of its own: home, runtime folder, settings left at their defaults, and a
# session bus, as a desktop has them.
session=$(mktemp -d)
export HOME=$session XDG_RUNTIME_DIR=$session/run XDG_CONFIG_HOME=$session/config
export XDG_CACHE_HOME=$session/cache XDG_DATA_HOME=$session/data
mkdir -p "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME"
chmod 700 "$XDG_RUNTIME_DIR"
export DBUS_SESSION_BUS_ADDRESS=unix:path=$session/bus
extra_pids=()
end_session() {
    local p
    for p in ${extra_pids[@]+"${extra_pids[@]}"}; do
        kill "$p" 2>/dev/null || true
        wait "$p" 2>/dev/null || true
    done
    stop_all
    rm -rf "$session"
}

start_xvfb 1024 768
trap end_session EXIT
dbus-daemon --session --nofork --address="$DBUS_SESSION_BUS_ADDRESS" >/dev/null 2>&1 &
extra_pids+=($!)
for i in $(seq 100); do
    [ -S "$session/bus" ] && break
    sleep 0.05
done

# The window manager is ready once it names itself on the root window.
# shellcheck disable=SC2086
$start >"$session/wm.log" 2>&1 &
WM_PID=$!
wm_ready=
for i in $(seq 200); do
    if timeout 2 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
        wm_ready=1
        break
    fi
    kill -0 "$WM_PID" 2>/dev/null || break
    sleep 0.05
done
[ -n "$wm_ready" ] || { cat "$session/wm.log" >&2; fail "$start did not start"; }
if [ "$panel" != "-" ]; then
    $panel >"$session/panel.log" 2>&1 &
    extra_pids+=($!)
    for i in $(seq 200); do
        timeout 2 xdotool search --onlyvisible --class "$panel" >/dev/null 2>&1 && break
        [ "$i" -lt 200 ] || fail "$panel shows no window within 10 s"
        sleep 0.05
    done
fi

no_printing
start_app "$program"

# What the window manager does shows in these logs, one line a property change.
spy_window=$session/window.spy
spy_root=$session/root.spy
stdbuf -oL xprop -spy -id "$WIN" _NET_WM_STATE WM_STATE _NET_WM_DESKTOP >"$spy_window" 2>/dev/null &
extra_pids+=($!)
stdbuf -oL xprop -spy -root _NET_SHOWING_DESKTOP _NET_CURRENT_DESKTOP >"$spy_root" 2>/dev/null &
extra_pids+=($!)

# covering: says what is wrong, if anything, with the window covering the screen.
covering() {
    local geo state x y
    xwininfo -id "$WIN" 2>/dev/null | grep -q 'Map State: IsViewable' || { echo "not viewable"; return; }
    geo=$(xdo getwindowgeometry --shell "$WIN" | grep -E '^(X|Y|WIDTH|HEIGHT)=' | tr '\n' ' ')
    [ "$geo" = "X=0 Y=0 WIDTH=$SCREEN_W HEIGHT=$SCREEN_H " ] || { echo "geometry $geo"; return; }
    state=$(timeout 2 xprop -id "$WIN" _NET_WM_STATE)
    echo "$state" | grep -q _NET_WM_STATE_FULLSCREEN || { echo "not full screen: $state"; return; }
    [ "$(xdo getwindowfocus 2>/dev/null)" = "$WIN" ] || { echo "the focus is on another window"; return; }
    # Where no control stands: the right part of both rows.
    for y in 0 $((SCREEN_H - 1)); do
        for x in $((SCREEN_W * 3 / 4)) $((SCREEN_W - 2)); do
            [ "$(pixel "$x" "$y")" = "$face" ] || { echo "pixel $x,$y is $(pixel "$x" "$y")"; return; }
        done
    done
}

# wait_covering WHAT [SECONDS]: waits for the window to cover the screen, 20 seconds
# at most unless given.
wait_covering() {
    local what end=$((SECONDS + ${2:-20}))
    while :; do
        what=$(covering)
        [ -z "$what" ] && return 0
        [ "$SECONDS" -lt "$end" ] || break
        sleep 0.05
    done
    fail "after $1 the window does not cover the screen: $what"
}

# seen LOG FROM PATTERN [BUT_NOT]: a line after line FROM of LOG matches PATTERN
# (and not BUT_NOT).
seen() { tail -n "+$(($2 + 1))" "$1" | grep -E "$3" | grep -Evq "${4:-^$}"; }

# changes LOG FROM PROPERTY: how many times PROPERTY changed after line FROM of LOG.
# xprop reads a property when it hears of the change, so a change that the program
# undoes at once may show only as a second line with the old value.
changes() { tail -n "+$(($2 + 1))" "$1" | grep -c "^$3(" || true; }

# happened: what was tried shows in the spies' logs, since the try began.
happened() {
    case "$what" in
    desktop) [ "$(current)" != "$before" ] ;;
    todesktop)
        seen "$spy_window" "$from_window" '_NET_WM_DESKTOP.* = [0-9]+$' ||
            [ "$(changes "$spy_window" "$from_window" _NET_WM_DESKTOP)" -ge 2 ]
        ;;
    # Some window managers show the desktop by minimising every window.
    showdesktop)
        [ "$(changes "$spy_root" "$from_root" _NET_SHOWING_DESKTOP)" -ge 1 ] ||
            seen "$spy_window" "$from_window" 'window state: Iconic'
        ;;
    fullscreen)
        seen "$spy_window" "$from_window" '^_NET_WM_STATE\(ATOM\) =' FULLSCREEN ||
            [ "$(changes "$spy_window" "$from_window" _NET_WM_STATE)" -ge 2 ]
        ;;
    minimise)
        seen "$spy_window" "$from_window" 'window state: Iconic' ||
            [ "$(changes "$spy_window" "$from_window" WM_STATE)" -ge 2 ]
        ;;
    esac
}

# try_once: does what is tried, the window manager's way.
try_once() {
    if [ "$how" = other ]; then
        # Another program's window is given the focus first (as a task list
        # gives it); it stays open.
        if [ -z "${other_pid:-}" ]; then
            xmessage -name other-window "another program" >/dev/null 2>&1 &
            other_pid=$!
            extra_pids+=($other_pid)
        fi
        for i in $(seq 100); do
            other_win=$(timeout 2 xdotool search --onlyvisible --classname other-window 2>/dev/null | head -n 1) || true
            if [ -n "$other_win" ]; then
                [ "$(xdo getwindowfocus 2>/dev/null)" = "$other_win" ] && break
                xdo windowactivate "$other_win" 2>/dev/null || true
            fi
            [ "$i" -lt 100 ] || fail "the other window did not take the focus"
            sleep 0.05
        done
        how=ewmh
        try_once
        how=other
        return
    fi
    if [ "$how" = box ]; then
        # With an error box open: the request, then the box must stay in front.
        if [ "$(app_windows | wc -l)" -lt 2 ]; then
            open_error_box "$program"
            wait_windows 2 "an error box"
        fi
        how=ewmh
        try_once
        how=box
        return
    fi
    if [ "${how%%:*}" = key ]; then
        xdo key "${how#key:}"
        return
    fi
    case "$what" in
    desktop) wmctrl -s "$other" ;;
    todesktop) wmctrl -i -r "$WIN" -t "$other" ;;
    showdesktop) wmctrl -k on ;;
    fullscreen) wmctrl -i -r "$WIN" -b remove,fullscreen ;;
    minimise) xdo windowminimize "$WIN" ;;
    *) fail "nothing to try for $what" ;;
    esac
}

desktops() { timeout 2 xprop -root _NET_NUMBER_OF_DESKTOPS | sed 's/.* = //'; }
current() { timeout 2 xprop -root _NET_CURRENT_DESKTOP | sed 's/.* = //'; }

# The start waits longer: on a machine busy building, a window manager takes its time
# to map and focus a new window.
wait_covering "the start" 60
# Start from a settled state: the spies have written the first values.
for i in $(seq 60); do
    [ -s "$spy_window" ] && [ -s "$spy_root" ] && break
    sleep 0.05
done
[ "$(desktops)" -ge 2 ] || fail "$row has fewer than 2 desktops"

for try in $tries; do
    what=${try%%=*}
    how=${try#*=}
    from_window=$(wc -l <"$spy_window")
    from_root=$(wc -l <"$spy_root")
    before=$(current)
    other=$(((before + 1) % $(desktops)))
    # A key pressed while the window manager is still busy with the last one can be
    # lost: pressed again when nothing came of it within a second, three times at most.
    done_it=
    for press in 1 2 3; do
        try_once
        for i in $(seq 20); do
            happened && done_it=1 && break
            sleep 0.05
        done
        [ -n "$done_it" ] && break
    done
    [ -n "$done_it" ] || fail "$try had no effect under $row"
    if [ "$how" = box ]; then
        # The box keeps the focus and stays viewable over the window; once it is
        # closed, the window has the focus again.
        box=$(app_windows | grep -vx "$WIN" | head -n 1)
        [ -n "$box" ] || fail "after $try the error box is gone"
        for i in $(seq 60); do
            [ "$(xdo getwindowfocus 2>/dev/null)" = "$box" ] &&
                xwininfo -id "$box" | grep -q 'Map State: IsViewable' && break
            [ "$i" -lt 60 ] || fail "after $try the error box lost the focus"
            sleep 0.05
        done
        xdo key Return
        wait_windows 1 "the error box closed"
        # What opened the box may have changed the window's colour (motamo's word
        # complete, red): the middle of the screen shows it.
        face=$(pixel $((SCREEN_W * 3 / 4)) $((SCREEN_H / 2)))
    fi
    wait_covering "$try"
    echo "$name under $row: after $try$([ "$press" -gt 1 ] && echo " (pressed $press times)") the window covers the screen again, with the focus"
done

xdo key alt+F4
wait_exit
echo "$name under $row: Alt+F4, exit code 0"
