#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the benchmarks of a build made with the tests: scripts/bench.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build/test}
export QT_QPA_PLATFORM=offscreen
for b in "$build"/tests/*_bench; do
    echo "== $(basename "$b")"
    "$b" 2>&1 | grep -v -e '^This plugin' -e '^QStandardPaths'
done
