#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The kiosk of the examples under a real LightDM, set up and removed as its README
# says: LightDM logs the account in to the kiosk session, the exercise covers the
# screen, Alt+F4 ends the session, the login screen comes back and, after the
# example's delay, logs the account in again, so the exercise starts afresh. The
# screen saver and the screen's power saving are off in the session, with what the
# README has installed, and the login screen's panel shows no power menu. Once the
# kiosk is removed, LightDM only shows its login screen, and the account goes as
# the README says.
# LightDM runs here as it does on a school PC, but with an X server of the test's
# own (Xvfb), its logs, state and D-Bus system bus in a scratch folder, and the
# built programs on the session's PATH. The test writes the README's files into
# /usr/local/bin, /usr/share/xsessions and /etc/lightdm/lightdm.conf.d and makes a
# throw-away account; it removes them all again. Root only, and only where LightDM
# and its GTK greeter are installed: installing a display manager changes how the
# machine starts, so the set-up does not install one.
# Usage: kiosk_lightdm.sh MOTAMO
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../smoke/xvfb.sh"
kiosk=$(cd "$here/../../packaging/kiosk" && pwd)
program=${1:?path to motamo}

[ "$(id -u)" -eq 0 ] || { echo "SKIP: the LightDM kiosk test runs as root"; exit 77; }
source "$here/machine_lock.sh"
machine_lock "$@"
# What the README has the administrator install, and the greeter that LightDM
# brings on Debian 12.
packages=$(sed -n 's/^ *apt-get install \(lightdm .*\)$/\1/p' "$kiosk/README")
[ -n "$packages" ] || fail "the README installs no lightdm"
for p in $packages lightdm-gtk-greeter; do
    [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" = "install ok installed" ] ||
        { echo "SKIP: $p is not installed (apt-get install $packages to run this test)"; exit 77; }
done
# The session's screen-saver step needs xset: one of those packages holds it.
xset_package=$(dpkg-query -S "$(command -v xset || echo /usr/bin/xset)" 2>/dev/null | cut -d: -f1) || true
grep -qw -- "${xset_package:-x11-xserver-utils}" <<<"$packages" ||
    fail "the README's install line ($packages) does not bring xset (${xset_package:-x11-xserver-utils})"

account=kiosk$$
delay=$(sed -n 's/^autologin-user-timeout=//p' "$kiosk/lightdm-classroom.conf")
delay=${delay:-0}
greeter_conf=/etc/lightdm/lightdm-gtk-greeter.conf.d/50-classroom.conf
files=(/usr/local/bin/classroom-session /usr/share/xsessions/classroom-motamo.desktop
    /usr/share/xsessions/classroom-bullico.desktop /etc/lightdm/lightdm.conf.d/50-classroom.conf
    "$greeter_conf")
for f in "${files[@]}"; do
    [ ! -e "$f" ] || { echo "SKIP: $f is there already; this machine has a kiosk of its own"; exit 77; }
done

work=$(mktemp -d)
chmod 0755 "$work"
test_conf=/etc/lightdm/lightdm.conf.d/99-classroom-test-$$.conf
LDM_PID=
BUS_PID=
created=
confd_existed=
[ ! -d /etc/lightdm/lightdm.conf.d ] || confd_existed=yes
greeter_confd_existed=
[ ! -d /etc/lightdm/lightdm-gtk-greeter.conf.d ] || greeter_confd_existed=yes
stop_lightdm() {
    if [ -n "$LDM_PID" ]; then
        kill "$LDM_PID" 2>/dev/null || true
        wait "$LDM_PID" 2>/dev/null || true
        LDM_PID=
    fi
}
cleanup() {
    stop_lightdm
    [ -z "$BUS_PID" ] || kill "$BUS_PID" 2>/dev/null || true
    if [ -n "$created" ]; then
        rm -f "${files[@]}" "$test_conf"
        [ -n "$confd_existed" ] || rmdir /etc/lightdm/lightdm.conf.d 2>/dev/null || true
        [ -n "$greeter_confd_existed" ] || rmdir /etc/lightdm/lightdm-gtk-greeter.conf.d 2>/dev/null || true
    fi
    # What the account's sessions left (an ssh-agent that Xsession started, say):
    # the account is this test's own, and so is every process of it.
    local pid
    if getent passwd "$account" >/dev/null; then
        for pid in $(pgrep -u "$account"); do kill "$pid" 2>/dev/null || true; done
        userdel -f "$account" 2>/dev/null || true
    fi
    rm -rf "/var/lib/lightdm-data/$account" "$work"
}
trap cleanup EXIT

useradd -m -d "$work/home" -s /bin/sh "$account" || fail "cannot make the account $account"

# Setting it up, as the README says (steps 1 and the timed login), for this account.
created=yes
(
    set -e
    cd "$kiosk"
    install -d /usr/local/bin /usr/share/xsessions
    install -m 755 classroom-session /usr/local/bin/classroom-session
    install -m 644 classroom-motamo.desktop classroom-bullico.desktop /usr/share/xsessions/
    install -d /etc/lightdm/lightdm.conf.d
    install -m 644 lightdm-classroom.conf /etc/lightdm/lightdm.conf.d/50-classroom.conf
    install -d /etc/lightdm/lightdm-gtk-greeter.conf.d
    install -m 644 lightdm-gtk-greeter-classroom.conf \
        /etc/lightdm/lightdm-gtk-greeter.conf.d/50-classroom.conf
) || fail "the README's set-up failed"
sed -i "s/^autologin-user=eleve$/autologin-user=$account/" /etc/lightdm/lightdm.conf.d/50-classroom.conf
grep -qx "autologin-user=$account" /etc/lightdm/lightdm.conf.d/50-classroom.conf ||
    fail "the example names no account eleve"

# What differs from a school PC: the X server, the programs' folder, the bus.
mkdir -p "$work/bin" "$work/log" "$work/run" "$work/cache"
cp "$program" "$work/bin/motamo"
chmod 755 "$work/bin/motamo"
cat >"$work/xserver" <<'EOF'
#!/bin/sh
# LightDM's X server command, less the options of a server on a console.
args=
for a in "$@"; do
    case "$a" in vt[0-9]* | -novtswitch) ;; *) args="$args $a" ;; esac
