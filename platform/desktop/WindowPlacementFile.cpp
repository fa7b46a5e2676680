/*
 * Loads and saves the window placement as a small text file, leaving the format to
 * WindowPlacement. Loading checks the file's type and size before reading it, and each fault is
 * logged and answered with no placement. Saving goes through a temporary file in a fixed order:
 * write, sync, close, rename.
 */
#include "WindowPlacementFile.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <system_error>
#include <unistd.h>

namespace {

void ignoreFile(const std::filesystem::path& file, const std::string& fault) {
    engine::Log::warning("Ignoring the saved window place in " + file.string() + ": " + fault);
}

// write() may take only part of the text or be interrupted by a signal, so this loops until all of
// it is out. On false, errno holds the reason.
bool writeAll(int descriptor, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = ::write(descriptor, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        // A write of zero bytes sets no errno; without this the caller could record error 0 and
        // take the failure for success.
        if (written == 0)
            errno = EIO;
        if (written <= 0)
            return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

} // namespace

WindowPlacementFile::WindowPlacementFile(std::filesystem::path file) : file_(std::move(file)) {}

std::optional<WindowPlacement> WindowPlacementFile::load() const {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file_, error);
    // Tested before `error`, which can be set for a missing file too; otherwise a first run would
    // log a warning.
    if (status.type() == std::filesystem::file_type::not_found)
        return std::nullopt; // a first run
    if (error || !std::filesystem::is_regular_file(status)) {
        ignoreFile(file_, error ? error.message() : "not a regular file");
        return std::nullopt;
    }
    const std::uintmax_t bytes = std::filesystem::file_size(file_, error);
    if (error || bytes > kMaxFileBytes) {
        ignoreFile(file_,
                   error ? error.message() : "larger than " + std::to_string(kMaxFileBytes) + " bytes");
        return std::nullopt;
    }
    std::ifstream in(file_, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) {
        ignoreFile(file_, "cannot be read");
        return std::nullopt;
    }
    WindowPlacement placement;
    std::string fault;
    if (!WindowPlacement::parse(text.str(), placement, fault)) {
        ignoreFile(file_, fault);
        return std::nullopt;
    }
    return placement;
}

bool WindowPlacementFile::save(const WindowPlacement& placement) const {
    // In the same folder as the real file, because rename() cannot move a file across file
    // systems.
    const std::filesystem::path temporary = file_.string() + ".tmp";
    int error = 0;
    const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        error = errno;
    } else {
        // Synced before the rename, so the new name does not come to stand for data that has not
        // reached the disk.
        if (!writeAll(descriptor, placement.toText()) || ::fsync(descriptor) != 0)
            error = errno;
        // The descriptor is closed even after a failed write, and the first error is the one kept
        // for the log.
        if (::close(descriptor) != 0 && error == 0)
            error = errno;
    }
    if (error == 0 && ::rename(temporary.c_str(), file_.c_str()) != 0)
        error = errno;
    if (error != 0) {
        engine::Log::warning("Cannot remember the window in " + file_.string() + ": " + std::strerror(error));
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}
