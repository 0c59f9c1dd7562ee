#!/usr/bin/env bash
# `cmake --install` of the build directory into a scratch prefix: the programs, their
# menu entries, icons and software-centre descriptions land where the desktop looks,
# and the desktop's own validators accept the entries and descriptions.
set -euo pipefail
build=${1:?build directory}
source=$(cd "$(dirname "$0")/../.." && pwd)

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

expected="bin/bullico
bin/motamo
share/applications/bullico.desktop
share/applications/motamo.desktop
share/icons/hicolor/32x32/apps/bullico.png
share/icons/hicolor/32x32/apps/motamo.png
share/metainfo/org.example.classroom.bullico.metainfo.xml
share/metainfo/org.example.classroom.motamo.metainfo.xml"
got=$(cd "$prefix" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
[ "$got" = "$expected" ] || fail "installed files:"$'\n'"$got"

for program in motamo bullico; do
    [ -x "$prefix/bin/$program" ] || fail "bin/$program is not executable"

    icon=$prefix/share/icons/hicolor/32x32/apps/$program.png
    [ "$(identify -format '%m %w x %h' "$icon")" = "PNG 32 x 32" ] || fail "$icon: $(identify "$icon")"
    colours=$(identify -format '%k' "$icon")
    [ "$colours" -le 16 ] || fail "$icon has $colours colours"
    cmp -s <(convert "$icon" -depth 8 rgba:-) <(convert "$source/common/icon/classroom.xpm" -depth 8 rgba:-) ||
        fail "$icon is not the program icon"

    entry=$prefix/share/applications/$program.desktop
    # Errors and warnings fail; hints (such as a second main category) do not.
    report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $report"
    ! grep -Eq ': (error|warning):' <<<"$report" || fail "desktop-file-validate: $report"
    grep -qx "Exec=$program" "$entry" || fail "$entry does not start $program"
    grep -qx "Icon=$program" "$entry" || fail "$entry does not show the $program icon"
    grep -qx 'Categories=Education;Game;KidsGame;' "$entry" || fail "$entry: $(grep Categories "$entry")"

    info=$prefix/share/metainfo/org.example.classroom.$program.metainfo.xml
    report=$(appstreamcli validate --no-net --strict "$info" 2>&1) || fail "appstreamcli validate: $report"
    grep -q "<launchable type=\"desktop-id\">$program.desktop</launchable>" "$info" ||
        fail "$info does not name $program.desktop"
done
echo "install layout passed: $(wc -l <<<"$got") files, entries and descriptions valid"