done
exec Xvfb $args -screen 0 1024x768x24
EOF
cat >"$work/session-wrapper" <<EOF
#!/bin/sh
PATH=$work/bin:\$PATH
export PATH
exec /etc/X11/Xsession "\$@"
EOF
chmod 755 "$work/xserver" "$work/session-wrapper"
display=
for n in $(seq 60 99); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || { display=$n; break; }
done
[ -n "$display" ] || fail "no free display number"
# LightDM reads the system's settings, the example's among them, then these, which
# come last (given a file of its own, it would not read /etc/lightdm/lightdm.conf.d).
cat >"$test_conf" <<EOF
[LightDM]
minimum-display-number=$display
[Seat:*]
xserver-command=$work/xserver
session-wrapper=$work/session-wrapper
EOF
cat >"$work/bus.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=$work/system_bus_socket</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_destination="*"/>
    <allow receive_sender="*"/>
  </policy>
</busconfig>
EOF
BUS_PID=$(dbus-daemon --config-file="$work/bus.conf" --fork --print-pid) || fail "no D-Bus system bus"
export DBUS_SYSTEM_BUS_ADDRESS=unix:path=$work/system_bus_socket

# LightDM run as root switches the machine's console to the X server's VT; the
# test's must leave the console where it is. In a mount namespace of its own, the
# consoles' device is /dev/null, whose VT requests fail, and LightDM goes on
# without a VT.
start_lightdm() {
    env -u DISPLAY -u XAUTHORITY unshare --mount --propagation private sh -c \
        'if [ -e /dev/tty0 ]; then mount --bind /dev/null /dev/tty0 || exit 1; fi; exec "$@"' sh \
        lightdm -d --log-dir="$work/log" --run-dir="$work/run" --cache-dir="$work/cache" \
        >"$work/log/stdout" 2>&1 &
    LDM_PID=$!
}
ldm_fail() {
    [ -z "${KEEP_LOG:-}" ] || cp -r "$work/log" "$KEEP_LOG"
    echo "--- LightDM's log:" >&2
    tail -n 40 "$work/log/lightdm.log" >&2 || true
    fail "$*"
}

# exercise_pid SECONDS: the motamo of the account's session, once it runs.
exercise_pid() {
    local i pid
    for i in $(seq $(($1 * 20))); do
        pid=$(pgrep -u "$account" -x motamo | head -n 1) || true
        [ -n "$pid" ] && { echo "$pid"; return 0; }
        kill -0 "$LDM_PID" 2>/dev/null || return 1
        sleep 0.05
    done
    return 1
}

start_lightdm
first=$(exercise_pid 30) || ldm_fail "LightDM did not log $account in to the kiosk"
export DISPLAY=:$display XAUTHORITY=$work/run/root/:$display
SCREEN_W=1024 SCREEN_H=768
for i in $(seq 100); do
    WIN=$(timeout 2 xdotool search --onlyvisible --pid "$first" 2>/dev/null | head -n 1) || true
    [ -n "$WIN" ] && break
    sleep 0.05
