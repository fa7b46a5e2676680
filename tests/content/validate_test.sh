#!/bin/sh
# The committed levels and word lists must pass the content validator, and the
# broken fixtures beside this script must fail with the expected messages.
set -u

HERE=$(cd "$(dirname "$0")" && pwd)
REPO_DIR=$(cd "$HERE/../.." && pwd)
VALIDATE="/usr/bin/python3 $REPO_DIR/tools/validate_content.py"
OUT=$(mktemp)
SCRATCH=$(mktemp -d)
trap 'rm -rf "$OUT" "$SCRATCH"' EXIT
failures=0

fail() {
    echo "FAIL: $1"
    failures=$((failures + 1))
}

# expect_failure NAME EXPECTED_FILE VALIDATOR_ARGS...
expect_failure() {
    name=$1 expected=$2
    shift 2
    if $VALIDATE "$@" >"$OUT" 2>&1; then
        fail "$name: the validator accepted it"
        return
    fi
    while IFS= read -r line; do
        grep -qxF "$line" "$OUT" || fail "$name: missing message: $line"
    done <"$expected"
}

if ! $VALIDATE >"$OUT" 2>&1; then
    cat "$OUT"
    fail "committed content does not validate"
fi

expect_failure "broken levels" "$HERE/broken_levels.expected" --levels "$HERE/broken_levels.json"
expect_failure "broken word list" "$HERE/broken_words.expected" --common "$HERE/broken_words.txt"
expect_failure "levels with two covers, a variant, no theme, words off their theme or too hard for the first levels" \
    "$HERE/unfair_levels.expected" --levels "$HERE/unfair_levels.json"
expect_failure "a curve that stays flat, keeps the small board and jumps" "$HERE/flat_curve_levels.expected" \
    --levels "$HERE/flat_curve_levels.json"
expect_failure "an easy list with British, function, inflected and unknown words" "$HERE/family_words.expected" \
    --common "$HERE/family_words.txt"
expect_failure "a daily pack too short, off its weekdays, with a board twice, two covers and no theme" \
    "$HERE/broken_daily.expected" --daily "$HERE/broken_daily.json"
expect_failure "a hard list with a word adults do not know" "$HERE/obscure_words.expected" --full "$HERE/obscure_words.txt"
expect_failure "a list with offensive and gloomy words" "$HERE/offensive_words.expected" \
    --common "$HERE/offensive_words.txt"
expect_failure "a full list that lost an ordinary word" "$HERE/no_assess.expected" --full "$HERE/no_assess.txt"

# An asset tree with a frame missing from one sheet, a lost sound and a sound in the wrong format.
cp -R "$REPO_DIR/assets" "$SCRATCH/assets"
sed -i 's/<key>hand_icon.png</<key>hand.png</' "$SCRATCH/assets/res/HD/sprite.plist"
rm "$SCRATCH/assets/sound/back.mp3"
cp "$SCRATCH/assets/sound/toggle.wav" "$SCRATCH/assets/sound/slider_open.mp3"
cat >"$SCRATCH/assets.expected" <<'END'
HD/sprite.plist: has no frame hand_icon.png
sound/slider_open.mp3: is missing or not in the format its name gives
sound/back.mp3: is missing or not in the format its name gives
END
expect_failure "broken assets" "$SCRATCH/assets.expected" --assets "$SCRATCH/assets"

if [ "$failures" -ne 0 ]; then
    echo "--- validator output of the last run:"
    cat "$OUT"
    exit 1
fi
echo "content validation tests passed"
