#pragma once

#include <filesystem>

namespace engine {

// Where the player's saved data lives: the --data-dir flag, else TILECREST_DATA_DIR, else
// $XDG_DATA_HOME/tilecrest, else ~/.local/share/tilecrest.
class DataDirectory {
public:
    static std::filesystem::path resolve(const std::filesystem::path& overrideDirectory);
};

} // namespace engine
