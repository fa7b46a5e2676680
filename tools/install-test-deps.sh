#!/usr/bin/env bash
# Installs what the whole test suite needs on Debian 12 (tools/run-tests.sh), beyond what building the
# game does: the test and benchmark libraries, clang for the fuzzers and the format check, the JDK of
# the JNI tests, the content tools, the packaging checks and the X server of the window tests. The
# browser build installs its own toolchain when it is built (tools/run-web-tests.sh). Safe to run again.
set -euo pipefail
cd "$(dirname "$0")"

bash install-deps.sh
bash install-packages.sh \
    git libgtest-dev libgmock-dev libbenchmark-dev \
    clang-14 libclang-rt-14-dev clang-format-14 \
    openjdk-17-jdk-headless \
    util-linux mount \
    python3 python3-cairo python3-pil lame scowl \
    desktop-file-utils appstream dpkg-dev fakeroot file xdg-utils \
    xvfb x11-utils xdotool openbox
