/*
 * Holds a data folder for one process through a non-blocking flock on a file inside it. The open
 * descriptor is the lock: acquire() keeps it in fd_, and closing it lets the folder go.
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
    // Never through a link: a lock file planted as one would make the game create or lock a file
    // elsewhere.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        // errno is copied first because the calls that build the message may change it.
        const int openError = errno;
        error = "cannot lock the data folder " + folder.string() + ": " +
                (openError == ELOOP ? file.string() + " is a symbolic link"
                                    : std::string(std::strerror(openError)));
        return false;
    }
    // LOCK_NB makes a held lock fail at once with EWOULDBLOCK instead of waiting for the other
    // copy to end.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int lockError = errno;
        ::close(fd);
        error = lockError == EWOULDBLOCK
                    ? "the data folder " + folder.string() + " is in use by another running copy of the game"
                    : "cannot lock the data folder " + folder.string() + ": " + std::strerror(lockError);
        return false;
    }
    // An earlier lock is given up only once the new one is held, so a failed call leaves it in
    // place.
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = fd;
    return true;
}
