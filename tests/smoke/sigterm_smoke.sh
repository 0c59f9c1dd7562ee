#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A program in a real X server shows its icon on its window, and SIGTERM, as the
# desktop's session or `kill` sends it, closes the window: the program ends with
# exit code 0, also when a second one follows at once. With X Y TEXT, TEXT is first
# typed into the edit box at X,Y, which must open an error box; SIGTERM ends the
# program with the box open as well.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb.sh"
program=${1:?path to the program}
icon=${2:?the program icon}

start_xvfb 1024 768
start_app "$program"
check_covers_screen
check_window_icon "$icon"

if [ $# -ge 5 ]; then
    click "$3" "$4"
    xdo key ctrl+a
    xdo type "$5"
    for i in $(seq 100); do
        [ "$(timeout 2 xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null | wc -l)" -ge 2 ] && break
        sleep 0.05
    done
    [ "$(timeout 2 xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null | wc -l)" -ge 2 ] ||
        fail "no error box after typing '$5'"
fi

kill -TERM "$APP_PID"
# A second one at once finds the program ending, and changes nothing.
kill -TERM "$APP_PID" 2>/dev/null || true
wait_exit
echo "$(basename "$program") ends on SIGTERM with exit code 0"
