# SPDX-License-Identifier: GPL-3.0-or-later
# What the programs' files under a /usr tree must be: the programs, their icons
# (the XPM source scaled), manual pages that render without a warning, menu entries
# and software-centre descriptions that the desktop's own validators accept. For
# `cmake --install` into a scratch tree and for the installed Debian package.
# Source this file (with fail() defined); then check_program_files USR VERSION
# RELEASED SOURCE: USR the tree's /usr, VERSION and RELEASED (YYYY-MM-DD) the latest
# changelog entry's, SOURCE the source tree (for the icon's XPM picture).
# The sizes of the icon, in pixels.
program_icon_sizes="16 22 24 32 48 64 128 256"

check_program_files() {
    local usr=$1 version=$2 released=$3 source=$4
    local program size icon colours page file name options words warnings text want
    local entry report categories main key info tag en fr
    for program in motamo bullico; do
        [ -x "$usr/bin/$program" ] || fail "bin/$program is not executable"

        # Every icon is the 16-colour picture of the XPM source, scaled by nearest
        # neighbour (ImageMagick's -sample) to its size; the 32 x 32 one is the source.
        for size in $program_icon_sizes; do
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
}
