/*
 * Keeps the window placement in a small text file. Loading passes through checks on the file's
 * kind, its size, the reading and the parsing; the first that fails logs one line and yields
 * nothing, while a missing file yields nothing silently. Saving hands the complete text to
 * DurableFile.
 */
#include "WindowPlacementFile.h"

#include "engine/core/Log.h"
#include "engine/platform/DurableFile.h"

#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

namespace {

void ignoreFile(const std::filesystem::path& file, const std::string& fault) {
    engine::Log::warning("Ignoring the saved window place in " + file.string() + ": " + fault);
}

} // namespace

WindowPlacementFile::WindowPlacementFile(std::filesystem::path file) : file_(std::move(file)) {}

std::optional<WindowPlacement> WindowPlacementFile::load() const {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file_, error);
    // Tested before `error`, which status() may set for a missing file too.
    if (status.type() == std::filesystem::file_type::not_found)
        return std::nullopt; // a first run
    // status() follows links, so a link to a regular file passes. A folder or a pipe stops here,
    // before a read that could block.
    if (error || !std::filesystem::is_regular_file(status)) {
        ignoreFile(file_, error ? error.message() : "not a regular file");
        return std::nullopt;
    }
    // The size is checked first so that a huge file is not pulled into memory.
    const std::uintmax_t bytes = std::filesystem::file_size(file_, error);
    if (error || bytes > kMaxFileBytes) {
        ignoreFile(file_,
                   error ? error.message() : "larger than " + std::to_string(kMaxFileBytes) + " bytes");
        return std::nullopt;
    }
    std::ifstream in(file_, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Catches a file that could not be opened. An empty one passes here and is refused by parse()
    // for its first line.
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
    const engine::DurableFile::Result result = engine::DurableFile::replace(file_, placement.toText(), 0600);
    if (!result.written) {
        engine::Log::warning("Cannot remember the window in " + result.where.string() + ": " +
                             std::strerror(result.errorNumber));
        return false;
    }
    return true;
}
