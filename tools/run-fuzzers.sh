#!/usr/bin/env bash
# Builds the libFuzzer targets under fuzz/ (preset "fuzz", clang) and runs each for a bounded time on
# its committed seed corpus, several at once. Prints each run's final line; fails when one finds a
# crash, a leak or a broken property, and names the saved input.
#
#   tools/run-fuzzers.sh [seconds per target, default 30] [target ...]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-30}
shift || true
jobs=$(nproc)

if [ $# -gt 0 ]; then
    targets=("$@")
else
    targets=()
    for source in fuzz/*_fuzzer.cpp; do
        targets+=("$(basename "$source" .cpp)")
    done
fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs" --target "${targets[@]}"

out=build/fuzz/runs
rm -rf "$out"
mkdir -p "$out"

# Extra seeds read from the assets rather than copied into the corpus.
extra_seeds() {
    case "$1" in
    level_file_fuzzer) echo assets/json ;;
    esac
}

run_one() {
    local target=$1
    # New inputs go to a scratch folder (the first one given); the committed seeds are only read.
    mkdir -p "$out/$target.corpus" "$out/$target.crashes"
    # shellcheck disable=SC2046
    ASAN_OPTIONS=detect_leaks=1 build/fuzz/fuzz/"$target" -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
        -artifact_prefix="$out/$target.crashes/" \
        "$out/$target.corpus" "fuzz/corpus/$target" $(extra_seeds "$target") >"$out/$target.log" 2>&1
}

pids=()
for target in "${targets[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do
        wait -n || true
    done
    run_one "$target" &
    pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
    target=${targets[$i]}
    status=0
    wait "${pids[$i]}" || status=$?
    summary=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$out/$target.log" | tail -1 || true)
    runs=$(grep -E '^Done [0-9]+ runs' "$out/$target.log" | tail -1 || true)
    if [ "$status" -eq 0 ]; then
        printf 'fuzz %-24s ok      %s | %s\n' "$target" "$runs" "$summary"
    else
        failed=1
        printf 'fuzz %-24s FAILED  (exit %s); input saved in %s\n' "$target" "$status" "$out/$target.crashes"
        printf '  once fixed, copy that input into fuzz/corpus/%s/ so ctest replays it from then on\n' "$target"
        tail -60 "$out/$target.log"
    fi
done
exit "$failed"
