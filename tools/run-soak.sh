#!/usr/bin/env bash
# Random-input soak: plays EVENTS seeded random touches, swipes and back presses through the game with
# its invariants checked after every frame (--check-invariants), once per seed with the platform's
# canned answers (--fake-platform) and once without, each run on a fresh data folder, several at once.
# Prints one line per run with the checker's counts and fails when a run fails (a crash, a sanitizer
# report, a failed step or a broken invariant).
#
#   tools/run-soak.sh [--fast-fingers] GAME_BINARY EVENTS SEED...
#
# --fast-fingers plays the monkey's quick player too (two taps in one frame, taps while scenes and
# panels move, the top-right corner just after a tap); its runs are named "fast-seedN-...".
#
# The frame is drawn tiny (64 x 96 pixels): the game logic and layout are those of every screen size,
# and the software GL driver then costs little.
set -euo pipefail
cd "$(dirname "$0")/.."

monkey_flags=()
prefix=
if [ "${1:-}" = --fast-fingers ]; then
    monkey_flags=(--fast-fingers)
    prefix=fast-
    shift
fi
game=$1
events=$2
shift 2
jobs=$(nproc)
out=build/soak
mkdir -p "$out"

run_one() {
    local name=$1 seed=$2 platform=$3
    local flags=(--headless --size 64x96 --seed "$seed" --data-dir "$out/$name-data" --monkey "$events"
        "${monkey_flags[@]}" --check-invariants)
    [ "$platform" = fake ] && flags+=(--fake-platform)
    rm -rf "$out/$name-data"
    local start=$SECONDS status=0
    "$game" "${flags[@]}" >"$out/$name.log" 2>&1 || status=$?
    echo "$((SECONDS - start))" >"$out/$name.seconds"
    return "$status"
}

names=()
pids=()
for seed in "$@"; do
    for platform in fake none; do
        while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do
            wait -n || true
        done
        name="${prefix}seed$seed-$platform"
        run_one "$name" "$seed" "$platform" &
        names+=("$name")
        pids+=($!)
    done
done

failed=0
total_events=0
total_frames=0
for i in "${!names[@]}"; do
    name=${names[$i]}
    status=0
    wait "${pids[$i]}" || status=$?
    summary=$(grep -E '^invariants checked:' "$out/$name.log" | tail -1 || true)
    if [ "$status" -eq 0 ]; then
        printf 'soak %-17s %d events ok in %s s | %s\n' "$name" "$events" "$(cat "$out/$name.seconds")" "$summary"
        frames=$(echo "$summary" | sed -nE 's/^invariants checked: ([0-9]+) frames.*/\1/p')
        total_events=$((total_events + events))
        total_frames=$((total_frames + ${frames:-0}))
    else
        failed=1
        printf 'soak %-17s FAILED (exit %s); log %s\n' "$name" "$status" "$out/$name.log"
        grep -vE '^\[(info|debug)\]' "$out/$name.log" | tail -40
    fi
done
echo "soak: $total_events events and $total_frames frames checked in ${#names[@]} runs; $([ "$failed" -eq 0 ] && echo "no failure" || echo "FAILURES above")"
exit "$failed"
