#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Pasting into every edit box of a program, the info panel included, through the X
# server's real clipboard and primary selection: Ctrl+V, Shift+Insert and the middle
# button, with no program owning them (as in a kiosk session with no clipboard
# manager), just after their owner has ended, with an image only, with a list of
# files only, and into the info panel with a text of a megabyte. The program
# survives each, shows what a text paste brings, and ends on SIGTERM with exit code 0.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb.sh"
program=${1:?path to motamo or bullico}
scratch=$(mktemp -d)
OWNER_PID=

cleanup() {
    [ -n "$OWNER_PID" ] && kill "$OWNER_PID" 2>/dev/null
    rm -rf "$scratch"
    stop_all
}

# own SELECTION TYPE FILE: xclip owns the selection with FILE's content as TYPE
# until it is killed; sets OWNER_PID.
own() {
    xclip -quiet -selection "$1" -t "$2" -i "$3" >/dev/null 2>&1 &
    OWNER_PID=$!
    local i
    for i in $(seq 100); do
        timeout 2 xclip -o -selection "$1" -t TARGETS 2>/dev/null | grep -qx "$2" && return 0
        sleep 0.05
    done
    fail "xclip did not take the $1 selection"
}

disown_selection() {
    if [ -n "$OWNER_PID" ]; then
        kill "$OWNER_PID" 2>/dev/null || true
        wait "$OWNER_PID" 2>/dev/null || true
        OWNER_PID=
    fi
}

alive() {
    kill -0 "$APP_PID" 2>/dev/null || fail "the program died after $1"
}

# paste_all X Y WHAT: Ctrl+V, Shift+Insert and a middle click into the box at X,Y,
# which has been clicked into and where the pointer rests.
paste_all() {
    xdo key ctrl+v
    alive "Ctrl+V into the box at $1,$2 with $3"
    xdo key shift+Insert
    alive "Shift+Insert into the box at $1,$2 with $3"
    xdo click 2
    alive "a middle click into the box at $1,$2 with $3"
}

# try_box X Y: every way with every clipboard that holds no text.
try_box() {
    click "$1" "$2"
    disown_selection
    paste_all "$1" "$2" "no owner"
    for selection in clipboard primary; do
        own "$selection" UTF8_STRING "$scratch/word"
        disown_selection
        paste_all "$1" "$2" "the $selection's owner gone"
        own "$selection" image/png "$scratch/image.png"
        paste_all "$1" "$2" "an image only in the $selection"
        disown_selection
    done
}

# shot FILE: the screen as it is.
shot() { import -window root "$1" 2>/dev/null; }

printf 'MOT' >"$scratch/word"
head -c 1048576 /dev/zero | tr '\0' 'M' >"$scratch/large"
printf 'file:///tmp/mots.txt\r\n' >"$scratch/files"
convert -size 8x8 xc:red "$scratch/image.png"

no_printing
start_xvfb 1024 768
trap cleanup EXIT
start_app "$program"
# Where the boxes and the info button are, on a screen of 96 pixels per inch.
case "$(basename "$program")" in
motamo)
    boxes=("300 332" "300 423" "76 377" "416 536")
    info="580 12"
    ;;
bullico)
    # Only the pause box takes a text without an error box; the others take none here.
    boxes=("24 12" "624 12" "584 12")
    info="284 16"
    ;;
*) fail "no boxes known for $(basename "$program")" ;;
esac
for box in "${boxes[@]}"; do
    try_box $box
done
echo "$(basename "$program"): the edit boxes survive every paste of no text"

click $info
panel="300 200"
try_box $panel
for selection in clipboard primary; do
    own "$selection" text/uri-list "$scratch/files"
    paste_all $panel "a list of files in the $selection"
    disown_selection
done
echo "$(basename "$program"): the info panel survives every paste of no text"

# A megabyte of text through the X server's transfer in pieces: the panel takes what
# it has room for, and shows it.
shot "$scratch/before.png"
own clipboard UTF8_STRING "$scratch/large"
xdo key ctrl+End
xdo key ctrl+v
alive "a megabyte pasted into the info panel"
disown_selection
own primary UTF8_STRING "$scratch/large"
xdo click 2
alive "a megabyte middle-clicked into the info panel"
disown_selection
for i in $(seq 100); do
    shot "$scratch/after.png"
    changed=$(compare -metric AE "$scratch/before.png" "$scratch/after.png" /dev/null 2>&1 || true)
    changed=${changed%% *}
    [ "$changed" -gt 2000 ] 2>/dev/null && break
    sleep 0.05
done
[ "$changed" -gt 2000 ] 2>/dev/null ||
    fail "the info panel does not show the pasted text ($changed pixels changed)"
echo "$(basename "$program"): the info panel shows a megabyte pasted ($changed pixels changed)"

kill -TERM "$APP_PID"
wait_exit
echo "$(basename "$program"): ends on SIGTERM with exit code 0 after every paste"
