#!/usr/bin/env bash
# Builds the browser build (the web preset, Debian's emscripten) and plays it by touch in headless
# Chromium at two phone viewports and a tablet's (ctest label web), its screenshots held against the
# desktop runner's frames (the ci preset's runner, brought up to date here). Installs what it needs first.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-web-deps.sh
[ -f build/ci/CMakeCache.txt ] || cmake --preset ci
cmake --build --preset ci -j "$(nproc)" --target tilecrest
# The web presets give emscripten's optimiser the NODE_PATH that finds Debian's acorn.
cmake --preset web -DTILECREST_WEB_TEST_PAGE=ON
cmake --build --preset web -j "$(nproc)"
ctest --preset web
