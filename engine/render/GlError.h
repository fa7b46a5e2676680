#pragma once

namespace engine {

// glGetError bookkeeping. Every error found is logged with the place it was noticed; debug builds also
// stop at it, so a broken draw is caught where it happens rather than frames later.
class GlError {
public:
    // Reads and logs every pending GL error; true when there was none.
    static bool check(const char* where);
    // In debug builds: check() and assert there was no error. Does nothing in release builds.
    static void debugCheck(const char* where);
    // Errors seen by check() since the process started (tests assert this stays 0).
    static int errorCount();
};

} // namespace engine
