#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Real printing: a CUPS scheduler started for this test alone, with a PDF printer as
# its default; motamo completes LAC twice with printing on in a real window, then a
# third time while the scheduler is stopped, and completes BUS while that page
# waits, which is refused; the three PDFs are read back, LAC alone on each. The scheduler keeps its configuration, socket, logs, cache
# and spool in the test's scratch folder, and so does the PDF printer: the test
# leaves nothing in the system's CUPS folders and never touches a scheduler that runs
# already. It stops only what it started.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../smoke/xvfb.sh"
program=${1:?path to motamo}

# Starting a scheduler and the PDF printer's backend need root.
[ "$(id -u)" -eq 0 ] || { echo "SKIP: the print test runs as root"; exit 77; }

source "$here/scheduler.sh"

queue="motamo-test-$$"
work=$(mktemp -d)
conf="/etc/cups/cups-pdf-$queue.conf"

cleanup() {
    stop_all
    stop_scheduler
    rm -f "$conf"
    rm -rf "$work"
}
trap cleanup EXIT

scheduler_setup "$work/cups"
mkdir -p "$work/pdf" "$work/pdf-spool"
chmod 0755 "$work"
chmod 0777 "$work/pdf"
start_scheduler

# cups-pdf reads the settings of this printer from /etc/cups alone; they send its
# PDFs, spool files and log into the scratch folder too.
printf '%s\n' "Out $work/pdf" "AnonDirName $work/pdf" "Spool $work/pdf-spool" "Log $work/cups/log" >"$conf"
lpadmin -p "$queue" -E -v "cups-pdf:/$queue" -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd \
    -o printer-is-shared=no -o PageSize=A4 -o pdftops-renderer-default=pdftocairo 2>/dev/null ||
    fail "cannot add the PDF printer: $(cat "$work/cups/log/error_log" 2>/dev/null)"
lpadmin -d "$queue"

start_xvfb 1024 768
trap cleanup EXIT
face=${BUTTON_FACE:-239 239 239}
# start_motamo: the program starts; the teacher types the word and switches
# printing on.
start_motamo() {
    # Long enough for a stopped scheduler to be held for a while below.
    MOTAMO_PRINT_TIMEOUT_MS=60000 start_app "$program"
    wait_pixel 1000 700 "$face"
    click 300 332
    xdo type --delay 20 "LAC"
    xdo mousemove --sync 416 536 || true
    xdo click --repeat 2 --delay 60 1
}
start_motamo

# wait_pdfs N: N documents printed and the queue empty.
wait_pdfs() {
    local i n
    for i in $(seq 200); do
        n=$(find "$work/pdf" -name '*.pdf' | wc -l)
        if [ "$n" -ge "$1" ] && [ -z "$(lpstat -o 2>/dev/null)" ]; then return 0; fi
        sleep 0.05
    done
    fail "$n of $1 documents printed"
}

for round in 1 2; do
    click 300 108 # L
    click 114 44  # A
    click 238 44  # C
    wait_pixel 1000 700 "255 0 0"
    wait_pdfs "$round"
    click 572 272 # the white key: a new word
    wait_pixel 1000 700 "$face"
done

xdo key alt+F4
wait_exit

# Started again, so that the first page asks for the default printer: while it waits
# for a stopped scheduler, the teacher types BUS as the model word and presses the
# white key, and the child completes BUS. That word is refused, and the page prints
# LAC, the word it was started for.
start_motamo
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
wait_pdfs 3
no_box

xdo key alt+F4
wait_exit

mapfile -t pdfs < <(find "$work/pdf" -name '*.pdf' | sed 's/.*-job_\([0-9]*\)\.pdf$/\1 &/' | sort -n | cut -d' ' -f2-)
[ "${#pdfs[@]}" -eq 3 ] || fail "expected 3 documents, got ${#pdfs[@]}"
for pdf in "${pdfs[@]}"; do
    pages=$(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')
    [ "$pages" = 1 ] || fail "$pdf has $pages pages"
    words=$(pdftotext "$pdf" - | tr -s ' \n\f' ' ' | sed 's/^ //;s/ $//')
    [ "$words" = "LAC" ] || fail "$pdf reads '$words'"
    pdffonts "$pdf" | grep -q 'LiberationSans' || fail "$pdf is not in Liberation Sans: $(pdffonts "$pdf")"
    # At the top left of the printable area (10-point margins), in 36 points.
    box=$(pdftotext -bbox "$pdf" - | grep '>LAC<' | sed 's/.*xMin="\([0-9.]*\)" yMin="\([0-9.]*\)".*/\1 \2/')
    read -r x0 y0 <<<"$box"
    awk -v x="$x0" -v y="$y0" 'BEGIN{ exit !(x >= 9 && x <= 20 && y >= 9 && y <= 24) }' ||
        fail "$pdf: LAC at $box"
    size=$(pdftohtml -xml -i -zoom 1 -stdout "$pdf" | sed -n 's/.*<fontspec [^>]*size="\([0-9]*\)".*/\1/p' | head -n 1)
    [ "$size" = 36 ] || fail "$pdf: font size $size"
done
[ -n "${KEEP_PDF:-}" ] && cp "${pdfs[0]}" "$KEEP_PDF"
echo "print test passed: 3 documents, LAC alone on each, and BUS refused while the third waited"
