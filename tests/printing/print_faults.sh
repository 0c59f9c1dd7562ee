#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The print job when the printing system fails. A CUPS scheduler of the test's own
# (its own configuration, socket and port; never the system's) serves one queue as
# its default; for each case of the table, motamo completes LAC with printing on in a
# real window and the script checks what the teacher sees: the word printed, the job
# kept by a paused printer, or the error box and its text; after a fault, the program
# goes on and prints again once the fault is mended. With the scheduler stopped
# (kill -STOP), the window keeps taking input, and Alt+F4 or SIGTERM ends the program
# at once. A proxy of the test's own (print_proxy.py) stands for a print server or
# network that hangs in the middle of a document, or answers only after the time
# the program gives it.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../smoke/xvfb.sh"
program=${1:?path to motamo}

# The scheduler runs as root, as the system's would.
[ "$(id -u)" -eq 0 ] || { echo "SKIP: the print test runs as root"; exit 77; }
for tool in cupsd lpadmin lpstat xclip python3; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing"; exit 77; }
done

source "$here/scheduler.sh"

work=$(mktemp -d)
queue=Q

PROXY_PID=
cleanup() {
    [ -n "$PROXY_PID" ] && kill "$PROXY_PID" 2>/dev/null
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
# The proxy in front of the scheduler, for the program only; what it does with a
# connection is read from proxy.mode when the connection opens.
proxy=$work/proxy.sock
python3 "$here/print_proxy.py" "$proxy" "$CUPS_SERVER" "$work/proxy.mode" >"$work/proxy.out" 2>&1 &
PROXY_PID=$!
end=$((SECONDS + 20))
while [ "$SECONDS" -lt "$end" ]; do
    [ "$(cat "$work/proxy.out")" = ready ] && break
    sleep 0.05
done
[ "$(cat "$work/proxy.out")" = ready ] || fail "the proxy did not start: $(cat "$work/proxy.out")"
face=${BUTTON_FACE:-239 239 239}

# start_motamo MS [SERVER]: MS is the time a request may take, "-" for the
# program's own; SERVER where the program finds the scheduler.
start_motamo() {
    local ms=$1
    [ "$ms" = - ] && ms=
    CUPS_SERVER=${2:-$CUPS_SERVER} MOTAMO_PRINT_TIMEOUT_MS=$ms start_app "$program"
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
# time a request to the scheduler may take (MOTAMO_PRINT_TIMEOUT_MS, "-" for the
# program's own), and what comes of the word completed after the fault. A stalled
# connection passes its first 2 000 bytes (the job is created, its document begins)
# and swallows the rest; a late one brings the answer to the document a second after
# the program stopped waiting.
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
    "stalled      yes stall   2000  box:le service d'impression ne répond pas"
    "stalled-long no  stall   -     box:le service d'impression ne répond pas"
    "late         yes late    2000  box:le service d'impression ne répond pas"
)

for row in "${cases[@]}"; do
    read -r name first fault ms outcome <<<"$row"
    case $fault in
    stall | late)
        echo pass >"$work/proxy.mode"
        start_motamo "$ms" "$proxy"
        ;;
    *) start_motamo "$ms" ;;
    esac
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
    stall) echo "stall 2000" >"$work/proxy.mode" ;;
    late) echo "late 2000 $((${ms/-/10000} + 1000))" >"$work/proxy.mode" ;;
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
        # The program's own time is 10 s.
        got=$(box_text 20)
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
        stall) echo pass >"$work/proxy.mode" ;;
        late)
            # The scheduler had the whole document: it prints it, though its answer
            # came too late for the program to say so.
            wait_completed $((n + 1))
            echo pass >"$work/proxy.mode"
            ;;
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
