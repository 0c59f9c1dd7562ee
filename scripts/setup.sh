#!/usr/bin/env bash
# Installs the Debian packages that are missing, then configures and builds.
# Usage: scripts/setup.sh BUILD_DIR [with-tests] [CMAKE_OPTION...]
# The CMake options (such as -DCLASSROOM_SANITIZE=ON) apply when BUILD_DIR is new.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:?build directory}
tests=${2:-}
shift $(($# < 2 ? $# : 2))

packages=(cmake ninja-build g++ qt6-base-dev libcups2-dev fonts-liberation adwaita-icon-theme)
if [ -n "$tests" ]; then
    packages+=(libgtest-dev libbenchmark-dev xvfb xauth xdotool xclip x11-utils imagemagick
        cups cups-client printer-driver-cups-pdf poppler-utils
        desktop-file-utils appstream dpkg-dev)
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCLASSROOM_TESTS=$([ -n "$tests" ] && echo ON || echo OFF) "$@" >/dev/null
fi
cmake --build "$build" --parallel "$(nproc)"
