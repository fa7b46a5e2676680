#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Where the player's saved data lives: overrideDirectory (a runner's flag) when set, else the
// environment variable the application names, else $XDG_DATA_HOME/<folderName>, else
// ~/.local/share/<folderName>.
class DataDirectory {
public:
    static std::filesystem::path resolve(const std::filesystem::path& overrideDirectory,
                                         const std::string& environmentVariable,
                                         const std::string& folderName);
};

} // namespace engine
