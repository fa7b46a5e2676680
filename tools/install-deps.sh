#!/usr/bin/env bash
# Installs what building and playing the desktop game needs on Debian 12: the compiler, CMake, the SDL2
# libraries, GLES and EGL with Mesa's drivers, Wayland's libraries (the runner asks a compositor for its
# seat before SDL starts; a test runs a compositor of its own), the JSON and XML readers, ccache. The
# tests' tools are tools/install-test-deps.sh, the browser build's tools/install-web-deps.sh. Safe to run
# again.
set -euo pipefail

bash "$(dirname "$0")/install-packages.sh" \
    build-essential cmake pkg-config ccache \
    libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev libpng-dev \
    libgles-dev libegl-dev libgl1-mesa-dri libegl-mesa0 \
    libwayland-dev rapidjson-dev librapidxml-dev
