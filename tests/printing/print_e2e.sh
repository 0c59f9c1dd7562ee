#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Real printing: a CUPS scheduler started for this test alone, with a PDF printer as
# its default; motamo completes LAC twice with printing on in a real window, and the
# two PDFs are read back: LAC alone, in 36-point Liberation Sans, at the top left
# corner of the printable area. Then the same on a PDF printer whose A4 pages have
# an unprintable border (18 points at the sides, 12 at the top and bottom), where
# the word keeps to that border and adds none of its own. Last, a word completed
# while the first page of a run waits for a stopped scheduler is refused, and that
# page prints the word it was started for. The scheduler keeps its
# configuration, socket, logs, cache and spool in the test's scratch folder, and so
# do the PDF printers: the test leaves nothing in the system's CUPS folders and never
# touches a scheduler that runs already. It stops only what it started.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../smoke/xvfb.sh"
program=${1:?path to motamo}

# Starting a scheduler and the PDF printer's backend need root.
[ "$(id -u)" -eq 0 ] || { echo "SKIP: the print test runs as root"; exit 77; }

source "$here/scheduler.sh"

queue="motamo-test-$$"
bordered="motamo-border-$$"
work=$(mktemp -d)

cleanup() {
    stop_all
    lpadmin -x "$queue" 2>/dev/null || true
    lpadmin -x "$bordered" 2>/dev/null || true
    stop_scheduler
    rm -f "/etc/cups/cups-pdf-$queue.conf" "/etc/cups/cups-pdf-$bordered.conf"
    rm -rf "$work"
}
trap cleanup EXIT

scheduler_setup "$work/cups"
chmod 0755 "$work"
start_scheduler

stock_ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
# The second printer's description: the stock one, with A4's printable area narrowed.
sed 's|^\*ImageableArea A4/A4: .*|*ImageableArea A4/A4: "18 12 577 830"|' "$stock_ppd" >"$work/bordered.ppd"
grep -q '^\*ImageableArea A4/A4: "18 12 577 830"' "$work/bordered.ppd" || fail "no A4 printable area in $stock_ppd"

# add_pdf_printer NAME PPD: a PDF printer whose files go to $work/NAME. cups-pdf reads
# the settings of each printer from /etc/cups alone; they send its PDFs, spool files
# and log into the scratch folder too.
add_pdf_printer() {
    mkdir -p "$work/$1" "$work/$1-spool"
    chmod 0777 "$work/$1"
    printf '%s\n' "Out $work/$1" "AnonDirName $work/$1" "Spool $work/$1-spool" "Log $work/cups/log" \
        >"/etc/cups/cups-pdf-$1.conf"
    lpadmin -p "$1" -E -v "cups-pdf:/$1" -P "$2" \
        -o printer-is-shared=no -o PageSize=A4 -o pdftops-renderer-default=pdftocairo 2>/dev/null ||
        fail "cannot add the PDF printer $1: $(cat "$work/cups/log/error_log" 2>/dev/null)"
}
add_pdf_printer "$queue" "$stock_ppd"
add_pdf_printer "$bordered" "$work/bordered.ppd"

# border NAME: the left and top unprintable border of A4, in points, as the printer's
# description gives them (the printable area's corners from the page's bottom left).
border() {
    local ppd=$work/cups/conf/ppd/$1.ppd
    [ -f "$ppd" ] || fail "no description of $1 in $ppd"
    awk -F'"' '/^\*ImageableArea A4\// { split($2, a, " "); l = a[1]; t = a[4] }
        /^\*PaperDimension A4\// { split($2, d, " "); h = d[2] }
        END { if (h == "" || t == "") exit 1; print l, h - t }' "$ppd" || fail "no A4 page in $ppd"
}

face=${BUTTON_FACE:-239 239 239}

# wait_pdfs DIR N: N documents printed into DIR and the queue empty.
wait_pdfs() {
    local i n
    for i in $(seq 200); do
        n=$(find "$1" -name '*.pdf' | wc -l)
        if [ "$n" -ge "$2" ] && [ -z "$(lpstat -o 2>/dev/null)" ]; then return 0; fi
        sleep 0.05
    done
    fail "$n of $2 documents printed"
}

