#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# motamo in a real X server: the window covers the screen in the button-face
# colour, the keys of a word typed into the model zone turn it red (a wrong letter
# and the erase key taking back one letter each on the way), Alt+F4 ends it.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb.sh"
program=${1:?path to motamo}
face=${BUTTON_FACE:-239 239 239}

start_xvfb 640 480
start_app "$program"
check_covers_screen
wait_pixel 620 470 "$face"

# The teacher clicks into the model zone and types the word.
click 300 332
xdo type --delay 20 "LAC"
# The child clicks L, then B, a wrong letter that is taken back alone, then A, the
# grey key that erases the A, and A and C again.
for key in "300 108" "176 44" "114 44" "572 136" "114 44" "238 44"; do
    click $key
done
wait_pixel 620 470 "255 0 0"

xdo key alt+F4
wait_exit
echo "motamo smoke test passed"
