#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The package of BUILD_DIR/debian-package/first (or, given ARCH, the one built for
# it in BUILD_DIR/debian-package/ARCH) as Debian's checker sees it: built with
# Debian's hardening flags for its architecture, programs without RUNPATH,
# stripped, without the compilers' .comment section, and lintian (-EvIL +pedantic)
# reporting nothing but the one informational tag explained below.
set -euo pipefail
build=${1:?build directory}
arch=${2:-}
source=$(cd "$(dirname "$0")/../.." && pwd)

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
command -v lintian >/dev/null || fail "lintian is missing"

out=$build/debian-package/${arch:-first}
debs=("$out"/classroom-exercises_*.deb)
deb=${debs[0]}
[ -f "$deb" ] || fail "no package in $out"
if [ -n "$arch" ]; then
    [ "$(dpkg-deb -f "$deb" Architecture)" = "$arch" ] || fail "$deb is not for $arch"
    # Debian's flags for that architecture.
    eval "$(CC=aarch64-linux-gnu-gcc dpkg-architecture -a"$arch" -s 2>/dev/null)"
fi

# The flags the package was built with are Debian's, all hardening on.
cache=$out/build/CMakeCache.txt
cxxflags=$(sed -n 's/^CMAKE_CXX_FLAGS:STRING=//p' "$cache")
ldflags=$(sed -n 's/^CMAKE_EXE_LINKER_FLAGS:STRING=//p' "$cache")
[ "$(sed -n 's/^CMAKE_BUILD_TYPE:STRING=//p' "$cache")" = None ] || fail "the package build adds CMake's own optimisation flags"
for flag in $(cd "$source" && DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CPPFLAGS) \
    $(cd "$source" && DEB_BUILD_MAINT_OPTIONS=hardening=+all DEB_CXXFLAGS_MAINT_STRIP=-g dpkg-buildflags --get CXXFLAGS); do
    grep -qF -- " $flag " <<<" $cxxflags " || fail "the package build lacks $flag: $cxxflags"
done
for flag in $(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get LDFLAGS); do
    grep -qF -- " $flag " <<<" $ldflags " || fail "the package build lacks the link flag $flag: $ldflags"
done
for flag in -D_FORTIFY_SOURCE=2 -O2 -fstack-protector-strong -Wl,-z,relro -Wl,-z,now; do
    grep -qF -- " $flag " <<<" $cxxflags $ldflags " || fail "Debian's flags here lack $flag"
done

# The programs as the package holds them.
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
dpkg-deb -x "$deb" "$tree"
for program in motamo bullico; do
    elf=$tree/usr/bin/$program
    [ -f "$elf" ] || fail "the package has no /usr/bin/$program"
    # Read whole, then searched: grep -q ending a pipe early would fail it.
    header=$(readelf -hW "$elf")
    grep -Eq 'Type: +DYN' <<<"$header" || fail "$program is not position-independent"
    if [ "$arch" = arm64 ]; then
        grep -Eq 'Machine: +AArch64' <<<"$header" || fail "$program is not an arm64 program: $(grep Machine <<<"$header")"
    fi
    dynamic=$(readelf -dW "$elf")
    grep -Eq '\(FLAGS_1\) +Flags: .*\bNOW\b.*\bPIE\b' <<<"$dynamic" || fail "$program: not bound now, or not PIE"
    ! grep -Eq '\((RUNPATH|RPATH)\)' <<<"$dynamic" || fail "$program has a $(grep -E 'R(UN)?PATH' <<<"$dynamic")"
    segments=$(readelf -lW "$elf")
    grep -q GNU_RELRO <<<"$segments" || fail "$program has no read-only relocations"
    sections=$(readelf -SW "$elf")
    for section in .comment .symtab .debug_info; do
        ! grep -qF " $section " <<<"$sections" || fail "$program keeps its $section section"
    done
    symbols=$(readelf --dyn-syms -W "$elf")
    grep -q ' __stack_chk_fail@' <<<"$symbols" || fail "$program has no stack protector"
done

# lintian: no error, no warning, no pedantic tag. One informational tag stays:
# hardening-no-fortify-functions. lintian gives it when a program imports none of
# glibc's checked (__*_chk) functions, which is the case here although the build
# has -D_FORTIFY_SOURCE=2 -O2 (checked above): the few C calls of these programs
# are on sizes the compiler either proves safe or cannot know, so nothing is left
# to check at run time. lintian's own description says so ("there are no
# potentially unfortified functions called"), and Debian's packages carry the tag
# as well, appstream-compose's appstreamcli-compose in Debian 12 for one.
report=$(lintian -EvIL +pedantic --no-tag-display-limit "$deb" 2>"$tree/lintian.err") ||
    fail "lintian failed: $report $(cat "$tree/lintian.err")"
unexpected=$(grep -Ev '^N: |^I: classroom-exercises: hardening-no-fortify-functions \[usr/bin/(motamo|bullico)\]$' <<<"$report" || true)
[ -z "$unexpected" ] || fail "lintian reports:"$'\n'"$unexpected"
echo "package lint passed: $(basename "$deb") hardened, stripped, lintian clean but for $(grep -c '^I: ' <<<"$report" || true) hardening-no-fortify-functions notes"
