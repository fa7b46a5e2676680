#!/usr/bin/env bash
# Installs what the browser build and its tests need on Debian 12 (Emscripten, header-only decoders,
# headless Chromium, the DevTools client, the image reader that compares screenshots) and fetches
# pugixml's Debian source into build/web-deps, since Debian has no WebAssembly build of it. Safe to run
# again; tools/install-deps.sh runs it.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(emscripten node-acorn libstb-dev rapidjson-dev chromium python3-websockets python3-pil python3-numpy dpkg-dev)

if [ "$(id -u)" -eq 0 ]; then
    as_root=()
else
    as_root=(sudo)
fi

# apt-get source needs the source lists; they are added beside the binary ones, nothing else changes.
sources=/etc/apt/sources.list.d/tilecrest-debian-src.sources
updated=0
if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ && ! grep -qs '^deb-src' /etc/apt/sources.list; then
    printf '%s\n' 'Types: deb-src' 'URIs: http://deb.debian.org/debian' 'Suites: bookworm' 'Components: main' \
        'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg' | "${as_root[@]}" tee "$sources" >/dev/null
    "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=600 update
    updated=1
fi

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    [ "$updated" -eq 1 ] || "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=600 update
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y \
        --no-install-recommends "${missing[@]}"
fi

deps=build/web-deps
if [ ! -f "$deps/pugixml/src/pugixml.cpp" ]; then
    rm -rf "$deps/download"
    mkdir -p "$deps/download"
    (cd "$deps/download" && apt-get source pugixml)
    rm -rf "$deps/pugixml"
    mv "$deps/download"/pugixml-*/ "$deps/pugixml"
    rm -rf "$deps/download"
fi
