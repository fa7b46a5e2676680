#!/usr/bin/env bash
# Builds the benchmarks preset (the release build with the benchmarks), runs every benchmark program of bench/ (one per .cpp file) with Google
# Benchmark's JSON output into OUT (default build/bench, with each program's console output beside it)
# and prints one markdown table of all their figures (tools/bench_table.py): for the frame, start-up and
# memory figures the game, the minimal SDL2 + GLES 2 program of bench/anchor/ measured in the same run,
# and their ratio.
#
#   tools/run-benchmarks.sh [OUT]
#
# BENCHMARK_FILTER (Google Benchmark's --benchmark_filter, e.g. -MonkeyPeakMemory/100000 to leave out
# the half-hour monkey run) narrows what every program runs.
# The programs run one after the other on Mesa's software GL with one rasteriser thread
# (LP_NUM_THREADS=0: the rasteriser works on the drawing thread), the steadiest setting, and what
# players without a GPU get at worst; set LP_NUM_THREADS to measure another. CPU figures are the whole
# process's, every thread counted. Figures only: nothing here passes or fails on a time.
set -euo pipefail
cd "$(dirname "$0")/.."

out=${1:-build/bench}
export LP_NUM_THREADS=${LP_NUM_THREADS:-0}
cmake --preset benchmarks >/dev/null
cmake --build --preset benchmarks -j"${JOBS:-8}" >/dev/null
mkdir -p "$out"

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
results=()
for source in bench/*.cpp; do
    name=$(basename "$source" .cpp)
    echo "running $name" >&2
    if ! "build/benchmarks/bench/$name" --benchmark_filter="${BENCHMARK_FILTER:-.}" \
        --benchmark_out="$out/$name.json" --benchmark_out_format=json \
        >"$out/$name.txt" 2>&1; then
        echo "$name failed; see $out/$name.txt" >&2
        exit 1
    fi
    results+=("$out/$name.json")
done

echo "Machine: $(nproc) cores, $(sed -nE 's/^model name\s*: //p' /proc/cpuinfo | head -1);" \
    "GL: $(sed -nE 's/.*GL: (.*)$/\1/p' "$out/scene_bench.txt" | head -1), LP_NUM_THREADS=$LP_NUM_THREADS;" \
    "load average $load_before before the run, $(cut -d' ' -f1-3 /proc/loadavg) after"
echo
/usr/bin/python3 tools/bench_table.py "${results[@]}"
