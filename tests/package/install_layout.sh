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

sizes="16 22 24 32 48 64 128 256"
expected=$(
    for program in motamo bullico; do
        echo "bin/$program"
        echo "share/applications/$program.desktop"
        echo "share/metainfo/org.example.classroom.$program.metainfo.xml"
        echo "share/man/man6/$program.6.gz"
        echo "share/man/fr/man6/$program.6.gz"
        for size in $sizes; do echo "share/icons/hicolor/${size}x$size/apps/$program.png"; done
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

for program in motamo bullico; do
    [ -x "$usr/bin/$program" ] || fail "bin/$program is not executable"

    # Every icon is the 16-colour picture of the XPM source, scaled by nearest
    # neighbour (ImageMagick's -sample) to its size; the 32 x 32 one is the source.
    for size in $sizes; do
        icon=$usr/share/icons/hicolor/${size}x$size/apps/$program.png
        [ "$(identify -format '%m %w x %h' "$icon")" = "PNG $size x $size" ] || fail "$icon: $(identify "$icon")"
        colours=$(identify -format '%k' "$icon")
        [ "$colours" -le 16 ] || fail "$icon has $colours colours"
        cmp -s <(convert "$icon" -depth 8 rgba:-) \
            <(convert "$source/common/program/icon/classroom.xpm" -sample "${size}x$size!" -depth 8 rgba:-) ||
            fail "$icon is not the program icon scaled to $size x $size"
    done

    # The manual pages render without a warning (as lintian reads them), in
    # English and in French, and say how to leave the exercise.
    for page in "man/man6/$program.6.gz:NAME:OPTIONS:kindergarten" "man/fr/man6/$program.6.gz:NOM:OPTIONS:école maternelle"; do
        IFS=: read -r file name options words <<<"$page"
        file=$usr/share/$file
        warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings=w -E UTF-8 -l -Tutf8 -Z "$file" 2>&1 >/dev/null) ||
            fail "man cannot render $file: $warnings"
        [ -z "$warnings" ] || fail "$file: $warnings"
        text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -E UTF-8 -l "$file" 2>/dev/null | col -b)
        for want in "$name" "$program - " "$options" "Alt+F4" "$words"; do
            grep -qF -- "$want" <<<"$text" || fail "$file does not say '$want'"
        done
    done

    entry=$usr/share/applications/$program.desktop
    # Errors and warnings fail, and so does the hint that the entry names more than one
    # main category. The hint left, that KidsGame could go with Game, is the point: a
    # menu lists an entry under each main category it names.
    report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $report"
    ! grep -Eq ': (error|warning):' <<<"$report" || fail "desktop-file-validate: $report"
    ! grep -q 'more than one main category' <<<"$report" || fail "desktop-file-validate: $report"
    grep -qx "Exec=$program" "$entry" || fail "$entry does not start $program"
    grep -qx "Icon=$program" "$entry" || fail "$entry does not show the $program icon"
    # One main category of freedesktop.org's menus, Education, so that the program
    # shows once, under it; KidsGame, and the keywords, find it as a children's game.
    categories=$(sed -n 's/^Categories=//p' "$entry")
    main=$(tr ';' '\n' <<<"$categories" |
        grep -Ex 'AudioVideo|Audio|Video|Development|Education|Game|Graphics|Network|Office|Science|Settings|System|Utility' |
        paste -sd ' ' -) || true
    [ "$main" = Education ] || fail "$entry: main categories '$main' in Categories=$categories"
    tr ';' '\n' <<<"$categories" | grep -qx KidsGame || fail "$entry: no KidsGame in Categories=$categories"
    grep -Eq '^Keywords=(.*;)?game;(.*;)?children;' "$entry" || fail "$entry: not found as a children's game"
    grep -Eq '^Keywords\[fr\]=(.*;)?jeu;(.*;)?enfants;' "$entry" || fail "$entry: not found as a children's game in French"
    # English by default, French where the desktop speaks it.
    for key in Name GenericName Comment Keywords; do
        grep -Eq "^$key=." "$entry" || fail "$entry has no $key"
        grep -Eq "^$key\[fr\]=." "$entry" || fail "$entry has no $key[fr]"
    done

    info=$usr/share/metainfo/org.example.classroom.$program.metainfo.xml
    report=$(appstreamcli validate --no-net --strict "$info" 2>&1) || fail "appstreamcli validate: $report"
    grep -q "<launchable type=\"desktop-id\">$program.desktop</launchable>" "$info" ||
        fail "$info does not name $program.desktop"
    grep -q '<project_license>GPL-3.0-or-later</project_license>' "$info" || fail "$info has no project licence"
    grep -q "<release version=\"$version\" date=\"$released\">" "$info" ||
        fail "$info has no release $version of $released, the changelog's"
    # Each paragraph and keyword in English has its French twin.
    for tag in p keyword; do
        en=$(grep -c "<$tag>" "$info")
        fr=$(grep -c "<$tag xml:lang=\"fr\">" "$info")
        [ "$en" -gt 0 ] && [ "$en" = "$fr" ] || fail "$info: $en <$tag> in English, $fr in French"
    done
done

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
