#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Under one desktop of tests/smoke/desktops.table, in an X server of its own, each
# thing tried on the window (another desktop shown, the window sent to one desktop,
# "show desktop", full screen dropped, minimised) is first seen to happen, then
# undone: the window is mapped and viewable, at 0,0 with the screen's size, full
# screen, with the keyboard focus, and the screen's top and bottom rows show the
# window's own colour (no panel or task bar over it). Then a child's storm of random
# chords and clicks: the program must not crash, and once it is over, cover the
# screen in the same way (its error box may hold the focus), or have ended with exit
# code 0 (a window menu's Close). Alt+F4 then ends the program with exit code 0.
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
spare=$(field 5)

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
        end_process "$p"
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
# The window unmapped, and the windows on the root raised, lowered and shown.
spy_map=$session/map.spy
spy_stack=$session/stack.spy
stdbuf -oL xev -id "$WIN" -event structure >"$spy_map" 2>/dev/null &
extra_pids+=($!)
stdbuf -oL xev -root -event substructure >"$spy_stack" 2>/dev/null &
extra_pids+=($!)

# covering: says what is wrong, if anything, with the window covering the screen.
covering() {
    local geo state x y focus
    xwininfo -id "$WIN" 2>/dev/null | grep -q 'Map State: IsViewable' || { echo "not viewable"; return; }
    geo=$(xdo getwindowgeometry --shell "$WIN" | grep -E '^(X|Y|WIDTH|HEIGHT)=' | tr '\n' ' ')
    [ "$geo" = "X=0 Y=0 WIDTH=$SCREEN_W HEIGHT=$SCREEN_H " ] || { echo "geometry $geo"; return; }
    state=$(timeout 2 xprop -id "$WIN" _NET_WM_STATE)
    echo "$state" | grep -q _NET_WM_STATE_FULLSCREEN || { echo "not full screen: $state"; return; }
    focus=$(xdo getwindowfocus 2>/dev/null) || true
    if [ "$focus" != "$WIN" ]; then
        # Where allowed, the program's own box may have it (then icewm keeps its task
        # bar over the window: the rows are not looked at).
        if [ -n "${box_allowed:-}" ] && { app_windows | grep -qx "$focus" || frames_box "$focus"; }; then
            face=$(window_face)
            return
        fi
        echo "the focus is on another window ($focus: $(timeout 2 xprop -id "$focus" WM_CLASS WM_NAME 2>/dev/null | tr '\n' ' ')$(timeout 2 xwininfo -id "$focus" 2>/dev/null | grep -E 'Map State|Override|geometry' | tr -s '\n ' ' '))"
        return
    fi
    [ -z "${box_allowed:-}" ] || face=$(window_face)
    rows_clear
}

# frames_box WINDOW: WINDOW is the window manager's frame around one of the program's
# windows (xfwm4 gives the focus to the frame of a box that a double click on its title
# bar rolled up).
frames_box() {
    local w tree
    tree=$(timeout 2 xwininfo -tree -id "$1" 2>/dev/null) || return 1
    # A rolled-up box is not viewable: every window of the program.
    for w in $(timeout 2 xdotool search --pid "$APP_PID" 2>/dev/null); do
        grep -q "$(printf '0x%x' "$w") " <<<"$tree" && return 0
    done
    return 1
}

# rows_clear: says which pixel of the screen's top and bottom rows, if any, is not the
# window's own colour (a panel or task bar over it), where no control stands: the
# right part of both rows.
rows_clear() {
    local x y
    for y in 0 $((SCREEN_H - 1)); do
        for x in $((SCREEN_W * 3 / 4)) $((SCREEN_W - 2)); do
            [ "$(pixel "$x" "$y")" = "$face" ] || { echo "pixel $x,$y is $(pixel "$x" "$y")"; return; }
        done
    done
}

