/*
 * Holds the folder's lock through an open descriptor: closing it, in the destructor or when
 * another lock replaces it, gives the lock up.
 */
#include "DataFolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0)
        ::close(fd_);
}

bool DataFolderLock::acquire(const std::filesystem::path& folder, std::string& error) {
    const std::filesystem::path file = folder / kFileName;
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot lock the data folder " + folder.string() + ": " + std::strerror(errno);
        return false;
    }
    // LOCK_NB makes a lock held elsewhere fail at once with EWOULDBLOCK instead of waiting.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first because close() may change errno.
        const int lockError = errno;
        ::close(fd);
        error = lockError == EWOULDBLOCK
                    ? "the data folder " + folder.string() + " is in use by another running copy of the game"
                    : "cannot lock the data folder " + folder.string() + ": " + std::strerror(lockError);
        return false;
    }
    // The earlier lock is let go only once the new one is held, so a failed call keeps it.
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = fd;
    return true;
}
