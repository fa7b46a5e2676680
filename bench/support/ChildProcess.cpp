/*
 * Spawns a program with its standard output on a pipe and cuts the bytes that arrive into lines,
 * keeping any incomplete tail in a buffer between reads. start() comes first, then readLine() as
 * often as wanted; wait() drains what is left, closes the pipe and reaps the process. A positive
 * pid_ marks a process not yet waited for.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

ChildProcess::~ChildProcess() {
    if (pid_ > 0)
        wait();
}

bool ChildProcess::start(const std::vector<std::string>& arguments) {
    if (pid_ > 0 || arguments.empty())
        return false;
    int pipeEnds[2] = {-1, -1};
    if (::pipe(pipeEnds) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // File actions run in the child in this order: the write end must become stdout before both
    // original pipe descriptors are closed.
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);

    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    // posix_spawn finds the end of the arguments by this null; it does not search PATH, so the
    // first one must be a path.
    argv.push_back(nullptr);

    startedAt_ = Clock::now();
    const int result = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    // The parent's write end is closed too, since a read reports the end of the output only once
    // no write end is open.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (result != 0) {
        // A failed spawn leaves the pid unspecified; -1 keeps the destructor from waiting for it.
        pid_ = -1;
        ::close(pipeEnds[0]);
        return false;
    }
    output_ = pipeEnds[0];
    return true;
}

bool ChildProcess::readLine(std::string& line) {
    char buffer[256];
    for (;;) {
        // If the buffer holds "first frame\nwa", this returns "first frame" and leaves "wa" for
        // the next read to complete.
        const std::string::size_type end = pending_.find('\n');
        if (end != std::string::npos) {
            line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            return true;
        }
        const ssize_t count = output_ >= 0 ? ::read(output_, buffer, sizeof buffer) : 0;
        if (count <= 0)
            return false;
        pending_.append(buffer, static_cast<std::size_t>(count));
    }
}

ChildProcess::Finished ChildProcess::wait() {
    Finished finished;
    std::string ignored;
    // Drained before waiting: a child blocked on a full pipe would never exit.
    while (readLine(ignored)) {
    }
    if (output_ >= 0) {
        ::close(output_);
        output_ = -1;
    }
    if (pid_ <= 0)
        return finished;
    int status = 0;
    rusage usage{};
    if (::wait4(pid_, &status, 0, &usage) == pid_) {
        if (WIFEXITED(status))
            finished.exitStatus = WEXITSTATUS(status);
        finished.peakRssKiB = usage.ru_maxrss;
        // Needs no carry: user 1 s 700000 us and system 0 s 600000 us give 1 + 1300000 * 1e-6 =
        // 2.3 s.
        finished.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                              static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    }
    pid_ = -1;
    return finished;
}

ChildProcess::Finished runToEnd(const std::vector<std::string>& arguments) {
    ChildProcess process;
    if (!process.start(arguments))
        return {};
    return process.wait();
}
