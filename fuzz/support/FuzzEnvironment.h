#pragma once

#include <filesystem>

// What the fuzz targets share, set up once per process from LLVMFuzzerInitialize: the log is silenced
// (the code under test logs every malformed input it refuses), the asset root is the source tree's
// content, and the settings store is opened on a scratch file of its own, removed at exit. The scratch
// folder sits on a memory file system when there is one, since every stored value is synced to disk.
class FuzzEnvironment {
public:
    static void setUp();
    // The process's own scratch folder (set up by setUp()), for targets that read files.
    static const std::filesystem::path& scratchFolder();
    // Stops the run with `what` on stderr when a property does not hold; libFuzzer then saves the input.
    static void require(bool condition, const char* what);
};
