#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package with packaging/build-deb.sh into OUTPUT_DIR, for the
# package tests: for this machine, or for ARCH (arm64) when given. Quiet unless the
# build fails, when its messages tell why.
set -euo pipefail
out=${1:?output directory}
arch=${2:-}
source=$(cd "$(dirname "$0")/../.." && pwd)

mkdir -p "$out"
log=$out/build-deb.log
if ! bash "$source/packaging/build-deb.sh" "$out" $arch >"$log" 2>&1; then
    tail -n 80 "$log" >&2
    echo "FAIL: the package build failed (whole log: $log)" >&2
    exit 1
fi
debs=("$out"/classroom-exercises_*_"${arch:-$(dpkg --print-architecture)}".deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || {
    echo "FAIL: the build made no single package: ${debs[*]}" >&2
    exit 1
}
echo "package built: ${debs[0]}"
