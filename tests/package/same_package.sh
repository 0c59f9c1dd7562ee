# SPDX-License-Identifier: GPL-3.0-or-later
# Source this file: same_package A B WHAT fails the test with WHAT and the files that
# differ when the packages A and B are not the same, byte for byte.
same_package() {
    cmp -s "$1" "$2" && return 0
    local dir
    dir=$(mktemp -d)
    dpkg-deb -R "$1" "$dir/a"
    dpkg-deb -R "$2" "$dir/b"
    local differ
    differ=$(diff -rq "$dir/a" "$dir/b" || true)
    rm -rf "$dir"
    fail "$3"$'\n'"$differ"
}
