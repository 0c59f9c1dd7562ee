#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The package's own tests (debian/tests) run by autopkgtest on the package built in
# BUILD_DIR/debian-package/first, installed in a fresh minimal Debian root
# (mmdebstrap's apt variant, from the Debian mirror this machine's apt uses) that
# autopkgtest's unshare server enters with subordinate ids for root.
# Root only.
set -euo pipefail
build=${1:?build directory}
source "$(dirname "$0")/debian_mirror.sh"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
[ "$(id -u)" -eq 0 ] || { echo "SKIP: autopkgtest in a root of its own needs root"; exit 77; }
for tool in autopkgtest mmdebstrap; do
    command -v "$tool" >/dev/null || fail "$tool is missing"
done
for file in /etc/subuid /etc/subgid; do
    grep -q '^root:' "$file" ||
        fail "$file has no range for root, which autopkgtest's unshare server maps root to (scripts/setup.sh with-tests adds one: usermod --add-subuids 1000000000-1000065535 --add-subgids 1000000000-1000065535 root)"
done

first=$build/debian-package/first
changes=$(ls "$first"/classroom-exercises_*_"$(dpkg --print-architecture)".changes 2>/dev/null | head -n 1)
[ -f "$changes" ] || fail "no .changes in $first"

work=$build/debian-package/autopkgtest
rm -rf "$work"
mkdir -p "$work"
sources=$work/sources.list
debian_mirror "$sources"
mmdebstrap --variant=apt "$codename" "$work/root.tar" "$sources" >"$work/root.log" 2>&1 || {
    tail -n 40 "$work/root.log" >&2
    fail "mmdebstrap could not make the root"
}

rc=0
autopkgtest --apt-upgrade --output-dir "$work/out" "$changes" -- unshare --tarball "$work/root.tar" \
    >"$work/autopkgtest.log" 2>&1 || rc=$?
summary=$(cat "$work/out/summary" 2>/dev/null || true)
if [ "$rc" -ne 0 ]; then
    tail -n 60 "$work/autopkgtest.log" >&2
    fail "autopkgtest ended with $rc:"$'\n'"$summary"
fi
for test in programs installed-files; do
    grep -Eq "^$test +PASS" <<<"$summary" || fail "the test $test did not pass:"$'\n'"$summary"
done
echo "autopkgtest passed in a fresh $codename root: $(tr '\n' ';' <<<"$summary")"
