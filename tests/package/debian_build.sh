#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from debian/ into OUTPUT_DIR, for the package tests, as
# a distribution does: dpkg-buildpackage in a copy of the source tree (what version
# control holds, without the build folders), the source package and the binary one
# for this machine; or, given ARCH, the binary package cross-built for ARCH (the
# `cross` build profile: qemu runs the icon writer of the build). Quiet unless the
# build fails, when its messages tell why.
# Usage: debian_build.sh OUTPUT_DIR [ARCH]
set -euo pipefail
out=${1:?output directory}
arch=${2:-}
source=$(cd "$(dirname "$0")/../.." && pwd)
machine=$(dpkg --print-architecture)
[ "$arch" != "$machine" ] || arch=

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

version=$(dpkg-parsechangelog -l "$source/debian/changelog" -SVersion)
mkdir -p "$out"
out=$(cd "$out" && pwd)
tree=$out/classroom-exercises-$version
rm -rf "$tree" "$out"/classroom-exercises*_"$version"*
mkdir -p "$tree"
if git -C "$source" rev-parse --show-toplevel >/dev/null 2>&1; then
    # The files version control holds or would take, as they are in the working tree.
    (cd "$source" && git ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
        tar --null -T - -cf -) | tar -C "$tree" -xf -
else
    tar -C "$source" --exclude=./build --exclude='./build-*' -cf - . | tar -C "$tree" -xf -
fi

export DEB_BUILD_OPTIONS="parallel=${CLASSROOM_BUILD_JOBS:-$(nproc)}${DEB_BUILD_OPTIONS:+ $DEB_BUILD_OPTIONS}"
log=$out/build.log
if [ -z "$arch" ]; then
    build=(dpkg-buildpackage -us -uc)
else
    # Nothing of the tests runs in a package build; saying so keeps debhelper quiet
    # about tests in a cross build.
    DEB_BUILD_OPTIONS="$DEB_BUILD_OPTIONS nocheck"
    build=(dpkg-buildpackage -a "$arch" -Pcross,nocheck -b -us -uc)
fi
if ! (cd "$tree" && "${build[@]}") >"$log" 2>&1; then
    tail -n 80 "$log" >&2
    fail "the package build failed (${build[*]}; whole log: $log)"
fi
# No compiler warning in any architecture's build.
! grep -E '(^|: )warning: ' "$log" | grep -v '^dpkg-' | grep -q . ||
    fail "the build has compiler warnings:"$'\n'"$(grep -E '(^|: )warning: ' "$log" | grep -v '^dpkg-' | sort -u)"
debs=("$out"/classroom-exercises_"${version}"_"${arch:-$machine}".deb)
[ -f "${debs[0]}" ] || fail "the build made no package: $(ls "$out")"
echo "package built: ${debs[0]}"
