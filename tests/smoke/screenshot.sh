# SPDX-License-Identifier: GPL-3.0-or-later
# Helpers for smoke tests that read where things are on a real screen. Source after
# xvfb.sh; FACE is the window's colour.

# set_screen_dpi DPI: the screen's logical resolution, as a desktop's settings give
# it (the X resource Xft.dpi).
set_screen_dpi() {
    timeout 5 xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	$1" ||
        fail "cannot set Xft.dpi"
}

# snap: takes the whole screen once, for the checks that follow (read_at, span).
snap() {
    if [ -z "${SNAP:-}" ]; then
        SNAP=$(mktemp)
        trap 'rm -f "$SNAP"; stop_all' EXIT
    fi
    import -window root -depth 8 "rgb:$SNAP" 2>/dev/null || fail "cannot read the screen"
}

# read_at X Y: "R G B" of the last snap at X,Y.
read_at() {
    od -An -tu1 -j $((($2 * SCREEN_W + $1) * 3)) -N 3 "$SNAP" | tr -s ' ' | sed 's/^ //;s/ $//'
}

# span x Y FROM TO | span y X FROM TO: the first and the last pixel, from FROM to TO
# along the row Y or the column X of the last snap, whose colour is not FACE, as
# "FIRST LAST"; "none" when there is none.
span() {
    local first= last= i
    if [ "$1" = x ]; then
        # A row is one run of bytes.
        read -r first last < <(od -An -v -tu1 -j $((($2 * SCREEN_W + $3) * 3)) -N $((($4 - $3 + 1) * 3)) "$SNAP" |
            awk -v from="$3" -v face="$FACE" '
                { for (i = 1; i <= NF; i++) b[n++] = $i }
                END {
                    for (i = 0; i < n; i += 3)
                        if (b[i] " " b[i+1] " " b[i+2] != face) { if (f == "") f = from + i / 3; l = from + i / 3 }
                    print (f == "" ? "none" : f " " l)
                }')
    else
        for ((i = $3; i <= $4; i++)); do
            if [ "$(read_at "$2" "$i")" != "$FACE" ]; then
                [ -n "$first" ] || first=$i
                last=$i
            fi
        done
        [ -n "$first" ] || first=none
    fi
    echo "$first${last:+ $last}"
}

# expect_span WHAT x|y AT FROM TO "FIRST LAST"
expect_span() {
    local got
    got=$(span "$2" "$3" "$4" "$5")
    [ "$got" = "$6" ] || fail "$1: along $2 at $3 from $4 to $5 it spans '$got', expected '$6'"
}

# expect_colour WHAT X Y "R G B" (in the last snap)
expect_colour() {
    local got
    got=$(read_at "$2" "$3")
    [ "$got" = "$4" ] || fail "$1: pixel $2,$3 is '$got', expected '$4'"
}

# count_colour X Y W H "R G B": how many pixels of the box in the last snap have it.
count_colour() {
    local y n=0
    for ((y = $2; y < $2 + $4; y++)); do
        n=$((n + $(od -An -v -tu1 -j $((($y * SCREEN_W + $1) * 3)) -N $(($3 * 3)) "$SNAP" |
            awk -v want="$5" '{ for (i = 1; i <= NF; i++) b[n++] = $i }
                END { for (i = 0; i < n; i += 3) c += (b[i] " " b[i+1] " " b[i+2] == want); print c + 0 }')))
    done
    echo "$n"
}

# maroon_ink X Y W H: the width and height ("W H") of the box around the pixels of
# the last snap's box X,Y W x H that are at least half covered by maroon text on a
# white ground (red above green and blue by more than 60); "none" without any.
maroon_ink() {
    # The rows of the box are read in one go, a pixel a line.
    od -An -v -tu1 -w3 -j $(($2 * SCREEN_W * 3)) -N $(($4 * SCREEN_W * 3)) "$SNAP" |
        awk -v w="$SCREEN_W" -v x0="$1" -v y0="$2" -v x1="$(($1 + $3))" '
            { x = (NR - 1) % w; y = y0 + int((NR - 1) / w) }
            x >= x0 && x < x1 && $1 - $2 > 60 && $1 - $3 > 60 {
                if (n++ == 0) { l = r = x; t = b = y }
                if (x < l) l = x; if (x > r) r = x; if (y < t) t = y; if (y > b) b = y
            }
            END { print (n ? (r - l + 1) " " (b - t + 1) : "none") }'
}
