#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Two builds of one tree give the same package, byte for byte: the package of the
# first build (BUILD_DIR/debian-package/first) against a second one, built in a
# folder of its own at another depth (from scratch the first time, then kept up to
# date as the first one is). Every date in the package is SOURCE_DATE_EPOCH (by
# default the changelog's date), not the time of the build.
set -euo pipefail
build=${1:?build directory}
here=$(cd "$(dirname "$0")" && pwd)
source=$(cd "$here/../.." && pwd)
source "$here/same_package.sh"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

first=("$build"/debian-package/first/classroom-exercises_*.deb)
[ -f "${first[0]}" ] || fail "no package from the first build in $build/debian-package/first"
first=${first[0]}

# Another folder, one level deeper: the build folder's name and depth must not
# show in the package.
second_dir=$build/debian-package/second/again
bash "$here/debian_build.sh" "$second_dir" >/dev/null
second=("$second_dir"/classroom-exercises_*.deb)
second=${second[0]}

epoch=${SOURCE_DATE_EPOCH:-$(dpkg-parsechangelog -l "$source/debian/changelog" -STimestamp)}
stamp=$(date -u -d "@$epoch" '+%Y-%m-%d %H:%M')
bad=$(dpkg-deb --fsys-tarfile "$first" | tar -tv --numeric-owner --full-time |
    awk -v want="$(date -u -d "@$epoch" '+%F %T')" '($4 " " $5) != want' | head -n 5) || true
[ -z "$bad" ] || fail "files in the package not dated $stamp (SOURCE_DATE_EPOCH, by default the changelog's date):"$'\n'"$bad"

same_package "$first" "$second" "the two builds differ: $first and $second"
echo "reproducible build passed: $(basename "$first") is the same from both builds ($(stat -c %s "$first") bytes, dated $stamp)"
