#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What a key typed into motamo's info panel costs when the panel holds a paragraph of
# 35 000 letters, against the floor: a bare Qt box of the same size, font and text
# (tests/bench/letters_typing_bench.cpp). Instructions are counted by valgrind's
# callgrind inside each key, from the key to the window painted again, which does
# not depend on the machine's speed or load.
# Usage: scripts/typing-count.sh [BUILD_DIR]   (default build/test)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/test}
bench=$build/tests/letters_typing_bench
[ -x "$bench" ] || { echo "missing $bench: build with the tests first" >&2; exit 2; }
command -v valgrind >/dev/null || { echo "needs valgrind" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
# The same hashing in every run, so that the counts repeat.
export QT_HASH_SEED=0

# Each benchmark types 20 times; keys: the keys of one time.
declare -A keys=([BM_BareLetter]=2 [BM_PanelLetter]=2 [BM_PanelMarkOntoFullLetter]=1)
declare -A ir
for name in BM_BareLetter BM_PanelLetter BM_PanelMarkOntoFullLetter; do
    valgrind --tool=callgrind --toggle-collect='*typeKey*' \
        --callgrind-out-file="$work/cg.$name" "$bench" --benchmark_filter="^$name/" \
        >"$work/$name.log" 2>&1 || { cat "$work/$name.log" >&2; exit 1; }
    total=$(grep -s '^totals:' "$work/cg.$name" | awk '{ print $2 }')
    [ -n "$total" ] || { echo "$name: no counts" >&2; cat "$work/$name.log" >&2; exit 1; }
    ir[$name]=$((total / (20 * ${keys[$name]})))
done

echo "A key into a paragraph of 35 000 letters (instructions a key, painting included)"
printf '%-28s %14s %8s\n' benchmark instructions ratio
for name in BM_BareLetter BM_PanelLetter BM_PanelMarkOntoFullLetter; do
    printf '%-28s %14s %8s\n' "$name" "${ir[$name]}" \
        "$(awk -v a="${ir[$name]}" -v b="${ir[BM_BareLetter]}" 'BEGIN { printf "%.3f", a / b }')"
done
