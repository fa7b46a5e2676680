#!/usr/bin/env bash
# Builds the release preset, runs every benchmark program of bench/ (one per .cpp file) with Google
# Benchmark's JSON output into OUT (default build/bench, with each program's console output beside it)
# and prints one markdown table of all their figures (tools/bench_table.py).
#
#   tools/run-benchmarks.sh [OUT]
#
# The programs run one after the other; the rendering ones use Mesa's software GL, whose rasteriser
# threads take the other cores. Figures only: nothing here passes or fails on a time.
set -euo pipefail
cd "$(dirname "$0")/.."

out=${1:-build/bench}
cmake --preset release >/dev/null
cmake --build --preset release -j"${JOBS:-8}" >/dev/null
mkdir -p "$out"

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
results=()
for source in bench/*.cpp; do
    name=$(basename "$source" .cpp)
    echo "running $name" >&2
    if ! "build/release/bench/$name" --benchmark_out="$out/$name.json" --benchmark_out_format=json \
        >"$out/$name.txt" 2>&1; then
        echo "$name failed; see $out/$name.txt" >&2
        exit 1
    fi
    results+=("$out/$name.json")
done

echo "Machine: $(nproc) cores, $(sed -nE 's/^model name\s*: //p' /proc/cpuinfo | head -1);" \
    "GL: $(sed -nE 's/.*GL: (.*)$/\1/p' "$out/scene_bench.txt" | head -1);" \
    "load average $load_before before the run, $(cut -d' ' -f1-3 /proc/loadavg) after"
echo
/usr/bin/python3 tools/bench_table.py "${results[@]}"
