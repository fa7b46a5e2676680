// The real game binary, headless at 640 x 960, as separate processes on fresh data folders (a first
// launch), driven by the scenarios in bench/scenarios/ (expanded by the end-to-end tests' expander):
//
// StartupToFirstFrame: from spawning the process until it reports its first frame (the window, the GL
//   context, the art, the content load and one frame drawn).
// PeakMemory/<scenario>: the process's resident-set high-water mark (wait4's ru_maxrss) over the whole
//   run, in the counter "peak_rss_MiB": at the home scene, and after solving ten levels.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const fs::path kSourceDir = TILECREST_SOURCE_DIR;
const fs::path kGameBinary = TILECREST_GAME_BINARY;
const char* const kFrameSize = "640x960";

fs::path workFolder() {
    static const fs::path folder =
        fs::temp_directory_path() / ("tilecrest-process-bench-" + std::to_string(::getpid()));
    return folder;
}

// What a finished process left behind.
struct Finished {
    int exitStatus = -1; // -1 when it did not exit normally
    long peakRssKiB = 0;
};

// Starts `arguments[0]` with the others, stderr to /dev/null and stdout to a pipe (returned in
// `stdoutPipe`, or -1 with stdout to /dev/null as well when `captureStdout` is false).
bool spawn(const std::vector<std::string>& arguments, bool captureStdout, pid_t& pid, int& stdoutPipe) {
    int pipeEnds[2] = {-1, -1};
    if (captureStdout && ::pipe(pipeEnds) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    if (captureStdout) {
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const int result = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (captureStdout) {
        ::close(pipeEnds[1]);
        stdoutPipe = result == 0 ? pipeEnds[0] : -1;
        if (result != 0)
            ::close(pipeEnds[0]);
    }
    return result == 0;
}

// Reads `pipe` until the end of its first line; false when it closes first.
bool readFirstLine(int pipe) {
    char byte = 0;
    while (::read(pipe, &byte, 1) == 1)
        if (byte == '\n')
            return true;
    return false;
}

void drain(int pipe) {
    char buffer[4096];
    while (::read(pipe, buffer, sizeof buffer) > 0) {
    }
}

Finished waitFor(pid_t pid) {
    int status = 0;
    rusage usage{};
    Finished finished;
    if (::wait4(pid, &status, 0, &usage) == pid && WIFEXITED(status))
        finished.exitStatus = WEXITSTATUS(status);
    finished.peakRssKiB = usage.ru_maxrss;
    return finished;
}

// The runner script of bench/scenarios/<name>.txt, expanded once; empty when it cannot be.
fs::path scriptFor(const std::string& name) {
    const fs::path out = workFolder() / name;
    const fs::path script = out.string() + ".1";
    if (fs::exists(script))
        return script;
    fs::create_directories(workFolder());
    pid_t pid = 0;
    int ignored = -1;
    const std::vector<std::string> expand = {
        "/usr/bin/python3",
        (kSourceDir / "tests/e2e/level-play/expand_scenario.py").string(),
        (kSourceDir / "bench/scenarios" / (name + ".txt")).string(),
        (kSourceDir / "assets/json/level_en.json").string(),
        out.string(),
        kFrameSize};
    if (!spawn(expand, false, pid, ignored) || waitFor(pid).exitStatus != 0)
        return {};
    return script;
}

std::vector<std::string> gameArguments(const fs::path& script, const fs::path& dataFolder) {
    fs::remove_all(dataFolder);
    return {kGameBinary.string(), "--headless",        "--size",   kFrameSize,     "--seed", "1",
            "--data-dir",         dataFolder.string(), "--script", script.string()};
}

void StartupToFirstFrame(benchmark::State& state) {
    const fs::path script = scriptFor("first_frame");
    if (script.empty()) {
        state.SkipWithError("cannot expand bench/scenarios/first_frame.txt");
        return;
    }
    const fs::path dataFolder = workFolder() / "first-frame-data";
    for (auto _ : state) {
        const std::vector<std::string> arguments = gameArguments(script, dataFolder);
        pid_t pid = 0;
        int output = -1;
        const Clock::time_point start = Clock::now();
        if (!spawn(arguments, true, pid, output)) {
            state.SkipWithError("cannot start the game");
            return;
        }
        const bool reported = readFirstLine(output);
        const Clock::time_point firstFrame = Clock::now();
        drain(output);
        ::close(output);
        if (!reported || waitFor(pid).exitStatus != 0) {
            state.SkipWithError("the game did not report its first frame");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(firstFrame - start).count());
    }
}
BENCHMARK(StartupToFirstFrame)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

void PeakMemory(benchmark::State& state, const std::string& scenario) {
    const fs::path script = scriptFor(scenario);
    if (script.empty()) {
        state.SkipWithError(("cannot expand bench/scenarios/" + scenario + ".txt").c_str());
        return;
    }
    const fs::path dataFolder = workFolder() / (scenario + "-data");
    long peakRssKiB = 0;
    for (auto _ : state) {
        pid_t pid = 0;
        int unused = -1;
        const Clock::time_point start = Clock::now();
        if (!spawn(gameArguments(script, dataFolder), false, pid, unused)) {
            state.SkipWithError("cannot start the game");
            return;
        }
        const Finished finished = waitFor(pid);
        if (finished.exitStatus != 0) {
            state.SkipWithError(("the game failed the scenario " + scenario).c_str());
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        peakRssKiB = std::max(peakRssKiB, finished.peakRssKiB);
    }
    state.counters["peak_rss_MiB"] = static_cast<double>(peakRssKiB) / 1024.0;
}
BENCHMARK_CAPTURE(PeakMemory, HomeScene, std::string("home_scene"))
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(PeakMemory, TenLevels, std::string("ten_levels"))
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    fs::remove_all(workFolder(), ignored);
    return 0;
}