# print_words NAME ROUNDS: with NAME the default printer, motamo completes LAC
# ROUNDS times with printing on, and each document is read back.
print_words() {
    local printer=$1 rounds=$2 round pdf pages words box x0 y0 size left top
    lpadmin -d "$printer"
    start_xvfb 1024 768
    trap cleanup EXIT
    start_app "$program"
    wait_pixel 1000 700 "$face"

    # The teacher types the word and switches printing on.
    click 300 332
    xdo type --delay 20 "LAC"
    xdo mousemove --sync 416 536 || true
    xdo click --repeat 2 --delay 60 1

    for round in $(seq "$rounds"); do
        click 300 108 # L
        click 114 44  # A
        click 238 44  # C
        wait_pixel 1000 700 "255 0 0"
        wait_pdfs "$work/$printer" "$round"
        click 572 272 # the white key: a new word
        wait_pixel 1000 700 "$face"
    done

    xdo key alt+F4
    wait_exit
    stop_all

    read -r left top < <(border "$printer")
    mapfile -t pdfs < <(find "$work/$printer" -name '*.pdf' | sed 's/.*-job_\([0-9]*\)\.pdf$/\1 &/' | sort -n | cut -d' ' -f2-)
    [ "${#pdfs[@]}" -eq "$rounds" ] || fail "$printer: expected $rounds documents, got ${#pdfs[@]}"
    for pdf in "${pdfs[@]}"; do
        pages=$(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')
        [ "$pages" = 1 ] || fail "$pdf has $pages pages"
        words=$(pdftotext "$pdf" - | tr -s ' \n\f' ' ' | sed 's/^ //;s/ $//')
        [ "$words" = "LAC" ] || fail "$pdf reads '$words'"
        pdffonts "$pdf" | grep -q 'LiberationSans' || fail "$pdf is not in Liberation Sans: $(pdffonts "$pdf")"
        # At the top left corner of the printable area, with no margin of the
        # program's own: the word starts at its left edge, and the top of the word's
        # box lies below the area's top edge by less than the room that the line
        # keeps above the capitals (Liberation Sans: ascent 0.905 em, capitals 0.688
        # em high; 7.8 points at 36), give or take a point.
        box=$(pdftotext -bbox "$pdf" - | grep '>LAC<' | sed 's/.*xMin="\([0-9.]*\)" yMin="\([0-9.]*\)".*/\1 \2/')
        read -r x0 y0 <<<"$box"
        awk -v x="$x0" -v y="$y0" -v l="$left" -v t="$top" \
            'BEGIN{ exit !(x >= l - 0.5 && x <= l + 0.5 && y >= t && y <= t + 9) }' ||
            fail "$pdf: LAC at $box, the printable area's corner at $left $top"
        size=$(pdftohtml -xml -i -zoom 1 -stdout "$pdf" | sed -n 's/.*<fontspec [^>]*size="\([0-9]*\)".*/\1/p' | head -n 1)
        [ "$size" = 36 ] || fail "$pdf: font size $size"
    done
    echo "$printer: $rounds documents, LAC alone on each, at $box (the printable area from $left $top)"
}

# refused_while_waiting: with the stock printer the default, motamo's first page asks
# for the default printer while the scheduler is stopped; meanwhile the teacher types
# BUS as the model word and presses the white key, and the child completes BUS. That
# word is refused, and the page prints LAC, the word it was started for.
refused_while_waiting() {
    local before pdf words got
    lpadmin -d "$queue"
    before=$(find "$work/$queue" -name '*.pdf' | wc -l)
    start_xvfb 1024 768
    trap cleanup EXIT
    # Long enough for the scheduler to be held stopped for a while.
    MOTAMO_PRINT_TIMEOUT_MS=60000 start_app "$program"
    wait_pixel 1000 700 "$face"
    click 300 332
    xdo type --delay 20 "LAC"
    xdo mousemove --sync 416 536 || true
    xdo click --repeat 2 --delay 60 1

    kill -STOP "$CUPSD_PID"
    click 300 108 # L
    click 114 44  # A
    click 238 44  # C
    wait_pixel 1000 700 "255 0 0"
    click 300 332
    xdo key ctrl+a
    xdo type --delay 20 "BUS"
    click 572 272 # the white key
    wait_pixel 1000 700 "$face"
    click 176 44  # B
    click 114 204 # U
    click 238 172 # S
    got=$(box_text)
    [ "$got" = "Impression en cours." ] || fail "the box reads '$got', not 'Impression en cours.'"
    xdo key Return
    kill -CONT "$CUPSD_PID"
    wait_pdfs "$work/$queue" $((before + 1))
    no_box
    xdo key alt+F4
    wait_exit
    stop_all

    [ "$(find "$work/$queue" -name '*.pdf' | wc -l)" -eq $((before + 1)) ] ||
        fail "BUS refused, yet more than one page printed"
    pdf=$(find "$work/$queue" -name '*.pdf' | sed 's/.*-job_\([0-9]*\)\.pdf$/\1 &/' | sort -n | tail -n 1 | cut -d' ' -f2-)
    words=$(pdftotext "$pdf" - | tr -s ' \n\f' ' ' | sed 's/^ //;s/ $//')
    [ "$words" = "LAC" ] || fail "the page that waited reads '$words', not LAC"
    echo "$queue: BUS refused while the first page waited, which printed LAC"
}

print_words "$queue" 2
print_words "$bordered" 1
refused_while_waiting
if [ -n "${KEEP_PDF:-}" ]; then cp "${pdfs[0]}" "$KEEP_PDF"; fi
echo "print test passed"
