#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The source package of BUILD_DIR/debian-package/first built where nothing but its
# declared build dependencies are: a fresh minimal Debian root (mmdebstrap's buildd
# variant: the essential packages, apt and build-essential), with what debian/control
# declares added by `apt-get build-dep ./` in the unpacked source, as the README
# says (no recommended packages), from the Debian mirror this machine's apt uses
# and nothing else. The binary package built there
# must be the machine's own, byte for byte: a build dependency missing from
# debian/control fails the build in the root, or changes what it makes.
# Root only (the root is entered with chroot).
set -euo pipefail
build=${1:?build directory}
source "$(dirname "$0")/debian_mirror.sh"
source "$(dirname "$0")/same_package.sh"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
[ "$(id -u)" -eq 0 ] || { echo "SKIP: building in a root of its own needs root"; exit 77; }
command -v mmdebstrap >/dev/null || fail "mmdebstrap is missing"

first=$build/debian-package/first
dscs=("$first"/classroom-exercises_*.dsc)
dsc=${dscs[0]}
[ -f "$dsc" ] || fail "no source package in $first"
deb=$(ls "$first"/classroom-exercises_*_"$(dpkg --print-architecture)".deb 2>/dev/null | head -n 1)
[ -f "$deb" ] || fail "no package in $first"
# The source package: the .dsc and the files it names.
files=("$dsc")
for f in $(awk '/^Files:/ { on = 1; next } /^[^ ]/ { on = 0 } on { print $3 }' "$dsc"); do
    [ -f "$first/$f" ] || fail "$dsc names $f, which is not beside it"
    files+=("$first/$f")
done

work=$build/debian-package/clean-root
rm -rf "$work"
mkdir -p "$work/out"

sources=$work/sources.list
debian_mirror "$sources"

jobs=${CLASSROOM_BUILD_JOBS:-$(nproc)}
name=$(basename "$dsc")
log=$work/build.log
if ! mmdebstrap --variant=buildd --aptopt='APT::Install-Recommends "false"' \
    --customize-hook='mkdir -p "$1/build"' \
    --customize-hook="copy-in ${files[*]} /build" \
    --customize-hook="chroot \"\$1\" sh -ec 'cd /build && dpkg-source -x $name source'" \
    --customize-hook="chroot \"\$1\" sh -ec 'cd /build/source && DEBIAN_FRONTEND=noninteractive apt-get build-dep -y ./'" \
    --customize-hook="chroot \"\$1\" sh -ec 'cd /build/source &&
        TMPDIR=/tmp DEB_BUILD_OPTIONS=parallel=$jobs dpkg-buildpackage -b -us -uc'" \
    --customize-hook="copy-out /build $work/out" \
    "$codename" /dev/null "$sources" >"$log" 2>&1; then
    tail -n 60 "$log" >&2
    fail "the build in a fresh root failed (whole log: $log)"
fi

built=$work/out/build/$(basename "$deb")
[ -f "$built" ] || fail "the build in the fresh root made no $(basename "$deb")"
same_package "$deb" "$built" "the package built in the fresh root differs from the machine's: $built"
added=$(grep -c '^Setting up ' "$log" || true)
echo "clean-root build passed: $(basename "$built") from a fresh $codename root with only build-essential and the declared build dependencies ($added packages set up) is the machine's, byte for byte"
