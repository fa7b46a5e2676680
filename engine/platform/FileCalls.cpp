#include "engine/platform/FileCalls.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

// open() takes its mode as a variadic argument: a plain function to point at.
int openFile(const char* path, int flags, mode_t mode) {
    return ::open(path, flags, mode);
}

} // namespace

const FileCalls& FileCalls::system() {
    static const FileCalls calls{openFile, ::write, ::fsync, ::fchmod, ::close, ::rename, ::unlink};
    return calls;
}

} // namespace engine
