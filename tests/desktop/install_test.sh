#!/bin/sh
# Installs the build into a new prefix and plays the installed game from there: the tree an install
# lays out, a binary without debug info, and content found from the binary's own prefix (no flag, no
# environment variable, run from another folder).
#
#     install_test.sh BUILD_DIR WORK_DIR SCRIPT
set -eu

BUILD=$1
WORK=$2
SCRIPT=$3
APP_ID=com.quillmark.tilecrest

fail() {
    echo "FAIL: $*"
    exit 1
}

rm -rf "$WORK"
mkdir -p "$WORK/prefix"
PREFIX=$(cd "$WORK/prefix" && pwd -P)
cmake --install "$BUILD" --prefix "$PREFIX" --strip >"$WORK/install.log" || {
    cat "$WORK/install.log"
    fail "cmake --install failed"
}

for file in bin/tilecrest share/tilecrest/json/level_en.json share/tilecrest/dic/US.txt \
    share/tilecrest/dic/Common.txt share/tilecrest/res/SD/sprite.plist share/tilecrest/res/HDR/bg.png \
    share/tilecrest/fonts/GothamBold.ttf share/tilecrest/sound/back.mp3 share/tilecrest/config/settings.json \
    share/applications/$APP_ID.desktop share/metainfo/$APP_ID.metainfo.xml; do
    [ -f "$PREFIX/$file" ] || fail "the install has no $file"
done
for size in 16 24 32 48 64 128 256 512; do
    icon="$PREFIX/share/icons/hicolor/${size}x${size}/apps/$APP_ID.png"
    [ -f "$icon" ] || fail "no ${size} pixel icon"
    # A PNG's width and height are the big-endian words at bytes 16 and 20.
    shape=$(od -An -tu1 -j16 -N8 "$icon" | awk '{ print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8 }')
    [ "$shape" = "${size}x${size}" ] || fail "the ${size} pixel icon is $shape"
done
[ -x "$PREFIX/bin/tilecrest" ] || fail "bin/tilecrest is not executable"
if readelf -S "$PREFIX/bin/tilecrest" | grep -q '\.debug_'; then
    fail "the installed binary carries debug info"
fi

cd "$WORK"
status=0
env -u TILECREST_ASSETS "$PREFIX/bin/tilecrest" --headless --size 640x960 --seed 1 --data-dir "$WORK/data" \
    --script "$SCRIPT" >"$WORK/run.out" 2>"$WORK/run.log" || status=$?
[ "$status" -eq 0 ] || {
    cat "$WORK/run.log"
    fail "the installed game ended with status $status"
}
grep -qF "Content: $PREFIX/share/tilecrest" "$WORK/run.log" || {
    cat "$WORK/run.log"
    fail "the installed game did not take its content from $PREFIX/share/tilecrest"
}
grep -qF "Analytics event: Home Play Level" "$WORK/run.log" || {
    cat "$WORK/run.log"
    fail "the installed game never reached a home scene that answers a tap"
}
echo "installed into $PREFIX, played from there up to the home scene"
