#pragma once

#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

// A program started by a benchmark: its standard output read line by line, its exit status and the
// resources it used taken from wait4 (every thread of it, the software rasteriser's included).
class ChildProcess {
public:
    using Clock = std::chrono::steady_clock;

    // What a finished process left behind.
    struct Finished {
        int exitStatus = -1; // -1 when it did not exit normally
        long peakRssKiB = 0;
        double cpuSeconds = 0.0; // user and system time of all its threads
    };

    ChildProcess() = default;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    // Waits for a process still running, so that none is left behind.
    ~ChildProcess();

    // Starts `arguments[0]` with the others, in this process's environment (so the software GL
    // settings of the run apply to it too); stderr goes to /dev/null. False when it cannot start.
    bool start(const std::vector<std::string>& arguments);
    // The next line of its standard output without the newline; false at the end of the output.
    bool readLine(std::string& line);
    // Reads the rest of its output and waits for it to end.
    Finished wait();

    // The time start() was called.
    Clock::time_point startedAt() const { return startedAt_; }

private:
    pid_t pid_ = -1;
    int output_ = -1;
    std::string pending_;
    Clock::time_point startedAt_;
};

// Runs a program to its end and returns what it left behind, its output dropped.
ChildProcess::Finished runToEnd(const std::vector<std::string>& arguments);
