// The real game binary, headless, as separate processes on fresh data folders (a first launch), driven
// by the scenarios in bench/scenarios/ (expanded by the end-to-end tests' expander), each figure set
// beside the minimal program (bench/anchor/) run in the same way in the same run:
//
// StartupToFirstFrame: from spawning the process until it reports its first frame (the window, the GL
//   context, the art, the content load and one frame drawn), at 640 x 960; the anchor's first frame
//   is its window, context, background texture and one quad. Counters: anchor_ms, ratio.
// WindowedStartupToFirstFrame: the same, 45 times in a window on the display in DISPLAY (skipped
//   without one), sound opened as a player's start opens it. Counters: median_ms, max_ms, and
//   over_100ms, the starts at least 100 ms slower than the median (a start that waited on a device).
// PeakMemory/<scenario>: the process's resident-set high-water mark (wait4's ru_maxrss) over the whole
//   run, in the counter "peak_rss_MiB": at the home scene with HD art (640 x 960) and with HDR art
//   (1280 x 1920), and after solving ten levels; the anchor shows the same art class's background at
//   the same size for 60 frames. Counters: anchor_MiB, ratio.
// MonkeyPeakMemory/<events>: the same high-water mark over a seeded random-input run (--monkey, the
//   soak's 64 x 96 frame, every frame drawn): flat memory means the long run peaks where the short one
//   does. Counter: peak_rss_MiB.
#include "BenchmarkMain.h"
#include "ChildProcess.h"
#include "MinimalProgram.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSourceDir = TILECREST_SOURCE_DIR;
const fs::path kGameBinary = TILECREST_GAME_BINARY;

// A frame size and the art class the game picks for it.
struct Screen {
    int width;
    int height;
    const char* artClass;

    std::string text() const { return std::to_string(width) + "x" + std::to_string(height); }
};
constexpr Screen kHdScreen{640, 960, "HD"};
constexpr Screen kHdrScreen{1280, 1920, "HDR"};

fs::path workFolder() {
    static const fs::path folder = [] {
        const fs::path made =
            fs::temp_directory_path() / ("tilecrest-process-bench-" + std::to_string(::getpid()));
        runAfterBenchmarks([made] {
            std::error_code ignored;
            fs::remove_all(made, ignored);
        });
        return made;
    }();
    return folder;
}

double mebibytes(long kibibytes) {
    return static_cast<double>(kibibytes) / 1024.0;
}

// The runner script of bench/scenarios/<name>.txt for `screen`, expanded once; empty when it cannot be.
fs::path scriptFor(const std::string& name, const Screen& screen) {
    const fs::path out = workFolder() / (name + "-" + screen.text());
    const fs::path script = out.string() + ".1";
    if (fs::exists(script))
        return script;
    fs::create_directories(workFolder());
    const ChildProcess::Finished expanded =
        runToEnd({"/usr/bin/python3", (kSourceDir / "tests/e2e/level-play/expand_scenario.py").string(),
                  (kSourceDir / "bench/scenarios" / (name + ".txt")).string(),
                  (kSourceDir / "assets/json/level_en.json").string(), out.string(), screen.text()});
    return expanded.exitStatus == 0 ? script : fs::path();
}

// The game's command line for a first launch at `screen`, then `run` (e.g. --script FILE).
std::vector<std::string> gameArguments(const Screen& screen, const std::string& dataName,
                                       const std::vector<std::string>& run, bool headless = true) {
    const fs::path dataFolder = workFolder() / dataName;
    fs::remove_all(dataFolder);
    std::vector<std::string> arguments = {
        kGameBinary.string(), "--size", screen.text(), "--seed", "1", "--data-dir", dataFolder.string()};
    if (headless)
        arguments.insert(arguments.begin() + 1, "--headless");
    arguments.insert(arguments.end(), run.begin(), run.end());
    return arguments;
}

// From spawning the game with `arguments` until it reports its first frame; negative, with the run
// marked failed, when it cannot start or reports none.
double secondsToFirstFrame(benchmark::State& state, const std::vector<std::string>& arguments) {
    ChildProcess game;
    if (!game.start(arguments)) {
        state.SkipWithError("cannot start the game");
        return -1.0;
    }
    std::string line;
    const bool reported = game.readLine(line);
    const ChildProcess::Clock::time_point firstFrame = ChildProcess::Clock::now();
    if (!reported || game.wait().exitStatus != 0) {
        state.SkipWithError("the game did not report its first frame");
        return -1.0;
    }
    return std::chrono::duration<double>(firstFrame - game.startedAt()).count();
}

