#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

// Opens web pages and mail addresses with the desktop's own handler (xdg-open) without waiting for it:
// the handler may run for as long as the browser it starts. The link is passed as one argument, never
// through a shell, so no link can run a command of its own.
//
// A handler that cannot be started, or that ends in failure (the desktop has no browser or mail
// program for the link), is what the player must be told about: open() says the first at once, and
// finishedInFailure() hands out the links of the second as their handlers end.
class LinkLauncher {
public:
    explicit LinkLauncher(std::string program = "xdg-open");
    ~LinkLauncher();
    LinkLauncher(const LinkLauncher&) = delete;
    LinkLauncher& operator=(const LinkLauncher&) = delete;

    // Starts the handler for `link`; false (and one log line) when it cannot be started.
    bool open(const std::string& link);
    // Collects the handlers that have ended since the last call; returns the links that failed.
    std::vector<std::string> finishedInFailure();
    // Handlers started and not yet seen to end.
    std::size_t running() const { return running_.size(); }

private:
    struct Handler {
        pid_t process;
        std::string link;
    };

    std::string program_;
    std::vector<Handler> running_;
};
