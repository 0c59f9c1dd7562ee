#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The print job when the printing system fails. A CUPS scheduler of the test's own
# (its own configuration, socket and port; never the system's) serves one queue as
# its default; for each case of the table, motamo completes LAC with printing on in a
# real window and the script checks what the teacher sees: the word printed, the job
# kept by a paused printer, or the error box and its text; after a fault, the program
# goes on and prints again once the fault is mended. With the scheduler stopped
# (kill -STOP), the window keeps taking input, and Alt+F4 or SIGTERM ends the program
# at once.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../smoke/xvfb.sh"
program=${1:?path to motamo}

# The scheduler runs as root, as the system's would.
[ "$(id -u)" -eq 0 ] || { echo "SKIP: the print test runs as root"; exit 77; }
for tool in cupsd lpadmin lpstat xclip; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing"; exit 77; }
done

source "$here/scheduler.sh"

work=$(mktemp -d)
queue=Q

cleanup() {
    stop_scheduler
    stop_all
    rm -rf "$work"
}
start_xvfb 1024 768
trap cleanup EXIT
scheduler_setup "$work"

add_queue() {
    lpadmin -p "$queue" -E -v file:///dev/null -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd \
        -o printer-is-shared=no -o PageSize=A4 2>/dev/null
    lpadmin -d "$queue"
}
completed() { { lpstat -W completed -o "$queue" 2>/dev/null || true; } | wc -l; }
# wait_completed N: N jobs of the queue printed.
wait_completed() {
    local i
    for i in $(seq 200); do
        [ "$(completed)" -ge "$1" ] && return 0
        sleep 0.05
    done
    fail "$(completed) of $1 jobs printed; queue: $(lpstat -o 2>&1)"
}

start_scheduler
add_queue
face=${BUTTON_FACE:-239 239 239}

start_motamo() {
    MOTAMO_PRINT_TIMEOUT_MS=$1 start_app "$program"
    wait_pixel 1000 700 "$face"
    # The teacher types the word and switches printing on.
    click 300 332
    xdo type --delay 20 "LAC"
    xdo mousemove --sync 416 536 || true
    xdo click --repeat 2 --delay 60 1
}
complete_word() {
    click 300 108 # L
    click 114 44  # A
    click 238 44  # C
    wait_pixel 1000 700 "255 0 0"
}
new_word() {
    click 572 272 # the white key
    wait_pixel 1000 700 "$face"
}
# print_again: the program goes on: the next word prints, and no box comes.
print_again() {
    local before
    before=$(completed)
    new_word
    complete_word
    wait_completed $((before + 1))
    no_box
}
end_motamo() {
    xdo key alt+F4
    wait_exit
}

# Each case: its name, whether a first word prints before the fault, the fault, the
# time a request to the scheduler may take (MOTAMO_PRINT_TIMEOUT_MS), and what comes
# of the word completed after the fault.
cases=(
    "prints       no  none    10000 printed"
    "stop-first   no  stop    30000 responsive SIGTERM"
    "stop-after   yes stop    30000 responsive alt+F4"
    "slow-first   no  stop    800   box:le service d'impression ne répond pas"
    "slow-after   yes stop    800   box:le service d'impression ne répond pas"
    "killed       yes kill    10000 box:le service d'impression est arrêté"
    "rejecting    yes reject  10000 box:l'imprimante « $queue » n'accepte plus de documents"
    "removed      yes remove  10000 box:l'imprimante « $queue » n'existe plus"
    "paused       yes disable 10000 kept"
)

for row in "${cases[@]}"; do
    read -r name first fault ms outcome <<<"$row"
    start_motamo "$ms"
    if [ "$first" = yes ]; then
        n=$(completed)
        complete_word
        wait_completed $((n + 1))
        new_word
    fi
    n=$(completed)
    case $fault in
    stop) kill -STOP "$CUPSD_PID" ;;
    kill)
        kill -KILL "$CUPSD_PID"
        wait "$CUPSD_PID" 2>/dev/null || true
        CUPSD_PID=
        ;;
    reject) cupsreject "$queue" ;;
    remove) lpadmin -x "$queue" ;;
    disable) cupsdisable "$queue" ;;
    esac
    complete_word

    case $outcome in
    printed)
        wait_completed $((n + 1))
        no_box
        ;;
    responsive*)
        # While the scheduler does not answer, the window takes a click and
        # repaints, and Alt+F4 or SIGTERM ends the program well before the time
        # the hand-over may take.
        new_word
        if [ "${outcome#responsive }" = SIGTERM ]; then kill -TERM "$APP_PID"; else xdo key alt+F4; fi
        wait_exit
        kill -CONT "$CUPSD_PID"
        ;;
    box:*)
        want="Le mot n'a pas été imprimé : ${outcome#box:}."
        got=$(box_text)
        [ "$got" = "$want" ] || fail "$name: the box reads '$got', not '$want'"
        xdo key Return
        case $fault in
        stop) kill -CONT "$CUPSD_PID" ;;
        kill)
            # A scheduler killed may not have saved its queues.
            start_scheduler
            lpstat -p "$queue" >/dev/null 2>&1 || add_queue
            ;;
        reject) cupsaccept "$queue" ;;
        remove) add_queue ;;
        esac
        print_again
        ;;
    kept)
        # The paused printer keeps the job, and prints it once enabled.
        for i in $(seq 200); do
            [ -n "$(lpstat -o "$queue" 2>/dev/null)" ] && break
            sleep 0.05
        done
        [ -n "$(lpstat -o "$queue" 2>/dev/null)" ] || fail "$name: the paused queue holds no job"
        no_box
        cupsenable "$queue"
        wait_completed $((n + 1))
        ;;
    esac
    [ -n "$APP_PID" ] && end_motamo
    # Requests left behind by a stopped scheduler must not reach the next case.
    cancel -a "$queue" 2>/dev/null || true
    echo "$name: ok ($SECONDS s)"
done
echo "print faults test passed: ${#cases[@]} cases"
