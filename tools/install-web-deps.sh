#!/usr/bin/env bash
# Installs what the browser build and its tests need on Debian 12: Emscripten, the header-only libraries
# (stb's decoders, RapidJSON, rapidxml), the font subsetter, headless Chromium, the DevTools client and
# the image reader that compares screenshots. tools/run-web-tests.sh runs it. Safe to run again.
set -euo pipefail

bash "$(dirname "$0")/install-packages.sh" \
    emscripten node-acorn libstb-dev rapidjson-dev librapidxml-dev python3-fonttools optipng \
    chromium python3-websockets python3-pil python3-numpy