done
[ -n "$WIN" ] || ldm_fail "the exercise shows no window"
check_covers_screen
# The session switched the screen saver and the screen's power saving off.
saver=$(timeout 5 xset q) || ldm_fail "xset cannot read the session's X server"
grep -Eq '^ +timeout: +0 ' <<<"$saver" || ldm_fail "the screen saver is on in the session: $(grep timeout: <<<"$saver")"
grep -Eq 'prefer blanking: +no ' <<<"$saver" || ldm_fail "the screen saver blanks the screen in the session"
# (Xvfb has no power saving to switch off; Xorg has.)
grep -Eq 'DPMS is Disabled|Server does not have the DPMS Extension' <<<"$saver" ||
    ldm_fail "the screen's power saving is on in the session"
echo "LightDM: the kiosk session runs with the screen saver and power saving off"

# Alt+F4: the session ends, the login screen is shown, and it logs the account in
# again after the example's delay.
# The X server goes with the session, perhaps before xdotool is done.
xdo key alt+F4 2>/dev/null || true
for i in $(seq 100); do
    kill -0 "$first" 2>/dev/null || break
    sleep 0.05
done
! kill -0 "$first" 2>/dev/null || ldm_fail "Alt+F4 did not end the exercise"
ended=$SECONDS
for i in $(seq 200); do
    pgrep -u lightdm -x lightdm-gtk-gre >/dev/null && break
    sleep 0.05
done
pgrep -u lightdm -x lightdm-gtk-gre >/dev/null || ldm_fail "no login screen after the session ended"
# The login screen read the example's settings, and its panel offers no power menu.
for i in $(seq 100); do
    grep -q "Reading file: $greeter_conf" "$work/log/seat0-greeter.log" 2>/dev/null && break
    sleep 0.05
done
grep -q "Reading file: $greeter_conf" "$work/log/seat0-greeter.log" ||
    ldm_fail "the login screen did not read $greeter_conf"
# contrast X W: how far apart, in percent, the lightest and darkest pixels of the
# panel's rows (3 to 14) are between X and X+W.
contrast() {
    import -window root -crop "$2x12+$1+3" +repage -colorspace gray \
        -format '%[fx:int(100*(maxima-minima))]' info: 2>/dev/null || echo 0
}
# The panel is drawn once the machine's name shows at its left; the power menu
# would be an icon at its right end, where the example's panel shows nothing.
for i in $(seq 100); do
    [ "$(contrast 0 60)" -gt 20 ] && break
    sleep 0.05
done
[ "$(contrast 0 60)" -gt 20 ] || ldm_fail "the login screen shows no panel"
[ "$(contrast $((SCREEN_W - 200)) 200)" -lt 5 ] ||
    ldm_fail "the login screen's panel shows an indicator at its right end (the power menu)"
echo "LightDM: the login screen's panel shows no power menu"
second=$(exercise_pid $((delay + 30))) || ldm_fail "the account was not logged in again after Alt+F4"
[ "$second" != "$first" ] || ldm_fail "the same exercise still runs"
[ $((SECONDS - ended)) -ge "$delay" ] || ldm_fail "logged in again before the login screen's $delay s"
echo "LightDM: Alt+F4 ended the session; the login screen logged $account in again after $((SECONDS - ended)) s"
stop_lightdm

# Removing the kiosk, as the README says: LightDM then only shows its login screen.
(
    set -e
    rm -f /etc/lightdm/lightdm.conf.d/50-classroom.conf \
        /etc/lightdm/lightdm-gtk-greeter.conf.d/50-classroom.conf
    rm -f /usr/share/xsessions/classroom-motamo.desktop \
        /usr/share/xsessions/classroom-bullico.desktop
    rm -f /usr/local/bin/classroom-session
) || fail "the README's removal failed"
for f in "${files[@]}"; do [ ! -e "$f" ] || fail "$f is left after the removal"; done
! lightdm --show-config 2>&1 | grep -q "autologin-user=$account" ||
    fail "LightDM still logs $account in"
start_lightdm
for i in $(seq 200); do
    pgrep -u lightdm -x lightdm-gtk-gre >/dev/null && break
    sleep 0.05
done
pgrep -u lightdm -x lightdm-gtk-gre >/dev/null || ldm_fail "no login screen once the kiosk is removed"
# Past the delay the login screen would have waited, nothing logs the account in.
if pid=$(exercise_pid $((delay + 3))); then ldm_fail "the kiosk still starts (motamo $pid)"; fi
stop_lightdm

# The account and its home go as the README says, once no session of it runs: what
# its sessions left (an ssh-agent that Xsession started, say) is ended first.
for pid in $(pgrep -u "$account"); do kill "$pid" 2>/dev/null || true; done
for i in $(seq 100); do
    pgrep -u "$account" >/dev/null || break
    sleep 0.05
done
userdel -r "$account" || fail "userdel -r $account failed"
! getent passwd "$account" >/dev/null || fail "the account $account is left"
[ ! -e "$work/home" ] || fail "the account's home is left"
echo "kiosk under LightDM passed: logged in, in again after Alt+F4, and gone once removed with its account"
