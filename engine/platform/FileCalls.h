#pragma once

#include <sys/types.h>

namespace engine {

// The system calls a durable file write is made of. The store and the runner's files write through
// these, so a test can watch the order of the calls (a sync missing or out of place loses a save only
// when the power goes, which no test can wait for) or make one of them fail.
struct FileCalls {
    int (*open)(const char* path, int flags, mode_t mode);
    ssize_t (*write)(int fd, const void* data, size_t bytes);
    int (*fsync)(int fd);
    int (*fchmod)(int fd, mode_t mode);
    int (*close)(int fd);
    int (*rename)(const char* from, const char* to);
    int (*unlink)(const char* path);

    // The real calls.
    static const FileCalls& system();
};

} // namespace engine
