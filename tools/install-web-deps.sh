#!/usr/bin/env bash
# Installs what the browser build and its tests need on Debian 12: Emscripten, the header-only libraries
# (stb's decoders, RapidJSON, rapidxml), the font subsetter, headless Chromium, the DevTools client and
# the image reader that compares screenshots. tools/run-web-tests.sh runs it. Safe to run again.
set -euo pipefail

bash "$(dirname "$0")/install-packages.sh" \
    emscripten node-acorn libstb-dev rapidjson-dev librapidxml-dev python3-fonttools optipng \
    chromium python3-websockets python3-pil python3-numpy

# axe-core, which the browser tests check the page's accessibility with, from the npm registry into the
# build tree (kept out of the repository). npm is Debian's, unless the machine's Node.js already brings
# its own (Debian's npm package conflicts with such a Node.js).
if ! command -v npm >/dev/null; then
    bash "$(dirname "$0")/install-packages.sh" npm
fi
axe_dir="$(cd "$(dirname "$0")/.." && pwd)/build/web-deps/axe"
if [ ! -f "$axe_dir/node_modules/axe-core/axe.min.js" ]; then
    mkdir -p "$axe_dir"
    npm install --prefix "$axe_dir" --no-audit --no-fund --no-save axe-core@4.10.3 >/dev/null
fi
