#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Without a display the program says in one line, in French and in English, that it
# needs a graphical session, and ends with exit code 1: with no display given, and
# with one that cannot be opened. When the X server goes away under it, the program
# ends at once with a non-zero exit code, and reports nothing else (no sanitizer
# report either).
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb.sh"
program=${1:?path to motamo or bullico}
name=$(basename "$program")
out=$(mktemp)
trap 'stop_all; rm -f "$out"' EXIT

# A display number that no server answers.
unused=4000
while [ -e "/tmp/.X11-unix/X$unused" ] || [ -e "/tmp/.X$unused-lock" ]; do
    unused=$((unused + 1))
done

# check_no_display CASE ENV...: the program started with ENV prints the one line.
check_no_display() {
    local what=$1 rc=0
    shift
    timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE "$@" \
        "$program" >"$out" 2>&1 || rc=$?
    [ "$rc" -eq 1 ] || { cat "$out" >&2; fail "$what: exit code $rc, expected 1"; }
    [ "$(wc -l <"$out")" -eq 1 ] || { cat "$out" >&2; fail "$what: not one line of output"; }
    grep -q "^$name : ce programme a besoin d'une session graphique" "$out" &&
        grep -q " / $name: this program needs a graphical session" "$out" ||
        { cat "$out" >&2; fail "$what: not the line that says a graphical session is needed"; }
    echo "$name, $what: $(cat "$out") (exit code 1)"
}

check_no_display "no display"
check_no_display "a display that cannot be opened" DISPLAY=":$unused"

# The X server goes away while the window is shown.
APP_LOG=$out
start_xvfb 640 480
start_app "$program"
kill "$XVFB_PID"
wait "$XVFB_PID" 2>/dev/null || true
XVFB_PID=
for i in $(seq 40); do
    kill -0 "$APP_PID" 2>/dev/null || break
    sleep 0.05
done
kill -0 "$APP_PID" 2>/dev/null && fail "still running 2 s after the X server went away"
rc=0
wait "$APP_PID" || rc=$?
APP_PID=
[ "$rc" -ne 0 ] || fail "exit code 0 after the X server went away"
! grep -q 'Sanitizer' "$out" || fail "a sanitizer report after the X server went away"
echo "$name, X server gone: exit code $rc"
