#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The error box is drawn in the same proportional font whatever fonts the machine
# has: in a real X server, the program opens an error box with fontconfig seeing
#   minimal    only the fonts the package depends on (fonts-liberation), where
#              fontconfig's own "sans-serif" is Liberation Mono;
#   desktop    every font of this machine, as on a full desktop (with
#              fonts-dejavu-core, "sans-serif" is DejaVu Sans);
#   reference  Liberation Sans alone, so that nothing else can be drawn.
# The box's pixels must be the same in all three: it really uses Liberation Sans.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb.sh"
program=${1:?path to the program}
liberation=${LIBERATION_DIR:-/usr/share/fonts/truetype/liberation}
[ -f "$liberation/LiberationSans-Regular.ttf" ] || fail "no Liberation fonts in $liberation"

work=$(mktemp -d)
trap 'stop_all; rm -rf "$work"' EXIT

# fontconfig_file NAME DIR: a configuration that sees the fonts of DIR alone, with
# the system's rules (aliases, hinting) as they are.
fontconfig_file() {
    cat >"$work/$1.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>$2</dir>
  <cachedir>$work/cache-$1</cachedir>
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
</fontconfig>
EOF
    echo "$work/$1.conf"
}
mkdir "$work/sans"
for style in Regular Bold Italic BoldItalic; do
    ln -s "$liberation/LiberationSans-$style.ttf" "$work/sans/"
done
minimal=$(fontconfig_file minimal "$liberation")
reference=$(fontconfig_file reference "$work/sans")

# What fontconfig alone makes of "sans-serif" there: the box must not follow it.
FONTCONFIG_FILE=$minimal fc-match -f '%{family}\n' sans-serif | grep -qx 'Liberation Mono' ||
    echo "note: sans-serif is $(FONTCONFIG_FILE=$minimal fc-match -f '%{family}' sans-serif) with the package's fonts alone"
echo "sans-serif on this machine: $(fc-match -f '%{family}' sans-serif)"

# box_pixels CONFIG OUT: the error box's own window, read once it is drawn and
# stays the same; CONFIG is a FONTCONFIG_FILE, or "" for the machine's own.
box_pixels() {
    start_xvfb 1024 768
    if [ -n "$1" ]; then export FONTCONFIG_FILE=$1; else unset FONTCONFIG_FILE; fi
    no_printing
    start_app "$program"
    unset FONTCONFIG_FILE
    wait_pixel 1000 700 "${BUTTON_FACE:-239 239 239}"
    open_error_box "$program"
    wait_windows 2 "an error box"
    local box previous= now i
    box=$(app_windows | grep -vx "$WIN" | head -n 1)
    for i in $(seq 100); do
        now=$(import -window "$box" -depth 8 rgb:- 2>/dev/null | md5sum)
        [ -n "$previous" ] && [ "$now" = "$previous" ] && break
        previous=$now
        sleep 0.1
    done
    import -window "$box" -depth 8 "$2" 2>/dev/null || fail "cannot read the error box"
    xdo key Return
    wait_windows 1 "the box closed"
    xdo key alt+F4
    wait_exit
    stop_all
}

box_pixels "$reference" "$work/reference.png"
box_pixels "$minimal" "$work/minimal.png"
box_pixels "" "$work/desktop.png"

for config in minimal desktop; do
    size=$(identify -format '%wx%h' "$work/$config.png")
    want=$(identify -format '%wx%h' "$work/reference.png")
    [ "$size" = "$want" ] || fail "the $config box is $size, in Liberation Sans it is $want"
    differ=$(compare -metric AE "$work/$config.png" "$work/reference.png" null: 2>&1) || true
    [ "$differ" = 0 ] || fail "the $config box differs from the one in Liberation Sans in $differ pixels"
done
if [ -n "${KEEP_BOXES:-}" ]; then cp "$work"/*.png "$KEEP_BOXES"/; fi
echo "$(basename "$program")'s error box is in Liberation Sans with every set of fonts"
