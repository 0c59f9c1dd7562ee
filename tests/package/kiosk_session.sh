#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The kiosk session of the examples, as a display manager starts it: the command of
# each session entry, with the script installed as its README says, in a bare X
# server with no window manager. The exercise must cover the screen, take the
# keyboard, come back when another client unmaps it, and Alt+F4 must end the whole
# session with exit code 0.
# Usage: kiosk_session.sh PROGRAM... (the built motamo, bullico)
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../smoke/xvfb.sh"
kiosk=$(cd "$here/../../packaging/kiosk" && pwd)
[ $# -gt 0 ] || fail "usage: kiosk_session.sh PROGRAM..."

scratch=$(mktemp -d)
cleanup() {
    stop_all
    rm -rf "$scratch"
}
trap cleanup EXIT

# The script where the entries expect it, under a scratch root, and the programs
# where the session's PATH finds them.
install -D -m 755 "$kiosk/classroom-session" "$scratch/usr/local/bin/classroom-session"
mkdir -p "$scratch/bin"
for program in "$@"; do ln -s "$program" "$scratch/bin/$(basename "$program")"; done
export PATH=$scratch/bin:$PATH

out=$("$scratch/usr/local/bin/classroom-session" solitaire 2>&1) && fail "an unknown exercise started: $out"
grep -q '^usage: classroom-session motamo|bullico$' <<<"$out" || fail "no usage for an unknown exercise: $out"

start_xvfb 800 600
trap cleanup EXIT
for program in "$@"; do
    name=$(basename "$program")
    entry=$kiosk/classroom-$name.desktop
    report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $report"
    command=$(sed -n 's/^Exec=//p' "$entry")
    [ "$command" = "/usr/local/bin/classroom-session $name" ] || fail "$entry runs '$command'"
    grep -qx 'TryExec=/usr/local/bin/classroom-session' "$entry" || fail "$entry has no TryExec for the script"

    # The session: what the entry runs, started as the display manager would.
    session=$scratch/session-$name
    printf '#!/bin/sh\nexec %s%s\n' "$scratch" "$command" >"$session"
    chmod 755 "$session"
    start_app "$session"
    check_covers_screen
    # The session is the exercise itself, not a shell waiting for it.
    [ "$(cat "/proc/$APP_PID/comm")" = "$name" ] || fail "the session runs $(cat "/proc/$APP_PID/comm"), not $name"
    # Unmapped by another client, the window is shown again at once (no window
    # manager does it here), covering the screen and with the keyboard.
    xdo windowunmap "$WIN"
    for i in $(seq 100); do
        xwininfo -id "$WIN" | grep -q 'Map State: IsViewable' &&
            [ "$(xdo getwindowfocus 2>/dev/null)" = "$WIN" ] && break
        [ "$i" -lt 100 ] || fail "$name unmapped by another client is not shown again with the focus"
        sleep 0.05
    done
    check_covers_screen
    xdo key alt+F4
    wait_exit
done
echo "kiosk session passed: $* each covered the screen, came back after being unmapped, and Alt+F4 ended the session"
