#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Pasting into every edit box of a program, the info panel included, through the X
# server's real clipboard and primary selection: Ctrl+V, Shift+Insert and the middle
# button, with no program owning them (as in a kiosk session with no clipboard
# manager), just after their owner has ended, with an image only, with a list of
# files only, with an owner that never answers (silent_owner), and into the info
# panel with a text of a megabyte. The program survives each; a paste of no text
# leaves each box's text and selection as they were; an owner that never answers
# holds the window only briefly, however many pastes are queued, and the next owners
# that answer are pasted from; what a text paste brings shows; the program ends on
# SIGTERM with exit code 0.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb.sh"
program=${1:?path to motamo or bullico}
silent_owner=${2:?path to silent_owner}
scratch=$(mktemp -d)
OWNER_PIDS=
SILENT_PID=

cleanup() {
    local p
    for p in $OWNER_PIDS $SILENT_PID; do
        kill "$p" 2>/dev/null
    done
    rm -rf "$scratch"
    stop_all
}

# own SELECTION TYPE FILE: xclip owns the selection with FILE's content as TYPE
# until it is killed or loses the selection; adds to OWNER_PIDS.
own() {
    xclip -quiet -selection "$1" -t "$2" -i "$3" >/dev/null 2>&1 &
    OWNER_PIDS="$OWNER_PIDS $!"
    local i
    for i in $(seq 100); do
        timeout 2 xclip -o -selection "$1" -t TARGETS 2>/dev/null | grep -qx "$2" && return 0
        sleep 0.05
    done
    fail "xclip did not take the $1 selection"
}

