#pragma once

#include "WindowPlacement.h"

#include <filesystem>
#include <optional>

// The runner's own file in the data folder that remembers the window between runs (the game's
// settings store is the game's, and knows nothing of windows).
//
// save() is atomic and durable (engine::DurableFile), so a crash leaves the old placement or the new one. A
// file that cannot be read or parsed is ignored with one log line: the window then opens where it would on a
// first run, and the next save replaces the file.
class WindowPlacementFile {
public:
    // Files larger than this are not read: a real one is under a hundred bytes.
    static constexpr std::uintmax_t kMaxFileBytes = 4096;

    explicit WindowPlacementFile(std::filesystem::path file);

    const std::filesystem::path& file() const { return file_; }
    // The saved placement; nothing when there is no file yet, or it is unusable (logged).
    std::optional<WindowPlacement> load() const;
    // False, with one log line, when the file cannot be written.
    bool save(const WindowPlacement& placement) const;

private:
    std::filesystem::path file_;
};
