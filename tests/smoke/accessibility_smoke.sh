#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A program in a real X server, on a session bus of the test's own, with a screen
# reader's accessibility bus that comes up only after the program has started, as
# when Orca starts after it: the program must still be found there, and then
# described and driven as check.py checks. PROGRAM NAME TABLE.
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${CLASSROOM_PRIVATE_BUS:-}" ]; then
    CLASSROOM_PRIVATE_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
source "$here/xvfb.sh"
program=${1:?path to the program}
name=${2:?the program name}
table=${3:?the table of its controls}

launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher" ] || fail "no $launcher (at-spi2-core)"
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || fail "no pyatspi (python3-pyatspi)"

start_xvfb 1024 768
start_app "$program"
check_covers_screen

# The screen reader comes: the accessibility bus, then the screen reader turned on.
"$launcher" --launch-immediately >/dev/null 2>&1 &
LAUNCHER_PID=$!
trap 'kill "$LAUNCHER_PID" 2>/dev/null || true; stop_all' EXIT
for i in $(seq 200); do
    timeout 5 gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
        --method org.freedesktop.DBus.Properties.Set org.a11y.Status ScreenReaderEnabled '<true>' \
        >/dev/null 2>&1 && break
    kill -0 "$LAUNCHER_PID" 2>/dev/null || fail "the accessibility bus did not start"
    sleep 0.05
done

timeout 300 /usr/bin/python3 "$here/accessibility/check.py" "$name" "$table" ||
    fail "$name on the accessibility bus"
kill -0 "$APP_PID" 2>/dev/null || fail "$name ended"
kill -TERM "$APP_PID"
wait_exit
