#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that are missing, then configures and builds.
# Usage: scripts/setup.sh BUILD_DIR [with-tests] [CMAKE_OPTION...]
# The CMake options (such as -DCLASSROOM_SANITIZE=ON) apply when BUILD_DIR is new.
# It says what it does, shows the build's progress, and stops at the first step that
# fails with that step's messages. Another package manager at work (apt, unattended
# upgrades) is waited for, CLASSROOM_APT_WAIT seconds at most (600 unless set).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:?build directory}
tests=${2:-}
shift $(($# < 2 ? $# : 2))

packages=(cmake ninja-build g++ qt6-base-dev libxcb1-dev libxcursor-dev libcups2-dev fonts-liberation adwaita-icon-theme)
if [ -n "$tests" ]; then
    packages+=(libgtest-dev libbenchmark-dev xvfb xauth xdotool xclip x11-utils imagemagick openbox
        xfwm4 xfce4-panel icewm fluxbox metacity marco mate-panel mate-settings-daemon-common wmctrl dbus
        weston qt6-wayland sway grim wtype jq at-spi2-core python3-pyatspi libglib2.0-bin
        cups cups-client printer-driver-cups-pdf poppler-utils python3
        desktop-file-utils appstream dpkg-dev
        appstream-compose lintian man-db
        debhelper mmdebstrap autopkgtest uidmap)
    # The package is also cross-built for arm64, armhf and i386 and its programs are
    # run there (under qemu for the ARM ones): Debian's cross toolchains, qemu, and
    # the development packages of each architecture, which install beside the
    # machine's own.
    if [ "$(dpkg --print-architecture)" = amd64 ]; then
        packages+=(qemu-user-static)
        for arch in arm64 armhf i386; do
            packages+=(crossbuild-essential-$arch qt6-base-dev:$arch libxcb1-dev:$arch libxcursor-dev:$arch
                libcups2-dev:$arch qt6-qpa-plugins:$arch)
        done
    fi
fi

say() { echo "setup: $*"; }
die() {
    echo "setup: $*" >&2
    exit 1
}

missing=()
for p in "${packages[@]}"; do
    [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" = "install ok installed" ] || missing+=("$p")
done

# apt_get ARG...: apt-get as root (through sudo when needed), its progress shown;
# while another package manager holds apt's or dpkg's lock, it waits and tries again.
apt_wait=${CLASSROOM_APT_WAIT:-600}
apt_get() {
    local log deadline rc
    log=$(mktemp)
    deadline=$((SECONDS + apt_wait))
    while true; do
        rc=0
        # In English, so that the lock's message is recognised.
        "${sudo[@]}" env LC_ALL=C DEBIAN_FRONTEND=noninteractive \
            apt-get -o DPkg::Lock::Timeout=60 "$@" 2>&1 | tee "$log" || rc=$?
        [ "$rc" -ne 0 ] || break
        if grep -Eq 'Could not get lock|Unable to lock|Unable to acquire the dpkg frontend lock' "$log" &&
            [ "$SECONDS" -lt "$deadline" ]; then
            say "another package manager is at work; waiting for it ($((deadline - SECONDS)) s at most)"
            sleep 10
            continue
        fi
        rm -f "$log"
        return "$rc"
    done
    rm -f "$log"
}

if [ ${#missing[@]} -gt 0 ]; then
    install_command="apt-get install --no-install-recommends ${missing[*]}"
    # Packages of another architecture need it added to dpkg first. Adding one may
    # bring the machine's own libraries to the current point release: a library of
    # two architectures has one version.
    foreign=()
    for p in "${missing[@]}"; do
        case "$p" in *:*)
            arch=${p#*:}
            dpkg --print-foreign-architectures | grep -qx "$arch" || [[ " ${foreign[*]} " == *" $arch "* ]] ||
                foreign+=("$arch")
            ;;
        esac
    done
    if [ ${#foreign[@]} -gt 0 ]; then
        install_command="apt-get update && $install_command"
        for arch in "${foreign[@]}"; do install_command="dpkg --add-architecture $arch && $install_command"; done
    fi
    if [ "$(id -u)" -eq 0 ]; then
        sudo=()
    elif command -v sudo >/dev/null; then
        sudo=(sudo)
    else
        die "these Debian packages are missing: ${missing[*]}. Install them as root (for example after su -) with:
    $install_command
then run this again."
    fi
    say "installing the missing Debian packages${sudo:+ with sudo}: ${missing[*]}"
    for arch in "${foreign[@]}"; do
        say "adding the architecture $arch to dpkg, for the cross builds' packages"
        "${sudo[@]}" dpkg --add-architecture "$arch" || die "dpkg --add-architecture $arch failed"
    done
    apt_get update -q || die "apt-get update failed (see above). As root, run: apt-get update && $install_command"
    apt_get install -y -q --no-install-recommends "${missing[@]}" ||
        die "the packages could not be installed (see above). As root, run: $install_command"
fi

# autopkgtest's unshare server maps root to subordinate ids: root needs a range of
# them, here one far above those useradd gives to accounts (SUB_UID_MAX 600100000).
if [ -n "$tests" ] && [ "$(id -u)" -eq 0 ] && ! { grep -q '^root:' /etc/subuid && grep -q '^root:' /etc/subgid; } 2>/dev/null; then
    say "giving root subordinate ids 1000000000-1000065535, for autopkgtest's unshare server"
    usermod --add-subuids 1000000000-1000065535 --add-subgids 1000000000-1000065535 root ||
        die "usermod could not give root subordinate ids"
fi

if [ ! -f "$build/CMakeCache.txt" ]; then
    say "configuring $build"
    mkdir -p "$build"
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCLASSROOM_TESTS=$([ -n "$tests" ] && echo ON || echo OFF) "$@" >"$build/configure.log" 2>&1 || {
        cat "$build/configure.log" >&2
        rm -f "$build/CMakeCache.txt"
        die "configuring $build failed (messages above)"
    }
fi
say "building in $build"
cmake --build "$build" --parallel "$(nproc)" || die "the build failed (the compiler's messages are above)"
