/*
 * Spawns the anchor program with its settings as command-line flags and turns the lines it prints
 * into a Run. Time to first frame is clocked on this side as the line arrives, CPU and loop times
 * are figures the child prints, and peak memory comes from waiting for it to end.
 */
#include "MinimalProgram.h"

#include "ChildProcess.h"

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The value of "name=value" in `line` when it starts with `name`.
bool readValue(const std::string& line, const std::string& name, double& value) {
    // On a mismatch `value` stays untouched, so a figure read from an earlier line survives the
    // lines after it.
    if (line.rfind(name + "=", 0) != 0)
        return false;
    value = std::strtod(line.c_str() + name.size() + 1, nullptr);
    return true;
}

} // namespace

MinimalProgram::Run MinimalProgram::run(int width, int height, const std::string& image, int frames, int fps,
                                        int changedPixels) {
    const std::vector<std::string> arguments = {TILECREST_MINIMAL_PROGRAM,
                                                "--size",
                                                std::to_string(width) + "x" + std::to_string(height),
                                                "--image",
                                                image,
                                                "--frames",
                                                std::to_string(frames),
                                                "--fps",
                                                std::to_string(fps),
                                                "--changed-pixels",
                                                std::to_string(changedPixels)};
    Run run;
    ChildProcess process;
    if (!process.start(arguments))
        return run;
    bool sawFirstFrame = false;
    bool sawCpu = false;
    bool sawWall = false;
    double microsecondsPerFrame = 0.0;
    std::string line;
    while (process.readLine(line)) {
        if (line == "first frame" && !sawFirstFrame) {
            sawFirstFrame = true;
            run.firstFrameSeconds =
                std::chrono::duration<double>(ChildProcess::Clock::now() - process.startedAt()).count();
        }
        // readValue stands left of || so that it runs on every line; the other way round, a
        // repeated figure would be skipped once the flag is set.
        sawCpu = readValue(line, "cpu_us_per_frame", microsecondsPerFrame) || sawCpu;
        sawWall = readValue(line, "wall_s", run.frameLoopSeconds) || sawWall;
    }
    const ChildProcess::Finished finished = process.wait();
    // The child prints microseconds: 2500 becomes 0.0025 s.
    run.cpuSecondsPerFrame = microsecondsPerFrame * 1e-6;
    run.peakRssKiB = finished.peakRssKiB;
    // A zero exit status alone is not enough, since a line that never came leaves its field at 0.
    run.ok = finished.exitStatus == 0 && sawFirstFrame && sawCpu && sawWall;
    return run;
}

std::string MinimalProgram::background(const std::string& artClass) {
    return std::string(TILECREST_SOURCE_DIR) + "/assets/res/" + artClass + "/bg.png";
}
