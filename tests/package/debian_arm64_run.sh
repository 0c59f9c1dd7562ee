#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The arm64 package's programs run: each, taken from the package and started under
# qemu-aarch64-static in a real X server, shows the same first frame as the same
# program of the machine's own package, pixel for pixel, at the same screen size,
# and ends with exit code 0 on Alt+F4. The libraries under it are Debian's arm64
# ones, installed beside the machine's (the set-up's cross packages).
# Usage: debian_arm64_run.sh BUILD_DIR (with debian-package/first and
# debian-package/arm64 built)
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../smoke/xvfb.sh"
build=${1:?build directory}
command -v qemu-aarch64-static >/dev/null || fail "qemu-aarch64-static is missing (package qemu-user-static)"

work=$(mktemp -d)
trap 'stop_all; rm -rf "$work"' EXIT
for arch in native arm64; do
    dir=$build/debian-package/$([ "$arch" = native ] && echo first || echo arm64)
    debs=("$dir"/classroom-exercises_*.deb)
    [ -f "${debs[0]}" ] || fail "no package in $dir"
    dpkg-deb -x "${debs[0]}" "$work/$arch"
done
printf '#!/bin/sh\nexec qemu-aarch64-static "$@"\n' >"$work/qemu"
chmod 755 "$work/qemu"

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
    # The arm64 program runs in qemu's process, the machine's own in its own.
    case "$(readlink "/proc/$APP_PID/exe")" in
    */qemu-aarch64-static) [ "$2" != "${2%-arm64}" ] || fail "$1 runs under qemu" ;;
    *) [ "$2" = "${2%-arm64}" ] || fail "$1 does not run under qemu-aarch64-static" ;;
    esac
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
    printf '#!/bin/sh\nexec "%s" "%s" "$@"\n' "$work/qemu" "$work/arm64/usr/bin/$program" >"$work/$program-arm64"
    chmod 755 "$work/$program-arm64"
    frames "$work/$program-arm64" "$work/$program-arm64" 12
    same=
    for f in "$work/$program-arm64"-*.rgb; do
        cmp -s "$f" "$work/$program-native-1.rgb" && { same=$f; break; }
    done
    if [ -z "$same" ]; then
        convert -size 800x600 -depth 8 "rgb:$work/$program-native-1.rgb" "$work/native.png"
        convert -size 800x600 -depth 8 "rgb:$work/$program-arm64-1.rgb" "$work/arm64.png"
        fail "$program's arm64 first frame differs from the machine's own in $(compare -metric AE "$work/native.png" "$work/arm64.png" null: 2>&1) pixels"
    fi
    echo "$program: the arm64 program's first frame is the machine's own, pixel for pixel; Alt+F4 ended it with 0"
done
echo "arm64 package run passed"
