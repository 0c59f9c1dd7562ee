# SPDX-License-Identifier: GPL-3.0-or-later
# Source this file: machine_lock "$@" runs the test again under a lock of the whole
# machine, so that it waits while a test of another run here (another checkout's
# ./test) installs the package or sets up the kiosk, which change the machine's own
# files. The lock is not handed to what the test starts, so that no service it
# starts holds it on.
machine_lock() {
    [ -z "${CLASSROOM_MACHINE_LOCK:-}" ] || return 0
    local lock=/run/lock/classroom-exercises-tests.lock
    flock -n "$lock" true || echo "waiting for another run's test that changes this machine's files"
    CLASSROOM_MACHINE_LOCK=1 exec flock -o -w 200 -E 75 "$lock" bash "$0" "$@"
}
