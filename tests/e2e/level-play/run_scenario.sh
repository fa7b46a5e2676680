#!/bin/sh
# Plays one end-to-end scenario with the headless game: expands it into runner scripts, then runs them
# one after the other (a "restart" in the scenario is a new process) on a fresh data folder, and checks
# each run's "#expect-output" patterns against what it printed.
#
# Usage: run_scenario.sh GAME SCENARIO LEVEL_FILE WORK_DIR SEED [WxH] [extra game flags...]
set -u
game=$1 scenario=$2 levels=$3 work=$4 seed=$5
size=${6:-640x960}
shift 5
[ $# -gt 0 ] && shift
here=$(cd "$(dirname "$0")" && pwd)

rm -rf "$work"
mkdir -p "$work/data"
cd "$work" || exit 1
runs=$(/usr/bin/python3 "$here/expand_scenario.py" "$scenario" "$levels" "$work/script" "$size") || exit 1

run=1
while [ "$run" -le "$runs" ]; do
    script="$work/script.$run"
    output="$work/output.$run"
    if ! "$game" --headless --script "$script" --data-dir "$work/data" --seed "$seed" --size "$size" "$@" \
        >"$output" 2>&1; then
        echo "run $run of $scenario failed:"
        cat "$output"
        exit 1
    fi
    sed -n 's/^#expect-output //p' "$script" | while IFS= read -r pattern; do
        if ! grep -Eq -- "$pattern" "$output"; then
            echo "run $run of $scenario: no output line matches: $pattern"
            cat "$output"
            exit 1
        fi
    done || exit 1
    run=$((run + 1))
done
