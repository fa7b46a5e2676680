#include "LinkLauncher.h"

#include "engine/core/Log.h"

#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

LinkLauncher::LinkLauncher(std::string program) : program_(std::move(program)) {}

// Handlers still running are left to run: a browser the player opened outlives the game.
LinkLauncher::~LinkLauncher() = default;

bool LinkLauncher::open(const std::string& link) {
    std::vector<char*> arguments{program_.data(), const_cast<char*>(link.c_str()), nullptr};
    // Its own process group: a Ctrl-C that stops the game in a terminal must not close the browser the
    // player opened from it.
    posix_spawnattr_t attributes;
    ::posix_spawnattr_init(&attributes);
    ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    ::posix_spawnattr_setpgroup(&attributes, 0);
    pid_t process = 0;
    const int error =
        ::posix_spawnp(&process, program_.c_str(), nullptr, &attributes, arguments.data(), environ);
    ::posix_spawnattr_destroy(&attributes);
    if (error != 0) {
        engine::Log::warning("Cannot open " + engine::Log::excerpt(link) + ": cannot start " + program_ +
                             ": " + std::strerror(error));
        return false;
    }
    running_.push_back({process, link});
    return true;
}

std::vector<std::string> LinkLauncher::finishedInFailure() {
    std::vector<std::string> failed;
    for (auto handler = running_.begin(); handler != running_.end();) {
        int status = 0;
        const pid_t ended = ::waitpid(handler->process, &status, WNOHANG);
        if (ended == 0) {
            ++handler;
            continue;
        }
        // An error here means the process is no longer ours to wait for; count it as ended, not failed.
        if (ended == handler->process && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
            engine::Log::warning("Cannot open " + engine::Log::excerpt(handler->link) + ": " + program_ +
                                 (WIFEXITED(status)
                                      ? " ended with status " + std::to_string(WEXITSTATUS(status))
                                      : std::string(" was stopped by a signal")));
            failed.push_back(handler->link);
        }
        handler = running_.erase(handler);
    }
    return failed;
}
