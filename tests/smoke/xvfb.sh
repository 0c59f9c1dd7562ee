# SPDX-License-Identifier: GPL-3.0-or-later
# Helpers for the smoke tests that run a built program in a real X server.
# Source this file; every helper fails the test (exit 1) on a timeout. The waits end
# on what they wait for; their bounds are generous, for a busy or slow machine and
# the sanitizer build, and counted in seconds, not in rounds.

set -euo pipefail

fail() {
    echo "FAIL: $*" >&2
    # What the program printed (a sanitizer's report, say) tells why.
    if [ -n "${APP_LOG:-}" ] && [ -s "$APP_LOG" ]; then
        echo "--- the program's output ($APP_LOG):" >&2
        tail -n 60 "$APP_LOG" >&2
    fi
    exit 1
}

# start_xvfb WIDTH HEIGHT: a private server; sets DISPLAY and XVFB_PID.
start_xvfb() {
    local fifo
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 "${1}x${2}x24" -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
    XVFB_PID=$!
    local n
    read -r -t 10 n <"$fifo" || fail "Xvfb did not start"
    rm -f "$fifo"
    export DISPLAY=":$n"
    SCREEN_W=$1
    SCREEN_H=$2
    trap stop_all EXIT
}

# end_process PID: asks a process of the test's to end, and kills it when it has not
# within 10 seconds, so that the end of a test never waits for good on one that
# hangs (a window manager, say, that something of the test's left busy).
end_process() {
    kill "$1" 2>/dev/null || return 0
    local end=$((SECONDS + 10)) state
    # Until it has ended (an ended child of the test's stays as a zombie until waited
    # for). Killed only while it runs on as the test's own child: once it has ended,
    # its number may already be another program's (they come round again soon on a
    # busy machine).
    while state=$(ps -o ppid=,stat= -p "$1" 2>/dev/null) && [ "${state%% [Z]*}" = "$state" ] &&
        [ "$(echo $state | cut -d' ' -f1)" = "$$" ]; do
        if [ "$SECONDS" -ge "$end" ]; then
            kill -KILL "$1" 2>/dev/null || true
            break
        fi
        sleep 0.05
    done
    wait "$1" 2>/dev/null || true
}

stop_all() {
    local p
    for p in ${APP_PID:-} ${WM_PID:-} ${XVFB_PID:-}; do
        end_process "$p"
    done
    APP_PID=
    WM_PID=
    XVFB_PID=
    [ -n "${WM_CONFIG:-}" ] && rm -rf "$WM_CONFIG"
    WM_CONFIG=
    if [ -n "${APP_LOG_SCRATCH:-}" ]; then
        rm -f "$APP_LOG_SCRATCH"
        APP_LOG=
        APP_LOG_SCRATCH=
    fi
}

# start_openbox: a window manager of the test's own, openbox with its default
# settings (not the user's); sets WM_PID. It is ready once it lists its clients.
start_openbox() {
    WM_CONFIG=$(mktemp -d)
    XDG_CONFIG_HOME=$WM_CONFIG openbox --sm-disable >/dev/null 2>&1 &
    WM_PID=$!
    local i
    for i in $(seq 100); do
        timeout 2 xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -q 'window id' && return 0
        kill -0 "$WM_PID" 2>/dev/null || fail "openbox did not start"
        sleep 0.05
    done
    fail "openbox not ready within 5 s"
}

# start_app PROGRAM: runs it with the resolution settings cleared; sets APP_PID, WIN.
# Its output goes to APP_LOG, a scratch file unless set.
start_app() {
    if [ -z "${APP_LOG:-}" ]; then
        APP_LOG=$(mktemp)
        APP_LOG_SCRATCH=$APP_LOG
    fi
    # A pointer resting where a control appears sends nothing until it moves.
    xdo mousemove "$((SCREEN_W - 1))" "$((SCREEN_H - 1))"
    # SIGINT at its default, as a desktop or a terminal starts a program, not ignored
    # as for a script's background job.
    env --default-signal=INT -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS -u QT_FONT_DPI \
        -u QT_QPA_PLATFORM -u QT_AUTO_SCREEN_SCALE_FACTOR "$1" >"$APP_LOG" 2>&1 &
    APP_PID=$!
    local end=$((SECONDS + 30))
    while :; do
        WIN=$(timeout 2 xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null | head -n 1) || true
        [ -n "$WIN" ] && return 0
        kill -0 "$APP_PID" 2>/dev/null || fail "program ended before showing a window"
        [ "$SECONDS" -lt "$end" ] || fail "no window within 30 s"
        sleep 0.05
    done
}

xdo() { timeout 5 xdotool "$@"; }

# pixel X Y: prints "R G B" of the screen at X,Y.
pixel() {
    import -window root -depth 8 -crop "1x1+$1+$2" rgb:- 2>/dev/null | od -An -tu1 | tr -s ' ' | sed 's/^ //;s/ $//'
}

# wait_pixel X Y "R G B" [SECONDS]
wait_pixel() {
    local got i
    for i in $(seq $((${4:-5} * 20))); do
        got=$(pixel "$1" "$2")
        [ "$got" = "$3" ] && return 0
        sleep 0.05
    done
    fail "pixel $1,$2 is '$got', expected '$3'"
}

