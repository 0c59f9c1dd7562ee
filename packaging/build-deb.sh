#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package as a distribution would: with Debian's compiler and
# linker flags (dpkg-buildflags, all hardening on), without the tests, and with
# every date taken from SOURCE_DATE_EPOCH (by default the date of the latest entry
# of packaging/changelog), so that two builds of one tree give the same package.
# Usage: packaging/build-deb.sh OUTPUT_DIR [ARCH]
# It builds in OUTPUT_DIR/build and leaves the package in OUTPUT_DIR. Without ARCH
# the package is for this machine; with arm64 (on another machine) it is
# cross-compiled with Debian's cross compiler and the arm64 development packages.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:?usage: packaging/build-deb.sh OUTPUT_DIR [ARCH]}
machine=$(dpkg --print-architecture)
arch=${2:-$machine}
mkdir -p "$out"
out=$(cd "$out" && pwd)
build=$out/build

for tool in cmake ninja cpack dpkg-buildflags dpkg-parsechangelog dpkg-shlibdeps; do
    command -v "$tool" >/dev/null || {
        echo "build-deb.sh: $tool is missing (packages cmake, ninja-build, dpkg-dev)" >&2
        exit 1
    }
done

cross=()
if [ "$arch" != "$machine" ]; then
    [ "$arch" = arm64 ] || {
        echo "build-deb.sh: no cross build for $arch (this machine is $machine; arm64 can be built)" >&2
        exit 1
    }
    missing=
    for p in g++-aarch64-linux-gnu qemu-user-static qt6-base-dev:arm64 libxcb1-dev:arm64 libcups2-dev:arm64; do
        [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" = "install ok installed" ] || missing="$missing $p"
    done
    [ -z "$missing" ] || {
        echo "build-deb.sh: an arm64 build needs these packages:$missing" >&2
        echo "  as root: dpkg --add-architecture arm64 && apt-get update && apt-get install$missing" >&2
        exit 1
    }
    # Debian's flags, the libraries dpkg-shlibdeps looks at and the tools it runs
    # are those of the package's architecture.
    export CC=aarch64-linux-gnu-gcc CXX=aarch64-linux-gnu-g++
    eval "$(dpkg-architecture -a"$arch" -s)"
    cross=(-DCMAKE_TOOLCHAIN_FILE="$root/packaging/arm64-toolchain.cmake"
        -DCPACK_DEBIAN_PACKAGE_ARCHITECTURE="$arch")
fi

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
if ! cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=None -DCLASSROOM_TESTS=OFF "${cross[@]}" \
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