void StartupToFirstFrame(benchmark::State& state) {
    const fs::path script = scriptFor("first_frame", kHdScreen);
    if (script.empty()) {
        state.SkipWithError("cannot expand bench/scenarios/first_frame.txt");
        return;
    }
    const std::vector<std::string> run = {"--script", script.string()};
    double anchorSeconds = 0.0;
    for (auto _ : state) {
        const double seconds = secondsToFirstFrame(state, gameArguments(kHdScreen, "first-frame-data", run));
        if (seconds < 0.0)
            return;
        state.SetIterationTime(seconds);

        state.PauseTiming();
        const MinimalProgram::Run anchor =
            MinimalProgram::run(kHdScreen.width, kHdScreen.height, MinimalProgram::background("HD"), 1);
        state.ResumeTiming();
        if (!anchor.ok) {
            state.SkipWithError("the minimal program failed");
            return;
        }
        anchorSeconds += anchor.firstFrameSeconds;
    }
    state.counters["anchor_ms"] = anchorSeconds * 1e3 / static_cast<double>(state.iterations());
}
BENCHMARK(StartupToFirstFrame)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

void WindowedStartupToFirstFrame(benchmark::State& state) {
    const fs::path script = scriptFor("first_frame", kHdScreen);
    if (script.empty() || !std::getenv("DISPLAY")) {
        state.SkipWithError(script.empty() ? "cannot expand bench/scenarios/first_frame.txt" : "no DISPLAY");
        return;
    }
    const std::vector<std::string> run = {"--script", script.string()};
    std::vector<double> starts;
    for (auto _ : state) {
        const double seconds =
            secondsToFirstFrame(state, gameArguments(kHdScreen, "windowed-first-frame-data", run, false));
        if (seconds < 0.0)
            return;
        starts.push_back(seconds);
        state.SetIterationTime(seconds);
    }
    std::vector<double> sorted = starts;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted[sorted.size() / 2];
    state.counters["median_ms"] = median * 1e3;
    state.counters["max_ms"] = sorted.back() * 1e3;
    state.counters["over_100ms"] = static_cast<double>(std::count_if(
        starts.begin(), starts.end(), [median](double start) { return start >= median + 0.1; }));
}
BENCHMARK(WindowedStartupToFirstFrame)->Iterations(45)->UseManualTime()->Unit(benchmark::kMillisecond);

void PeakMemory(benchmark::State& state, const std::string& scenario, const Screen& screen) {
    const fs::path script = scriptFor(scenario, screen);
    if (script.empty()) {
        state.SkipWithError(("cannot expand bench/scenarios/" + scenario + ".txt").c_str());
        return;
    }
    long peakRssKiB = 0;
    for (auto _ : state) {
        const ChildProcess::Clock::time_point start = ChildProcess::Clock::now();
        const ChildProcess::Finished finished =
            runToEnd(gameArguments(screen, scenario + "-data", {"--script", script.string()}));
        if (finished.exitStatus != 0) {
            state.SkipWithError(("the game failed the scenario " + scenario).c_str());
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(ChildProcess::Clock::now() - start).count());
        peakRssKiB = std::max(peakRssKiB, finished.peakRssKiB);
    }
    const MinimalProgram::Run anchor =
        MinimalProgram::run(screen.width, screen.height, MinimalProgram::background(screen.artClass), 60);
    if (!anchor.ok) {
        state.SkipWithError("the minimal program failed");
        return;
    }
    state.counters["peak_rss_MiB"] = mebibytes(peakRssKiB);
    state.counters["anchor_MiB"] = mebibytes(anchor.peakRssKiB);
}
BENCHMARK_CAPTURE(PeakMemory, HomeHD, std::string("home_scene"), kHdScreen)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(PeakMemory, HomeHDR, std::string("home_scene"), kHdrScreen)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(PeakMemory, TenLevels, std::string("ten_levels"), kHdScreen)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

void MonkeyPeakMemory(benchmark::State& state) {
    const std::string events = std::to_string(state.range(0));
    constexpr Screen kSoakScreen{64, 96, "SD"};
    long peakRssKiB = 0;
    for (auto _ : state) {
        const ChildProcess::Clock::time_point start = ChildProcess::Clock::now();
        const ChildProcess::Finished finished =
            runToEnd(gameArguments(kSoakScreen, "monkey-" + events + "-data", {"--monkey", events}));
        if (finished.exitStatus != 0) {
            state.SkipWithError(("the monkey run of " + events + " events failed").c_str());
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(ChildProcess::Clock::now() - start).count());
        peakRssKiB = std::max(peakRssKiB, finished.peakRssKiB);
    }
    state.counters["peak_rss_MiB"] = mebibytes(peakRssKiB);
}
BENCHMARK(MonkeyPeakMemory)->Arg(1000)->Arg(100000)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace
