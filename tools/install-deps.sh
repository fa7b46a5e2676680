#!/usr/bin/env bash
# Installs everything Tilecrest needs to build, play and test on Debian 12, the browser build and its
# tests included (tools/install-web-deps.sh). Safe to run again.
set -euo pipefail

packages=(
    build-essential cmake pkg-config git ccache
    libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev libpng-dev
    libgles-dev libegl-dev libgl1-mesa-dri libegl-mesa0
    rapidjson-dev libpugixml-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    clang-14 libclang-rt-14-dev clang-format-14
    openjdk-17-jdk-headless
    util-linux mount
    python3 python3-cairo python3-pil lame scowl
    desktop-file-utils appstream dpkg-dev fakeroot file xdg-utils
    xvfb x11-utils xdotool openbox
)

if [ "$(id -u)" -eq 0 ]; then
    as_root=()
else
    as_root=(sudo)
fi

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    "${as_root[@]}" apt-get update
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

bash "$(dirname "$0")/install-web-deps.sh"