# disown_selection: the owners started by own are gone.
disown_selection() {
    local p
    for p in $OWNER_PIDS; do
        kill "$p" 2>/dev/null || true
        wait "$p" 2>/dev/null || true
    done
    OWNER_PIDS=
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

# clipboard_text: what the clipboard holds as text, if anything.
clipboard_text() { timeout 0.5 xclip -o -selection clipboard -t UTF8_STRING 2>/dev/null | tr -d '\0'; }

# expect_selected TEXT WHAT: Ctrl+C in the box that has the focus copies TEXT, its
# selection, within 20 s; the clipboard must not hold TEXT before.
expect_selected() {
    local end=$((SECONDS + 20)) got=
    xdo key ctrl+c
    while [ "$SECONDS" -lt "$end" ]; do
        got=$(clipboard_text) || got=
        [ "$got" = "$1" ] && return 0
        sleep 0.05
    done
    fail "$2: the box has '${got:0:60}' selected, not '${1:0:60}'"
}

# whole_text X Y: clicks into the box and selects its whole text; sets WHOLE to it,
# as Ctrl+C copies it.
whole_text() {
    local end=$((SECONDS + 20))
    click "$1" "$2"
    xdo key ctrl+a
    own clipboard image/png "$scratch/image.png"
    xdo key ctrl+c
    WHOLE=
    while [ "$SECONDS" -lt "$end" ]; do
        WHOLE=$(clipboard_text) && [ -n "$WHOLE" ] && break
        sleep 0.05
    done
    disown_selection
    [ -n "$WHOLE" ] || fail "no text to select in the box at $1,$2"
}

# keeps_selection X Y: with the box's whole text selected, Ctrl+V of an image only
# and Shift+Insert with no owner at all change neither its text nor its selection.
keeps_selection() {
    local way source
    whole_text "$1" "$2"
    for way in ctrl+v shift+Insert; do
        if [ "$way" = ctrl+v ]; then
            source="an image only"
            own clipboard image/png "$scratch/image.png"
        else
            source="no owner"
            own clipboard UTF8_STRING "$scratch/word"
            disown_selection
        fi
        xdo key "$way"
        expect_selected "$WHOLE" "$way with $source into the box at $1,$2"
        no_box
        disown_selection
    done
}

# millis: the time now, in milliseconds.
millis() { echo $(($(date +%s%N) / 1000000)); }

# Pastes queued while an owner never answers hold the window this long at most, all
# of them together and the check that the window answers included (Qt's own reading
# waits 5 s for each of several answers to each paste).
kSilentMs=5000

# silent_paste X Y: with an owner of the clipboard and of the selection that never
# answers, five middle clicks, five Ctrl+V and five Shift+Insert into the box at X,Y
# bring nothing, and the window answers again soon after.
silent_paste() {
    local start i took out end
    whole_text "$1" "$2"
    # Its output in a file of its own: the last one's "owns" in a file it has not yet
    # opened (and emptied) is not this one's.
    out=$(mktemp -p "$scratch" silent.XXXXXX)
    "$silent_owner" >"$out" 2>&1 &
    SILENT_PID=$!
    end=$((SECONDS + 20))
    while [ "$SECONDS" -lt "$end" ]; do
        [ "$(cat "$out")" = owns ] && break
        sleep 0.05
    done
    [ "$(cat "$out")" = owns ] || fail "silent_owner: $(cat "$out")"
    start=$(millis)
    for i in 1 2 3 4 5; do
        xdo click 2
        xdo key ctrl+v
        xdo key shift+Insert
    done
    xdo key ctrl+a
    expect_selected "$WHOLE" "pastes from an owner that never answers into the box at $1,$2"
    took=$(($(millis) - start))
    kill "$SILENT_PID" 2>/dev/null || true
    wait "$SILENT_PID" 2>/dev/null || true
    SILENT_PID=
    [ "$took" -le "$kSilentMs" ] ||
        fail "15 pastes from an owner that never answers held the box at $1,$2 for $took ms"
    echo "$(basename "$program"): 15 pastes from a silent owner into the box at $1,$2: $took ms"
}

# shot FILE: the screen as it is.
shot() { import -window root "$1" 2>/dev/null; }

printf 'MOT' >"$scratch/word"
printf 'BUS' >"$scratch/bus"
head -c 1048576 /dev/zero | tr '\0' 'M' >"$scratch/large"
printf 'file:///tmp/mots.txt\r\n' >"$scratch/files"
convert -size 8x8 xc:red "$scratch/image.png"

no_printing
start_xvfb 1024 768
trap cleanup EXIT
start_app "$program"
# Where the boxes and the info button are, on a screen of 96 pixels per inch;
# set_texts gives the boxes with texts (texts) theirs; next_box takes a text as it
# comes, and the middle button pastes at the end of its text at next_end.
case "$(basename "$program")" in
motamo)
    boxes=("300 332" "300 423" "76 377" "416 536")
    info="580 12"
    # The model LAC, and LA answered on the letter keys.
    set_texts() {
        click 300 332
        xdo key ctrl+a
        xdo type "LAC"
        click 300 108
        click 114 44
    }
    texts=("300 332" "300 423" "416 536")
    next_box="300 332"
    next_end="500 332"
    ;;
bullico)
    # Only the pause box takes a text without an error box; the others take none here.
    boxes=("24 12" "624 12" "584 12")
    info="284 16"
    set_texts() { :; }
    texts=("24 12" "624 12")
    next_box="24 12"
    next_end="46 12"
    ;;
*) fail "no boxes known for $(basename "$program")" ;;
esac
for box in "${boxes[@]}"; do
    try_box $box
done
echo "$(basename "$program"): the edit boxes survive every paste of no text"

set_texts
for box in "${texts[@]}"; do
    keeps_selection $box
    silent_paste $box
done
echo "$(basename "$program"): a paste of no text keeps each box's text and selection"

# After an owner that never answered, the next owners are pasted from: the selection
# by the middle button where it is pressed (past the end of the text), the clipboard
# by Ctrl+V.
whole_text $next_box
own primary UTF8_STRING "$scratch/word"
xdo mousemove --sync $next_end || true
xdo click 2
own clipboard UTF8_STRING "$scratch/bus"
xdo key ctrl+v
xdo key ctrl+a
expect_selected "${WHOLE}MOTBUS" "a paste from the owners after a silent one"
disown_selection
echo "$(basename "$program"): the owners after a silent one are pasted from"

click $info
panel="300 200"
try_box $panel
for selection in clipboard primary; do
    own "$selection" text/uri-list "$scratch/files"
    paste_all $panel "a list of files in the $selection"
    disown_selection
done
keeps_selection $panel
silent_paste $panel
echo "$(basename "$program"): the info panel survives every paste of no text, keeps its text"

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
