#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Where the player's saved data lives: overrideDirectory (a runner's flag) when set, else the
// environment variable the application names, else $XDG_DATA_HOME/<folderName>, else
// ~/.local/share/<folderName> (the home folder from HOME, or the system's user list when HOME is unset or
// empty), else ./.<folderName> of the working folder (logged). Empty when there is no home folder and no
// working folder either (it was deleted).
class DataDirectory {
public:
    static std::filesystem::path resolve(const std::filesystem::path& overrideDirectory,
                                         const std::string& environmentVariable,
                                         const std::string& folderName);
};

} // namespace engine
