#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SIGHUP (the session or the terminal is gone) and SIGINT (Ctrl+C) close the window
# as SIGTERM and Alt+F4 do: the program ends with exit code 0, also while an error
# box is open.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb.sh"
program=${1:?path to motamo or bullico}

no_printing
start_xvfb 1024 768
for signal in HUP INT; do
    for state in window box; do
        start_app "$program"
        if [ "$state" = box ]; then
            open_error_box "$program"
            wait_windows 2 "an error box"
        fi
        kill -s "$signal" "$APP_PID"
        wait_exit
        echo "$(basename "$program"): SIG$signal with the $state open: exit code 0"
    done
done
