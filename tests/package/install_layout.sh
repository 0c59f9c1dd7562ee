#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# `cmake --install` of the build directory into a scratch /usr: the programs, their
# menu entries, icons, manual pages, software-centre descriptions, licence and
# history land where the desktop and Debian look; the desktop's own validators
# accept the entries and descriptions, and `appstreamcli compose` lists both
# programs with their icons, as a software centre would.
set -euo pipefail
build=${1:?build directory}
source=$(cd "$(dirname "$0")/../.." && pwd)
source "$source/tests/package/program_files.sh"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || fail "no project version in $build/CMakeCache.txt"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
usr=$root/usr
cmake --install "$build" --prefix "$usr" >/dev/null

expected=$(
    for program in motamo bullico; do
        echo "bin/$program"
        echo "share/applications/$program.desktop"
        echo "share/metainfo/org.example.classroom.$program.metainfo.xml"
        echo "share/man/man6/$program.6.gz"
        echo "share/man/fr/man6/$program.6.gz"
        for size in $program_icon_sizes; do echo "share/icons/hicolor/${size}x$size/apps/$program.png"; done
    done
    for doc in changelog.gz copyright examples/README examples/classroom-session \
        examples/classroom-motamo.desktop examples/classroom-bullico.desktop examples/lightdm-classroom.conf \
        examples/lightdm-gtk-greeter-classroom.conf; do
        echo "share/doc/classroom-exercises/$doc"
    done
)
expected=$(LC_ALL=C sort <<<"$expected")
got=$(cd "$usr" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
[ "$got" = "$expected" ] || fail "installed files differ from the expected ones:"$'\n'"$(diff <(echo "$expected") <(echo "$got"))"

# The licence: the GPL's own text at the top of the tree, and Debian's
# machine-readable copyright file naming it.
cmp -s "$source/COPYING" /usr/share/common-licenses/GPL-3 || fail "COPYING is not the text of the GPL version 3"
copyright=$usr/share/doc/classroom-exercises/copyright
[ "$(head -n 1 "$copyright")" = 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ] ||
    fail "$copyright is not in the machine-readable format"
[ "$(awk '/^Files: \*$/ { files = 1 } files && /^License: / { print; exit }' "$copyright")" = 'License: GPL-3+' ] ||
    fail "$copyright does not give the GPL-3+ for every file"

# The history: a Debian changelog, compressed without a name or date in its header,
# whose latest entry is this version.
changelog=$usr/share/doc/classroom-exercises/changelog.gz
gzip -t "$changelog" || fail "$changelog is not gzip"
[ "$(od -An -tu1 -j4 -N4 "$changelog" | tr -d ' ')" = 0000 ] || fail "$changelog has a time in its header"
[ "$(zcat "$changelog" | dpkg-parsechangelog -l - -SVersion)" = "$version" ] ||
    fail "the changelog's latest version is not $version"
released=$(date -u -d "$(zcat "$changelog" | dpkg-parsechangelog -l - -SDate)" +%F)

check_program_files "$usr" "$version" "$released" "$source"

# What a software centre gets: the catalogue composed from the installed tree lists
# both programs, each with its icon at 64 and 128 pixels, and no complaint.
compose=$root/compose
report=$(cd "$root" && appstreamcli compose --no-net --no-color --print-report=full --origin classroom \
    --prefix=/usr --result-root="$compose" "$root" 2>&1) || fail "appstreamcli compose: $report"
! grep -Eq '^ +[EWI]: ' <<<"$report" || fail "appstreamcli compose: $report"
catalogue=$(zcat "$compose/usr/share/swcatalog/xml/classroom.xml.gz")
for program in motamo bullico; do
    id=org.example.classroom.$program
    grep -q "<id>$id</id>" <<<"$catalogue" || fail "the catalogue does not list $id"
    # A software centre files it under Education and as a children's game alone.
    categories=$(awk -v id="<id>$id</id>" 'index($0, id) { on = 1 } on && /<category>/ { gsub(/ *<\/?category> */, ""); print }
        on && /<\/component>/ { exit }' <<<"$catalogue" | sort | paste -sd ' ' -)
    [ "$categories" = "Education KidsGame" ] || fail "the catalogue files $id under '$categories'"
    for size in 64 128; do
        grep -q "<icon type=\"cached\" width=\"$size\" height=\"$size\">$id.png</icon>" <<<"$catalogue" ||
            fail "the catalogue has no $size x $size icon for $id"
        cmp -s <(convert "$compose/usr/share/swcatalog/icons/classroom/${size}x$size/$id.png" -depth 8 rgba:-) \
            <(convert "$usr/share/icons/hicolor/${size}x$size/apps/$program.png" -depth 8 rgba:-) ||
            fail "the catalogue's $size x $size icon of $id is not the installed one"
    done
done
echo "install layout passed: $(wc -l <<<"$got") files; entries, descriptions and manual pages valid; the catalogue lists both programs"
