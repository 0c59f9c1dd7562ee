#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package as a school PC gets it: the package that dpkg-buildpackage
# built in BUILD_DIR/debian-package/first, installed with apt-get, each program
# started from /usr/bin in a real X server and closed with Alt+F4, then purged,
# leaving nothing of it behind.
# Root only. It refuses to run where the package, or files it would install, are
# already there: it never replaces or removes what it did not install itself.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../smoke/xvfb.sh"
build=${1:?build directory}
name=classroom-exercises

[ "$(id -u)" -eq 0 ] || { echo "SKIP: installing a package needs root"; exit 77; }
source "$here/machine_lock.sh"
machine_lock "$@"
command -v apt-get >/dev/null || fail "apt-get is missing"

status=$(dpkg-query -W -f='${db:Status-Status}' "$name" 2>/dev/null) || status=not-installed
[ "$status" = not-installed ] ||
    fail "$name is already on this machine ($status); this test installs and purges it, so it leaves it alone: remove it first (apt-get purge $name)"

work=$build/debian-package/install
rm -rf "$work"
mkdir -p "$work"
debs=("$build"/debian-package/first/"$name"_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "no single package in $build/debian-package/first: ${debs[*]}"
deb=${debs[0]}

# The control fields: a neutral maintainer; a dependency for every library the
# programs load, as dpkg-shlibdeps found them, and on the fonts the windows are
# measured in; the pointer theme recommended, the print system suggested.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = "$name" ] || fail "package name $(field Package)"
[ "$(field Maintainer)" = "Classroom exercises team <classroom-team@example.org>" ] || fail "maintainer $(field Maintainer)"
# has FIELD PACKAGE: PACKAGE is among the relations of FIELD.
has() {
    local names
    names=$(field "$1" | tr ',' '\n' | sed 's/^ *//; s/ .*//')
    grep -qxF -- "$2" <<<"$names"
}
has Depends fonts-liberation || fail "no dependency on fonts-liberation: $(field Depends)"
# motamo loads the CUPS client library at its first print, out of the linker's sight.
has Depends libcups2 || fail "no dependency on libcups2: $(field Depends)"
# On Wayland the programs load the cursor library for a still hourglass.
has Depends libxcursor1 || fail "no dependency on libxcursor1: $(field Depends)"
has Recommends adwaita-icon-theme || fail "the pointer theme is not recommended: $(field Recommends)"
! has Depends adwaita-icon-theme || fail "the pointer theme is a dependency, not a recommendation"
has Suggests cups || fail "the print system is not suggested: $(field Suggests)"
dpkg-deb --fsys-tarfile "$deb" | tar -x -C "$work" ./usr/bin
libraries=$(ldconfig -p)
for program in motamo bullico; do
    for lib in $(readelf -dW "$work/usr/bin/$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
        path=$(awk -v lib="$lib" '$1 == lib && /x86-64/ { print $NF; exit }' <<<"$libraries")
        [ -n "$path" ] || fail "$program needs $lib, which is not on this machine"
        real=$(readlink -f "$path")
        owner=
        for candidate in "$path" "$real" "${real#/usr}"; do
            owner=$(dpkg -S "$candidate" 2>/dev/null | grep -v '^diversion' | head -n 1 | cut -d: -f1) || true
            [ -z "$owner" ] || break
        done
        [ -n "$owner" ] || fail "no package holds $path ($lib, needed by $program)"
        has Depends "$owner" || fail "$program needs $lib from $owner, which is not a dependency: $(field Depends)"
    done
done
rm -rf "$work/usr"

# What the package holds, and which of its folders are on the machine already: none
# of its files may be.
mapfile -t entries < <(dpkg-deb -c "$deb" | awk '{ print $NF }' | sed 's|^\./|/|; s|/$||' | grep -v '^$')
declare -A existed=()
for path in "${entries[@]}"; do
    if [ -d "$path" ]; then
        existed[$path]=1
    elif [ -e "$path" ] || [ -L "$path" ]; then
        fail "$path is on this machine already; the package would replace it"
    fi
done

# apt-get must install this package alone: no other package added or removed.
export DEBIAN_FRONTEND=noninteractive
apt=(apt-get -o DPkg::Lock::Timeout=120 -y --no-install-recommends)
plan=$("${apt[@]}" -s install "$deb" 2>&1) || fail "apt-get cannot install the package: $plan"
changes=$(grep -E '^(Inst|Remv|Conf|Purg) ' <<<"$plan" | grep -v "^\(Inst\|Conf\) $name " || true)
[ -z "$changes" ] || fail "installing the package would also change other packages:"$'\n'"$changes"

purged=
cleanup() {
    stop_all
    if [ -z "$purged" ]; then "${apt[@]}" purge "$name" >/dev/null 2>&1 || true; fi
}
trap cleanup EXIT
"${apt[@]}" install "$deb" >"$work/install.log" 2>&1 || { cat "$work/install.log" >&2; fail "apt-get install failed"; }
[ "$(dpkg-query -W -f='${db:Status-Status}' "$name")" = installed ] || fail "$name is not installed"
mapfile -t listed < <(dpkg -L "$name" | grep -v '^/\.$')

start_xvfb 800 600
trap cleanup EXIT
for program in motamo bullico; do
    [ -x "/usr/bin/$program" ] || fail "/usr/bin/$program is not installed"
    APP_LOG=$work/$program.log
    start_app "/usr/bin/$program"
    check_covers_screen
    check_window_icon "/usr/share/icons/hicolor/32x32/apps/$program.png"
    xdo key alt+F4
    wait_exit
    [ "$(man -w 6 "$program")" = "/usr/share/man/man6/$program.6.gz" ] || fail "man does not find $program(6)"
done
stop_all
for doc in copyright changelog.gz; do
    [ -f "/usr/share/doc/$name/$doc" ] || fail "/usr/share/doc/$name/$doc is not installed"
done

"${apt[@]}" purge "$name" >"$work/purge.log" 2>&1 || { cat "$work/purge.log" >&2; fail "apt-get purge failed"; }
purged=1
status=$(dpkg-query -W -f='${db:Status-Status}' "$name" 2>/dev/null) || status=not-installed
[ "$status" = not-installed ] || fail "$name is still $status after the purge"

# Everything dpkg listed is gone again, but for the folders that were there before.
left=()
for path in "${listed[@]}"; do
    if [ -n "${existed[$path]:-}" ]; then
        [ -d "$path" ] || fail "$path was there before the package and is gone"
    elif [ -e "$path" ] || [ -L "$path" ]; then
        left+=("$path")
    fi
done
[ ${#left[@]} -eq 0 ] || fail "left after the purge: ${left[*]}"
echo "debian package passed: $(basename "$deb") installed, both programs ran from /usr/bin, ${#listed[@]} paths removed again"