# window_face: the window's own colour, the most common one in the right quarter of
# the screen's middle row (what the program showed last may have changed it: motamo's
# word complete, red).
window_face() {
    import -window root -depth 8 -crop "$((SCREEN_W / 4))x1+$((SCREEN_W * 3 / 4))+$((SCREEN_H / 2))" rgb:- 2>/dev/null |
        od -An -v -tu1 -w3 | tr -s ' ' | sed 's/^ //' | sort | uniq -c | sort -rn | head -n 1 |
        sed 's/^ *[0-9]* //'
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
    below)
        seen "$spy_window" "$from_window" '^_NET_WM_STATE\(ATOM\) =.*BELOW' ||
            [ "$(changes "$spy_window" "$from_window" _NET_WM_STATE)" -ge 2 ]
        ;;
    unmap) seen "$spy_map" "$from_map" '^UnmapNotify' ;;
    panel) seen "$spy_stack" "$from_stack" '^(ConfigureNotify|MapNotify)' ;;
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
    if [ "$how" = ewmh-quiet ]; then
        how=ewmh
        try_once
        how=ewmh-quiet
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
        # shellcheck disable=SC2046
        xdo key $(echo "${how#key:}" | tr , ' ')
        return
    fi
    if [ "${how%%:*}" = pointer ]; then
        # From the middle of the screen, so that the pointer enters X,Y anew.
        xdo mousemove "$((SCREEN_W / 2))" "$((SCREEN_H / 2))"
        xdo mousemove $(echo "${how#pointer:}" | tr , ' ')
        return
    fi
    case "$what" in
    desktop) wmctrl -s "$other" ;;
    todesktop) wmctrl -i -r "$WIN" -t "$other" ;;
    showdesktop) wmctrl -k on ;;
    fullscreen) wmctrl -i -r "$WIN" -b remove,fullscreen ;;
    minimise) xdo windowminimize "$WIN" ;;
    below) wmctrl -i -r "$WIN" -b add,below ;;
    unmap) xdo windowunmap "$WIN" ;;
    # What raises a panel here is the program's own box (HOW box), opened just before.
    panel) ;;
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
    from_map=$(wc -l <"$spy_map")
    from_stack=$(wc -l <"$spy_stack")
    before=$(current)
    other=$(((before + 1) % $(desktops)))
    # A key pressed while the window manager is still busy with the last one can be
    # lost: pressed again when nothing came of it within a second, three times at most.
    done_it=
    # icewm shows its task bar half a second after the pointer reached the edge.
    looks=20
    [ "${how%%:*}" = pointer ] && looks=60
    for press in 1 2 3; do
        try_once
        for i in $(seq "$looks"); do
            happened && done_it=1 && break
            sleep 0.05
        done
        [ -n "$done_it" ] && break
    done
    if [ -z "$done_it" ] && [ "$how" = ewmh-quiet ]; then
        echo "$name under $row: $try left no mark that the spies see; the window must cover the screen all the same"
    else
        [ -n "$done_it" ] || fail "$try had no effect under $row"
    fi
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
        # No panel over the window meanwhile.
        face=$(window_face)
        end=$((SECONDS + 20))
        until over=$(rows_clear) && [ -z "$over" ]; do
            [ "$SECONDS" -lt "$end" ] || fail "after $try, with the error box open, $over"
            sleep 0.05
        done
        if [ "$what" = panel ]; then
            # The box stays open for the next try.
            echo "$name under $row: after $try no panel stands over the window, the box open with the focus"
            continue
        fi
        xdo key Return
        wait_windows 1 "the error box closed"
        face=$(window_face)
    fi
    wait_covering "$try"
    echo "$name under $row: after $try$([ "$press" -gt 1 ] && echo " (pressed $press times)") the window covers the screen again, with the focus"
done

# A child's storm: random chords of the keys a child reaches, with any modifiers, and
# clicks anywhere, except Alt+F4 and the desktop's own keys that kill or close (the
# row's spare keys); the same storm for a row each time, unless STORM_SEED says.
seed=${STORM_SEED:-$(echo "$row" | cksum | cut -d' ' -f1)}
events=${STORM_EVENTS:-400}
RANDOM=$((seed % 32768))
keys=($(echo {a..z} {0..9} F{1..12}) Escape Tab space Return Left Right Up Down Menu Super_L)
modifiers=(ctrl alt shift super)
# spared CHORD: the chord holds every modifier and the key of Alt+F4 or of a spare key.
spared() {
    local s m
    for s in alt+F4 $(echo "${spare#-}" | tr , ' '); do
        [ "${1##*+}" = "${s##*+}" ] || continue
        for m in $(echo "${s%+*}" | tr + ' '); do
            [[ "+$1+" == *"+$m+"* ]] || continue 2
        done
        return 0
    done
    return 1
}
storm=()
for ((n = 0; n < events; )); do
    if [ $((RANDOM % 5)) -eq 0 ]; then
        storm+=(mousemove "$((RANDOM % SCREEN_W)) $((RANDOM % SCREEN_H))" click "$(((RANDOM % 2) * 2 + 1))")
        n=$((n + 1))
        continue
    fi
    chord=
    for m in "${modifiers[@]}"; do
        [ $((RANDOM % 4)) -eq 0 ] && chord+=$m+
    done
    chord+=${keys[RANDOM % ${#keys[@]}]}
    spared "$chord" && continue
    storm+=(key --delay 4 "$chord")
    n=$((n + 1))
done
stormed=$(date +%s%N)
# shellcheck disable=SC2086
timeout 60 xdotool ${storm[*]} >/dev/null 2>&1 || true
echo "$name under $row: a storm of $events chords and clicks (seed $seed) in $((($(date +%s%N) - stormed) / 1000000)) ms"
if ! kill -0 "$APP_PID" 2>/dev/null; then
    # A window menu's Close ends the program as Alt+F4 does.
    wait_exit
    echo "$name under $row: the storm closed the window (exit code 0)"
    exit 0
fi
# What the storm typed may have opened the program's error box (bullico's time limit
# made of letters, which it asks to put right whenever the field loses the focus):
# the box may have the focus then. What was typed and clicked may have changed the
# window's colour: looked at anew each time.
box_allowed=1
# The window manager may have been asked often enough lately to be left alone for a
# spell: the wait covers one.
wait_covering "the storm" 30
# The box is open when it shows, or when it has the focus without showing (rolled up
# by xfwm4, its frame focused): Alt+F4 would close the box then, not the window.
if [ "$(xdo getwindowfocus 2>/dev/null || true)" != "$WIN" ] || app_windows | grep -qvx "$WIN"; then
    echo "$name under $row: after the storm the window covers the screen again, its error box open with the focus"
    exit 0
fi
echo "$name under $row: after the storm the window covers the screen again, with the focus"

xdo key alt+F4
wait_exit
echo "$name under $row: Alt+F4, exit code 0"
