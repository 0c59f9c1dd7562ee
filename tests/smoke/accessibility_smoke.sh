#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A program in a real X server, on a session bus of the test's own, with a screen
# reader that comes after the program has started, as when Orca is started after it:
# the program must still be found on the accessibility bus. PROGRAM NAME MODE [TABLE]:
#   late-reader  the session's accessibility bus runs before the program, its address
#                not on the X root window (as under Wayland), and the screen reader
#                turns it on only after; then the program is described and driven as
#                check.py checks against TABLE.
#   late-bus     the accessibility bus itself comes up after the program.
here=$(cd "$(dirname "$0")" && pwd)
# The accessibility bus's socket goes into the runtime folder (else ~/.cache/at-spi):
# one of the test's own, so that tests running side by side keep their buses apart.
if [ -z "${CLASSROOM_PRIVATE_BUS:-}" ]; then
    runtime=$(mktemp -d)
    CLASSROOM_PRIVATE_BUS=$runtime XDG_RUNTIME_DIR=$runtime exec dbus-run-session -- bash "$0" "$@"
fi
source "$here/xvfb.sh"
program=${1:?path to the program}
name=${2:?the program name}
mode=${3:?late-reader or late-bus}
table=${4:-}

launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher" ] || fail "no $launcher (at-spi2-core)"
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || fail "no pyatspi (python3-pyatspi)"

start_xvfb 1024 768
LAUNCHER_PID=
trap 'if [ -n "$LAUNCHER_PID" ]; then kill "$LAUNCHER_PID" 2>/dev/null || true; fi; stop_all; rm -rf "$CLASSROOM_PRIVATE_BUS"' EXIT
start_bus() {
    env -u DISPLAY "$launcher" --launch-immediately >/dev/null 2>&1 &
    LAUNCHER_PID=$!
    local end=$((SECONDS + 30))
    # Asked for by name before the launcher holds it, the bus daemon would start a
    # second launcher of its own: wait for the name to have an owner first.
    while :; do
        timeout 5 gdbus call --session --dest org.freedesktop.DBus \
            --object-path /org/freedesktop/DBus --method org.freedesktop.DBus.NameHasOwner \
            org.a11y.Bus 2>/dev/null | grep -q true &&
            timeout 5 gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
                --method org.a11y.Bus.GetAddress >/dev/null 2>&1 && return 0
        kill -0 "$LAUNCHER_PID" 2>/dev/null || fail "the accessibility bus did not start"
        [ "$SECONDS" -lt "$end" ] || fail "the accessibility bus did not start within 30 s"
        sleep 0.05
    done
}
turn_reader_on() {
    timeout 5 gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
        --method org.freedesktop.DBus.Properties.Set org.a11y.Status ScreenReaderEnabled '<true>' \
        >/dev/null || fail "the screen reader could not be turned on"
}

case $mode in
late-reader)
    start_bus
    start_app "$program"
    check_covers_screen
    turn_reader_on
    ;;
late-bus)
    start_app "$program"
    check_covers_screen
    start_bus
    turn_reader_on
    ;;
*) fail "no mode $mode" ;;
esac

checks=("$name")
[ -n "$table" ] && checks+=("$table")
timeout 300 /usr/bin/python3 "$here/accessibility/check.py" "${checks[@]}" ||
    fail "$name on the accessibility bus"
kill -0 "$APP_PID" 2>/dev/null || fail "$name ended"
kill -TERM "$APP_PID"
wait_exit
