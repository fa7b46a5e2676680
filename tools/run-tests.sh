#!/usr/bin/env bash
# Checks the formatting; builds the game with warnings as errors and runs the whole test suite; then
# builds and runs the suite again under AddressSanitizer and UndefinedBehaviorSanitizer with leak
# checking, and a short random-input soak of the sanitized game, plain and with fast fingers
# (SOAK_EVENTS a run); then runs every fuzzer for a bounded time (FUZZ_SECONDS each). The soak and fuzz
# defaults follow the core count, so a small machine spends about as long on them as a large one: 3000
# events a run and 30 s a fuzzer from 4 cores up, less below. Last builds the browser build and plays it
# in headless Chromium. Ends with each phase's wall time, also when a phase fails.
#
# Compiles through ccache when it is installed; the cache lives outside the checkout
# (~/.cache/ccache), so a fresh clone of the same code builds from it.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
if command -v ccache >/dev/null; then
    export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
    # Paths below the checkout hash the same from any clone (the debug information then names the
    # folder of the run that filled the cache).
    export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD} CCACHE_NOHASHDIR=true
    ccache --max-size=5G >/dev/null
    ccache --zero-stats >/dev/null
fi
scale=$((jobs < 4 ? jobs : 4))
soak_events=${SOAK_EVENTS:-$((3000 * scale / 4))}
fuzz_seconds=${FUZZ_SECONDS:-$((30 * scale / 4))}

# Each phase's wall time is printed at the end, also when a phase fails, to show where CI's time goes.
phase=""
phase_started=$SECONDS
phase_times=()
finish_phase() {
    if [ -n "$phase" ]; then
        phase_times+=("$(printf '%6d s  %s' $((SECONDS - phase_started)) "$phase")")
    fi
    phase=""
}
section() {
    finish_phase
    phase=$*
    phase_started=$SECONDS
    printf '\n===== %s =====\n' "$*"
}
print_phase_times() {
    finish_phase
    printf '\n===== Wall time by phase (%s cores, load average %s) =====\n' "$jobs" \
        "$(cut -d' ' -f1-3 /proc/loadavg)"
    printf '%s\n' "${phase_times[@]}"
    printf '%6d s  all\n' "$SECONDS"
}
trap print_phase_times EXIT

section "Formatting (clang-format)"
bash tools/check-format.sh

section "Test suite (warnings as errors)"
cmake --preset ci
cmake --build --preset ci -j "$jobs"
ctest --preset ci -j "$jobs"

section "Test suite under AddressSanitizer + UndefinedBehaviorSanitizer (leaks checked)"
cmake --preset sanitize
cmake --build --preset sanitize -j "$jobs"
# Memory and leak reports also go to files, so that one from a child process whose exit status a test
# does not look at is still caught; undefined-behaviour reports are found in the suite's output.
reports=build/sanitize/sanitizer-reports
log=build/sanitize/suite-output.log
rm -rf "$reports"
mkdir -p "$reports"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:log_path=$PWD/$reports/asan"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Mesa unloads its software GL driver when a headless run shuts SDL down; memory that the driver's own
# globals still point to then looks leaked, with no module to name. Keeping the driver loaded for the
# whole process lets the leak checker see those pointers.
gl_driver=/usr/lib/$(gcc -print-multiarch)/dri/swrast_dri.so
if [ -e "$gl_driver" ]; then
    export LD_PRELOAD=$gl_driver
    ASAN_OPTIONS+=":verify_asan_link_order=0"
fi
suite_status=0
ctest --preset sanitize -j "$jobs" --output-log "$log" || suite_status=$?

section "Random-input soak under the sanitizers ($soak_events events a run)"
soak_status=0
bash tools/run-soak.sh build/sanitize/platform/desktop/tilecrest "$soak_events" 1 2 2>&1 |
    tee -a "$log" || soak_status=$?
section "Fast-finger soak under the sanitizers ($soak_events events a run)"
bash tools/run-soak.sh --fast-fingers build/sanitize/platform/desktop/tilecrest "$soak_events" 3 4 2>&1 |
    tee -a "$log" || soak_status=$?
unset ASAN_OPTIONS UBSAN_OPTIONS LD_PRELOAD
# A process that only used suppressions (the Java VM's) writes a file too, without an error.
report_files=()
for file in "$reports"/*; do
    if [ -e "$file" ] && grep -q 'ERROR: ' "$file"; then
        report_files+=("$file")
    fi
done
undefined_reports=$(grep -c ': runtime error: ' "$log" || true)
echo "Sanitizer reports: ${#report_files[@]} address/leak, $undefined_reports undefined behaviour"
for file in "${report_files[@]}"; do
    echo "--- $file"
    cat "$file"
done
grep -A20 ': runtime error: ' "$log" || true
if [ "$suite_status" -ne 0 ] || [ "$soak_status" -ne 0 ] || [ ${#report_files[@]} -ne 0 ] ||
    [ "$undefined_reports" -ne 0 ]; then
    echo "Sanitizer suite or soak failed"
    exit 1
fi

section "Fuzzers (libFuzzer, $fuzz_seconds s each)"
bash tools/run-fuzzers.sh "$fuzz_seconds"

section "Browser build, played by touch in headless Chromium"
bash tools/run-web-tests.sh
if command -v ccache >/dev/null; then
    ccache --show-stats | grep -iE 'hits|misses' || true
fi
