# SPDX-License-Identifier: GPL-3.0-or-later
# Source this file: debian_mirror FILE writes to FILE the sources.list lines of the
# Debian mirror this machine's apt uses, for this release's suites (its updates and
# security ones included) and nothing else, and sets codename; it fails the test
# when apt knows none. A fresh root made from it holds the same packages as the
# machine's apt sees.
debian_mirror() {
    codename=$(. /etc/os-release && echo "${VERSION_CODENAME:?}")
    apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' 'Created-By: Packages' |
        awk -v c="$codename" '$2 == c || index($2, c "-") == 1 { print "deb " $1 " " $2 " " $3 }' |
        sort -u >"$1"
    [ -s "$1" ] || fail "apt knows no Debian $codename mirror (apt-get update first)"
}
