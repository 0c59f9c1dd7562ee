#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# motamo on a screen of a finer logical resolution (DPI 144 or 192, given as the X
# resource Xft.dpi, or with "env" after it through Qt's variables QT_FONT_DPI,
# QT_SCALE_FACTOR and QT_SCREEN_SCALE_FACTORS): the layout is scaled by the window
# font's measured height alone, so the A key, the blue key and the hint box stand
# where that rule puts them; a refused letter moves the hint box by the fixed,
# unscaled 20 pixels a place. Where things are is read from the screen's pixels.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb.sh"
source "$here/screenshot.sh"
program=${1:?path to motamo}
dpi=${2:?144 or 192}
how=${3:-xft}
FACE=${BUTTON_FACE:-239 239 239}

# The figures, worked out by hand. The window font "System" (13 pixels at 95 dpi)
# becomes 13 * dpi / 95 pixels high: 20 at 144, 26 at 192, whose text height
# measures 25 and 31 where the layout has 16. Every left and top is multiplied by
# measured / 16, every right and bottom edge likewise, to the nearest pixel:
#   A key, layout 90,32 49 x 25:   144: 141,50 to 217,89   192: 174,62 to 269,110
#   blue key, 544,184 57 x 33:     144: 850,288 to 939,339  192: 1054,357 to 1164,420
#   hint box, 56,357 40 x 40:      144: 88,558 to 150,620   192: 109,692 to 186,769
# (right and bottom exclusive). The hint box above place 2 stands at 20 * 2 + 36 =
# 76, the same at every resolution; its width stays the scaled one.
# The model zone, 56,312 489 x 40: 88,488 to 852,550 at 144, 109,605 to 1056,682 at
# 192. Its font, Arial (Liberation Sans) bold at 27 pixels, is scaled by its whole
# point size: 27 px are 14 pt at 144 dpi, 22 pt scaled, 44 px; 10 pt at 192, 19 pt,
# 51 px. The model word LA drawn in it is 54 x 31 pixels of ink at 44 px, 63 x 36 at
# 51 px (its cap height, 0.688 em, is 30.3 and 35.1 px); the 42 and 52 px that
# multiplying the pixel size gives draw it 52 x 29 and 65 x 36.
case "$dpi" in
144)
    a_row="69 100 230" a_col="178 20 95" a_x="141 216" a_y="50 88"
    blue_row="313 820 970" blue_col="894 260 370" blue_x="850 938" blue_y="288 338"
    hint_row="588 40 200" hint_col="110 552 626" hint_x="88 149" hint_y="558 619"
    moved_x="76 137"
    model="300 520" key_l="470 170" key_b="276 70"
    model_box="88 488 764 62" model_ink="54 31"
    ;;
192)
    a_row="85 120 285" a_col="221 20 118" a_x="174 268" a_y="62 109"
    blue_row="388 1020 1200" blue_col="1108 320 460" blue_x="1054 1163" blue_y="357 419"
    hint_row="730 40 260" hint_col="130 686 774" hint_x="109 185" hint_y="692 768"
    moved_x="76 152"
    model="400 640" key_l="580 210" key_b="340 85"
    model_box="109 605 947 77" model_ink="63 36"
    ;;
*) fail "no figures for $dpi dpi" ;;
esac

start_xvfb 1280 1024
if [ "$how" = env ]; then
    # Qt's own scaling asked for by the session must not scale the layout again.
    wrapper=$(mktemp)
    printf '#!/bin/sh\nexec env QT_FONT_DPI=%s QT_SCALE_FACTOR=1.5 QT_SCREEN_SCALE_FACTORS=1.5 "%s"\n' \
        "$dpi" "$program" >"$wrapper"
    chmod +x "$wrapper"
    trap 'rm -f "$wrapper" "${SNAP:-}"; stop_all' EXIT
    start_app "$wrapper"
else
    set_screen_dpi "$dpi"
    start_app "$program"
fi
check_covers_screen
# The window is painted once its colour shows in the bottom corner.
wait_pixel 1270 1015 "$FACE"

snap
expect_span "the A key" x $a_row "$a_x"
expect_span "the A key" y $a_col "$a_y"
# The blue key is a plain rectangle: its first and last pixels are already blue.
expect_span "the blue key" x $blue_row "$blue_x"
expect_span "the blue key" y $blue_col "$blue_y"
for x in $blue_x; do expect_colour "the blue key's edge" "$x" "${blue_row%% *}" "0 0 255"; done
for y in $blue_y; do expect_colour "the blue key's edge" "${blue_col%% *}" "$y" "0 0 255"; done
expect_span "the hint box" x $hint_row "$hint_x"
expect_span "the hint box" y $hint_col "$hint_y"

# Model word LA; the child clicks L, then B: B is refused at place 2, and the hint
# box moves above it and shows the A expected there, in green.
click $model
xdo type --delay 20 "LA"
for i in $(seq 100); do
    snap
    [ "$(maroon_ink $model_box)" = "$model_ink" ] && break
    sleep 0.05
done
[ "$(maroon_ink $model_box)" = "$model_ink" ] ||
    fail "the model word LA covers $(maroon_ink $model_box) pixels, expected $model_ink"
click $key_l
click $key_b
for i in $(seq 100); do
    snap
    [ "$(span x $hint_row)" = "$moved_x" ] && break
    sleep 0.05
done
expect_span "the hint box above place 2" x $hint_row "$moved_x"
expect_span "the hint box above place 2" y $hint_col "$hint_y"
set -- $moved_x $hint_y
[ "$(count_colour "$(($1 + 2))" "$(($3 + 2))" "$(($2 - $1 - 3))" "$(($4 - $3 - 3))" "0 128 0")" -gt 0 ] ||
    fail "the hint box shows no green letter"

xdo key alt+F4
wait_exit
echo "motamo's layout at $dpi dpi ($how) passed"
