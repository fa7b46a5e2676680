#!/bin/sh
# The content tools rebuild the committed assets bit for bit: run them on a copy
# of the tools and fonts and compare every generated file with the committed one.
set -eu

HERE=$(cd "$(dirname "$0")" && pwd)
REPO_DIR=$(cd "$HERE/../.." && pwd)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

mkdir -p "$WORK/assets"
cp -R "$REPO_DIR/tools" "$WORK/tools"
cp -R "$REPO_DIR/assets/fonts" "$WORK/assets/fonts"
rm -rf "$WORK/tools/__pycache__"

sh "$WORK/tools/make_content.sh" >"$WORK/make.log" 2>&1 || {
    cat "$WORK/make.log"
    echo "FAIL: make_content.sh failed"
    exit 1
}

failures=0
for dir in json dic res sound icons; do
    if ! diff -r "$REPO_DIR/assets/$dir" "$WORK/assets/$dir" >"$WORK/diff.log" 2>&1; then
        cat "$WORK/diff.log"
        echo "FAIL: regenerated assets/$dir differs from the committed files"
        failures=$((failures + 1))
    fi
done
[ "$failures" -eq 0 ] || exit 1
echo "regenerated content matches the committed files"