# click X Y: a left click at X,Y (a move there with --sync would never end when the
# pointer is there already).
click() {
    local X Y SCREEN WINDOW
    eval "$(xdo getmouselocation --shell)"
    [ "$X,$Y" = "$1,$2" ] || xdo mousemove --sync "$1" "$2" || true
    xdo click 1
}

# wait_exit: waits for the program to end and checks its exit code is 0.
wait_exit() {
    local end=$((SECONDS + 30))
    while [ "$SECONDS" -lt "$end" ]; do
        if ! kill -0 "$APP_PID" 2>/dev/null; then
            local rc=0
            wait "$APP_PID" || rc=$?
            APP_PID=
            [ "$rc" -eq 0 ] || fail "exit code $rc"
            return 0
        fi
        sleep 0.05
    done
    fail "program still running"
}

# The window must cover the screen (xdotool's geometry of the program's window),
# within 20 s: a busy machine's window manager may take its time.
check_covers_screen() {
    local geo end=$((SECONDS + 20))
    while :; do
        geo=$'\n'$(xdo getwindowgeometry --shell "$WIN" 2>/dev/null)$'\n' || true
        [[ $geo == *$'\nX=0\n'* && $geo == *$'\nY=0\n'* && $geo == *$'\nWIDTH='$SCREEN_W$'\n'* &&
            $geo == *$'\nHEIGHT='$SCREEN_H$'\n'* ]] && return 0
        [ "$SECONDS" -lt "$end" ] || fail "window does not cover the screen: $(echo $geo)"
        sleep 0.05
    done
}

# check_window_icon PICTURE: the icon the program gave its window (_NET_WM_ICON, as
# the desktop reads it) is PICTURE, pixel for pixel.
check_window_icon() {
    local want got
    want=$(convert "$1" -depth 8 rgba:- | od -An -v -tu1 |
        awk -v size="$(identify -format '%w, %h' "$1")" '
            { for (i = 1; i <= NF; i++) b[n++] = $i }
            END {
                printf "%s", size
                for (i = 0; i < n; i += 4) printf ", %.0f", ((b[i+3] * 256 + b[i]) * 256 + b[i+1]) * 256 + b[i+2]
            }')
    got=$(timeout 5 xprop -id "$WIN" -notype 32c _NET_WM_ICON | sed 's/^_NET_WM_ICON = //')
    [ "$got" = "$want" ] || fail "the window icon is not $1: $(echo "$got" | cut -c1-80)"
}

# app_windows: the program's visible windows (its window, an open box), one a line.
app_windows() {
    timeout 2 xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null || true
}

# wait_windows N [WHAT]: waits until the program shows N visible windows.
wait_windows() {
    local end=$((SECONDS + 20))
    while [ "$SECONDS" -lt "$end" ]; do
        [ "$(app_windows | wc -l)" -eq "$1" ] && return 0
        sleep 0.05
    done
    fail "${2:-$1 visible windows} within 20 s (the program shows $(app_windows | wc -l))"
}

# no_printing: programs started from now on find no printing system to reach, so a
# print fails (with an error box) and never reaches a real printer.
NO_PRINTING=/nonexistent/cups.sock
no_printing() { export CUPS_SERVER=$NO_PRINTING; }

# open_error_box PROGRAM: makes motamo or bullico, running on a 1024 x 768 screen,
# open an error box; wait_windows 2 then waits for it. motamo must have been started
# after no_printing.
open_error_box() {
    case "$(basename "$1")" in
    motamo)
        # Model "A", printing on, then the A key completes the word, and the print
        # fails.
        [ "${CUPS_SERVER:-}" = "$NO_PRINTING" ] || fail "motamo was not started after no_printing"
        click 300 332
        xdo type A
        xdo mousemove --sync 416 536 || true
        xdo click --repeat 2 1
        click 114 44
        ;;
    bullico)
        # A time limit that is not a number.
        click 620 12
        xdo key ctrl+a
        xdo type a
        ;;
    *) fail "no way to open an error box in $(basename "$1")" ;;
    esac
}

# error_box: the program's one window that does not cover the screen.
error_box() {
    local w
    for w in $(app_windows); do
        eval "$(xdo getwindowgeometry --shell "$w")"
        [ "$WIDTH" -lt "$SCREEN_W" ] && { echo "$w"; return 0; }
    done
    return 1
}

# box_text [SECONDS]: waits for the error box (10 s unless told) and prints its
# text, selected with a triple-click (needs xclip).
box_text() {
    local end=$((SECONDS + ${1:-10})) box=
    while [ "$SECONDS" -lt "$end" ]; do
        box=$(error_box) && break
        sleep 0.05
    done
    [ -n "$box" ] || fail "no error box"
    eval "$(xdo getwindowgeometry --shell "$box")"
    xdo mousemove --sync "$((X + 70))" "$((Y + 18))" || true
    xdo click --repeat 3 --delay 80 1
    timeout 2 xclip -o -selection primary
}

no_box() { [ "$(app_windows | wc -l)" -eq 1 ] || fail "an error box is open"; }
