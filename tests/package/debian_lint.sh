#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The package of BUILD_DIR/debian-package/first (or, given ARCH, the one cross-built
# for it in BUILD_DIR/debian-package/ARCH) as Debian's checker sees it: built with
# Debian's flags for its architecture, all hardening on, programs without RUNPATH,
# stripped, without the compilers' .comment section, and lintian (-EvIL +pedantic)
# on the build's .changes (the source package and the binary ones, debug symbols
# included) reporting nothing.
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
changes=("$out"/classroom-exercises_*.changes)
[ -f "${changes[0]}" ] || fail "no .changes in $out"
if [ -n "$arch" ]; then
    [ "$(dpkg-deb -f "$deb" Architecture)" = "$arch" ] || fail "$deb is not for $arch"
    # Debian's flags for that architecture.
    eval "$(dpkg-architecture -a"$arch" -s 2>/dev/null)"
fi

# The flags the package was built with are Debian's, all hardening on.
caches=("$out"/classroom-exercises-*/obj-*/CMakeCache.txt)
cache=${caches[0]}
[ -f "$cache" ] || fail "no CMake cache of the package build in $out"
cxxflags=$(sed -n 's/^CMAKE_CXX_FLAGS:STRING=//p' "$cache")
ldflags=$(sed -n 's/^CMAKE_EXE_LINKER_FLAGS:STRING=//p' "$cache")
[ "$(sed -n 's/^CMAKE_BUILD_TYPE:STRING=//p' "$cache")" = None ] || fail "the package build adds CMake's own optimisation flags"
srctree=$(dirname "$(dirname "$cache")")
for flag in $(cd "$srctree" && DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CPPFLAGS) \
    $(cd "$srctree" && DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CXXFLAGS); do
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
    machine=$(sed -n 's/^ *Machine: *//p' <<<"$header")
    case "${arch:-$(dpkg --print-architecture)}" in
    amd64) want='Advanced Micro Devices X86-64' ;;
    arm64) want=AArch64 ;;
    armhf) want=ARM ;;
    i386) want='Intel 80386' ;;
    *) want=$machine ;;
    esac
    [ "$machine" = "$want" ] || fail "$program is a program for $machine, not $want"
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

# lintian: no error, no warning, no informational or pedantic tag.
report=$(lintian -EvIL +pedantic --tag-display-limit 0 "${changes[0]}" 2>"$tree/lintian.err") ||
    fail "lintian failed: $report $(cat "$tree/lintian.err")"
unexpected=$(grep -Ev '^N: ' <<<"$report" || true)
[ -z "$unexpected" ] || fail "lintian reports:"$'\n'"$unexpected"
echo "package lint passed: $(basename "${changes[0]}") hardened, stripped, lintian clean at pedantic level"
