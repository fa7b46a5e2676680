#include "engine/platform/DurableFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace engine {

namespace {

DurableFile::Result failure(const std::filesystem::path& where, int errorNumber, bool renamed = false) {
    return DurableFile::Result{false, renamed, errorNumber, where};
}

// Writes all of `data` to `fd`, retrying short writes; false with errno set.
bool writeAll(const FileCalls& calls, int fd, const std::string& data) {
    std::size_t written = 0;
    while (written < data.size()) {
        const ssize_t n = calls.write(fd, data.data() + written, data.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0)
            errno = EIO;
        if (n <= 0)
            return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}

mode_t modeToKeep(const std::filesystem::path& file, mode_t newFileMode) {
    struct stat info {};
    if (::stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode))
        return info.st_mode & 07777;
    return newFileMode;
}

std::filesystem::path folderOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

} // namespace

DurableFile::Result DurableFile::replace(const std::filesystem::path& file, const std::string& contents,
                                         mode_t newFileMode, const FileCalls& calls) {
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    // What is under the temporary name was left by a run that died mid-write, or planted: it is
    // removed, not written through (unlink takes a link itself, never its target).
    if (calls.unlink(temporary.c_str()) != 0 && errno != ENOENT)
        return failure(temporary, errno);

    const mode_t mode = modeToKeep(file, newFileMode);
    const int fd = calls.open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0)
        return failure(temporary, errno);
    // The mode given to open() is cut by the umask; the file's own permissions are what it keeps.
    bool written = calls.fchmod(fd, mode) == 0 && writeAll(calls, fd, contents) && calls.fsync(fd) == 0;
    int writeError = written ? 0 : errno;
    if (calls.close(fd) != 0 && written) {
        written = false;
        writeError = errno;
    }
    if (!written) {
        calls.unlink(temporary.c_str());
        return failure(temporary, writeError);
    }
    if (calls.rename(temporary.c_str(), file.c_str()) != 0) {
        const int renameError = errno;
        calls.unlink(temporary.c_str());
        return failure(file, renameError);
    }
    // The rename is only durable once the folder entry is on disk.
    const std::filesystem::path folder = folderOf(file);
    const int folderFd = calls.open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (folderFd < 0)
        return failure(folder, errno, true);
    const bool synced = calls.fsync(folderFd) == 0;
    const int syncError = errno;
    calls.close(folderFd);
    if (!synced)
        return failure(folder, syncError, true);
    return Result{true, true, 0, {}};
}

} // namespace engine
