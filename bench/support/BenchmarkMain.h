#pragma once

#include <functional>

// The main() the benchmark programs share (BenchmarkMain.cpp, linked into each): it points the
// engine's asset files at the source tree, runs the benchmarks the command line selects and reports
// them on the console (and into --benchmark_out), then runs what the program asked to run at the end.

// Runs `cleanUp` once the benchmarks are done and Google Benchmark has shut down, the last registered
// first: for what a program set up once for all its benchmarks (a GL context, a data folder), so it is
// torn down only when it was made.
void runAfterBenchmarks(std::function<void()> cleanUp);
