#!/bin/sh
# The committed levels and word lists must pass the content validator, and the
# broken fixtures beside this script must fail with the expected messages.
set -u

HERE=$(cd "$(dirname "$0")" && pwd)
REPO_DIR=$(cd "$HERE/../.." && pwd)
VALIDATE="/usr/bin/python3 $REPO_DIR/tools/validate_content.py"
OUT=$(mktemp)
trap 'rm -f "$OUT"' EXIT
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

if [ "$failures" -ne 0 ]; then
    echo "--- validator output of the last run:"
    cat "$OUT"
    exit 1
fi
echo "content validation tests passed"
