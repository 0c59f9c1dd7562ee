# SPDX-License-Identifier: GPL-3.0-or-later
# A CUPS scheduler of one test's own: its configuration, socket, port, logs, cache and
# spool in the test's scratch folder, never the system's. Source it after
# ../smoke/xvfb.sh (for fail).
#   scheduler_setup WORK   writes the configuration under WORK and points every
#                          client of this shell (lpadmin, lpstat, the program) at it
#   start_scheduler        starts it and waits until it answers; sets CUPSD_PID
#   stop_scheduler         stops it (also when stopped with SIGSTOP)
# Printing from it needs root, as the system's scheduler does.

CUPSD_PID=
SCHEDULER_DIR=

scheduler_setup() {
    SCHEDULER_DIR=$1
    local dir=$1 port= p
    for p in $(shuf -i 20000-60000 -n 50); do
        [ -z "$(ss -Htln "sport = :$p")" ] && { port=$p; break; }
    done
    [ -n "$port" ] || fail "no free port for the scheduler"
    mkdir -p "$dir"/{conf,spool,cache,state,log,tmp,home}
    # The filters run as the scheduler's user (lp), not as root.
    chmod 0755 "$dir"
    chmod 1777 "$dir/tmp"
    cat >"$dir/conf/cupsd.conf" <<CONF
Listen $dir/cups.sock
Listen 127.0.0.1:$port
LogLevel warn
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
    cat >"$dir/conf/cups-files.conf" <<CONF
ServerRoot $dir/conf
StateDir $dir/state
CacheDir $dir/cache
RequestRoot $dir/spool
TempDir $dir/tmp
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
Printcap $dir/printcap
FileDevice Yes
CONF
    # Every client talks to this scheduler only, with no settings of the system's or
    # the user's.
    unset PRINTER LPDEST
    export CUPS_SERVER=$dir/cups.sock CUPS_SERVERROOT=$dir/conf HOME=$dir/home
}

start_scheduler() {
    local dir=$SCHEDULER_DIR i
    cupsd -f -c "$dir/conf/cupsd.conf" -s "$dir/conf/cups-files.conf" >>"$dir/log/cupsd.out" 2>&1 &
    CUPSD_PID=$!
    for i in $(seq 100); do
        [ "$(lpstat -r 2>/dev/null)" = "scheduler is running" ] && return 0
        sleep 0.05
    done
    fail "cupsd did not start: $(cat "$dir/log/cupsd.out" "$dir/log/error_log" 2>/dev/null)"
}

stop_scheduler() {
    [ -n "$CUPSD_PID" ] || return 0
    kill -CONT "$CUPSD_PID" 2>/dev/null || true
    kill -TERM "$CUPSD_PID" 2>/dev/null || true
    wait "$CUPSD_PID" 2>/dev/null || true
    CUPSD_PID=
}
