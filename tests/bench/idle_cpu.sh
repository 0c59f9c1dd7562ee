#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# How much processor time bullico uses while it runs and nobody moves the mouse:
# the real program in Xvfb, measured over SECONDS (default 20) from /proc.
# Usage: tests/bench/idle_cpu.sh path/to/bullico [SECONDS]
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../smoke/xvfb.sh"
program=${1:?path to bullico}
seconds=${2:-20}
start_xvfb 1024 768
start_app "$program"
sleep 1
ticks() { awk '{print $14 + $15}' "/proc/$APP_PID/stat"; }
hz=$(getconf CLK_TCK)
t0=$(ticks)
sleep "$seconds"
t1=$(ticks)
awk -v d="$((t1 - t0))" -v hz="$hz" -v s="$seconds" \
    'BEGIN { printf "bullico idle: %.2f s of processor time in %d s (%.2f %%)\n", d / hz, s, 100 * d / hz / s }'
