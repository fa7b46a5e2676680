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
# WindowedStartupToFirstFrame needs an X display: without DISPLAY the script starts Xvfb (no window
# manager) for the run and stops it at the end.
set -euo pipefail
cd "$(dirname "$0")/.."

out=${1:-build/bench}
export LP_NUM_THREADS=${LP_NUM_THREADS:-0}
cmake --preset benchmarks >/dev/null
cmake --build --preset benchmarks -j"${JOBS:-8}" >/dev/null
mkdir -p "$out"

if [ -z "${DISPLAY:-}" ]; then
    command -v Xvfb >/dev/null || { echo "no DISPLAY and no Xvfb (tools/install-test-deps.sh)" >&2; exit 1; }
    # Xvfb picks a free display and writes its number to the file once it takes connections.
    rm -f "$out/xvfb.display"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$out/xvfb.display" 2>"$out/xvfb.log" &
    xvfb_pid=$!
    trap 'kill "$xvfb_pid" 2>/dev/null || true' EXIT
    for _ in $(seq 100); do
        [ -s "$out/xvfb.display" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    [ -s "$out/xvfb.display" ] || { echo "Xvfb did not start; see $out/xvfb.log" >&2; exit 1; }
    export DISPLAY=":$(cat "$out/xvfb.display")"
    echo "started Xvfb on $DISPLAY" >&2
fi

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
    # A program the filter left nothing of writes an empty file.
    [ -s "$out/$name.json" ] && results+=("$out/$name.json")
done
[ ${#results[@]} -gt 0 ] || { echo "BENCHMARK_FILTER matched no benchmark" >&2; exit 1; }

echo "Machine: $(nproc) cores, $(sed -nE 's/^model name\s*: //p' /proc/cpuinfo | head -1);" \
    "GL: $(sed -nE 's/.*GL: (.*)$/\1/p' "$out/scene_bench.txt" | head -1), LP_NUM_THREADS=$LP_NUM_THREADS;" \
    "load average $load_before before the run, $(cut -d' ' -f1-3 /proc/loadavg) after"
echo
/usr/bin/python3 tools/bench_table.py "${results[@]}"
