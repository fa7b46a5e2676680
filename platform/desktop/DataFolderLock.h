#pragma once

#include <filesystem>
#include <string>

// Keeps a second copy of the game off a data folder that one is using: two copies would each write
// their whole store over the other's. The lock is an flock on a file in the folder, so it goes with the
// process however it ends and a killed game never blocks the next start.
class DataFolderLock {
public:
    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Takes the lock of `folder` (which must exist). False, with the reason in `error`, when another
    // process holds it or the lock file cannot be made.
    bool acquire(const std::filesystem::path& folder, std::string& error);

    // The lock file's name inside the data folder.
    static constexpr const char* kFileName = "tilecrest.lock";

private:
    int fd_ = -1;
};
