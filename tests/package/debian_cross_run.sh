#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The programs of the package cross-built for ARCH run: each, taken from the package
# and started in a real X server (under qemu-aarch64-static for arm64,
# qemu-arm-static for armhf; an i386 program runs on an amd64 machine as it is),
# shows the same first frame as the same program of the machine's own package,
# pixel for pixel, at the same screen size, answers the clicks and the pointer of
# the program's smoke test, and ends with exit code 0 on Alt+F4. The
# libraries under it are Debian's ones for ARCH, installed beside the machine's (the
# set-up's cross packages).
# Usage: debian_cross_run.sh BUILD_DIR ARCH (with debian-package/first and
# debian-package/ARCH built)
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../smoke/xvfb.sh"
build=${1:?build directory}
arch=${2:?architecture}
case "$arch" in
arm64) qemu=qemu-aarch64-static ;;
armhf) qemu=qemu-arm-static ;;
i386) qemu= ;;
*) fail "no way to run $arch programs here" ;;
esac
[ -z "$qemu" ] || command -v "$qemu" >/dev/null || fail "$qemu is missing (package qemu-user-static)"

work=$(mktemp -d)
trap 'stop_all; rm -rf "$work"' EXIT
for kind in native cross; do
    dir=$build/debian-package/$([ "$kind" = native ] && echo first || echo "$arch")
    debs=("$dir"/classroom-exercises_*.deb)
    [ -f "${debs[0]}" ] || fail "no package in $dir"
    dpkg-deb -x "${debs[0]}" "$work/$kind"
done

FACE=${BUTTON_FACE:-239 239 239}
# frames PROGRAM OUT N: starts PROGRAM, and once its window is drawn writes up to N
# frames of the screen, OUT-1.rgb on, about 0.1 s apart; then Alt+F4 must end it
# with exit code 0. The focused box's text cursor blinks, so a frame shows it or
# not; the bubbles' first jump comes 4 s after the window shows, later than these.
frames() {
    local i
    start_xvfb 800 600
    start_app "$1"
    wait_pixel 790 590 "$FACE" 30
    # The cross-built program runs in qemu's process, or in its own; the machine's
    # own program in its own.
    exe=$(readlink "/proc/$APP_PID/exe")
    if [ "$2" = "${2%-cross}" ]; then
        [ "$exe" = "$1" ] || fail "$1 runs as $exe"
    elif [ -n "$qemu" ]; then
        [ "$(basename "$exe")" = "$qemu" ] || fail "$1 does not run under $qemu: $exe"
    else
        [ "$exe" = "$work/cross/usr/bin/$(basename "$2" -cross)" ] || fail "$1 runs as $exe"
    fi
    for i in $(seq "$3"); do
        import -window root -depth 8 "rgb:$2-$i.rgb" 2>/dev/null || fail "cannot read the screen"
        [ "$3" -eq 1 ] || sleep 0.1
    done
    xdo key alt+F4
    wait_exit
    stop_all
}

for program in motamo bullico; do
    frames "$work/native/usr/bin/$program" "$work/$program-native" 1
    printf '#!/bin/sh\nexec %s "%s" "$@"\n' "$qemu" "$work/cross/usr/bin/$program" >"$work/$program-cross"
    chmod 755 "$work/$program-cross"
    frames "$work/$program-cross" "$work/$program-cross" 12
    same=
    for f in "$work/$program-cross"-*.rgb; do
        cmp -s "$f" "$work/$program-native-1.rgb" && { same=$f; break; }
    done
    if [ -z "$same" ]; then
        convert -size 800x600 -depth 8 "rgb:$work/$program-native-1.rgb" "$work/native.png"
        convert -size 800x600 -depth 8 "rgb:$work/$program-cross-1.rgb" "$work/cross.png"
        fail "$program's $arch first frame differs from the machine's own in $(compare -metric AE "$work/native.png" "$work/cross.png" null: 2>&1) pixels"
    fi
    # And it answers the child as the machine's own does (the smoke test of the
    # program: motamo's keys, with a wrong letter and the erase key taking one
    # letter back each; bullico's bubbles).
    bash "$here/../smoke/${program}_smoke.sh" "$work/$program-cross" >/dev/null
    echo "$program: the $arch program's first frame is the machine's own, pixel for pixel; it answers the smoke test's clicks; Alt+F4 ended it with 0"
done
echo "$arch package run passed"
