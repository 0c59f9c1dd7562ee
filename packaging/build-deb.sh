#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package as a distribution would: with Debian's compiler and
# linker flags (dpkg-buildflags, all hardening on), without the tests, and with
# every date taken from SOURCE_DATE_EPOCH (by default the date of the latest entry
# of packaging/changelog), so that two builds of one tree give the same package.
# Usage: packaging/build-deb.sh OUTPUT_DIR
# It builds in OUTPUT_DIR/build and leaves the package in OUTPUT_DIR.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:?usage: packaging/build-deb.sh OUTPUT_DIR}
mkdir -p "$out"
out=$(cd "$out" && pwd)
build=$out/build

for tool in cmake ninja cpack dpkg-buildflags dpkg-parsechangelog dpkg-shlibdeps; do
    command -v "$tool" >/dev/null || {
        echo "build-deb.sh: $tool is missing (packages cmake, ninja-build, dpkg-dev)" >&2
        exit 1
    }
done

SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(dpkg-parsechangelog -l "$root/packaging/changelog" -STimestamp)}
export SOURCE_DATE_EPOCH

# Debian's flags are worked out for the source tree, which they leave out of the
# debug information; the build folder is left out too, so that where the build
# lies makes no difference. The debug information is stripped from the package:
# it is not made at all (-g), which also keeps the build quick.
cd "$root"
eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all DEB_CXXFLAGS_MAINT_STRIP=-g dpkg-buildflags --export=sh)"
cxxflags="$CPPFLAGS $CXXFLAGS -ffile-prefix-map=$build=."

echo "Configuring the package build in $build"
mkdir -p "$build"
if ! cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=None -DCLASSROOM_TESTS=OFF \
    -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS" >"$build/configure.log" 2>&1; then
    cat "$build/configure.log" >&2
    echo "build-deb.sh: configuring failed" >&2
    exit 1
fi

echo "Building with: $cxxflags $LDFLAGS"
jobs=${CLASSROOM_BUILD_JOBS:-$(nproc)}
cmake --build "$build" --parallel "$jobs" || {
    echo "build-deb.sh: the build failed (its messages are above)" >&2
    exit 1
}

echo "Packing"
rm -f "$out"/*.deb
(cd "$build" && cpack -G DEB -B "$out") >"$build/cpack.log" 2>&1 || {
    cat "$build/cpack.log" >&2
    echo "build-deb.sh: cpack failed" >&2
    exit 1
}
debs=("$out"/*.deb)
[ -f "${debs[0]}" ] || {
    echo "build-deb.sh: cpack made no package" >&2
    exit 1
}
echo "Package: ${debs[*]}"
