#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# bullico on a screen of a finer logical resolution (Xft.dpi): CASE "800x600-144"
# or "1280x1024-192". The bubbles stand where the layout scaling puts them, the
# circles are outlined with the crisp one-pixel black pen, and on the small screen
# the window opens scrolled so that the focused time-limit box is in view. Where
# things are is read from the screen's pixels, before the first bubble jumps (4 s).
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb.sh"
source "$here/screenshot.sh"
program=${1:?path to bullico}
case=${2:?800x600-144 or 1280x1024-192}
FACE=${BUTTON_FACE:-239 239 239}

# The figures, worked out by hand. The window font measures 25 at 144 dpi and 31 at
# 192 where the layout has 16; lefts, tops and the far edges are multiplied by that
# ratio, to the nearest pixel (right and bottom exclusive below):
#                        layout          144                 192
#   time-limit box     608,0 33x25     950,0 to 1002,39    1178,0 to 1242,48
#   seconds box        568,0 33x25     888,0 to 939,39     1101,0 to 1164,48
#   pause display        0,0 49x25       0,0 to 77,39         0,0 to 95,48
#   info button        256,0 57x33     400,0 to 489,52      496,0 to 606,64
#   Shape7 (square)  480,224 49x49   750,350 to 827,427   930,434 to 1025,529
#   Shape8           200,224 41x33   313,350 to 377,402   388,434 to 467,498
#   Shape12           272,88 49x41   425,138 to 502,202   527,171 to 622,250
# A circle's diameter is the box's smaller side, centred along the longer one:
# Shape8 52 from 6 in (144), 64 from 7 in (192); Shape12 64 from 6 in, 79 from 8 in.
# Scrolling on the 800 x 600 screen: the range is the largest right edge, 1002; the
# client area is 800 wide, so the window scrolls by up to 202. The time-limit box,
# focused at start, reaches 1002 > 800 and is scrolled into view: by 1002 - 800 =
# 202, the whole extent. Everything shows 202 pixels further left; the pause display
# (0 to 77) and Shape10 (88 to 177) lie in the part scrolled out of view.
case "$case" in
800x600-144)
    w=800 h=600 dpi=144
    checks=(
        "time-limit box|x 19 740 799|748 799"
        "seconds box|x 19 680 745|686 736"
        "info button|x 25 100 300|198 286"
        "pause display, scrolled out of view|x 12 0 190|none"
        "square|x 388 540 640|548 624"
        "square|y 586 340 440|350 426"
    )
    # name|box left top width height|circle left top diameter, on the screen
    circles=("Shape8|111 350 64 52|117 350 52" "Shape12|223 138 77 64|229 138 64")
    ;;
1280x1024-192)
    w=1280 h=1024 dpi=192
    checks=(
        "time-limit box|x 24 1170 1279|1178 1241"
        "pause display|x 24 0 120|0 94"
        "info button|x 32 480 620|496 605"
        "square|x 481 920 1040|930 1024"
        "square|y 977 420 540|434 528"
    )
    circles=("Shape8|388 434 79 64|395 434 64" "Shape12|527 171 95 79|535 171 79")
    ;;
*) fail "no figures for $case" ;;
esac

start_xvfb "$w" "$h"
set_screen_dpi "$dpi"
start_app "$program"
check_covers_screen
# The window is painted once its colour shows away from every control.
wait_pixel $((w - 100)) $((h - 100)) "$FACE"
snap

for check in "${checks[@]}"; do
    IFS='|' read -r what where want <<<"$check"
    expect_span "$what" $where "$want"
done

for circle in "${circles[@]}"; do
    IFS='|' read -r name box ring <<<"$circle"
    read -r bx by bw bh <<<"$box"
    read -r cx cy d <<<"$ring"
    # The outline spans the diameter from its inset, top to bottom of the box, and
    # its outermost pixels are black.
    expect_span "$name" x $((cy + d / 2)) "$bx" $((bx + bw - 1)) "$cx $((cx + d - 1))"
    expect_span "$name" y $((cx + d / 2)) $((by - 5)) $((by + bh + 4)) "$cy $((cy + d - 1))"
    expect_colour "$name's outline" "$cx" $((cy + d / 2)) "0 0 0"
    expect_colour "$name's outline" $((cx + d / 2)) "$cy" "0 0 0"
    expect_colour "$name's brush" $((cx + d / 2)) $((cy + d / 2)) "255 255 255"
    # Black, the white brush and the window's colour only: no smoothing grey.
    n=0
    for c in "0 0 0" "255 255 255" "$FACE"; do
        n=$((n + $(count_colour "$bx" "$by" "$bw" "$bh" "$c")))
    done
    [ "$n" -eq $((bw * bh)) ] || fail "$name: $((bw * bh - n)) pixels of its box are neither black, white nor the window's colour"
done

xdo key alt+F4
wait_exit
echo "bullico's layout on $case passed"
